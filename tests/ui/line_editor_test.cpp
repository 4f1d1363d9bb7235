// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/line_editor.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/common/console_test.hpp"
#include "text/cp437_literal.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace test_support;

constexpr std::uint8_t field_row = 10;
constexpr std::uint8_t field_col = 20;
constexpr std::uint8_t field_attr = 0x47;  // light grey on red
constexpr KeyCode tab = 9;

const std::string full36 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string edit(std::string_view text, std::int16_t n) { return edit_line(text, n, field_row, field_col, 4, 7); }

// The field shows text and blanks up to its length n, all light grey on red.
::testing::AssertionResult field_shows(const ScreenImage& s, std::string_view text, int n) {
  std::string cells(text);
  cells.resize(static_cast<std::size_t>(n), ' ');
  return cells_are(s, field_row, field_col, cells, field_attr);
}

void expect_status_black(const ScreenImage& s) {
  EXPECT_TRUE(blank_on(s, 22, 0));
  EXPECT_TRUE(blank_on(s, 23, 0));
}

using LineEditor = ConsoleTest;

TEST_F(LineEditor, ShowsHelpDividerIndicatorsAndFieldWhileEditing) {
  sound_on = 1;
  const auto help = [](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 22, 0, "Escribe y edita el texto. Puedes usar CURSOR, RETROCESO, SUPRIMIR", help_attr));
    EXPECT_TRUE(cells_are(s, 23, 0, "ENTER: acepta. ESC: anula. F4: original. F5: borra", help_attr));
    // up to the divider the help lines are blank on green
    for (int c = 65; c < 70; ++c) EXPECT_EQ(s.at(22, c).attr & 0x70, 0x20) << c;
    for (int c = 50; c < 70; ++c) EXPECT_EQ(s.at(23, c).attr & 0x70, 0x20) << c;
    EXPECT_TRUE(cells_are(s, 22, 70, "\xB3", help_attr));
    EXPECT_TRUE(cells_are(s, 23, 70, "\xB3", help_attr));
    EXPECT_TRUE(cells_are(s, 23, 71, "minúscula"_cp, help_attr));
  };
  console.then(ScriptStep::expect([&](const ScreenImage& s) {
    help(s);
    EXPECT_TRUE(cells_are(s, 22, 71, "Insertar ", help_attr));
    EXPECT_TRUE(field_shows(s, "Quenador.dbf", 15));
    EXPECT_TRUE(cursor_at(s, field_row, field_col));
  }));
  console.keys({keys::end, keys::ins});
  console.then(ScriptStep::expect([&](const ScreenImage& s) {
    help(s);
    EXPECT_TRUE(cells_are(s, 22, 71, "Sustituir", help_attr));
    EXPECT_TRUE(cursor_at(s, field_row, field_col + 12));
  }));
  console.keys({keys::left, keys::left, keys::left, 'x', keys::ins, 'y'});
  console.then(ScriptStep::expect([&](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 22, 71, "Insertar ", help_attr));
    EXPECT_TRUE(field_shows(s, "Quenador.xybf", 15));
    EXPECT_TRUE(cursor_at(s, field_row, field_col + 11));
  }));
  console.keys({keys::enter});
  EXPECT_EQ(edit("Quenador.dbf", 15), "Quenador.xybf");
  const ScreenImage& s = shown();
  EXPECT_TRUE(field_shows(s, "Quenador.xybf", 15));
  expect_status_black(s);
  EXPECT_TRUE(s.cursor_visible);
  EXPECT_TRUE(console.tones().empty());
  // the cells beside the field are not touched
  EXPECT_TRUE(cells_are(s, field_row, field_col - 1, " ", 0x07));
  EXPECT_TRUE(cells_are(s, field_row, field_col + 15, " ", 0x07));
}

