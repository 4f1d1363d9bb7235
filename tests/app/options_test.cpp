// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "app/options_command.hpp"
#include "app/settings.hpp"
#include "tests/app/program_fixture.hpp"
#include "text/cp437_literal.hpp"
#include "ui/keyboard.hpp"
#include "ui/strings.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace app_test;
using namespace test_support;

constexpr char vertical = '\xB3';  // │

// The row of a list menu whose item is highlighted, -1 when none is.
int highlighted_row(const ScreenImage& s, int top, int bottom, int col) {
  for (int row = top; row <= bottom; ++row) {
    if (s.at(row, col).attr == highlight) return row;
  }
  return -1;
}

class Options : public ProgramTest {
 public:
  // The values beside the menu up to the box's right edge: a shorter value
  // must leave no letters of a longer one.
  void expect_values(const ScreenImage& s, std::string_view sound, std::string_view mode) {
    EXPECT_TRUE(cells_are(s, 5, 68, concat_strings(sound, std::string(11 - sound.size(), ' '), "\xB3"), green));
    EXPECT_TRUE(cells_are(s, 6, 68, concat_strings(mode, std::string(11 - mode.size(), ' '), "\xB3"), green));
  }

  void expect_menu_on(const ScreenImage& s, int row) { EXPECT_EQ(highlighted_row(s, 5, 7, 55), row); }

  // Everything below the options box is blank: the small boxes are gone.
  void expect_below_box_blank(const ScreenImage& s) {
    for (int row = 9; row <= 21; ++row) EXPECT_TRUE(blank_on(s, row, 0)) << "row " << row;
  }
};

TEST_F(Options, TheBoxShowsTheMenuAndTheCurrentValues) {
  at_wait([&](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 4, 54, "\xDA" + std::string(24, '\xC4') + "\xBF", green));
    for (int row = 5; row <= 7; ++row) {
      EXPECT_TRUE(cells_are(s, row, 54, std::string(1, vertical), green));
      EXPECT_TRUE(cells_are(s, row, 79, std::string(1, vertical), green));
    }
    EXPECT_TRUE(cells_are(s, 8, 54, "\xC0" + std::string(24, '\xC4') + "\xD9", green));
    EXPECT_TRUE(cells_are(s, 5, 57, "onido ", highlight));
    EXPECT_TRUE(cells_are(s, 6, 57, "rabación "_cp, 0x07));
    EXPECT_TRUE(cells_are(s, 7, 57, "ichero ", 0x07));
    expect_values(s, "Apagado", "Manual");
    EXPECT_TRUE(cells_are(s, 22, 0, "Elige una de las opciones", 0x20));
  });
  console.keys({keys::esc});
  ASSERT_NO_THROW(options_command(state.settings));
}

TEST_F(Options, SonidoSwitchesTheSoundOverAndBack) {
  at_wait([&](const ScreenImage& s) { expect_values(s, "Apagado", "Manual"); });
  console.keys({keys::enter});
  at_wait([&](const ScreenImage& s) {
    EXPECT_EQ(state.settings.sound_on, 1);
    expect_values(s, "Encendido", "Manual");
    expect_menu_on(s, 5);
  });
  console.keys({'s'});
  at_wait([&](const ScreenImage& s) {
    EXPECT_EQ(state.settings.sound_on, 0);
    expect_values(s, "Apagado", "Manual");
  });
  console.keys({keys::esc});
  ASSERT_NO_THROW(options_command(state.settings));
  EXPECT_TRUE(console.script_done());
}

