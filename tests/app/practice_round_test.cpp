// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/practice_round.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/analyse_command.hpp"
#include "app/practice_draw.hpp"
#include "app/word_list_screen.hpp"
#include "platform/random.hpp"
#include "tests/app/app_fixture.hpp"
#include "text/cp437_literal.hpp"
#include "text/letter_order.hpp"
#include "ui/keyboard.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace app_test;
using namespace test_support;

std::string cp(std::string_view s) { return std::string(s); }

constexpr std::uint8_t bright_green = 0x0A;
constexpr std::uint8_t red = 0x04;
constexpr std::uint8_t field_attr = 0x47;

// The words of the made-up dictionary: of CAÑONERAS, and some it cannot
// make. arcos and rosca share their letters.
const std::vector<std::string> dictionary_words = {
    cp("cañoneras"_cp), cp("cañonera"_cp), cp("cañones"_cp), "canoras", "arenas", cp("cañón"_cp), "canoa",
    "arcos",           "rosca",           cp("caños"_cp),   "perro",       "zapatero"};
const std::string canoneras = cp("CAÑONERAS"_cp);

// The large digits as the clock shows them, five rows of four cells.
const std::array<std::array<std::string_view, 5>, 10> font{{
    {"####", "#  #", "#  #", "#  #", "####"},
    {" ## ", "  # ", "  # ", "  # ", " ###"},
    {"####", "   #", "####", "#   ", "####"},
    {"####", "   #", " ###", "   #", "####"},
    {"#  #", "#  #", "####", "   #", "   #"},
    {"####", "#   ", "####", "   #", "####"},
    {"####", "#   ", "####", "#  #", "####"},
    {"####", "   #", "   #", "   #", "   #"},
    {"####", "#  #", "####", "#  #", "####"},
    {"####", "#  #", "####", "   #", "####"},
}};

// The seconds left in large digits, centred in the clock box (its inside
// is columns 29 to 50), rows 10 to 14, grey until the last five, then red.
::testing::AssertionResult clock_shows(const ScreenImage& s, int seconds) {
  const std::string digits = std::to_string(seconds);
  const int width = static_cast<int>(digits.size()) * 5 - 1;
  const int left = 29 + (22 - width) / 2;
  const std::uint8_t attr = seconds <= 5 ? red : grey;
  for (int r = 0; r < 5; ++r) {
    std::string row;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      if (i > 0) row += ' ';
      for (char c : font[static_cast<std::size_t>(digits[i] - '0')][static_cast<std::size_t>(r)]) {
        row += c == '#' ? '\xDB' : ' ';
      }
    }
    if (auto ok = cells_are(s, 10 + r, left, row, attr); !ok) return ok << " (" << seconds << " seconds)";
    if (auto ok = blanks_at(s, 10 + r, 29, left - 29); !ok) return ok;
    if (auto ok = blanks_at(s, 10 + r, left + width, 51 - left - width); !ok) return ok;
  }
  return ::testing::AssertionSuccess();
}

void expect_clock_screen(const ScreenImage& s, std::string_view typed) {
  EXPECT_TRUE(cells_are(s, 8, 28, "\xDA" + std::string(22, '\xC4') + "\xBF", green));
  EXPECT_TRUE(cells_are(s, 16, 28, "\xC0" + std::string(22, '\xC4') + "\xD9", green));
  EXPECT_TRUE(cells_are(s, 9, 37, "Tiempo", bright_green));
  EXPECT_TRUE(cells_are(s, 18, 29, "Tu palabra:", green));
  std::string field(typed);
  field.resize(9, ' ');
  EXPECT_TRUE(cells_are(s, 18, 41, field, field_attr));
  EXPECT_TRUE(cells_are(s, 22, 0, "Escribe tu palabra: solo letras, nueve como mucho.", help_attr));
  EXPECT_TRUE(cells_are(s, 23, 0, "ENTER: la das ya. ESC: abandona la ronda. F5: borra", help_attr));
  EXPECT_TRUE(cells_are(s, 22, 71, "Insertar ", help_attr));
  EXPECT_TRUE(cells_are(s, 23, 71, "minúscula"_cp, help_attr));
  EXPECT_TRUE(cursor_at(s, 18, 41 + static_cast<int>(typed.size())));
}

class Practice : public AppTest {
 public:
  void SetUp() override {
    AppTest::SetUp();
    fresh();
  }
  void fresh() {
    AppTest::fresh();
    write_dictionaries(dictionary_words);
  }

