// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// The values beside the menu, in the order of its items (Fichero has none).
struct Values {
  std::string sound = "Apagado";
  std::string mode = "Manual";
  std::string rules = std::string("Clásicas"_cp);
  std::string order = "Conocidas";
  std::string letters_clock = "30 s";
  std::string numbers_clock = "45 s";
};

class Options : public ProgramTest {
 public:
  // The values beside the menu up to the box's right edge: a shorter value
  // must leave no letters of a longer one.
  void expect_values(const ScreenImage& s, const Values& v) {
    const std::vector<std::pair<int, std::string>> rows = {{5, v.sound},  {6, v.mode},           {8, v.rules},
                                                           {9, v.order}, {10, v.letters_clock}, {11, v.numbers_clock}};
    for (const auto& [row, value] : rows) {
      EXPECT_TRUE(cells_are(s, row, 64, concat_strings(value, std::string(15 - value.size(), ' '), "\xB3"), green))
          << "row " << row;
    }
    // Beside Fichero nothing at all.
    EXPECT_TRUE(cells_are(s, 7, 63, std::string(16, ' ') + "\xB3", green));
  }

  void expect_menu_on(const ScreenImage& s, int row) { EXPECT_EQ(highlighted_row(s, 5, 11, 47), row); }

  // Everything below the options box is blank: the small boxes are gone.
  void expect_below_box_blank(const ScreenImage& s) {
    for (int row = 13; row <= 21; ++row) EXPECT_TRUE(blank_on(s, row, 0)) << "row " << row;
  }
};

TEST_F(Options, TheBoxShowsTheMenuAndTheCurrentValues) {
  at_wait([&](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 4, 46, "\xDA" + std::string(32, '\xC4') + "\xBF", green));
    for (int row = 5; row <= 11; ++row) {
      EXPECT_TRUE(cells_are(s, row, 46, std::string(1, vertical), green));
      EXPECT_TRUE(cells_are(s, row, 79, std::string(1, vertical), green));
      EXPECT_EQ(s.at(row, 63).ch, ' ') << "row " << row;
    }
    EXPECT_TRUE(cells_are(s, 12, 46, "\xC0" + std::string(32, '\xC4') + "\xD9", green));
    // The items, 16 columns wide, each with its hot key light green.
    struct Item {
      int row;
      std::string text;  // from column 47
      int hot_col;
    };
    for (const Item& item : std::vector<Item>{{5, " Sonido         ", 48},
                                              {6, std::string(" Grabación      "_cp), 48},
                                              {7, " Fichero        ", 48},
                                              {8, " Reglas         ", 48},
                                              {9, " Orden          ", 48},
                                              {10, " Reloj letras   ", 54},
                                              {11, " Reloj cifras   ", 54}}) {
      EXPECT_EQ(text_at(s, item.row, 47, 16), item.text) << item.row;
      EXPECT_EQ(s.at(item.row, item.hot_col).attr & 0x0F, 0x0A) << item.row;
      if (item.row != 5) {
        EXPECT_EQ(s.at(item.row, item.hot_col + 1).attr, 0x07) << item.row;
      }
    }
    EXPECT_TRUE(cells_are(s, 5, 49, "onido ", highlight));
    EXPECT_EQ(s.at(5, 55).attr, 0x00);
    expect_values(s, Values{});
    for (int row = 4; row <= 12; ++row) EXPECT_TRUE(blanks_at(s, row, 0, 46)) << "row " << row;
    EXPECT_TRUE(cells_are(s, 22, 0, "Elige una de las opciones", 0x20));
  });
  console.keys({keys::esc});
  ASSERT_NO_THROW(options_command(state.settings));
}

// Sonido, Reglas and Orden each switch between their two values, and back.
TEST_F(Options, SonidoReglasAndOrdenSwitchOverAndBack) {
  struct SwitchCase {
    KeyCode hot_key;
    int row;
    std::function<void(Values&)> switched;
    std::function<bool(const Settings&)> is_switched;
  };
  const std::vector<SwitchCase> cases = {
      {'s', 5, [](Values& v) { v.sound = "Encendido"; }, [](const Settings& st) { return st.sound_on == 1; }},
      {'r', 8, [](Values& v) { v.rules = "Actuales"; }, [](const Settings& st) { return st.rules == RuleSet::current; }},
      {'o', 9, [](Values& v) { v.order = "Claves"; }, [](const Settings& st) { return st.order == WordOrder::keys; }},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.row);
    fresh_start();
    Values switched;
    c.switched(switched);
    console.keys({c.hot_key});
    at_wait([&, switched](const ScreenImage& s) {
      EXPECT_TRUE(c.is_switched(state.settings));
      expect_values(s, switched);
      expect_menu_on(s, c.row);
      expect_below_box_blank(s);
    });
    console.keys({keys::enter});
    at_wait([&](const ScreenImage& s) {
      EXPECT_FALSE(c.is_switched(state.settings));
      expect_values(s, Values{});
    });
    console.keys({keys::esc});
    ASSERT_NO_THROW(options_command(state.settings));
    EXPECT_TRUE(console.script_done());
  }
}