TEST_F(Options, TheRecordingModeMenuChangesTheMode) {
  state.settings.recording_mode = RecordingMode::automatic;
  at_wait([&](const ScreenImage& s) { expect_values(s, "Apagado", "Automática"_cp); });
  console.keys({'g'});
  at_wait([&](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 10, 25, "\xDA" + std::string(28, '\xC4') + "\xBF", green));
    EXPECT_TRUE(cells_are(s, 17, 25, "\xC0" + std::string(28, '\xC4') + "\xD9", green));
    EXPECT_TRUE(cells_are(s, 11, 27, "Elige el modo de grabación"_cp, green));
    EXPECT_TRUE(cells_are(s, 12, 27, "de los problemas:", green));
    EXPECT_TRUE(cells_are(s, 14, 35, "utomática "_cp, highlight));
    EXPECT_TRUE(cells_are(s, 15, 35, "anual ", 0x07));
    EXPECT_TRUE(cells_are(s, 16, 35, "unca ", 0x07));
  });
  console.keys({'m'});
  at_wait([&](const ScreenImage& s) {
    expect_values(s, "Apagado", "Manual");
    expect_menu_on(s, 6);
    expect_below_box_blank(s);
  });
  console.keys({keys::esc});
  ASSERT_NO_THROW(options_command(state.settings));
  EXPECT_EQ(state.settings.recording_mode, RecordingMode::manual);
}

TEST_F(Options, EscInTheRecordingModeMenuKeepsTheModeItOpenedOn) {
  struct ModeCase {
    RecordingMode mode;
    int row;  // where the menu opens
    std::string_view shown;
  };
  for (const ModeCase& c :
       {ModeCase{RecordingMode::automatic, 14, "Automática"_cp}, ModeCase{RecordingMode::manual, 15, "Manual"},
        ModeCase{RecordingMode::never, 16, "Nunca"}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    fresh_start();
    state.settings.recording_mode = c.mode;
    console.keys({keys::enter, 'g'});
    at_wait([&](const ScreenImage& s) { EXPECT_EQ(highlighted_row(s, 14, 16, 33), c.row); });
    console.keys({keys::esc});
    at_wait([&](const ScreenImage& s) {
      expect_values(s, "Encendido", c.shown);
      expect_below_box_blank(s);
    });
    console.keys({keys::esc});
    ASSERT_NO_THROW(options_command(state.settings));
    EXPECT_EQ(state.settings.recording_mode, c.mode);
  }
}

TEST_F(Options, TheFileNameIsTakenAsTyped) {
  console.keys({'f'});
  at_wait([&](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 10, 19, "\xDA" + std::string(39, '\xC4') + "\xBF", green));
    EXPECT_TRUE(cells_are(s, 14, 19, "\xC0" + std::string(39, '\xC4') + "\xD9", green));
    EXPECT_TRUE(cells_are(s, 11, 21, "Elige el nuevo fichero de problemas:", green));
    // A field of 36 cells, light grey on red, inside the box.
    EXPECT_TRUE(cells_are(s, 13, 21, "Quenador.dbf" + std::string(24, ' '), 0x47));
    EXPECT_TRUE(cells_are(s, 13, 57, "  \xB3", green));
    EXPECT_TRUE(cursor_at(s, 13, 21));
  });
  console.keys({keys::f5}).type("Otros").keys({keys::enter});
  at_wait([&](const ScreenImage& s) {
    expect_menu_on(s, 7);
    expect_below_box_blank(s);
  });
  console.keys({keys::esc});
  ASSERT_NO_THROW(options_command(state.settings));
  EXPECT_EQ(state.settings.problems_file, "Otros");
}

TEST_F(Options, EscInTheFileNameEditorKeepsTheName) {
  console.keys({'f', keys::f5}).type("Otros").keys({keys::esc, keys::esc});
  ASSERT_NO_THROW(options_command(state.settings));
  EXPECT_EQ(state.settings.problems_file, "Quenador.dbf");
}

TEST_F(Options, TheMenuOpensOnSonidoAndStaysOnTheItemUsedLast) {
  console.keys({'g', keys::esc});
  at_wait([&](const ScreenImage& s) { expect_menu_on(s, 6); });
  console.keys({keys::down, keys::enter, keys::enter});
  at_wait([&](const ScreenImage& s) { expect_menu_on(s, 7); });
  console.keys({keys::esc});
  ASSERT_NO_THROW(options_command(state.settings));

  at_wait([&](const ScreenImage& s) { expect_menu_on(s, 5); });
  console.keys({keys::esc});
  ASSERT_NO_THROW(options_command(state.settings));
  EXPECT_TRUE(console.script_done());
}

}  // namespace
}  // namespace quenador