  // The judgement box and, on the status area, its reason waiting for a key.
  void expect_judgement(std::string reason, bool valid, std::string best, int points, int best_points,
                        std::string session) {
    at_wait([=](const ScreenImage& s) {
      EXPECT_TRUE(problem_row_is(s, canoneras));
      EXPECT_TRUE(cells_are(s, 8, 5, "\xDA" + std::string(68, '\xC4') + "\xBF", green));
      EXPECT_TRUE(cells_are(s, 18, 5, "\xC0" + std::string(68, '\xC4') + "\xD9", green));
      EXPECT_TRUE(cells_are(s, 9, 29, "Resultado de la ronda", bright_green));
      // A reason too long for a row goes on on the next, broken between words.
      const std::size_t cut = reason.size() <= 64 ? reason.size() : reason.rfind(' ', 64);
      EXPECT_TRUE(cells_are(s, 11, 8, reason.substr(0, cut), valid ? bright_green : red));
      if (cut < reason.size()) {
        EXPECT_TRUE(cells_are(s, 12, 8, reason.substr(cut + 1), valid ? bright_green : red));
      } else {
        EXPECT_TRUE(blanks_at(s, 12, 8, 64));
      }
      EXPECT_TRUE(cells_are(s, 14, 8, best, grey));
      const std::string points_line = "Puntos: " + std::to_string(points) + " de " + std::to_string(best_points) + ".";
      EXPECT_TRUE(cells_are(s, 15, 8, points_line, grey));
      EXPECT_TRUE(cells_are(s, 17, 8, session, green));
      EXPECT_TRUE(cells_are(s, 22, 0, reason, grey));
      EXPECT_TRUE(cells_are(s, 23, 0, "Pulsa una tecla para continuar: ", green));
    });
  }

  // The result screen of the search, the player's word marked where it
  // stands, the session on the status area.
  struct Marked {
    int col;  // of the length's column
    std::string word;
    bool below = false;  // on the line below the column, which does not show it
  };
  void expect_results(std::string session, std::optional<Marked> marked = std::nullopt) {
    at_wait([=](const ScreenImage& s) {
      EXPECT_TRUE(problem_row_is(s, canoneras));
      EXPECT_TRUE(cells_are(s, 8, 29, "Resultado de la búsqueda"_cp, bright_green));
      EXPECT_TRUE(cells_are(s, 12, 6, cp("cañoneras"_cp), marked && marked->col == 6 ? highlight : grey));
      if (marked) {
        int found = 0;
        for (int row = 12; row <= 20; ++row) {
          const bool is_it = text_at(s, row, marked->col, static_cast<int>(marked->word.size())) == marked->word;
          found += is_it ? 1 : 0;
          if (s.at(row, marked->col).ch != ' ') {
            EXPECT_EQ(s.at(row, marked->col).attr, is_it ? highlight : grey) << row;
          }
        }
        EXPECT_EQ(found, 1) << marked->word;
        const std::string below = text_at(s, 20, marked->col, static_cast<int>(marked->word.size()));
        EXPECT_EQ(below == marked->word, marked->below) << marked->word;
      } else {
        for (const int col : {6, 21, 36, 51, 66}) EXPECT_TRUE(blanks_at(s, 20, col, 9)) << col;
      }
      EXPECT_TRUE(cells_are(s, 22, 0, session, help_attr));
      EXPECT_TRUE(cells_are(s, 23, 0, "T: todas las palabras. ENTER, ESC: sigue.", help_attr));
    });
  }
};

std::string session(int rounds, int points, int best) {
  return "Rondas: " + std::to_string(rounds) + ". Tus puntos: " + std::to_string(points) +
         " de " + std::to_string(best) + ".";
}

const std::string best_canoneras = cp("La mejor palabra: cañoneras, 9 letras."_cp);

