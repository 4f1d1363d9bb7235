// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quenador {
namespace {

std::vector<int> draw(int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(next_random());
  return out;
}

TEST(Random, SeedOneGivesTheCStandardExampleSequence) {
  seed_random(1);
  EXPECT_EQ(draw(10), (std::vector<int>{16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086}));
}

TEST(Random, SameSeedSameNumbersWithinRange) {
  seed_random(1998);
  const std::vector<int> first = draw(1000);
  seed_random(1998);
  EXPECT_EQ(draw(1000), first);
  EXPECT_EQ((std::vector<int>(first.begin(), first.begin() + 5)), (std::vector<int>{22968, 25837, 31834, 3352, 4716}));
  seed_random(65535);
  for (int v : draw(1000)) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 32767);
  }
}

}  // namespace
}  // namespace quenador
