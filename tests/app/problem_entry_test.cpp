// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/problem_entry.hpp"
#include "platform/random.hpp"
#include "tests/app/app_fixture.hpp"
#include "text/cp437_literal.hpp"
#include "ui/keyboard.hpp"
#include "ui/screen.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace app_test;
using namespace test_support;

// The positions whose tile is red; exactly one while the picker waits.
std::vector<int> red_tiles(const ScreenImage& s) {
  std::vector<int> out;
  for (int i = 0; i < 9; ++i) {
    if (((s.at(5, 16 + 6 * i).attr >> 4) & 0x07) == 4) out.push_back(i);
  }
  return out;
}

class ProblemEntry : public AppTest {
 public:
  // The picker waits with the problem shown and one position highlighted.
  void expect_picker(std::string_view letters, int position) {
    at_wait([letters = std::string(letters), position](const ScreenImage& s) {
      EXPECT_TRUE(problem_row_is(s, letters, position));
      EXPECT_EQ(red_tiles(s), std::vector<int>{position});
    });
  }
};

TEST_F(ProblemEntry, TheFirstPickerShowsABCDEFGHIWithItsHelpAndEnterAcceptsIt) {
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(problem_row_is(s, "ABCDEFGHI", 0));
    EXPECT_TRUE(cells_are(s, 22, 0, "Pulsa la letra que desees. ENTER: comienza la búsqueda."_cp, help_attr));
    EXPECT_TRUE(cells_are(s, 23, 0, "DERECHA: siguiente. IZQUIERDA: anterior. ESC: anula.", help_attr));
    EXPECT_TRUE(blank_on(s, 22, 2, 56));
    EXPECT_TRUE(blank_on(s, 23, 2, 52));
  });
  console.keys({keys::enter});
  Problem p{};
  p.fill('x');
  ASSERT_TRUE(type_problem(p, state.last_typed_problem));
  EXPECT_EQ(std::string(p.data()), "ABCDEFGHI");
  EXPECT_EQ(text_of(state.last_typed_problem), "ABCDEFGHI");
  // Nothing stays highlighted, and the help is gone.
  const ScreenImage& s = shown();
  EXPECT_TRUE(problem_row_is(s, "ABCDEFGHI"));
  EXPECT_TRUE(blank_on(s, 22, 0));
  EXPECT_TRUE(blank_on(s, 23, 0));
}

TEST_F(ProblemEntry, AKeyStoresTheCapitalOfItsLetterOrIsRefusedWithABeep) {
  struct KeyCase {
    KeyCode key;
    char stored;    // at position 0
    bool refused;   // beeps and stays on position 0
  };
  const KeyCase cases[] = {
      {0xA4, '\xA5', false},          // ñ stores Ñ
      {0xA5, '\xA5', false},          // Ñ
      {'a', 'A', false},
      {'z', 'Z', false},
      {'Q', 'Q', false},
      {0xA0, 'A', true},              // á
      {0x82, 'A', true},              // é
      {0x81, 'A', true},              // ü
      {'1', 'A', true},
      {' ', 'A', true},
      {keys::up, 'A', true},
      {keys::home, 'A', true},
      {keys::f1, 'A', true},
      {0x141, 'A', true},             // the extended key whose low byte is 'A'
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    fresh();
    state.settings.sound_on = 1;
    console.keys({c.key});
    const std::string after = std::string(1, c.stored) + "BCDEFGHI";
    expect_picker(after, c.refused ? 0 : 1);
    console.keys({keys::enter});
    Problem p{};
    ASSERT_TRUE(type_problem(p, state.last_typed_problem));
    EXPECT_EQ(text_of(p), after);
    EXPECT_EQ(text_of(state.last_typed_problem), after);
    EXPECT_EQ(console.tones(), c.refused ? std::vector<RecordedTone>{error_tone} : std::vector<RecordedTone>{});
  }
}