// The clock shows the seconds left and counts down once a second; the last
// five are red and, with the sound on, tick; at zero a longer tone sounds
// and the word is taken as it stands.
TEST_F(Practice, TheClockCountsDownAndTheWordIsTakenAtZero) {
  state.settings.clock_seconds = 10;
  state.settings.sound_on = 1;
  const Problem problem = problem_of(canoneras);
  at_wait([](const ScreenImage& s) {
    expect_clock_screen(s, "");
    EXPECT_TRUE(clock_shows(s, 10));
    EXPECT_TRUE(cells_are(s, 15, 36, "segundos", green));
  });
  console.type("ca\xA4");
  at_wait([](const ScreenImage& s) { expect_clock_screen(s, "ca\xA4"); });
  for (int left = 9; left >= 1; --left) {
    console.then(ScriptStep::wait());
    at_wait([left](const ScreenImage& s) {
      EXPECT_TRUE(clock_shows(s, left));
      EXPECT_TRUE(cursor_at(s, 18, left >= 7 ? 44 : 46));
    });
    if (left == 7) console.type("on");
  }
  console.then(ScriptStep::wait());
  expect_judgement(cp("«cañon» vale (cañón): 5 letras."_cp), true, best_canoneras, 5, 9, session(1, 5, 9));
  console.keys({' '});
  expect_results(session(1, 5, 9), Marked{66, cp("cañón"_cp)});
  console.keys({keys::enter});

  WaitRecorder waits;
  const int waits_before = console.key_waits();
  EXPECT_TRUE(play_practice_problem(state, problem));
  ASSERT_FALSE(waits.screens.empty());
  EXPECT_EQ(waits.messages.front(), "Comprobando tu palabra...");
  EXPECT_TRUE(clock_shows(waits.screens.front(), 0));
  EXPECT_TRUE(cells_are(waits.screens.front(), 18, 41, cp("cañon    "_cp), field_attr));

  std::vector<RecordedTone> ticks(5, RecordedTone{1000, 50});
  ticks.push_back({440, 800});
  EXPECT_EQ(console.tones(), ticks);
  // Ten seconds and the tones, with one wait for each second and one for
  // each key typed: the editor sleeps between the ticks.
  // The ticks keep to whole seconds from the start, whatever the tones took.
  EXPECT_EQ(console.clock_ms(), 10'000u + 800);
  EXPECT_EQ(console.key_waits() - waits_before, 10 + 5);
  EXPECT_EQ(state.practice.rounds, 1);
  EXPECT_EQ(state.practice.points, 5);
  EXPECT_EQ(state.practice.best_points, 9);
}

TEST_F(Practice, EnterGivesTheWordEarlyAndStopsTheClock) {
  state.settings.clock_seconds = 30;
  state.settings.sound_on = 1;
  console.type("canoras");
  console.then(ScriptStep::wait()).then(ScriptStep::wait());
  at_wait([](const ScreenImage& s) { EXPECT_TRUE(clock_shows(s, 28)); });
  console.keys({keys::enter});
  expect_judgement("\xAE" "canoras\xAF vale: 7 letras.", true, best_canoneras, 7, 9, session(1, 7, 9));
  console.keys({keys::esc});
  expect_results(session(1, 7, 9), Marked{36, "canoras"});
  console.keys({keys::esc});
  EXPECT_TRUE(play_practice_problem(state, problem_of(canoneras)));
  EXPECT_EQ(console.clock_ms(), 2000u);
  EXPECT_TRUE(console.tones().empty());
}

// The clock stands still while the program is suspended and while its
// window is too small, and goes on from the time it had left; what is
// typed while the window is too small is dropped.
TEST_F(Practice, TheClockWaitsWhileTheRoundCannotBePlayed) {
  struct PauseCase {
    const char* what;
    std::vector<ScriptStep> pause;  // after two seconds of the round
    int dropped;                    // keys typed meanwhile, and dropped
  };
  std::vector<PauseCase> cases;
  cases.push_back({"suspended for 17 seconds", {ScriptStep::suspend_for(17'000)}, 0});
  {
    std::vector<ScriptStep> small = {ScriptStep::resize(20, 70)};
    for (int i = 0; i < 6; ++i) small.push_back(ScriptStep::wait());
    for (KeyCode k : {KeyCode{'a'}, KeyCode{'b'}, KeyCode{'c'}, keys::esc, keys::enter}) small.push_back(ScriptStep::press(k));
    small.push_back(ScriptStep::resize(25, 79));  // still a column short
    small.push_back(ScriptStep::wait());
    small.push_back(ScriptStep::resize(30, 100));
    cases.push_back({"a window too small for six seconds", small, 5});
  }
  {
    // Suspended while the window is too small: the time counts once.
    std::vector<ScriptStep> both = {ScriptStep::resize(10, 40), ScriptStep::wait(), ScriptStep::suspend_for(5'000),
                                    ScriptStep::wait(), ScriptStep::resize(25, 80)};
    cases.push_back({"suspended with a small window", both, 0});
  }
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    state.settings.clock_seconds = 10;
    console.type("ca").then(ScriptStep::wait()).then(ScriptStep::wait());
    at_wait([](const ScreenImage& s) { EXPECT_TRUE(clock_shows(s, 8)); });
    for (const ScriptStep& step : c.pause) console.then(step);
    at_wait([this](const ScreenImage& s) {
      EXPECT_TRUE(console.window_fits());
      EXPECT_TRUE(clock_shows(s, 8));
      expect_clock_screen(s, "ca");
    });
    console.type("¤");
    for (int left = 7; left >= 1; --left) {
      console.then(ScriptStep::wait());
      at_wait([left](const ScreenImage& s) { EXPECT_TRUE(clock_shows(s, left)); });
    }
    console.then(ScriptStep::wait());
    expect_judgement(cp("«cañ» tiene 3 letras; han de ser de 5 a 9."_cp), false, best_canoneras, 0, 9,
                     session(1, 0, 9));
    console.keys({' ', keys::enter});
    EXPECT_TRUE(play_practice_problem(state, problem_of(canoneras)));
    EXPECT_EQ(console.play_clock_ms(), 10'000u);
    EXPECT_GT(console.clock_ms(), 10'000u + 4'000u);
    EXPECT_EQ(console.keys_dropped(), c.dropped);
  }
}

// ESC while the clock runs asks first; no goes on with the word as it
// stood and the clock where it was; yes shows the answers, the result
// screen and on T every word, and scores nothing.
TEST_F(Practice, EscWhileTheClockRunsAsksAndThenShowsTheAnswersWithoutAScore) {
  state.settings.clock_seconds = 30;
  state.practice = PracticeTally{2, 10, 17};
  console.type("cano").then(ScriptStep::wait()).keys({keys::esc});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 22, 0, "¿Abandonas la ronda?"_cp, grey));
    EXPECT_TRUE(blank_on(s, 22, 0, 20));
    EXPECT_TRUE(cells_are(s, 23, 0, "ENTER, s: Sí.  ESC, n: No"_cp, green));
    EXPECT_TRUE(clock_shows(s, 29));
    EXPECT_TRUE(cells_are(s, 18, 41, "cano     ", field_attr));
  });
  console.keys({'n'});
  at_wait([](const ScreenImage& s) { expect_clock_screen(s, "cano"); });
  console.type("r").then(ScriptStep::wait());
  at_wait([](const ScreenImage& s) {
    expect_clock_screen(s, "canor");
    EXPECT_TRUE(clock_shows(s, 28));
  });
  console.keys({keys::esc, 's'});
  WaitRecorder waits;
  expect_results(session(2, 10, 17));
  // No word of the player's is marked.
  at_wait([](const ScreenImage& s) {
    for (int row = 12; row <= 19; ++row) {
      for (int col = 0; col < 80; ++col) EXPECT_NE(s.at(row, col).attr, highlight) << row << "," << col;
    }
  });
  console.keys({'t'});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 8, 5, "Todas las palabras de estas letras: 10", bright_green));
    for (int row = 9; row <= 21; ++row) {
      for (int col = 0; col < 80; ++col) EXPECT_NE(s.at(row, col).attr, highlight) << row << "," << col;
    }
  });
  console.keys({keys::esc});
  expect_results(session(2, 10, 17));
  console.keys({keys::enter});
  EXPECT_FALSE(play_practice_problem(state, problem_of(canoneras)));
  EXPECT_EQ(waits.messages.front(), "Buscando...");
  EXPECT_EQ(state.practice.rounds, 2);
  EXPECT_EQ(state.practice.points, 10);
  EXPECT_EQ(state.practice.best_points, 17);
  EXPECT_TRUE(blank_on(shown(), 22, 0));
}

