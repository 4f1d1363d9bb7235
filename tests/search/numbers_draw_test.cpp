// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/numbers_draw.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "text/cp437.hpp"

namespace quenador {
namespace {

TEST(NumbersDraw, ProblemsOutsideTheRulesAreRefusedWithTheReason) {
  struct Case {
    NumbersProblem problem;
    DrawFault fault;
    // The number at fault, or the target when that is what fails. It is 0 when nothing is wrong,
    // but also when a drawn 0 is refused, so only the fault tells those two apart.
    int number;
    std::string reason;  // UTF-8
  };
  // The second row sits on the limits: two small pairs and the lowest target, 101.
  const Case cases[] = {
      {{{100, 75, 50, 25, 6, 3}, 952}, DrawFault::none, 0, ""},
      {{{1, 1, 10, 10, 25, 100}, 101}, DrawFault::none, 0, ""},
      {{{100, 11, 50, 25, 6, 3}, 952}, DrawFault::outside_pool, 11,
       "el 11 no está entre los números del juego (1 a 10, 25, 50, 75 y 100)"},
      {{{100, 0, 50, 25, 6, 3}, 952}, DrawFault::outside_pool, 0,
       "el 0 no está entre los números del juego (1 a 10, 25, 50, 75 y 100)"},
      {{{7, 7, 7, 25, 6, 3}, 500}, DrawFault::small_repeated, 7,
       "el 7 sale más de dos veces: cada número pequeño está dos veces"},
      {{{50, 3, 50, 25, 6, 3}, 500}, DrawFault::large_repeated, 50,
       "el 50 sale más de una vez: cada número grande está una sola vez"},
      {{{100, 75, 50, 25, 6, 3}, 100}, DrawFault::target_outside, 100, "el objetivo 100 no está entre 101 y 999"},
      {{{100, 75, 50, 25, 6, 3}, 1000}, DrawFault::target_outside, 1000, "el objetivo 1000 no está entre 101 y 999"},
      // The first fault in the numbers' order is the one told.
      {{{5, 200, 5, 5, 6, 3}, 50}, DrawFault::outside_pool, 200,
       "el 200 no está entre los números del juego (1 a 10, 25, 50, 75 y 100)"},
  };
  for (const Case& c : cases) {
    const DrawCheck check = check_numbers_problem(c.problem);
    EXPECT_EQ(check.fault, c.fault) << c.reason;
    EXPECT_EQ(check.number, c.number) << c.reason;
    // The text comes in CP437, so it is converted before it meets the UTF-8 literal; a valid
    // problem must give an empty text.
    EXPECT_EQ(cp437_to_utf8(draw_fault_text(check)), c.reason);
  }
}

TEST(NumbersDraw, ThePoolAllowsEachMultisetOfSixOnce) {
  const std::vector<NumbersDraw> draws = every_pool_draw();
  // By how many large numbers are drawn, 0 to 4: 2850 + 4·1452 + 6·615 + 4·210 + 55 = 13243.
  EXPECT_EQ(draws.size(), 13243u);
  // The set compares by position, so it finds repeated multisets only because each draw is in
  // descending order, as checked below.
  std::set<NumbersDraw> distinct(draws.begin(), draws.end());
  EXPECT_EQ(distinct.size(), draws.size());
  for (const NumbersDraw& d : draws) {
    ASSERT_TRUE(std::is_sorted(d.begin(), d.end(), std::greater<>())) << numbers_text(d);
    // 500 is a valid target, so only the six numbers could cause a fault.
    ASSERT_EQ(check_numbers_problem({d, 500}).fault, DrawFault::none) << numbers_text(d);
  }
}

}  // namespace
}  // namespace quenador