TEST_F(ProblemEntry, TheHighlightWrapsAroundBothEnds) {
  struct MoveCase {
    std::vector<KeyCode> keys;
    int position;
    std::string letters;
  };
  const std::vector<MoveCase> cases = {
      {{keys::left}, 8, "ABCDEFGHI"},
      {{keys::left, keys::right}, 0, "ABCDEFGHI"},
      {{keys::right, keys::right, keys::right}, 3, "ABCDEFGHI"},
      {{keys::right, keys::left}, 0, "ABCDEFGHI"},
      {{keys::left, 'x'}, 0, "ABCDEFGHX"},
      {{keys::left, keys::left, 'y', 'z'}, 0, "ABCDEFGYZ"},
      {{'x', keys::left, keys::left}, 8, "XBCDEFGHI"},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.letters + " at " + std::to_string(c.position));
    fresh();
    for (KeyCode k : c.keys) console.keys({k});
    expect_picker(c.letters, c.position);
    console.keys({keys::enter});
    Problem p{};
    ASSERT_TRUE(type_problem(p, state.last_typed_problem));
    EXPECT_EQ(text_of(p), c.letters);
  }
}

TEST_F(ProblemEntry, EveryStepHighlightsOnlyTheCurrentPosition) {
  // Nine letters from position 0 fill the problem and come back to 0.
  const std::string typed = "cañoneras"_cp.data();
  const std::string capitals = "CAÑONERAS"_cp.data();
  std::string letters = "ABCDEFGHI";
  for (std::size_t i = 0; i < typed.size(); ++i) {
    expect_picker(letters, static_cast<int>(i));
    console.keys({static_cast<std::uint8_t>(typed[i])});
    letters[i] = capitals[i];
  }
  expect_picker(capitals, 0);
  console.keys({keys::enter});
  Problem p{};
  ASSERT_TRUE(type_problem(p, state.last_typed_problem));
  EXPECT_EQ(std::string(p.data()), capitals);
}

TEST_F(ProblemEntry, EscKeepsTheProblemAcceptedLast) {
  console.type("quenadors").keys({keys::enter});
  Problem p{};
  ASSERT_TRUE(type_problem(p, state.last_typed_problem));
  ASSERT_EQ(text_of(state.last_typed_problem), "QUENADORS");

  console.type("xyz").keys({keys::esc});
  Problem cancelled{};
  EXPECT_FALSE(type_problem(cancelled, state.last_typed_problem));
  EXPECT_EQ(text_of(state.last_typed_problem), "QUENADORS");
  EXPECT_TRUE(blank_on(shown(), 22, 0));

  expect_picker("QUENADORS", 0);
  console.keys({keys::enter});
  ASSERT_TRUE(type_problem(p, state.last_typed_problem));
  EXPECT_EQ(text_of(p), "QUENADORS");
}

TEST_F(ProblemEntry, ATileCoversThreeColumnsOfItsPosition) {
  struct TileCase {
    int position;
    int first_col;
  };
  for (const TileCase& c : {TileCase{0, 15}, TileCase{1, 21}, TileCase{4, 39}, TileCase{8, 63}}) {
    SCOPED_TRACE(c.position);
    fresh();
    set_back_colour(1);
    set_text_colour(14);
    move_to(5, 0);
    write_text(std::string(80, '.'));
    draw_letter_tile(c.position, '\xA5', 4);
    const ScreenImage& s = shown();
    EXPECT_TRUE(cells_match(s, 5, c.first_col, {{' ', 0x40, true}, {0xA5, 0x47}, {' ', 0x40, true}}));
    EXPECT_TRUE(cells_are(s, 5, 0, std::string(static_cast<std::size_t>(c.first_col), '.'), 0x1E));
    EXPECT_TRUE(cells_are(s, 5, c.first_col + 3, std::string(static_cast<std::size_t>(77 - c.first_col), '.'), 0x1E));
    EXPECT_EQ(current_attribute(), 0x47);
  }
}