// Each case of the judgement, one round after the other: the reason in the
// box and on the status area, the points, and the session adding up.
TEST_F(Practice, EachJudgementHasItsReasonAndThePointsAddUp) {
  struct RoundCase {
    std::string typed;  // CP437; given with ENTER, or taken at zero when time_up
    bool time_up;
    std::string reason;
    int points;
    std::optional<Marked> marked = std::nullopt;  // on the result screen
  };
  const std::vector<RoundCase> cases = {
      {"", true, "No has dado ninguna palabra.", 0},
      {"casa", false, cp("«casa» tiene 4 letras; han de ser de 5 a 9."_cp), 0},
      {"zorros", false, cp("«zorros» no sale de estas letras: no hay Z; usa más O y R de las que hay."_cp), 0},
      // ñ is not n: the dictionary has caños.
      {"canos", false, cp("«canos» no está en el diccionario."_cp), 0},
      {"canoa", true, cp("«canoa» vale: 5 letras."_cp), 5, Marked{66, "canoa"}},
      {"CA\xA5ONERAS", false, cp("«CAÑONERAS» vale: 9 letras."_cp), 9, Marked{6, cp("cañoneras"_cp)}},
      // Of arcos and rosca the column shows the one the lookup meets,
      // arcos; rosca goes below it.
      {"rosca", false, cp("«rosca» vale: 5 letras."_cp), 5, Marked{66, "rosca", true}},
      {"arcos", false, cp("«arcos» vale: 5 letras."_cp), 5, Marked{66, "arcos"}},
  };
  state.settings.clock_seconds = 10;
  int points = 0;
  int rounds = 0;
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(c.typed);
    ++rounds;
    points += c.points;
    console.type(c.typed);
    if (c.time_up) {
      for (int i = 0; i < 10; ++i) console.then(ScriptStep::wait());
    } else {
      console.keys({keys::enter});
    }
    expect_judgement(c.reason, c.points > 0, best_canoneras, c.points, 9, session(rounds, points, 9 * rounds));
    console.keys({'x'});
    expect_results(session(rounds, points, 9 * rounds), c.marked);
    console.keys({keys::enter});
    EXPECT_TRUE(play_practice_problem(state, problem_of(canoneras)));
    EXPECT_EQ(state.practice.rounds, rounds);
    EXPECT_EQ(state.practice.points, points);
    EXPECT_EQ(state.practice.best_points, 9 * rounds);
  }
}

