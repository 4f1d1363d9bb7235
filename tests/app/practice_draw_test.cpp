// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/practice_draw.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/random.hpp"
#include "text/letter_order.hpp"

namespace quenador {
namespace {

// Weights as a dictionary's letters might give them: E first, K and W
// never, Ñ and Q seldom.
LetterCounts made_up_weights() {
  const std::map<char, std::uint32_t> weight{
      {'A', 90000}, {'E', 100000}, {'I', 60000}, {'O', 80000}, {'U', 30000}, {'B', 9000},  {'C', 30000},
      {'D', 25000}, {'F', 5000},   {'G', 8000},  {'H', 4000},  {'J', 2000},  {'K', 0},     {'L', 35000},
      {'M', 20000}, {'N', 40000},  {'\xA5', 700}, {'P', 18000}, {'Q', 1500}, {'R', 45000}, {'S', 50000},
      {'T', 30000}, {'V', 7000},   {'W', 0},     {'X', 1000},  {'Y', 3000},  {'Z', 3500}};
  LetterCounts counts{};
  for (const auto& [letter, w] : weight) counts[static_cast<std::size_t>(alphabet_index(letter))] = w;
  return counts;
}

// A problem as a player makes it: the kinds asked for first (true a
// vowel), then ENTER.
std::string drawn_problem(const std::vector<bool>& asked, const LetterCounts& weights) {
  std::string drawn;
  for (bool vowel : asked) drawn.push_back(draw_practice_letter(vowel, drawn, weights));
  for (bool vowel : kinds_to_complete(drawn)) drawn.push_back(draw_practice_letter(vowel, drawn, weights));
  return drawn;
}

::testing::AssertionResult within_limits(const std::string& problem) {
  if (problem.size() != 9) return ::testing::AssertionFailure() << problem << ": not nine letters";
  for (char letter : spanish_alphabet) {
    const auto n = std::count(problem.begin(), problem.end(), letter);
    if (n > (is_vowel(letter) ? most_of_one_vowel : most_of_one_consonant)) {
      return ::testing::AssertionFailure() << problem << ": " << n << " of " << letter;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(PracticeDraw, TheProgramCompletesToThreeToFiveVowelsWithinTheLimits) {
  const LetterCounts weights = made_up_weights();
  seed_random(1998);
  std::map<int, int> vowel_totals;
  for (int round = 0; round < 3000; ++round) {
    const std::string problem = drawn_problem({}, weights);
    ASSERT_TRUE(within_limits(problem));
    const int vowels = vowels_in(problem);
    EXPECT_GE(vowels, fewest_vowels) << problem;
    EXPECT_LE(vowels, most_vowels) << problem;
    ++vowel_totals[vowels];
  }
  // Each total comes up, about as often as the others.
  for (int v = fewest_vowels; v <= most_vowels; ++v) EXPECT_GT(vowel_totals[v], 800) << v;
}

TEST(PracticeDraw, WhatThePlayerAsksForComesFirstAndTheRestAsFarAsThePlacesAllow) {
  const LetterCounts weights = made_up_weights();
  seed_random(29);
  for (int round = 0; round < 3000; ++round) {
    // Anything from no letter to all nine, vowels and consonants mixed.
    const int asked_count = next_random() % 10;
    std::vector<bool> asked;
    for (int i = 0; i < asked_count; ++i) asked.push_back(next_random() % 3 == 0);
    const std::string problem = drawn_problem(asked, weights);
    SCOPED_TRACE(problem);
    ASSERT_TRUE(within_limits(problem));
    for (std::size_t i = 0; i < asked.size(); ++i) EXPECT_EQ(is_vowel(problem[i]), asked[i]) << i;
    const int asked_vowels = static_cast<int>(std::count(asked.begin(), asked.end(), true));
    const int asked_consonants = asked_count - asked_vowels;
    const int vowels = vowels_in(problem);
    if (asked_vowels > most_vowels) {
      EXPECT_EQ(vowels, asked_vowels);  // nothing more of them
    } else if (asked_consonants > 9 - fewest_vowels) {
      EXPECT_EQ(vowels, 9 - asked_consonants);  // every place left a vowel
    } else {
      EXPECT_GE(vowels, fewest_vowels);
      EXPECT_LE(vowels, most_vowels);
    }
  }
}

// Asked as the round lets a player ask (no seventh vowel, no seventh
// consonant), a problem has from three to six vowels, whatever ENTER adds.
TEST(PracticeDraw, AsTheRoundAllowsAProblemHasThreeToSixVowels) {
  const LetterCounts weights = made_up_weights();
  seed_random(2027);
  std::map<int, int> vowel_totals;
  for (int round = 0; round < 3000; ++round) {
    std::string drawn;
    // Each key a vowel or a consonant at random, refused at its limit;
    // ENTER at a random place, or never.
    const int enter_at = next_random() % 12;
    while (drawn.size() < 9 && static_cast<int>(drawn.size()) != enter_at) {
      const bool vowel = next_random() % 2 == 0;
      if (!may_draw(vowel, drawn)) continue;
      drawn.push_back(draw_practice_letter(vowel, drawn, weights));
    }
    for (bool vowel : kinds_to_complete(drawn)) {
      ASSERT_TRUE(may_draw(vowel, drawn)) << drawn;
      drawn.push_back(draw_practice_letter(vowel, drawn, weights));
    }
    ASSERT_TRUE(within_limits(drawn));
    const int vowels = vowels_in(drawn);
    EXPECT_GE(vowels, 3) << drawn;
    EXPECT_LE(vowels, 6) << drawn;
    ++vowel_totals[vowels];
  }
  EXPECT_GT(vowel_totals[6], 0);
  EXPECT_GT(vowel_totals[3], 0);
}

TEST(PracticeDraw, ASeventhOfAKindMayNotBeDrawn) {
  struct Case {
    std::string drawn;
    bool vowel;
    bool may;
  };
  for (const Case& c : std::vector<Case>{{"", true, true},
                                         {"AEIOUA", true, false},
                                         {"AEIOUA", false, true},
                                         {"AEIOU", true, true},
                                         {"BCDFGH", false, false},
                                         {"BCDFGH", true, true},
                                         {"BCDFGAE", false, true},
                                         {"BCDFGHAE", false, false},
                                         {"BCDFGHAE", true, true}}) {
    EXPECT_EQ(may_draw(c.vowel, c.drawn), c.may) << c.drawn << (c.vowel ? " V" : " C");
  }
  // ENTER after six vowels adds only consonants, after six consonants only
  // vowels.
  seed_random(6);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(kinds_to_complete("AEIOUA"), std::vector<bool>(3, false));
    EXPECT_EQ(kinds_to_complete("BCDFGH"), std::vector<bool>(3, true));
    EXPECT_EQ(kinds_to_complete("BCDFGHAE"), std::vector<bool>(1, true));
  }
}

TEST(PracticeDraw, LettersComeUpByTheirWeights) {
  const LetterCounts weights = made_up_weights();
  seed_random(7);
  std::map<char, int> seen;
  for (int i = 0; i < 20000; ++i) {
    ++seen[draw_practice_letter(true, "", weights)];
    ++seen[draw_practice_letter(false, "", weights)];
  }
  EXPECT_EQ(seen['K'], 0);
  EXPECT_EQ(seen['W'], 0);
  EXPECT_GT(seen['\xA5'], 0);
  // About 20,000 x 100,000 / 360,000 E, and x 30,000 / 360,000 U.
  EXPECT_NEAR(seen['E'], 5556, 300);
  EXPECT_NEAR(seen['U'], 1667, 200);
  EXPECT_NEAR(seen['S'], 20000 * 50000 / 337700, 300);
  EXPECT_LT(seen['Q'], seen['S'] / 10);
  for (const auto& [letter, n] : seen) EXPECT_EQ(alphabet_index(letter) >= 0, true) << letter;
}

TEST(PracticeDraw, ALetterAtItsLimitIsNotDrawnAgain) {
  const LetterCounts weights = made_up_weights();
  seed_random(3);
  for (int i = 0; i < 500; ++i) {
    EXPECT_NE(draw_practice_letter(true, "EEEAAAOOO", weights), 'E');
    const char vowel = draw_practice_letter(true, "EEEAAAOOO", weights);
    EXPECT_TRUE(vowel == 'I' || vowel == 'U') << vowel;
    EXPECT_NE(draw_practice_letter(false, "SSRRNN", weights), 'S');
  }
}

TEST(PracticeDraw, PoolsOfNoWeightAreDrawnAlike) {
  seed_random(11);
  std::map<char, int> seen;
  for (int i = 0; i < 5000; ++i) ++seen[draw_practice_letter(true, "", LetterCounts{})];
  ASSERT_EQ(seen.size(), 5u);
  for (const auto& [letter, n] : seen) EXPECT_NEAR(n, 1000, 150) << letter;
}

TEST(PracticeDraw, TheSameSeedDrawsTheSameProblems) {
  const LetterCounts weights = made_up_weights();
  std::vector<std::string> first;
  std::vector<std::string> again;
  seed_random(1234);
  for (int i = 0; i < 20; ++i) first.push_back(drawn_problem({true, false}, weights));
  seed_random(1234);
  for (int i = 0; i < 20; ++i) again.push_back(drawn_problem({true, false}, weights));
  EXPECT_EQ(first, again);
}

}  // namespace
}  // namespace quenador
