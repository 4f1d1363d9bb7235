// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/numbers_round.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/analyse_command.hpp"
#include "app/history_table.hpp"
#include "app/numbers_command.hpp"
#include "app/numbers_entry.hpp"
#include "app/numbers_screen.hpp"
#include "app/numbers_table.hpp"
#include "platform/random.hpp"
#include "tests/app/app_fixture.hpp"
#include "tests/common/python_dbf.hpp"
#include "text/cp437_literal.hpp"
#include "ui/keyboard.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace app_test;
using namespace test_support;

// Text attributes: the low four bits are the character's colour, the high four the background's.
// So 0x0A and 0x04 stand on black, while 0x47 is light grey on red and tells a line still being
// edited from one already taken, which is grey.
constexpr std::uint8_t bright_green = 0x0A;
constexpr std::uint8_t red = 0x04;
constexpr std::uint8_t field_attr = 0x47;

// Makes an owned string of a _cp literal, for tables of strings and for checks that outlive the
// expression.
std::string cp(std::string_view s) { return std::string(s); }

// The six tiles, rows 4 to 6 from column 16: each number right-aligned in
// the middle three columns of its cell.
::testing::AssertionResult tiles_are(const ScreenImage& s, const std::vector<int>& numbers) {
  std::string top = "\xDA";
  std::string bottom = "\xC0";
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const bool last = i + 1 == numbers.size();
    // Seven line characters and one joint make a tile 8 columns wide. Six tiles with the left
    // corner take 49 columns, 16 to 64.
    top += std::string(7, '\xC4') + (last ? "\xBF" : "\xC2");
    bottom += std::string(7, '\xC4') + (last ? "\xD9" : "\xC1");
  }
  if (auto r = cells_are(s, 4, 16, top, green); !r) return r;
  if (auto r = cells_are(s, 6, 16, bottom, green); !r) return r;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // Tile 2, the third, starts on column 16 + 16 = 32.
    const int col = 16 + 8 * static_cast<int>(i);
    if (auto r = cells_are(s, 5, col, "\xB3", green); !r) return r;
    // The digits end on the tile's last column but one; blanks around.
    const std::string n = numbers[i] > 0 ? std::to_string(numbers[i]) : "";
    // The last digit falls on col + 5 whatever the length: 100 starts on col + 3, 75 on col + 4
    // and 3 on col + 5. A number of 0 has no digits and stands for an empty tile.
    const int digits_col = col + 6 - static_cast<int>(n.size());
    if (auto r = cells_are(s, 5, digits_col, n, grey); !r) return r;
    // The cells between the border and the first digit. For 75 in the first tile the digits start
    // on column 20, which leaves 20 - 16 - 1 = 3 blanks.
    if (auto r = blanks_at(s, 5, col + 1, digits_col - col - 1); !r) return r;
    if (auto r = blanks_at(s, 5, col + 6, 2); !r) return r;
  }
  return blanks_at(s, 5, 1, 15);
}

class NumbersRound : public AppTest {
 public:
  // The base class goes first, as the lines after it work on what it sets up. A test that calls
  // fresh() has to write the dictionaries again itself.
  void SetUp() override {
    AppTest::SetUp();
    write_dictionaries({});
    // Keeps solved problems out of Cifras.dbf; the tests about saving switch to automatic.
    state.settings.recording_mode = RecordingMode::never;
  }
};

// Can be reached exactly with three numbers: 75 + 25 = 100 and 100 x 3 = 300. An exact answer is
// worth 10 points.
const NumbersProblem easy = {{75, 25, 3, 1, 1, 2}, 300};
// Cannot be reached exactly. The nearest is 1 away, as in 100 x 10 + 75 ÷ 25 - 50 = 953, and the
// most a round on it can give is 7 points.
const NumbersProblem hard = {{100, 75, 50, 25, 10, 10}, 954};