// A table that cannot be read is told once a round, by the search of the
// result screen; a word of its length cannot be judged, and says so.
TEST_F(Practice, AMissingTableIsToldOnceAndItsWordsCannotBeJudged) {
  std::filesystem::remove("Palabra5.dbf");
  console.type("canoa").keys({keys::enter});
  expect_judgement(cp("«canoa» no se puede comprobar: no se ha podido leer la tabla Palabra5.dbf."_cp), false,
                   best_canoneras, 0, 9, session(1, 0, 9));
  console.keys({' '});
  answer_alert();
  at_wait([](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 12, 66, "Ninguna", red)); });
  console.keys({keys::enter});
  EXPECT_TRUE(play_practice_problem(state, problem_of(canoneras)));
  EXPECT_EQ(alerts, std::vector<std::string>{"El fichero \"Palabra5.dbf\" no se puede leer"});
}

// Only letters may be typed, nine at the most.
TEST_F(Practice, TheWordFieldTakesLettersOnly) {
  state.settings.sound_on = 1;
  console.type("c1a n\xA0");
  console.keys({keys::f1, keys::up});
  at_wait([this](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 18, 41, "can\xA0     ", field_attr));
    EXPECT_EQ(console.tones(), std::vector<RecordedTone>(4, error_tone));
  });
  console.keys({keys::f5}).type("ca\xA4oneraszz").keys({keys::enter});
  // A full field: the last letter typed takes the last place.
  expect_judgement(cp("«cañoneraz» no sale de estas letras: no hay Z."_cp), false, best_canoneras, 0, 9,
                   session(1, 0, 9));
  console.keys({' '});
  expect_results(session(1, 0, 9));
  console.keys({keys::esc});
  EXPECT_TRUE(play_practice_problem(state, problem_of(canoneras)));
}

// Reloj 0: no clock; the editor waits for the word as long as it takes.
TEST_F(Practice, WithoutAClockTheWordIsAwaited) {
  state.settings.clock_seconds = 0;
  at_wait([](const ScreenImage& s) {
    expect_clock_screen(s, "");
    EXPECT_TRUE(cells_are(s, 12, 35, "Sin reloj", grey));
    for (int row = 10; row <= 14; ++row) {
      for (int col = 29; col <= 50; ++col) EXPECT_NE(s.at(row, col).ch, 0xDB) << row << "," << col;
    }
  });
  console.type("arenas").keys({keys::enter});
  expect_judgement(cp("«arenas» vale: 6 letras."_cp), true, best_canoneras, 6, 9, session(1, 6, 9));
  console.keys({' ', keys::enter});
  EXPECT_TRUE(play_practice_problem(state, problem_of(canoneras)));
  EXPECT_EQ(console.clock_ms(), 0u);
}

// From tables with weights: the best word of a round is the best known of
// the longest length; a word as long that is not that one is one of the
// best; the player's word is marked in its column, or below it where the
// column's eight do not take it in; in either order.
TEST_F(Practice, TheBestWordIsTheBestKnownAndThePlayersWordIsAlwaysMarked) {
  write_weighted_dictionaries({{cp("cañoneras"_cp), 5},
                               {cp("rasconeña"_cp), 50},
                               {"canoa", 90},
                               {"arcos", 80},
                               {"rosca", 1},
                               {cp("caños"_cp), 70},
                               {cp("señor"_cp), 60},
                               {"acera", 50},
                               {"arena", 40},
                               {cp("arnés"_cp), 30},
                               {"canes", 20},
                               {"ocres", 10},
                               {"perro", 900}});
  struct Round {
    std::string name;
    WordOrder order;
    std::string typed;
    std::string reason;
    std::string best;
    int row;  // of the player's word: 20 below the column
    int col;
  };
  const std::vector<Round> rounds{
      {"a light word, best known", WordOrder::best_known, "rosca", cp("«rosca» vale: 5 letras."_cp),
       cp("La mejor palabra: rasconeña, 9 letras."_cp), 20, 66},
      {"a word as long, best known", WordOrder::best_known, "CA\xA5ONERAS",
       cp("«CAÑONERAS» vale: 9 letras."_cp), cp("Tu palabra es de las mejores: cañoneras, 9 letras."_cp), 13, 6},
      {"the best word", WordOrder::best_known, cp("rasconeña"_cp), cp("«rasconeña» vale: 9 letras."_cp),
       cp("La mejor palabra: rasconeña, 9 letras."_cp), 12, 6},
      {"a light word, keys", WordOrder::keys, "ocres", cp("«ocres» vale: 5 letras."_cp),
       cp("La mejor palabra: rasconeña, 9 letras."_cp), -1, 66},
  };
  int points = 0;
  int count = 0;
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.name);
    state.settings.order = r.order;
    points += static_cast<int>(r.typed.size());
    ++count;
    console.type(r.typed).keys({keys::enter});
    expect_judgement(r.reason, true, r.best, static_cast<int>(r.typed.size()), 9, session(count, points, 9 * count));
    console.keys({'x'});
    at_wait([&](const ScreenImage& s) {
      const std::string word = r.typed == "ocres" || r.typed == "rosca" || r.typed == cp("rasconeña"_cp)
                                   ? r.typed
                                   : cp("cañoneras"_cp);
      int row = r.row;
      if (row < 0) {
        // In the order of the keys the column shows one word a key, as the
        // walk meets them: ocres among them, or, where eight came first,
        // below them.
        for (int k = 12; k <= 20; ++k) {
          if (text_at(s, k, r.col, 5) == word) row = k;
        }
        ASSERT_GE(row, 12);
      }
      EXPECT_TRUE(cells_are(s, row, r.col, word, highlight));
      for (int k = 12; k <= 20; ++k) {
        if (k != row && s.at(k, r.col).ch != ' ') {
          EXPECT_EQ(s.at(k, r.col).attr, grey) << k;
        }
      }
      if (r.order == WordOrder::best_known) {
        EXPECT_EQ(text_at(s, 12, 6, 9), cp("rasconeña"_cp));
        EXPECT_EQ(text_at(s, 12, 66, 5), "canoa");
        EXPECT_EQ(text_at(s, 19, 66, 5), "canes");
      }
    });
    console.keys({keys::enter});
    EXPECT_TRUE(play_practice_problem(state, problem_of(canoneras)));
  }
}

