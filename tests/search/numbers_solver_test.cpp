// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/numbers_solver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quenador {
namespace {

// Whether the steps are a valid way from the numbers to the value: each
// step takes numbers still unused (given or made before), its result is
// right, and the last makes the value.
::testing::AssertionResult is_way(const NumbersDraw& numbers, const NumbersWay& way) {
  std::multiset<int> left(numbers.begin(), numbers.end());
  int used = way.steps.empty() ? 1 : 0;
  for (const NumbersStep& s : way.steps) {
    for (int operand : {s.left, s.right}) {
      const auto it = left.find(operand);
      if (it == left.end()) return ::testing::AssertionFailure() << operand << " is not there for a step";
      left.erase(it);
    }
    if (step_result(s.left, s.op, s.right) != s.result || s.result == 0) {
      return ::testing::AssertionFailure() << "a step of " << s.left << " and " << s.right << " is wrong";
    }
    left.insert(s.result);
  }
  // Each step takes two and gives one back: the numbers used are one more
  // than the steps, counting only the given numbers.
  used += static_cast<int>(way.steps.size()) + (way.steps.empty() ? 0 : 1);
  if (used != way.numbers_used) return ::testing::AssertionFailure() << "uses " << used << ", says " << way.numbers_used;
  const int last = way.steps.empty() ? way.value : way.steps.back().result;
  if (last != way.value) return ::testing::AssertionFailure() << "ends on " << last << ", not " << way.value;
  if (way.steps.empty() && std::find(numbers.begin(), numbers.end(), way.value) == numbers.end()) {
    return ::testing::AssertionFailure() << way.value << " is not one of the numbers";
  }
  return ::testing::AssertionSuccess();
}

struct KnownGame {
  NumbersDraw numbers;
  int target;
  int value;
  int numbers_used;
};

// Games whose answers were worked out by hand.
const KnownGame known_games[] = {
    // Only all six make it: ((100 + 6) x 3 x 75 - 50) / 25.
    {{100, 75, 50, 25, 6, 3}, 952, 952, 6},
    // (75 + 25) x 3; no two of the numbers make 300.
    {{75, 25, 3, 1, 1, 2}, 300, 300, 3},
    {{1, 2, 3, 4, 5, 100}, 101, 101, 2},
    // 100 x (3 + 2) - 1: four numbers, and none of three makes 499.
    {{100, 3, 2, 1, 1, 7}, 499, 499, 4},
    // Nothing of these comes past 81 = (1 + 2) x (1 + 2) x 3 x 3.
    {{1, 1, 2, 2, 3, 3}, 999, 81, 6},
    // 306 and 308 both with five numbers, 307 with none: the smaller.
    {{100, 75, 50, 25, 10, 10}, 307, 306, 5},
};

TEST(NumbersSolver, KnownGamesGiveTheExactOrNearestValueWithTheFewestNumbers) {
  for (const KnownGame& g : known_games) {
    SCOPED_TRACE(numbers_text(g.numbers) + " -> " + std::to_string(g.target));
    const NumbersWay way = solve_numbers({g.numbers, g.target});
    EXPECT_EQ(way.value, g.value);
    EXPECT_EQ(way.numbers_used, g.numbers_used);
    EXPECT_TRUE(is_way(g.numbers, way));
  }
}

// The plain way to the same answers: pick any two numbers left, combine
// them by every valid step, go on with the result among the rest; record
// how few numbers made each value.
void enumerate(std::vector<long> left, int used, std::array<int, 2000>& fewest) {
  for (std::size_t i = 0; i < left.size(); ++i) {
    for (std::size_t j = i + 1; j < left.size(); ++j) {
      const long a = std::max(left[i], left[j]);
      const long b = std::min(left[i], left[j]);
      std::vector<long> rest;
      for (std::size_t k = 0; k < left.size(); ++k) {
        if (k != i && k != j) rest.push_back(left[k]);
      }
      std::vector<long> made = {a + b, a * b};
      if (a > b) made.push_back(a - b);
      if (a % b == 0) made.push_back(a / b);
      for (long v : made) {
        if (v < 2000 && (fewest[static_cast<std::size_t>(v)] == 0 || fewest[static_cast<std::size_t>(v)] > used + 1)) {
          fewest[static_cast<std::size_t>(v)] = used + 1;
        }
        rest.push_back(v);
        enumerate(rest, used + 1, fewest);
        rest.pop_back();
      }
    }
  }
}

TEST(NumbersSolver, EveryTargetAgreesWithAPlainEnumeration) {
  const std::vector<NumbersDraw> draws = {
      {100, 75, 50, 25, 6, 3}, {1, 1, 2, 2, 3, 3}, {10, 10, 9, 9, 8, 8}, {100, 1, 1, 2, 2, 3},
      {75, 50, 7, 7, 4, 1},    {25, 10, 5, 5, 2, 1}, {100, 75, 50, 25, 1, 1}, {9, 8, 7, 6, 5, 4},
  };
  for (const NumbersDraw& numbers : draws) {
    SCOPED_TRACE(numbers_text(numbers));
    std::array<int, 2000> fewest{};
    for (int n : numbers) fewest[static_cast<std::size_t>(n)] = 1;
    enumerate(std::vector<long>(numbers.begin(), numbers.end()), 1, fewest);
    const NumbersReach reach = reach_numbers(numbers);
    const EveryTarget answers = answer_every_target(reach);
    for (int t = least_target; t <= most_target; ++t) {
      int distance = 0;
      int count = 0;
      for (;; ++distance) {
        const int below = fewest[static_cast<std::size_t>(t - distance)];
        const int above = t + distance < 2000 ? fewest[static_cast<std::size_t>(t + distance)] : 0;
        if (below != 0 || above != 0) {
          count = below == 0 ? above : above == 0 ? below : std::min(below, above);
          break;
        }
      }
      const NumbersNearest& got = answers[static_cast<std::size_t>(t - least_target)];
      ASSERT_EQ(std::abs(got.value - t), distance) << "target " << t;
      ASSERT_EQ(got.numbers_used, count) << "target " << t;
      // Every hundredth target also has its way checked step by step.
      if (t % 100 == 0) {
        EXPECT_TRUE(is_way(numbers, best_way(reach, t))) << "target " << t;
      }
    }
  }
}

// One game stops once the target is made; it must answer as the whole
// pass does.
TEST(NumbersSolver, OneGameAnswersAsTheWholePassDoes) {
  for (const NumbersDraw& numbers : {NumbersDraw{100, 75, 50, 25, 6, 3}, NumbersDraw{1, 1, 2, 2, 3, 3},
                                     NumbersDraw{75, 50, 7, 7, 4, 1}, NumbersDraw{100, 75, 50, 25, 10, 10}}) {
    const NumbersReach reach = reach_numbers(numbers);
    for (int t = least_target; t <= most_target; t += 7) {
      const NumbersWay one = solve_numbers({numbers, t});
      const NumbersNearest whole = nearest_value(reach, t);
      ASSERT_EQ(one.value, whole.value) << numbers_text(numbers) << " -> " << t;
      ASSERT_EQ(one.numbers_used, whole.numbers_used) << numbers_text(numbers) << " -> " << t;
      ASSERT_TRUE(is_way(numbers, one)) << numbers_text(numbers) << " -> " << t;
    }
  }
}

TEST(NumbersSolver, StepResultsFollowTheRules) {
  struct Case {
    int left;
    Operation op;
    int right;
    int result;
  };
  const Case cases[] = {
      {75, Operation::add, 25, 100},       {100, Operation::multiply, 3, 300}, {10, Operation::subtract, 3, 7},
      {3, Operation::subtract, 10, 0},     {5, Operation::subtract, 5, 0},    {100, Operation::divide, 4, 25},
      {100, Operation::divide, 3, 0},      {4, Operation::divide, 100, 0},    {7, Operation::divide, 7, 1},
      {0, Operation::add, 3, 0},           {3, Operation::divide, 0, 0},      {60000, Operation::multiply, 60000, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(step_result(c.left, c.op, c.right), c.result) << c.left << " " << static_cast<int>(c.op) << " " << c.right;
  }
}

using Identity = std::multiset<std::pair<std::multiset<int>, int>>;

// The numbers and result of each of a way's steps: what makes two ways the
// same. Nothing when the steps alone do not tell it, because an operand
// may be a number given or a result made before of the same value.
std::optional<Identity> identity_of(const NumbersDraw& numbers, const NumbersWay& way) {
  std::multiset<int> given(numbers.begin(), numbers.end());
  std::vector<std::pair<std::multiset<int>, int>> made;
  Identity out;
  auto numbers_behind = [&](int value) -> std::optional<std::multiset<int>> {
    const auto found = std::find_if(made.begin(), made.end(), [&](const auto& m) { return m.second == value; });
    const bool is_given = given.count(value) > 0;
    if (found != made.end() && is_given) return std::nullopt;
    if (found == made.end()) {
      given.erase(given.find(value));
      return std::multiset<int>{value};
    }
    if (std::count_if(made.begin(), made.end(), [&](const auto& m) { return m.second == value; }) > 1) return std::nullopt;
    std::multiset<int> behind = found->first;
    made.erase(found);
    return behind;
  };
  for (const NumbersStep& s : way.steps) {
    std::optional<std::multiset<int>> left = numbers_behind(s.left);
    if (!left) return std::nullopt;
    const std::optional<std::multiset<int>> right = numbers_behind(s.right);
    if (!right) return std::nullopt;
    left->insert(right->begin(), right->end());
    made.emplace_back(*left, s.result);
    out.emplace(*left, s.result);
  }
  return out;
}

TEST(NumbersSolver, EveryWayIsValidAndDistinct) {
  const NumbersDraw numbers = {75, 25, 3, 1, 1, 2};
  const std::vector<NumbersWay> ways = every_way(reach_numbers(numbers), 300);
  ASSERT_FALSE(ways.empty());
  std::set<Identity> seen;
  int previous_count = 0;
  for (const NumbersWay& w : ways) {
    EXPECT_TRUE(is_way(numbers, w));
    if (const std::optional<Identity> id = identity_of(numbers, w)) {
      EXPECT_TRUE(seen.insert(*id).second) << "a way comes twice";
    }
    EXPECT_GE(w.numbers_used, previous_count) << "the fewest numbers come first";
    previous_count = w.numbers_used;
  }
  // The two ways with three numbers, whichever order they were found in:
  // (75 + 25) x 3 and 75 x (3 + 1).
  std::set<std::vector<NumbersStep>> with_three;
  for (const NumbersWay& w : ways) {
    if (w.numbers_used == 3) with_three.insert(w.steps);
  }
  EXPECT_EQ(with_three, (std::set<std::vector<NumbersStep>>{
                            {{75, Operation::add, 25, 100}, {100, Operation::multiply, 3, 300}},
                            {{3, Operation::add, 1, 4}, {75, Operation::multiply, 4, 300}},
                        }));
}

TEST(NumbersSolver, WaysOfEqualResultsFromEqualNumbersAreOne) {
  // 2 + 2 and 2 x 2 both make 4 of the two 2s, and either 2 is the same
  // number: 100 x 4 is one way; (100 x 2) x 2 makes other results.
  const NumbersDraw numbers = {100, 9, 7, 2, 2, 1};
  const std::vector<NumbersWay> ways = every_way(reach_numbers(numbers), 400);
  std::vector<std::vector<NumbersStep>> with_three;
  for (const NumbersWay& w : ways) {
    if (w.numbers_used == 3) with_three.push_back(w.steps);
  }
  ASSERT_EQ(with_three.size(), 2u);
  const auto through_four = std::count_if(with_three.begin(), with_three.end(), [](const auto& steps) {
    return steps.front().result == 4 && steps.back() == NumbersStep{100, Operation::multiply, 4, 400};
  });
  EXPECT_EQ(through_four, 1);
}

TEST(NumbersSolver, AValueNothingMakesHasNoWays) {
  EXPECT_TRUE(every_way(reach_numbers({1, 1, 2, 2, 3, 3}), 999).empty());
}

}  // namespace
}  // namespace quenador