TEST_F(LineEditor, Keys) {
  struct Case {
    std::string given;
    std::int16_t n;
    std::vector<KeyCode> keys;
    std::string result;
    int p;  // the cursor before Enter
    int beeps;
  };
  const std::vector<Case> cases{
      {"", 10, {keys::right, keys::del, keys::end, keys::backspace, keys::left}, "", 0, 0},
      {"", 10, {'a', 'b', 'c'}, "abc", 3, 0},
      // a full field: End rests on the last character, typing there replaces it
      {full36, 36, {keys::end}, full36, 35, 0},
      {full36, 36, {keys::end, '#'}, full36.substr(0, 35) + "#", 35, 0},
      {full36, 36, {keys::ins, keys::end, '#', '$'}, full36.substr(0, 35) + "$", 35, 0},
      // inserting into a full field drops its last character
      {full36, 36, {'#'}, "#" + full36.substr(0, 35), 1, 0},
      {"abcd", 10, {keys::right, 'X'}, "aXbcd", 2, 0},
      {"abcd", 10, {keys::right, keys::ins, 'X'}, "aXcd", 2, 0},
      {"abcd", 10, {keys::end, keys::home, 'Z'}, "Zabcd", 1, 0},
      {"abc", 3, {keys::right, keys::right, keys::right, keys::right}, "abc", 2, 0},
      {"ab", 5, {keys::left, keys::end, keys::right, keys::right}, "ab", 2, 0},
      {"abc", 3, {keys::end, keys::ins, 'x', 'y'}, "aby", 2, 0},
      // Backspace on the first character deletes it; after the last, the last
      {"abc", 10, {keys::backspace}, "bc", 0, 0},
      {"abc", 10, {keys::end, keys::backspace}, "ab", 2, 0},
      {"abcd", 10, {keys::right, keys::del}, "acd", 1, 0},
      {"abc", 10, {keys::end, keys::del}, "abc", 3, 0},
      {"abc", 10, {keys::f5, keys::end}, "", 0, 0},
      {"abc", 10, {keys::end, 'x', keys::f5, 'q', keys::f4, keys::end}, "abc", 3, 0},
      {"abc", 3, {keys::f5, keys::f4, keys::end}, "abc", 2, 0},
      // both start again from the first cell
      {"abcd", 10, {keys::end, keys::f4, 'Z'}, "Zabcd", 1, 0},
      {"abcd", 10, {keys::end, keys::f5, 'Z'}, "Z", 1, 0},
      {"a", 10, {keys::end, 0xA4, 254, ' ', '~'}, "a\xA4\xFE ~", 5, 0},
      {"abc",
       10,
       {keys::end, keys::up, keys::down, keys::pgup, keys::pgdn, keys::f1, keys::f10, tab, 255, 1, 0x1F, 0x7F},
       "abc\x7F",
       4,
       10},
      // a text longer than the field is taken cut to it
      {"abcdef", 4, {keys::end}, "abcd", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "\"" << c.given << "\" in " << c.n << ", " << c.keys.size() << " keys");
    restart();
    sound_on = 1;
    for (KeyCode k : c.keys) console.keys({k});
    console.then(ScriptStep::expect([&c](const ScreenImage& s) {
      EXPECT_TRUE(field_shows(s, c.result, c.n));
      EXPECT_TRUE(cursor_at(s, field_row, field_col + c.p));
    }));
    console.keys({keys::enter});
    EXPECT_EQ(edit(c.given, c.n), c.result);
    EXPECT_TRUE(console.script_done());
    EXPECT_EQ(console.tones(), std::vector<RecordedTone>(static_cast<std::size_t>(c.beeps), error_tone));
  }
}

TEST_F(LineEditor, EscReturnsTheGivenTextAndShowsIt) {
  console.keys({keys::f5, 'x', 'y', keys::home, keys::ins, 'z'});
  console.then(ScriptStep::expect([](const ScreenImage& s) { EXPECT_TRUE(field_shows(s, "zy", 8)); }));
  console.keys({keys::esc});
  EXPECT_EQ(edit("abc", 8), "abc");
  EXPECT_TRUE(console.script_done());
  const ScreenImage& s = shown();
  EXPECT_TRUE(field_shows(s, "abc", 8));
  expect_status_black(s);
  EXPECT_TRUE(s.cursor_visible);
}