// T shows every word of the letters in pages, the player's word marked;
// ENTER, ESC or T brings the result screen back.
TEST_F(Practice, TheListOfEveryWordShowsThePlayersWordMarked) {
  state.settings.sound_on = 1;
  console.type("rosca").keys({keys::enter, ' ', 't'});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 8, 5, "Todas las palabras de estas letras: 10", bright_green));
    EXPECT_TRUE(cells_are(s, 8, 62, "Página 1 de 1"_cp, green));
    const std::vector<std::pair<int, std::string>> headings{
        {10, "Nueve letras: 1"}, {12, "Ocho letras: 1"}, {14, "Siete letras: 2"}, {16, "Seis letras: 1"},
        {18, "Cinco letras: 5"}};
    for (const auto& [row, text] : headings) EXPECT_TRUE(cells_are(s, row, 4, text, green)) << text;
    EXPECT_TRUE(cells_are(s, 11, 6, cp("cañoneras"_cp), grey));
    EXPECT_TRUE(cells_are(s, 15, 6, cp("cañones"_cp), grey));
    EXPECT_TRUE(cells_are(s, 15, 18, "canoras", grey));
    // The five-letter words: each key's first, then arcos or rosca, the
    // other word of their key.
    const std::string second_of_key = text_at(s, 19, 54, 5);
    EXPECT_TRUE(second_of_key == "arcos" || second_of_key == "rosca") << second_of_key;
    const int rosca_col = second_of_key == "rosca" ? 54 : [&] {
      for (int col : {6, 18, 30, 42}) {
        if (text_at(s, 19, col, 5) == "rosca") return col;
      }
      return -1;
    }();
    ASSERT_GT(rosca_col, 0);
    EXPECT_TRUE(cells_are(s, 19, rosca_col - 1, "\x10", bright_green));
    EXPECT_TRUE(cells_are(s, 19, rosca_col, "rosca", highlight));
    EXPECT_TRUE(cells_are(s, 22, 0, "RE PAG: página anterior. AV PAG: siguiente. INICIO: primera. FIN: última."_cp,
                          help_attr));
    EXPECT_TRUE(cells_are(s, 23, 0, "ENTER, ESC o T: vuelve al resultado.", help_attr));
  });
  // One page: both ways beep.
  console.keys({keys::pgdn, keys::pgup});
  at_wait([this](const ScreenImage&) { EXPECT_EQ(console.tones(), std::vector<RecordedTone>(2, error_tone)); });
  console.keys({'T'});
  expect_results(session(1, 5, 9), Marked{66, "rosca", true});
  console.keys({keys::enter});
  EXPECT_TRUE(play_practice_problem(state, problem_of(canoneras)));
}