TEST_F(ProblemEntry, TheProblemRowBlanksRowsFourToSixButTheirEdges) {
  set_back_colour(1);
  set_text_colour(14);
  for (int row = 3; row <= 7; ++row) {
    move_to(static_cast<std::uint8_t>(row), 0);
    write_text(std::string(80, '#'));
  }
  show_problem(problem_of("CAÑONERAS"_cp));
  const ScreenImage& s = shown();
  EXPECT_TRUE(problem_row_is(s, "CAÑONERAS"_cp));
  for (int row = 4; row <= 6; ++row) {
    EXPECT_TRUE(cells_are(s, row, 0, "#", 0x1E));
    EXPECT_TRUE(cells_are(s, row, 79, "#", 0x1E));
  }
  EXPECT_TRUE(cells_are(s, 3, 0, std::string(80, '#'), 0x1E));
  EXPECT_TRUE(cells_are(s, 7, 0, std::string(80, '#'), 0x1E));
}

// The generator.

TEST(Generator, ThePoolHoldsEachLetterAsOftenAsItsWeight) {
  const std::array<char, letter_pool_size> pool = letter_pool();
  EXPECT_EQ(std::string(pool.begin(), pool.end()),
            "AAAAAAAABBCCDDEEEEEEFFGGHIIIIIIJJKLLMMNNÑOOOOOOPPQRRSSTTUUUUUUVVWXYZZ"_cp);
}

TEST(Generator, ProblemsHoldNineCapitalsOfTheAlphabetAndMayRepeatThem) {
  const std::string letters(alphabet.begin(), alphabet.end());
  seed_random(1998);
  bool repeated = false;
  for (int n = 0; n < 2000; ++n) {
    Problem p;
    p.fill('?');
    ASSERT_TRUE(generate_problem(p));
    ASSERT_EQ(p[9], '\0');
    std::string text = text_of(p);
    for (char c : text) ASSERT_NE(letters.find(c), std::string::npos) << "byte " << int{static_cast<std::uint8_t>(c)};
    std::sort(text.begin(), text.end());
    repeated = repeated || std::adjacent_find(text.begin(), text.end()) != text.end();
  }
  EXPECT_TRUE(repeated);
}

TEST(Generator, TheSameSeedDrawsTheSameProblemFromThePool) {
  const std::array<char, letter_pool_size> pool = letter_pool();
  for (std::uint16_t seed : {0, 1, 1998, 65535}) {
    seed_random(seed);
    std::string expected;
    for (int i = 0; i < 9; ++i) expected += pool[static_cast<std::size_t>(next_random() % 69)];
    seed_random(seed);
    Problem p{};
    generate_problem(p);
    EXPECT_EQ(text_of(p), expected) << "seed " << seed;
  }
}

TEST(Generator, DrawsFollowTheLetterWeights) {
  // 69 000 draws: each letter about 1000 times its weight. Five standard
  // deviations of the binomial count leave room for a fair generator only;
  // the seed is fixed, so the test gives the same counts every time.
  constexpr int draws = 69'000;
  seed_random(1998);
  std::array<int, 256> counts{};
  for (int i = 0; i < draws; ++i) ++counts[static_cast<std::uint8_t>(draw_letter())];
  int total = 0;
  for (std::size_t i = 0; i < alphabet_size; ++i) {
    const double p = letter_weights[i] / 69.0;
    const double expected = draws * p;
    const double tolerance = 5.0 * std::sqrt(draws * p * (1.0 - p));
    const int got = counts[static_cast<std::uint8_t>(alphabet[i])];
    EXPECT_NEAR(got, expected, tolerance) << "letter " << i;
    total += got;
  }
  EXPECT_EQ(total, draws);  // nothing outside the alphabet
  EXPECT_NEAR(counts['A'], 8000, 420);
  EXPECT_NEAR(counts['H'], 1000, 160);
}

}  // namespace
}  // namespace quenador