TEST_F(NumbersRound, CifrasOnTheSearchSubmenuOpensItsOwnSubmenu) {
  console.keys({'c'});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 4, 25, "\xDA" + std::string(28, '\xC4') + "\xBF", green));
    EXPECT_TRUE(cells_are(s, 10, 25, "\xC0" + std::string(28, '\xC4') + "\xD9", green));
    // Each item after its hot key, the first highlighted.
    const std::string rests[] = {cp("ntroducción "_cp), cp("eneración "_cp), cp("ráctica con reloj "_cp), "ectura ",
                                 "istorial "};
    const char hot_keys[] = {'I', 'G', 'P', 'L', 'H'};
    // The five items stand on rows 5 to 9, so row - 5 is the index into both arrays. The hot key
    // is checked apart from the rest of the word because it stays green, on the highlight as well.
    for (int row = 5; row <= 9; ++row) {
      EXPECT_TRUE(cells_are(s, row, 25, "\xB3", green)) << row;
      EXPECT_TRUE(cells_are(s, row, 54, "\xB3", green)) << row;
      EXPECT_TRUE(cells_are(s, row, 27, " ", row == 5 ? highlight : grey)) << row;
      EXPECT_TRUE(cells_are(s, row, 28, std::string(1, hot_keys[row - 5]), row == 5 ? 0x7A : 0x0A)) << row;
      EXPECT_TRUE(cells_are(s, row, 29, rests[row - 5], row == 5 ? highlight : grey)) << row;
    }
    for (int row = 11; row <= 21; ++row) EXPECT_TRUE(blank_on(s, row, 0)) << row;
    EXPECT_TRUE(cells_are(s, 23, 0, "ENTER: acepta. ESC: anula. ARRIBA, ABAJO: mueve", help_attr));
  });
  // ESC on it goes back to the Búsqueda submenu, on Cifras.
  console.keys({keys::esc});
  at_wait([](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 9, 29, "ifras ", highlight)); });
  console.keys({keys::esc});
  // Plays the script queued above. The two ESC keys close first the Cifras submenu and then the
  // search submenu, and only then does the call return.
  analyse_command(state);
  // Cifras is on row 9 of a list that starts on row 5, so it is choice 5.
  EXPECT_EQ(state.analyse_choice, 5);
}

TEST_F(NumbersRound, ATypedProblemShowsItsBestSolutionAndPagesTheOthers) {
  console.keys({'i'}).type("100 75 50 25 10 10 954").keys({keys::enter});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(tiles_are(s, {100, 75, 50, 25, 10, 10}));
    EXPECT_TRUE(cells_are(s, 7, 36, "Objetivo", bright_green));
    // 954 in large digits, centred: rows 8 to 12 from column 33.
    EXPECT_TRUE(cells_are(s, 8, 33, "\xDB\xDB\xDB\xDB \xDB\xDB\xDB\xDB \xDB  \xDB", grey));
    // Each large digit is four cells wide with one blank between, so 954 takes 14 columns and
    // starts on (80 - 14) / 2 = 33.
    EXPECT_TRUE(cells_are(s, 12, 33, "\xDB\xDB\xDB\xDB \xDB\xDB\xDB\xDB    \xDB", grey));
    EXPECT_TRUE(cells_are(s, 14, 10, "\xDA" + std::string(58, '\xC4') + "\xBF", green));
    EXPECT_TRUE(cells_are(s, 15, 50, cp("La mejor solución"_cp), bright_green));
    // Four steps use five numbers: 100, 10, 75, 25 and 50. The second 10 is left over.
    EXPECT_TRUE(cells_are(s, 16, 50, cp("con 5 números"_cp), green));
    EXPECT_TRUE(cells_are(s, 15, 13, "100 x 10 = 1000", grey));
    EXPECT_TRUE(cells_are(s, 16, 13, "75 \xF6 25 = 3", grey));
    EXPECT_TRUE(cells_are(s, 17, 13, "1000 + 3 = 1003", grey));
    EXPECT_TRUE(cells_are(s, 18, 13, "1003 - 50 = 953", grey));
    // A solution has at most five steps, on rows 15 to 19. This one has four, so the last row must
    // be blank.
    EXPECT_TRUE(blanks_at(s, 19, 13, 30));
    EXPECT_TRUE(cells_are(s, 20, 13, "No sale exacto: 954 queda a 1 (953)", red));
    EXPECT_TRUE(cells_are(s, 21, 10, "\xC0" + std::string(58, '\xC4') + "\xD9", green));
    EXPECT_TRUE(cells_are(s, 22, 0, cp("Búsqueda concluida."_cp), 0x20));
  });
  // The others, the best first: 7 ways to 953 with five numbers.
  console.keys({keys::pgdn});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 15, 50, cp("Solución 2 de 7"_cp), bright_green));
    EXPECT_TRUE(cells_are(s, 20, 13, "No sale exacto: 954 queda a 1 (953)", red));
  });
  console.keys({keys::pgup});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 15, 50, cp("Solución 1 de 7"_cp), bright_green));
    EXPECT_TRUE(cells_are(s, 15, 13, "100 x 10 = 1000", grey));
  });
  // Before the first there is none: the error beep.
  console.keys({keys::pgup, keys::enter, keys::esc});
  numbers_command(state);
  EXPECT_EQ(state.numbers.last_typed, "100 75 50 25 10 10 954");
  // The recording mode set by the fixture is never, so solving a problem leaves no table behind.
  EXPECT_FALSE(file_exists("Cifras.dbf"));
}