TEST(EveryWordPages, HeadingsNeverStandAloneAndALengthGoesOnUnderItsHeading) {
  EveryWord every;
  every.table_read.fill(true);
  for (int i = 0; i < 40; ++i) every.by_length[length_index(6)].push_back({"seis" + std::to_string(i), 0});
  for (int i = 0; i < 7; ++i) every.by_length[length_index(5)].push_back({"cin" + std::to_string(i), 0});
  const std::vector<ListPage> pages = every_word_pages(every);
  // Six letters: a heading and seven lines of six (40 words); five: a
  // heading and two lines. Page 1 holds 11 lines: the heading and 7 word
  // lines, the next heading and 2 lines... which fits exactly.
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].size(), 11u);
  EXPECT_TRUE(pages[0][0].heading);
  EXPECT_TRUE(pages[0][8].heading);
  EXPECT_EQ(pages[0][8].length, 5);
  EXPECT_EQ(pages[0][10].words, (std::vector<std::string>{"cin6"}));

  for (int i = 0; i < 6; ++i) every.by_length[length_index(7)].push_back({"siete" + std::to_string(i), 0});
  const std::vector<ListPage> more = every_word_pages(every);
  // Seven: heading and one line; six: heading and seven lines fill page 1
  // (10 lines); the five's heading would stand last, so it begins page 2.
  ASSERT_EQ(more.size(), 2u);
  EXPECT_EQ(more[0].size(), 10u);
  EXPECT_EQ(more[1][0], (ListLine{5, true, false, {}}));
  for (int i = 0; i < 80; ++i) every.by_length[length_index(8)].push_back({"ocho" + std::to_string(i), 0});
  const std::vector<ListPage> long_list = every_word_pages(every);
  // 80 eight-letter words are 14 lines: the page after the first goes on
  // under "Ocho letras (sigue)".
  EXPECT_EQ(long_list[1][0], (ListLine{8, true, true, {}}));
  for (const ListPage& page : long_list) {
    EXPECT_LE(page.size(), std::size_t{list_lines_per_page});
    EXPECT_FALSE(page.back().heading);
  }
  EXPECT_TRUE(every_word_pages(EveryWord{}).empty());
}

// The way in: the submenu's fourth item, the letters asked for one by one,
// and the problem saved as the recording mode says.
TEST_F(Practice, TheLettersAreAskedForOneByOneAndTheRoundIsSavedAsAGeneratedOne) {
  for (RecordingMode mode : {RecordingMode::automatic, RecordingMode::never}) {
    SCOPED_TRACE(static_cast<int>(mode));
    fresh();
    state.settings.recording_mode = mode;
    state.settings.clock_seconds = 10;
    write_problems("Quenador.dbf", {"ANTERIORX"});
    seed_random(77);
    console.keys({'p'});
    at_wait([](const ScreenImage& s) {
      EXPECT_TRUE(problem_row_is(s, std::string(9, ' '), 0));
      EXPECT_TRUE(cells_are(s, 22, 0, "Letra 1 de 9. V: vocal. C: consonante.", help_attr));
      EXPECT_TRUE(cells_are(s, 23, 0, "ENTER: el programa elige las demás. ESC: abandona la ronda."_cp, help_attr));
    });
    console.keys({'v', 'C', 'x', 'c'});  // x is refused
    std::string shown_letters;
    at_wait([&shown_letters](const ScreenImage& s) {
      shown_letters = text_at(s, 5, 16, 1) + text_at(s, 5, 22, 1) + text_at(s, 5, 28, 1);
      EXPECT_TRUE(is_vowel(shown_letters[0])) << shown_letters;
      EXPECT_FALSE(is_vowel(shown_letters[1])) << shown_letters;
      EXPECT_FALSE(is_vowel(shown_letters[2])) << shown_letters;
      EXPECT_TRUE(problem_row_is(s, shown_letters + std::string(6, ' '), 3));
      EXPECT_TRUE(cells_are(s, 22, 0, "Letra 4 de 9.", help_attr));
    });
    console.keys({keys::enter});
    std::string letters;
    at_wait([&letters](const ScreenImage& s) {
      for (int i = 0; i < 9; ++i) letters += text_at(s, 5, 16 + 6 * i, 1);
      EXPECT_TRUE(problem_row_is(s, letters));
      EXPECT_GE(vowels_in(letters), 3) << letters;
      EXPECT_LE(vowels_in(letters), 5) << letters;
      EXPECT_TRUE(clock_shows(s, 10));
    });
    for (int i = 0; i < 10; ++i) console.then(ScriptStep::wait());
    at_wait([](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 22, 0, "No has dado ninguna palabra.", grey)); });
    console.keys({' ', keys::enter});
    at_wait([](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 8, 29, "ráctica con reloj "_cp, highlight)); });
    console.keys({keys::esc});
    WaitRecorder waits;
    analyse_command(state);
    EXPECT_EQ(state.analyse_choice, 4);
    EXPECT_EQ(state.practice.rounds, 1);
    EXPECT_EQ(letters.substr(0, 3), shown_letters);
    EXPECT_EQ(file_bytes("Quenador.dbf").substr(65),
              " ANTERIORX" + (mode == RecordingMode::automatic ? " " + letters : std::string{}));
  }
}