TEST_F(LineEditor, CapsLockIndicatorFollowsTheKeyboardWithoutAKey) {
  const auto caps_shown = [](bool on) {
    return ScriptStep::expect([on](const ScreenImage& s) {
      if (on) {
        EXPECT_TRUE(cells_are(s, 23, 71, "MAYUSCULA", 0x40));
      } else {
        EXPECT_TRUE(cells_are(s, 23, 71, "minúscula"_cp, 0x20));
      }
      EXPECT_TRUE(cells_are(s, 22, 71, "Insertar ", 0x20));
      EXPECT_TRUE(cursor_at(s, field_row, field_col + 1));
    });
  };
  console.set_caps_lock(true);
  console.keys({keys::right});
  console.then(caps_shown(true));
  console.then(ScriptStep::set_caps(false)).then(caps_shown(false));
  console.then(ScriptStep::wait()).then(caps_shown(false));
  console.then(ScriptStep::set_caps(true)).then(caps_shown(true));
  console.then(ScriptStep::wait()).then(ScriptStep::wait()).then(caps_shown(true));
  console.then(ScriptStep::set_caps(false)).then(caps_shown(false));
  console.keys({keys::enter});
  EXPECT_EQ(edit("ab", 5), "ab");
  EXPECT_TRUE(console.script_done());
  expect_status_black(shown());
}

// Where the Caps Lock state can change the editor polls to follow it; where
// it cannot (a pty with no console flags and no light to read) it waits for
// each key as every other wait does, so that an idle editor never wakes.
// The same keys edit the same text either way, the refused one beeping.
TEST_F(LineEditor, WaitsWithoutPollingWhereCapsLockCannotChange) {
  for (const bool fixed : {false, true}) {
    SCOPED_TRACE(fixed ? "fixed" : "can change");
    restart();
    sound_on = 1;
    console.set_caps_lock_fixed(fixed);
    console.then(ScriptStep::wait()).then(ScriptStep::wait());
    console.keys({'x', tab, keys::home, 'y'});
    console.then(ScriptStep::wait());
    console.then(ScriptStep::expect([](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 23, 71, "minúscula"_cp, 0x20)); }));
    console.keys({keys::enter});
    EXPECT_EQ(edit("ab", 5), "yxab");
    EXPECT_TRUE(console.script_done());
    EXPECT_EQ(console.tones(), std::vector<RecordedTone>{error_tone});
    if (fixed) {
      EXPECT_EQ(console.key_waits(), 0);
    } else {
      EXPECT_GT(console.key_waits(), 5);  // every key, and the idle turns between them
    }
  }
}

// An edit against a clock: the clock is asked at the start and each time
// the moment it gave comes, and the edit sleeps in between; it ends when the
// clock says the time is up, with the text as it stands.
TEST_F(LineEditor, ATimedEditWakesAtTheClocksTimesOnlyAndEndsWhenItSaysSo) {
  constexpr KeyCode letters[] = {'a', 'b', 'c', 0};
  std::vector<std::uint64_t> asked;
  EditClock clock{"Primera", "Segunda", letters, [&asked](std::uint64_t now) -> std::optional<std::uint64_t> {
                    asked.push_back(now);
                    if (asked.size() == 4) return std::nullopt;
                    return now + 700;
                  }};
  sound_on = 1;
  console.keys({'a', 'x', 'b'});
  console.then(ScriptStep::expect([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 22, 0, "Primera", help_attr));
    EXPECT_TRUE(cells_are(s, 23, 0, "Segunda", help_attr));
    EXPECT_TRUE(field_shows(s, "ab", 4));
  }));
  // A wait in which Caps Lock changes ends at the clock's time too: the
  // indicator follows at that tick.
  console.then(ScriptStep::wait()).then(ScriptStep::set_caps(true));
  console.then(ScriptStep::expect([](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 23, 71, "MAYUSCULA", 0x40)); }));
  console.keys({'c'}).then(ScriptStep::wait());
  const TimedEdit typed = edit_line_timed("", 4, field_row, field_col, 4, 7, clock);
  EXPECT_TRUE(console.script_done());
  EXPECT_EQ(typed.end, EditEnd::time_up);
  EXPECT_EQ(typed.text, "abc");
  EXPECT_EQ(asked, (std::vector<std::uint64_t>{0, 700, 1400, 2100}));
  EXPECT_EQ(console.tones(), std::vector<RecordedTone>{error_tone});  // x is no letter of the list
  // Four keys and three waits that ended at the clock's times: nothing more.
  EXPECT_EQ(console.key_waits(), 4 + 3);
  expect_status_black(shown());
}