TEST_F(NumbersRound, AnExactSolutionIsShownInTheHeadingsColour) {
  console.keys({'i'}).type("75 25 3 1 1 2 300").keys({keys::enter});
  // Two steps, three numbers. The verdict on row 20 is bright green here and red when the target
  // is missed.
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 15, 13, "75 + 25 = 100", grey));
    EXPECT_TRUE(cells_are(s, 16, 13, "100 x 3 = 300", grey));
    EXPECT_TRUE(cells_are(s, 16, 50, cp("con 3 números"_cp), green));
    EXPECT_TRUE(cells_are(s, 20, 13, "Sale exacto: 300", bright_green));
  });
  console.keys({keys::esc, keys::esc});
  numbers_command(state);
}

TEST_F(NumbersRound, ATypedProblemOutsideTheRulesIsRefusedWithTheReason) {
  struct Case {
    std::string typed;
    std::string reason;  // CP437
  };
  // One case for each rule: a number the game lacks, a small one three times, a large one twice, a
  // target above 999, and three numbers where seven are needed.
  const Case cases[] = {
      {"100 75 50 25 10 11 954", cp("El 11 no está entre los números del juego (1 a 10, 25, 50, 75 y 100)."_cp)},
      {"7 7 7 1 2 3 500", cp("El 7 sale más de dos veces: cada número pequeño está dos veces."_cp)},
      {"100 100 50 25 10 1 500", cp("El 100 sale más de una vez: cada número grande está una sola vez."_cp)},
      {"100 75 50 25 10 1 1000", cp("El objetivo 1000 no está entre 101 y 999."_cp)},
      {"100 75 50", cp("Escribe siete números: los seis del juego y el objetivo, de 101 a 999."_cp)},
  };
  for (const Case& c : cases) {
    fresh();
    write_dictionaries({});
    console.keys({'i'}).type(c.typed).keys({keys::enter});
    answer_alert();
    // The editor comes back with the text as it was typed.
    at_wait([typed = c.typed](const ScreenImage& s) {
      // The field is 30 cells wide, and its colour covers the blanks after the text too, so the
      // expected text is padded to the full width.
      std::string field = typed;
      field.resize(30, ' ');
      EXPECT_TRUE(cells_are(s, 16, 33, field, field_attr));
    });
    console.keys({keys::esc, keys::esc});
    numbers_command(state);
    // Ends the test here if no alert came, before alerts[0] is read.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], c.reason);
    // Text that is refused is not kept as the last problem typed.
    EXPECT_EQ(state.numbers.last_typed, "");
  }
}

TEST(NumbersDrawn, TheLargeNumbersAskedForAndTheRestSmall) {
  for (int large = 0; large <= 4; ++large) {
    for (std::uint16_t seed = 1; seed <= 50; ++seed) {
      // Gives each pair of count and seed a different start. The largest, 50 x 131 + 4 = 6554,
      // fits in 16 bits.
      seed_random(static_cast<std::uint16_t>(seed * 131 + large));
      const NumbersProblem p = draw_numbers_problem(large);
      // A drawn problem has to pass the same check as a typed one, repeats and target included.
      ASSERT_EQ(check_numbers_problem(p).fault, DrawFault::none) << numbers_text(p.numbers) << " " << p.target;
      EXPECT_EQ(std::count_if(p.numbers.begin(), p.numbers.end(), is_large_number), large);
    }
  }
  // The target takes every value from 101 to 999, each about as often.
  std::vector<int> seen(target_count, 0);
  seed_random(7);
  // 90,000 draws over the 899 targets come to about 100 each, with a usual spread of about 10. The
  // limits of 50 and 160 are therefore wide, and the fixed seed gives the same counts on every
  // run.
  for (int i = 0; i < 90000; ++i) ++seen[static_cast<std::size_t>(draw_numbers_problem(2).target - least_target)];
  EXPECT_GT(*std::min_element(seen.begin(), seen.end()), 50);
  EXPECT_LT(*std::max_element(seen.begin(), seen.end()), 160);
}

