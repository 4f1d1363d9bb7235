// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/analyse_command.hpp"
#include "app/settings.hpp"
#include "platform/random.hpp"
#include "tests/app/app_fixture.hpp"
#include "text/cp437_literal.hpp"
#include "ui/keyboard.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace app_test;
using namespace test_support;

constexpr int typed_row = 5;
constexpr int generated_row = 6;
constexpr int read_row = 7;

// The word columns of the result screen, from nine letters down to five.
constexpr int word_cols[] = {6, 21, 36, 51, 66};

std::string records_of(const std::string& table_bytes) { return table_bytes.substr(65); }

class Analyse : public AppTest {
 public:
  void SetUp() override {
    AppTest::SetUp();
    write_dictionaries({});
  }

  // The submenu box with the way on highlight_row highlighted, and nothing
  // else in the work area: the pass before has been cleared away.
  void expect_submenu(int highlight_row) {
    at_wait([highlight_row](const ScreenImage& s) {
      EXPECT_TRUE(cells_are(s, 4, 25, "\xDA" + std::string(28, '\xC4') + "\xBF", green));
      EXPECT_TRUE(cells_are(s, 11, 25, "\xC0" + std::string(28, '\xC4') + "\xD9", green));
      const std::string rests[] = {"ntroducción de problema "_cp.data(), "eneración de problema "_cp.data(),
                                   "ectura de problema ", "ráctica con reloj "_cp.data(), "ifras ", "istorial "};
      for (int row = 5; row <= 10; ++row) {
        EXPECT_TRUE(cells_are(s, row, 25, "\xB3", green));
        EXPECT_TRUE(cells_are(s, row, 54, "\xB3", green));
        const std::uint8_t attr = row == highlight_row ? highlight : grey;
        EXPECT_TRUE(cells_are(s, row, 29, rests[row - 5], attr)) << "row " << row;
      }
      for (int row = 4; row <= 11; ++row) {
        EXPECT_TRUE(blanks_at(s, row, 0, 25)) << row;
        EXPECT_TRUE(blanks_at(s, row, 55, 25)) << row;
      }
      for (int row = 12; row <= 21; ++row) EXPECT_TRUE(blank_on(s, row, 0)) << row;
    });
  }

  void expect_question(std::string_view question, std::optional<std::string> letters = std::nullopt) {
    at_wait([question = std::string(question), letters](const ScreenImage& s) {
      EXPECT_TRUE(cells_are(s, 22, 0, question, grey));
      EXPECT_TRUE(cells_are(s, 23, 0, "ENTER, s: Sí.  ESC, n: No"_cp, green));
      if (letters) {
        EXPECT_TRUE(problem_row_is(s, *letters));
      }
    });
  }

  // The end of a search: the problem above the result screen, whose
  // columns found nothing unless a word is given for them, and the notice.
  void expect_search_end(std::string_view letters, std::vector<std::string> words = {}) {
    words.resize(5);
    at_wait([letters = std::string(letters), words](const ScreenImage& s) {
      EXPECT_TRUE(problem_row_is(s, letters));
      EXPECT_TRUE(cells_are(s, 8, 29, "Resultado de la búsqueda"_cp, 0x0A));
      for (std::size_t i = 0; i < 5; ++i) {
        if (words[i].empty()) {
          EXPECT_TRUE(cells_are(s, 12, word_cols[i], "Ninguna", 0x04)) << "column " << i;
        } else {
          EXPECT_TRUE(cells_are(s, 12, word_cols[i], words[i], grey)) << "column " << i;
        }
      }
      EXPECT_TRUE(cells_are(s, 22, 0, "Búsqueda concluida"_cp, grey));
      EXPECT_TRUE(cells_are(s, 23, 0, "Pulsa una tecla para continuar: ", green));
    });
  }
};

TEST_F(Analyse, TheSubmenuOpensOnTheWayChosenLastAndEscLeavesIt) {
  expect_submenu(typed_row);
  console.keys({keys::esc});
  analyse_command(state);
  EXPECT_EQ(state.analyse_choice, 1);
  for (int row = 4; row <= 21; ++row) EXPECT_TRUE(blank_on(shown(), row, 0)) << row;

  // A way that gives no problem still counts as the way chosen.
  console.keys({'l'});
  answer_alert();
  expect_submenu(read_row);
  console.keys({keys::esc});
  analyse_command(state);
  EXPECT_EQ(alerts, std::vector<std::string>{"El fichero \"Quenador.dbf\" no se puede leer"});
  EXPECT_EQ(state.analyse_choice, 3);

  expect_submenu(read_row);
  console.keys({keys::up});
  expect_submenu(generated_row);
  console.keys({keys::esc});
  analyse_command(state);
  EXPECT_EQ(state.analyse_choice, 3);
}