TEST_F(Options, TheValuesShowWhatTheSettingsHold) {
  state.settings.sound_on = 1;
  state.settings.recording_mode = RecordingMode::never;
  state.settings.rules = RuleSet::current;
  state.settings.order = WordOrder::keys;
  state.settings.clock_seconds = 0;
  state.settings.numbers_clock_seconds = 300;
  at_wait([&](const ScreenImage& s) {
    expect_values(s, Values{"Encendido", "Nunca", "Actuales", "Claves", "Sin reloj", "300 s"});
  });
  console.keys({keys::esc});
  ASSERT_NO_THROW(options_command(state.settings));
}

TEST_F(Options, TheRecordingModeMenuChangesTheMode) {
  state.settings.recording_mode = RecordingMode::automatic;
  at_wait([&](const ScreenImage& s) { expect_values(s, Values{.mode = std::string("Automática"_cp)}); });
  console.keys({'g'});
  at_wait([&](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 14, 25, "\xDA" + std::string(28, '\xC4') + "\xBF", green));
    EXPECT_TRUE(cells_are(s, 21, 25, "\xC0" + std::string(28, '\xC4') + "\xD9", green));
    EXPECT_TRUE(cells_are(s, 15, 27, "Elige el modo de grabación"_cp, green));
    EXPECT_TRUE(cells_are(s, 16, 27, "de los problemas:", green));
    EXPECT_TRUE(cells_are(s, 18, 35, "utomática "_cp, highlight));
    EXPECT_TRUE(cells_are(s, 19, 35, "anual ", 0x07));
    EXPECT_TRUE(cells_are(s, 20, 35, "unca ", 0x07));
    // The options box stays whole above it.
    EXPECT_TRUE(cells_are(s, 12, 46, "\xC0" + std::string(32, '\xC4') + "\xD9", green));
    EXPECT_TRUE(blank_on(s, 13, 0));
  });
  console.keys({'m'});
  at_wait([&](const ScreenImage& s) {
    expect_values(s, Values{});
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
    std::string shown;
  };
  for (const ModeCase& c : {ModeCase{RecordingMode::automatic, 18, std::string("Automática"_cp)},
                            ModeCase{RecordingMode::manual, 19, "Manual"}, ModeCase{RecordingMode::never, 20, "Nunca"}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    fresh_start();
    state.settings.recording_mode = c.mode;
    console.keys({keys::enter, 'g'});
    at_wait([&](const ScreenImage& s) { EXPECT_EQ(highlighted_row(s, 18, 20, 33), c.row); });
    console.keys({keys::esc});
    at_wait([&](const ScreenImage& s) {
      expect_values(s, Values{.sound = "Encendido", .mode = c.shown});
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
    EXPECT_TRUE(cells_are(s, 14, 19, "\xDA" + std::string(39, '\xC4') + "\xBF", green));
    EXPECT_TRUE(cells_are(s, 18, 19, "\xC0" + std::string(39, '\xC4') + "\xD9", green));
    EXPECT_TRUE(cells_are(s, 15, 21, "Elige el nuevo fichero de problemas:", green));
    // A field of 36 cells, light grey on red, inside the box.
    EXPECT_TRUE(cells_are(s, 17, 21, "Quenador.dbf" + std::string(24, ' '), 0x47));
    EXPECT_TRUE(cells_are(s, 17, 57, "  \xB3", green));
    EXPECT_TRUE(cursor_at(s, 17, 21));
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

// Each clock is edited in a small box below the options: a number from 10
// to 300, or 0 for no clock; anything else is refused with the error beep
// and the reason, and edited again; ESC keeps the clock.
TEST_F(Options, TheClocksAreEditedAndABadNumberIsRefused) {
  struct ClockCase {
    KeyCode hot_key;
    int row;
    std::string heading;
  };
  for (const ClockCase& c : {ClockCase{'l', 10, "Segundos del reloj de las letras:"},
                             ClockCase{'c', 11, "Segundos del reloj de las cifras:"}}) {
    SCOPED_TRACE(c.heading);
    fresh_start();
    state.settings.sound_on = 1;
    const bool letters = c.row == 10;
    console.keys({c.hot_key});
    at_wait([&](const ScreenImage& s) {
      EXPECT_TRUE(cells_are(s, 14, 19, "\xDA" + std::string(39, '\xC4') + "\xBF", green));
      EXPECT_TRUE(cells_are(s, 18, 19, "\xC0" + std::string(39, '\xC4') + "\xD9", green));
      EXPECT_TRUE(cells_are(s, 15, 21, c.heading, green));
      EXPECT_TRUE(cells_are(s, 17, 21, letters ? "30 " : "45 ", 0x47));
      EXPECT_TRUE(cells_are(s, 17, 24, std::string(35, ' ') + "\xB3", green));
      EXPECT_TRUE(cursor_at(s, 17, 21));
      EXPECT_TRUE(cells_are(s, 22, 0, "Escribe los segundos: de 10 a 300, o 0 para jugar sin reloj."_cp, help_attr));
      EXPECT_TRUE(cells_are(s, 23, 0, "ENTER: acepta. ESC: anula. F4: original. F5: borra", help_attr));
      EXPECT_TRUE(cells_are(s, 12, 46, "\xC0" + std::string(32, '\xC4') + "\xD9", green));
    });
    // Only digits are typed; the field holds three.
    console.keys({keys::f5}).type("5x").keys({keys::enter});
    at_wait([&](const ScreenImage& s) {
      EXPECT_EQ(console.tones(), std::vector<RecordedTone>(2, error_tone));
      EXPECT_TRUE(cells_are(s, 17, 21, "5  ", 0x47));
      EXPECT_TRUE(cells_are(s, 22, 0, "5 no está entre 10 y 300; 0 es jugar sin reloj."_cp, help_attr));
      EXPECT_TRUE(cursor_at(s, 17, 21));
    });
    console.keys({keys::end}).type("000").keys({keys::enter});
    at_wait([&](const ScreenImage& s) {
      EXPECT_TRUE(cells_are(s, 17, 21, "500", 0x47));
      EXPECT_TRUE(cells_are(s, 22, 0, "500 no está entre 10 y 300; 0 es jugar sin reloj."_cp, help_attr));
    });
    console.keys({keys::f5, keys::enter});
    at_wait([&](const ScreenImage& s) {
      EXPECT_TRUE(cells_are(s, 22, 0, "Faltan los segundos: de 10 a 300, o 0 para jugar sin reloj.", help_attr));
    });
    console.type("120").keys({keys::enter});
    at_wait([&](const ScreenImage& s) {
      Values v{.sound = "Encendido"};
      (letters ? v.letters_clock : v.numbers_clock) = "120 s";
      expect_values(s, v);
      expect_menu_on(s, c.row);
      expect_below_box_blank(s);
    });
    console.keys({keys::enter, keys::f5}).type("0").keys({keys::enter});
    at_wait([&](const ScreenImage& s) {
      Values v{.sound = "Encendido"};
      (letters ? v.letters_clock : v.numbers_clock) = "Sin reloj";
      expect_values(s, v);
    });
    // ESC keeps the clock, even after a refusal.
    console.keys({keys::enter, keys::f5}).type("9").keys({keys::enter, keys::esc});
    at_wait([&](const ScreenImage& s) {
      Values v{.sound = "Encendido"};
      (letters ? v.letters_clock : v.numbers_clock) = "Sin reloj";
      expect_values(s, v);
      expect_below_box_blank(s);
    });
    console.keys({keys::esc});
    ASSERT_NO_THROW(options_command(state.settings));
    EXPECT_EQ(state.settings.clock_seconds, letters ? 0 : 30);
    EXPECT_EQ(state.settings.numbers_clock_seconds, letters ? 45 : 0);
  }
}

TEST_F(Options, TheMenuOpensOnSonidoAndStaysOnTheItemUsedLast) {
  console.keys({'g', keys::esc});
  at_wait([&](const ScreenImage& s) { expect_menu_on(s, 6); });
  console.keys({keys::down, keys::enter, keys::enter});
  at_wait([&](const ScreenImage& s) { expect_menu_on(s, 7); });
  console.keys({keys::down, keys::down, keys::down, keys::down, keys::enter, keys::esc});
  at_wait([&](const ScreenImage& s) { expect_menu_on(s, 11); });
  console.keys({keys::esc});
  ASSERT_NO_THROW(options_command(state.settings));

  at_wait([&](const ScreenImage& s) { expect_menu_on(s, 5); });
  console.keys({keys::esc});
  ASSERT_NO_THROW(options_command(state.settings));
  EXPECT_TRUE(console.script_done());
}

}  // namespace
}  // namespace quenador