// The round on a problem of the test's, and its judgement.
class NumbersPractice : public NumbersRound {
 public:
  // Takes a given problem through the steps of a practice round: the answer against the clock, the
  // judgement, then the result on the screen and in the totals. With the problem fixed, the
  // expected points are known.
  void play(const NumbersProblem& problem) {
    const std::optional<std::vector<std::string>> lines = play_numbers_problem(state, problem);
    // There are no lines when the round is given up. The assertion then leaves this method before
    // they are used, though the calling test goes on.
    ASSERT_TRUE(lines);
    // What the numbers can reach is worked out once and serves both the judgement and the best
    // solution shown.
    const NumbersReach reach = reach_numbers(problem.numbers);
    end_numbers_round(state, problem, *lines, judge_numbers(problem, *lines, reach), reach);
  }
};

TEST_F(NumbersPractice, EachStepGetsItsResultAndTheNumbersLeftFollow) {
  // A set time makes the digits on the clock predictable. 45 takes 9 of the 22 columns inside the
  // box, so it starts on column 48 + 6 = 54.
  state.settings.numbers_clock_seconds = 45;
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(tiles_are(s, {75, 25, 3, 1, 1, 2}));
    EXPECT_TRUE(cells_are(s, 8, 19, "Objetivo", bright_green));
    EXPECT_TRUE(cells_are(s, 7, 47, "\xDA" + std::string(22, '\xC4') + "\xBF", green));
    EXPECT_TRUE(cells_are(s, 8, 56, "Tiempo", bright_green));
    EXPECT_TRUE(cells_are(s, 14, 55, "segundos", green));
    // 45 in large digits, centred in the clock box.
    EXPECT_TRUE(cells_are(s, 9, 54, "\xDB  \xDB \xDB\xDB\xDB\xDB", grey));
    EXPECT_TRUE(cells_are(s, 16, 5, "Paso 1:", green));
    EXPECT_TRUE(cells_are(s, 16, 14, std::string(16, ' '), field_attr));
    EXPECT_TRUE(cells_are(s, 20, 5, "Paso 5:", green));
    EXPECT_TRUE(cells_are(s, 21, 5, "Quedan: 75 25 3 1 1 2", green));
    EXPECT_TRUE(cursor_at(s, 16, 14));
    EXPECT_TRUE(cells_are(s, 22, 0, cp("Un paso: número, operación (+ - x ÷) y número; o un número solo."_cp), help_attr));
  });
  // Uses up 75 and 25 and puts their result, 100, at the end of the numbers left.
  console.type("75 + 25").keys({keys::enter});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 16, 14, "75 + 25", grey));
    EXPECT_TRUE(cells_are(s, 16, 31, "= 100", grey));
    EXPECT_TRUE(cells_are(s, 21, 5, "Quedan: 3 1 1 2 100", green));
    EXPECT_TRUE(cursor_at(s, 17, 14));
  });
  // A wrong step is taken as it is, its result unknown.
  console.type("100 / 7").keys({keys::enter});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 17, 31, "= ?", red));
    EXPECT_TRUE(cells_are(s, 21, 5, "Quedan: 3 1 1 2 100", green));
  });
  // UP goes back to it; F5 empties it, and the right step replaces it.
  console.keys({keys::up, keys::f5}).type("100 x 3").keys({keys::enter, keys::enter});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 8, 29, "Resultado de la ronda", bright_green));
    EXPECT_TRUE(cells_are(s, 9, 8, "Sale exacto: 300.", bright_green));
    EXPECT_TRUE(cells_are(s, 10, 8, cp("Lo mejor: 300 exacto, con 3 números."_cp), grey));
    EXPECT_TRUE(cells_are(s, 11, 8, "Puntos: 10 de 10.", grey));
    EXPECT_TRUE(cells_are(s, 12, 8, "Rondas: 1. Tus puntos: 10 de 10.", green));
    EXPECT_TRUE(blanks_at(s, 12, 40, 34));
    EXPECT_TRUE(cells_are(s, 15, 13, "75 + 25 = 100", grey));
    EXPECT_TRUE(cells_are(s, 22, 0, "Sale exacto: 300.", help_attr));
  });
  console.keys({keys::enter});
  // The script above is played here, after all its keys and checks have been queued.
  play(easy);
  EXPECT_EQ(state.practice.rounds, 1);
  EXPECT_EQ(state.practice.points, 10);
  EXPECT_EQ(state.practice.best_points, 10);
  // The history keeps the round, the steps as given its answer.
  const std::optional<std::vector<HistoryRecord>> rounds = read_history("Historial.dbf");
  ASSERT_TRUE(rounds);
  ASSERT_EQ(rounds->size(), 1u);
  const HistoryRecord& r = rounds->front();
  EXPECT_EQ(r.kind, RoundKind::numbers);
  EXPECT_EQ(r.problem, "75 25 3 1 1 2: 300");
  EXPECT_EQ(r.answer, "75 + 25, 100 x 3");
  EXPECT_EQ(r.points, 10);
  EXPECT_EQ(r.best_points, 10);
}