TEST_F(Analyse, TypedAndGeneratedProblemsAreSavedByTheRecordingMode) {
  struct ModeCase {
    int way_row;
    RecordingMode mode;
    std::optional<KeyCode> answer;  // to "¿Quieres grabar este problema?"
    bool saved;
  };
  const ModeCase cases[] = {
      {typed_row, RecordingMode::automatic, std::nullopt, true},
      {typed_row, RecordingMode::manual, 's', true},
      {typed_row, RecordingMode::manual, keys::enter, true},
      {typed_row, RecordingMode::manual, 'n', false},
      {typed_row, RecordingMode::manual, keys::esc, false},
      {typed_row, RecordingMode::never, std::nullopt, false},
      {generated_row, RecordingMode::automatic, std::nullopt, true},
      {generated_row, RecordingMode::manual, 'S', true},
      {generated_row, RecordingMode::manual, 'N', false},
      {generated_row, RecordingMode::never, std::nullopt, false},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.way_row) + " mode " + std::to_string(static_cast<int>(c.mode)) + " answer " +
                 std::to_string(c.answer.value_or(0)));
    fresh();
    state.settings.recording_mode = c.mode;
    write_problems("Quenador.dbf", {"ANTERIORX"});
    std::string letters = "CAÑONERAS"_cp.data();
    if (c.way_row == typed_row) {
      console.keys({'i'}).type("cañoneras"_cp).keys({keys::enter});
    } else {
      seed_random(321);
      Problem drawn{};
      generate_problem(drawn);
      letters = text_of(drawn);
      seed_random(321);
      console.keys({'g'});
      expect_question("¿Quieres analizar este problema?"_cp, letters);
      console.keys({'s'});
    }
    expect_search_end(letters);
    console.keys({'x'});
    if (c.answer) {
      expect_question("¿Quieres grabar este problema?"_cp, letters);
      console.keys({*c.answer});
    }
    expect_submenu(c.way_row);
    console.keys({keys::esc});
    WaitRecorder waits;
    analyse_command(state);
    std::vector<std::string> expected_waits = {"Buscando..."};
    if (c.saved) expected_waits.emplace_back("Grabando problema...");
    EXPECT_EQ(waits.messages, expected_waits);
    EXPECT_EQ(records_of(file_bytes("Quenador.dbf")), " ANTERIORX" + (c.saved ? " " + letters : ""));
    EXPECT_EQ(state.problem_position, c.saved ? 1 : 0);
  }
}

TEST_F(Analyse, NoToAGeneratedProblemDrawsAnotherOnEnter) {
  state.settings.recording_mode = RecordingMode::never;
  seed_random(4321);
  Problem first{};
  Problem second{};
  generate_problem(first);
  generate_problem(second);
  ASSERT_NE(text_of(first), text_of(second));
  seed_random(4321);

  console.keys({keys::down, keys::enter});
  expect_question("¿Quieres analizar este problema?"_cp, text_of(first));
  console.keys({'n'});
  expect_submenu(generated_row);
  console.keys({keys::enter});
  expect_question("¿Quieres analizar este problema?"_cp, text_of(second));
  console.keys({keys::enter});
  expect_search_end(text_of(second));
  console.keys({keys::f1});
  expect_submenu(generated_row);
  console.keys({keys::esc});
  WaitRecorder waits;
  analyse_command(state);
  EXPECT_EQ(waits.messages, std::vector<std::string>{"Buscando..."});
  EXPECT_EQ(state.analyse_choice, 2);
}

TEST_F(Analyse, AProblemReadFromTheTableIsNeverSavedAgain) {
  for (RecordingMode mode : {RecordingMode::automatic, RecordingMode::manual, RecordingMode::never}) {
    SCOPED_TRACE(static_cast<int>(mode));
    fresh();
    state.settings.recording_mode = mode;
    write_problems("Quenador.dbf", {"PRIMEROXX", "SEGUNDOXX"});
    const std::string before = file_bytes("Quenador.dbf");
    console.keys({'l', keys::down, keys::enter});
    expect_search_end("SEGUNDOXX");
    console.keys({' '});
    expect_submenu(read_row);
    console.keys({keys::esc});
    WaitRecorder waits;
    analyse_command(state);
    EXPECT_EQ(waits.messages, std::vector<std::string>{"Buscando..."});
    EXPECT_EQ(file_bytes("Quenador.dbf"), before);
    EXPECT_EQ(state.problem_position, 1);
  }
}