// ESC while the letters are drawn, or while the clock runs, ends the round:
// nothing judged, counted or saved, and the submenu comes back.
TEST_F(Practice, GivingUpSavesNothing) {
  state.settings.recording_mode = RecordingMode::automatic;
  console.keys({'p', 'v', keys::esc});
  // The submenu's box ends on row 11.
  at_wait([](const ScreenImage& s) { EXPECT_TRUE(blank_on(s, 12, 0)); });
  console.keys({keys::enter, keys::enter});
  console.type("algo").keys({keys::esc, keys::enter});
  at_wait([](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 8, 29, "Resultado de la búsqueda"_cp, bright_green)); });
  console.keys({keys::enter});
  console.keys({keys::esc});
  analyse_command(state);
  EXPECT_EQ(state.practice.rounds, 0);
  EXPECT_FALSE(file_exists("Quenador.dbf"));
}

// A seventh vowel, or a seventh consonant, is refused with the error beep
// and the reason in place of the help's first line; the next letter asked
// for is drawn, and ENTER completes the problem with the other kind.
TEST_F(Practice, ASeventhVowelOrConsonantIsRefused) {
  struct DrawCase {
    char kind;        // the key pressed six times, and then once more
    char other;       // the key that is then taken
    std::string refusal;
  };
  for (const DrawCase& c : {DrawCase{'v', 'c', "Letra 7 de 9. Ya hay seis vocales: C, una consonante."},
                            DrawCase{'C', 'V', "Letra 7 de 9. Ya hay seis consonantes: V, una vocal."}}) {
    SCOPED_TRACE(c.refusal);
    fresh();
    state.settings.sound_on = 1;
    state.settings.clock_seconds = 10;
    seed_random(3);
    for (int i = 0; i < 6; ++i) console.keys({static_cast<KeyCode>(c.kind)});
    at_wait([this](const ScreenImage& s) {
      EXPECT_TRUE(cells_are(s, 22, 0, "Letra 7 de 9. V: vocal. C: consonante.", help_attr));
      EXPECT_TRUE(console.tones().empty());
    });
    console.keys({static_cast<KeyCode>(c.kind)});
    at_wait([this, c](const ScreenImage& s) {
      EXPECT_TRUE(cells_are(s, 22, 0, c.refusal, help_attr));
      EXPECT_TRUE(blank_on(s, 22, 2, static_cast<int>(c.refusal.size())));
      EXPECT_TRUE(cells_are(s, 23, 0, "ENTER: el programa elige las demás. ESC: abandona la ronda."_cp, help_attr));
      EXPECT_EQ(console.tones(), std::vector<RecordedTone>{error_tone});
      EXPECT_EQ(s.at(5, 52).ch, ' ') << "the seventh tile is still empty";
    });
    console.keys({static_cast<KeyCode>(c.kind), static_cast<KeyCode>(c.other)});
    at_wait([this](const ScreenImage& s) {
      EXPECT_TRUE(cells_are(s, 22, 0, "Letra 8 de 9. V: vocal. C: consonante.", help_attr));
      EXPECT_EQ(console.tones(), std::vector<RecordedTone>(2, error_tone));
    });
    console.keys({keys::enter});
    std::string letters;
    at_wait([&letters](const ScreenImage& s) {
      for (int i = 0; i < 9; ++i) letters += text_at(s, 5, 16 + 6 * i, 1);
    });
    console.keys({keys::esc, keys::enter, keys::enter});
    Problem problem{};
    practice_round(state, problem);
    SCOPED_TRACE(letters);
    const int vowels = vowels_in(letters);
    EXPECT_EQ(vowels, c.kind == 'v' ? 6 : 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(is_vowel(letters[static_cast<std::size_t>(i)]), c.kind == 'v') << i;
  }
}

// With the letter weights of a dictionary, the round's letters are the
// ones the draw gives for the seed: the same seed, the same tiles.
TEST_F(Practice, TheTilesShowTheLettersTheDrawGives) {
  state.settings.clock_seconds = 10;
  state.letter_counts = LetterCounts{};
  (*state.letter_counts)[static_cast<std::size_t>(alphabet_index('E'))] = 5;
  (*state.letter_counts)[static_cast<std::size_t>(alphabet_index('R'))] = 5;
  seed_random(5);
  std::string expected;
  for (bool vowel : {true, false, true, false}) expected.push_back(draw_practice_letter(vowel, expected, *state.letter_counts));
  for (bool vowel : kinds_to_complete(expected)) expected.push_back(draw_practice_letter(vowel, expected, *state.letter_counts));
  seed_random(5);
  console.keys({'v', 'c', 'V', 'C', keys::enter});
  at_wait([&expected](const ScreenImage& s) { EXPECT_TRUE(problem_row_is(s, expected)); });
  console.keys({keys::esc, 's', keys::enter});
  Problem problem{};
  EXPECT_FALSE(practice_round(state, problem));
  EXPECT_EQ(text_of(problem), expected);
  // Only E and R weigh anything: they come first, as far as their limits
  // allow.
  EXPECT_EQ(expected.substr(0, 4), "ERER");
}

}  // namespace
}  // namespace quenador