TEST_F(NumbersPractice, TimeUpTakesTheLineAsItStandsAndTheJudgementNamesTheWrongStep) {
  state.settings.numbers_clock_seconds = 10;
  state.settings.sound_on = 1;
  // Two rounds played, 17 points out of a possible 20. This round adds 0 out of 10, which gives
  // the 17 of 30 on the screen.
  state.practice = {2, 17, 20};
  // No ENTER after the second step: it is still being typed when the time runs out, and it is
  // judged all the same.
  console.type("75 + 25").keys({keys::enter}).type("100 x 5");
  // Twelve waits without a key outlast the clock of ten seconds.
  for (int i = 0; i < 12; ++i) console.then(ScriptStep::wait());
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 9, 8, "El paso 2 (100 x 5) usa el 5, que no está disponible."_cp.data(), red));
    EXPECT_TRUE(cells_are(s, 11, 8, "Puntos: 0 de 10.", grey));
    EXPECT_TRUE(cells_are(s, 12, 8, "Rondas: 3. Tus puntos: 17 de 30.", green));
  });
  console.keys({keys::esc});
  play(easy);
  // The last five seconds ticked, then the end sounded, then the judgement.
  const std::vector<RecordedTone> want = {{1000, 50}, {1000, 50}, {1000, 50}, {1000, 50}, {1000, 50}, {440, 800},
                                          {880, 100}};
  EXPECT_EQ(console.tones(), want);
  EXPECT_EQ(state.practice.rounds, 3);
  EXPECT_EQ(state.practice.points, 17);
}

TEST_F(NumbersPractice, TheNearestPossibleScoresSevenAndAnyOtherNothing) {
  struct Case {
    std::string answer;
    int points;
  };
  // A number alone is an answer. 955 and 953 are both 1 away from 954, the nearest possible, and
  // get 7 points; 950 is 4 away and gets none.
  const Case cases[] = {{"955", 7}, {"953", 7}, {"950", 0}};
  for (const Case& c : cases) {
    fresh();
    write_dictionaries({});
    state.settings.numbers_clock_seconds = 0;
    console.type(c.answer).keys({keys::enter, keys::enter});
    at_wait([c](const ScreenImage& s) {
      EXPECT_TRUE(cells_are(s, 11, 8, "Puntos: " + std::to_string(c.points) + " de 7.", grey)) << c.answer;
    });
    console.keys({keys::enter});
    play(hard);
    EXPECT_EQ(state.practice.points, c.points);
    EXPECT_EQ(state.practice.best_points, 7);
  }
}

TEST_F(NumbersPractice, EscWhileTheClockRunsAsksAndOnYesGivesUpCountingNothing) {
  console.type("75 + 25").keys({keys::esc});
  at_wait([](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 22, 0, cp("¿Abandonas la ronda?"_cp), grey)); });
  // No goes on with the line as it stood.
  console.keys({'n'});
  at_wait([](const ScreenImage& s) {
    // Still in the field's colour, so the step is open for editing: the refused question neither
    // took it nor cleared it.
    EXPECT_TRUE(cells_are(s, 16, 14, "75 + 25", field_attr));
    EXPECT_TRUE(cells_are(s, 23, 0, "ENTER: sigue; vacío, lo das. ARRIBA, ABAJO: corrige. ESC: abandona"_cp.data(),
                          help_attr));
  });
  console.keys({keys::esc, 's'});
  // Called directly and not through play(), which asserts that there are lines. Giving up returns
  // none, and with no judgement made neither the totals nor the history change.
  EXPECT_FALSE(play_numbers_problem(state, easy));
  EXPECT_EQ(state.practice.rounds, 0);
  EXPECT_FALSE(file_exists("Historial.dbf"));
}