TEST_F(Analyse, TheProblemsTableTheSettingsNameIsTheOneUsed) {
  state.settings.recording_mode = RecordingMode::automatic;
  state.settings.problems_file = "Otros.dbf";
  write_problems("Otros.dbf", {"PRIMEROXX", "SEGUNDOXX", "TERCEROXX"});
  console.keys({'i', keys::enter});
  expect_search_end("ABCDEFGHI");
  console.keys({keys::enter});
  // The browser opens on the problem just saved.
  console.keys({'l'});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 13, 45, "4       ", grey));
    EXPECT_TRUE(cells_are(s, 14, 45, "4", grey));
    EXPECT_TRUE(problem_row_is(s, "ABCDEFGHI"));
  });
  console.keys({keys::esc});
  expect_submenu(read_row);
  console.keys({keys::esc});
  analyse_command(state);
  EXPECT_FALSE(file_exists("Quenador.dbf"));
  EXPECT_EQ(records_of(file_bytes("Otros.dbf")), " PRIMEROXX SEGUNDOXX TERCEROXX ABCDEFGHI");
}

TEST_F(Analyse, AWayThatGivesNoProblemGoesBackToTheSubmenuWithoutASearch) {
  struct NoProblemCase {
    std::string what;
    std::vector<KeyCode> keys;
    std::optional<std::vector<StoredProblem>> table;
    int way_row;
    bool alert;
  };
  const NoProblemCase cases[] = {
      {"ESC in the picker", {'i', 'z', 'z', keys::esc}, std::nullopt, typed_row, false},
      {"ESC in the browser", {'l', keys::down, keys::esc}, std::vector<StoredProblem>{"UNOUNOUNO", "DOSDOSDOS"},
       read_row, false},
      {"an empty table", {'l'}, std::vector<StoredProblem>{}, read_row, true},
  };
  for (const NoProblemCase& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    state.settings.recording_mode = RecordingMode::automatic;
    std::filesystem::remove("Quenador.dbf");
    if (c.table) write_problems("Quenador.dbf", *c.table);
    for (KeyCode k : c.keys) console.keys({k});
    if (c.alert) answer_alert();
    expect_submenu(c.way_row);
    console.keys({keys::esc});
    WaitRecorder waits;
    analyse_command(state);
    EXPECT_TRUE(waits.messages.empty());
    EXPECT_EQ(alerts.size(), c.alert ? 1u : 0u);
    EXPECT_EQ(text_of(state.last_typed_problem), "ABCDEFGHI");
    EXPECT_EQ(file_exists("Quenador.dbf"), c.table.has_value());
  }
}

TEST_F(Analyse, TheEndOfTheSearchSoundsOnlyWithTheSoundOnAndAlwaysWaits) {
  for (std::uint8_t sound : {0, 1}) {
    SCOPED_TRACE(int{sound});
    fresh();
    state.settings.sound_on = sound;
    state.settings.recording_mode = RecordingMode::never;
    console.keys({'i', keys::enter});
    expect_search_end("ABCDEFGHI");
    at_wait([this, sound](const ScreenImage&) {
      const std::vector<RecordedTone> end_tone{{880, 100}};
      EXPECT_EQ(console.tones(), sound != 0 ? end_tone : std::vector<RecordedTone>{});
    });
    console.keys({keys::esc});
    expect_submenu(typed_row);
    console.keys({keys::esc});
    analyse_command(state);
    EXPECT_EQ(console.tones().size(), sound != 0 ? 1u : 0u);
  }
}

TEST_F(Analyse, TheSearchShowsTheWordsOfTheProblem) {
  write_dictionaries({"cañoneras"_cp.data(), "cañonera"_cp.data(), "canoa", "perro", "zapatero"});
  state.settings.recording_mode = RecordingMode::never;
  console.keys({'i'}).type("CAÑONERAS"_cp).keys({keys::enter});
  expect_search_end("CAÑONERAS"_cp, {"cañoneras"_cp.data(), "cañonera"_cp.data(), "", "", "canoa"});
  // One word each at the most: the keys of a length yield one word each.
  at_wait([](const ScreenImage& s) {
    for (int col : word_cols) EXPECT_TRUE(blanks_at(s, 13, col, 9)) << col;
  });
  console.keys({keys::enter});
  expect_submenu(typed_row);
  console.keys({keys::esc});
  analyse_command(state);
}

}  // namespace
}  // namespace quenador