TEST_F(LineEditor, ATimedEditEndsOnEnterOrEscWithoutAClockToo) {
  constexpr KeyCode letters[] = {'a', 'b', 0};
  struct Case {
    bool timed;
    KeyCode last;
    EditEnd end;
    std::string text;
  };
  for (const Case& c : {Case{true, keys::enter, EditEnd::accepted, "ab"}, Case{true, keys::esc, EditEnd::cancelled, "z"},
                        Case{false, keys::enter, EditEnd::accepted, "ab"},
                        Case{false, keys::esc, EditEnd::cancelled, "z"}}) {
    restart();
    int ticks = 0;
    EditClock clock{"", "", letters, {}};
    if (c.timed) {
      clock.tick = [&ticks](std::uint64_t now) -> std::optional<std::uint64_t> {
        ++ticks;
        return now + 1000;
      };
    }
    console.keys({keys::f5, 'a', 'b', c.last});
    const TimedEdit typed = edit_line_timed("z", 4, field_row, field_col, 4, 7, clock);
    EXPECT_EQ(typed.end, c.end);
    EXPECT_EQ(typed.text, c.text);
    EXPECT_EQ(ticks, c.timed ? 1 : 0);
    EXPECT_EQ(console.clock_ms(), 0u);
  }
}

TEST_F(LineEditor, AnEndKeyEndsATimedEditWithTheTextAsItStands) {
  constexpr KeyCode letters[] = {'a', 'b', 0};
  constexpr KeyCode ends[] = {keys::up, keys::down, 0};
  struct Case {
    KeyCode last;
    EditEnd end;
    KeyCode key;
  };
  for (const Case& c : {Case{keys::up, EditEnd::by_key, keys::up}, Case{keys::down, EditEnd::by_key, keys::down},
                        Case{keys::enter, EditEnd::accepted, 0}}) {
    restart();
    const EditClock clock{"", "", letters, {}, {}, ends};
    console.keys({keys::f5, 'a', 'b', c.last});
    const TimedEdit typed = edit_line_timed("z", 4, field_row, field_col, 4, 7, clock);
    EXPECT_EQ(typed.end, c.end);
    EXPECT_EQ(typed.key, c.key);
    EXPECT_EQ(typed.text, "ab");
    // The status area is black again, as after Enter.
    EXPECT_TRUE(blank_on(screen_image(), 22, 0));
  }
  // Without end keys, UP is refused as before and the edit goes on.
  restart();
  console.keys({keys::up, 'a', keys::enter});
  const TimedEdit typed = edit_line_timed("z", 4, field_row, field_col, 4, 7, EditClock{"", "", letters, {}});
  EXPECT_EQ(typed.end, EditEnd::accepted);
  EXPECT_EQ(typed.text, "az");
}

TEST_F(LineEditor, IndicatorsDrawnAlone) {
  show_insert_state(false);
  show_case_state(true);
  const ScreenImage& s = shown();
  EXPECT_TRUE(cells_are(s, 22, 71, "Sustituir", 0x20));
  EXPECT_TRUE(cells_are(s, 23, 71, "MAYUSCULA", 0x40));
  show_insert_state(true);
  show_case_state(false);
  const ScreenImage& t = shown();
  EXPECT_TRUE(cells_are(t, 22, 71, "Insertar ", 0x20));
  EXPECT_TRUE(cells_are(t, 23, 71, "minúscula"_cp, 0x20));
  EXPECT_TRUE(cells_are(t, 22, 70, " ", 0x07));  // nothing before them
}

}  // namespace
}  // namespace quenador