TEST_F(NumbersRound, AGivenUpRoundShowsTheBestSolutionAndSavesNothing) {
  // With the mode on never the missing table would prove nothing. On automatic it shows that a
  // round given up is not saved.
  state.settings.recording_mode = RecordingMode::automatic;
  seed_random(3);
  console.keys({'p', '2', keys::esc, 's'});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 22, 0, "Ronda abandonada: sin puntos.", help_attr));
    EXPECT_TRUE(cells_are(s, 15, 50, cp("La mejor solución"_cp), bright_green));
    EXPECT_TRUE(cells_are(s, 7, 36, "Objetivo", bright_green));
  });
  console.keys({keys::enter, keys::esc});
  numbers_command(state);
  EXPECT_EQ(state.practice.rounds, 0);
  EXPECT_FALSE(file_exists("Cifras.dbf"));
}

TEST_F(NumbersRound, AProblemSavedByTheRecordingModeIsReadBackThroughLectura) {
  state.settings.recording_mode = RecordingMode::automatic;
  state.settings.problems_file = "Quenador.dbf";
  console.keys({'i'}).type("100 75 50 25 6 3 952").keys({keys::enter, keys::enter});
  // F5 empties the field first, since the editor opens with the problem typed last and the new
  // text would otherwise join it.
  console.keys({'i'}).keys({keys::f5}).type("75 25 3 1 1 2 300").keys({keys::enter, keys::enter});
  // Lectura opens on the one saved last; UP goes to the first.
  console.keys({'l'});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(tiles_are(s, {75, 25, 3, 1, 1, 2}));
    EXPECT_TRUE(cells_are(s, 9, 25, "Estado de la base de cifras", bright_green));
    EXPECT_TRUE(cells_are(s, 11, 25, cp("Número de problema:"_cp), green));
    // Row 11 has the number of the problem shown and row 12 how many there are. Both are 2, as the
    // second one saved is the one on view.
    EXPECT_TRUE(cells_are(s, 11, 45, "2", grey));
    EXPECT_TRUE(cells_are(s, 12, 45, "2", grey));
  });
  console.keys({keys::up});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(tiles_are(s, {100, 75, 50, 25, 6, 3}));
    EXPECT_TRUE(cells_are(s, 11, 45, "1 ", grey));
  });
  console.keys({keys::enter});
  at_wait([](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 20, 13, "Sale exacto: 952", bright_green)); });
  console.keys({keys::enter, keys::esc});
  numbers_command(state);
  // A second reader, written apart from the program, confirms the fields and the order of the
  // records. Without Python this part is skipped.
  if (const std::optional<PythonDbf> python = PythonDbf::find()) {
    EXPECT_EQ(python->dump("Cifras.dbf"),
              "field\tN1\tN\t3\t0\nfield\tN2\tN\t3\t0\nfield\tN3\tN\t3\t0\nfield\tN4\tN\t3\t0\nfield\tN5\tN\t3\t0\n"
              "field\tN6\tN\t3\t0\nfield\tOBJETIVO\tN\t3\t0\n"
              "record\t100\t75\t50\t25\t6\t3\t952\nrecord\t75\t25\t3\t1\t1\t2\t300\n");
  }
  // A problem read from the table is not saved again.
  EXPECT_EQ(state.numbers.position, 0);
}

// P in Lectura plays the problem shown against the clock; it is judged and
// counted, and never saved again.
TEST_F(NumbersRound, AProblemReadIsPlayedAsARoundOnP) {
  // Automatic, so that a second save of the problem would show as a change in the file's bytes.
  state.settings.recording_mode = RecordingMode::automatic;
  std::int32_t position = 0;
  save_numbers_problem("Cifras.dbf", easy, position);
  const std::string before = file_bytes("Cifras.dbf");
  console.keys({'l'});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 23, 0, cp("ENTER: resuelve el problema. P: práctica con reloj. ESC: anula."_cp), help_attr));
  });
  console.keys({'p'});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(tiles_are(s, {75, 25, 3, 1, 1, 2}));
    EXPECT_TRUE(cells_are(s, 8, 56, "Tiempo", bright_green));
  });
  // An exact answer in two steps, handed in by ENTER on the empty third line.
  console.type("75 + 25").keys({keys::enter}).type("100 x 3").keys({keys::enter, keys::enter});
  at_wait([](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 9, 8, "Sale exacto: 300.", bright_green)); });
  console.keys({keys::enter});
  // The round ends back on the submenu with Lectura highlighted, so one ESC is enough to leave.
  at_wait([](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 8, 29, "ectura ", highlight)); });
  console.keys({keys::esc});
  numbers_command(state);
  EXPECT_EQ(state.practice.rounds, 1);
  EXPECT_EQ(state.practice.points, 10);
  EXPECT_EQ(file_bytes("Cifras.dbf"), before);
}

// Lectura on a table it cannot browse: each told, no browser, the file
// left as it was. A header that counts records the file lacks is told as
// a bad format, and the records there are still browsed.
TEST_F(NumbersRound, LecturaTellsATableItCannotBrowseAndLeavesItAsItIs) {
  std::int32_t position = 0;
  save_numbers_problem("Hecha.dbf", easy, position);
  save_numbers_problem("Hecha.dbf", hard, position);
  const std::string two = file_bytes("Hecha.dbf");
  // Bytes 8 and 9 of a DBF file give the length of its header, low byte first. The casts keep a
  // byte above 127 from counting as negative where char is signed.
  const std::size_t header = static_cast<unsigned char>(two[8]) + 256u * static_cast<unsigned char>(two[9]);
  // The number of records starts at byte 4, low byte first, so changing that byte is enough for
  // counts this small. The copy is changed and the original kept.
  auto counting = [](std::string bytes, char count) {
    bytes[4] = count;
    return bytes;
  };
  const std::string no_problems = "El fichero \"Cifras.dbf\" no tiene problemas.";
  const std::string bad_format = "El fichero \"Cifras.dbf\" no tiene formato correcto";
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> told;
    bool browsed;
  };
  // Cutting the file at the header's length leaves a valid header with no records. The fourth case
  // keeps both records and claims 9, and is the one that opens the browser. The last is a sound
  // table with the fields of another kind of problem.
  const std::vector<Case> cases = {
      {"an empty file", "", {no_problems}, false},
      {"no records", counting(two.substr(0, header), 0), {no_problems}, false},
      {"a count of records the file lacks, none there", counting(two.substr(0, header), 2), {bad_format}, false},
      {"a count of records the file lacks, two there", counting(two, 9), {bad_format}, true},
      {"a letters problems table", problems_table_bytes({"CANOERASX"}), {bad_format}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    write_file("Cifras.dbf", c.bytes);
    // One answer for each alert expected, queued before the browser's check because the alert
    // comes first.
    for (std::size_t i = 0; i < c.told.size(); ++i) answer_alert();
    if (c.browsed) {
      at_wait([](const ScreenImage& s) {
        EXPECT_TRUE(tiles_are(s, {75, 25, 3, 1, 1, 2}));
        EXPECT_TRUE(cells_are(s, 12, 45, "2", grey));
      });
      console.keys({keys::esc});
    }
    NumbersProblem chosen{};
    // Set back for each case, so browsing starts on the first record, the easy problem.
    position = 0;
    // The result is the same whether the browser never opened or was left with ESC.
    EXPECT_EQ(pick_saved_numbers_problem("Cifras.dbf", position, chosen), BrowseEnd::cancelled);
    EXPECT_EQ(alerts, c.told);
    EXPECT_EQ(file_bytes("Cifras.dbf"), c.bytes);
  }
}

TEST(NumbersTable, ItStandsBesideTheProblemsTable) {
  // Only the file name is replaced; the folder, if there is one, is kept.
  EXPECT_EQ(numbers_table_beside("Quenador.dbf"), "Cifras.dbf");
  EXPECT_EQ(numbers_table_beside("datos/Problemas.dbf"), "datos/Cifras.dbf");
}

}  // namespace
}  // namespace quenador
