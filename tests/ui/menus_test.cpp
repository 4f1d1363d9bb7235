// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/common/console_test.hpp"
#include "text/cp437_literal.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace test_support;

constexpr const char* main_items[] = {">Salida"_cp.data(), ">Explica"_cp.data(), ">Búsqueda"_cp.data(),
                                      ">Opciones"_cp.data(), nullptr};
constexpr std::string_view main_texts[] = {" Salida "_cp, " Explica "_cp, " Búsqueda "_cp, " Opciones "_cp};
constexpr std::uint8_t main_cols[] = {2, 23, 45, 68};

// Items with every form of hot key: inside the word, last, none, equal to
// another item's in the other case.
constexpr const char* list_items[] = {"P>rograma"_cp.data(), ">Ayuda"_cp.data(), "Fin>"_cp.data(), "Nada"_cp.data(),
                                      ">Otro"_cp.data(),     ">otra"_cp.data(),  nullptr};
constexpr std::string_view list_texts[] = {" Programa ", " Ayuda ", " Fin ", " Nada ", " Otro ", " otra "};
// The index of the cell drawn bright, 0 for none: the ">" of "Fin>" points at
// its trailing blank.
constexpr std::uint8_t list_hot[] = {2, 1, 4, 0, 1, 1};
constexpr std::uint8_t list_top = 8;
constexpr std::uint8_t list_left = 30;
constexpr std::uint8_t list_right = 49;

// One item drawn at (row, col): its display text in light grey on black, or
// black on light grey when highlighted, with the hot-key letter in light
// green on the item's background.
::testing::AssertionResult item_shown(const ScreenImage& s, int row, int col, std::string_view text, int hot,
                                      bool highlighted) {
  const std::uint8_t attr = highlighted ? 0x70 : 0x07;
  const std::uint8_t hot_attr = highlighted ? 0x7A : 0x0A;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    const bool is_hot = hot != 0 && i == hot;
    if (auto r = cells_are(s, row, col + i, text.substr(static_cast<std::size_t>(i), 1), is_hot ? hot_attr : attr);
        !r) {
      return r << (highlighted ? " (highlighted)" : " (normal)");
    }
  }
  return ::testing::AssertionSuccess();
}

// Blank cells from column from to column to on black, whatever the text
// colour.
::testing::AssertionResult black_blanks(const ScreenImage& s, int row, int from, int to) {
  return blanks_at(s, row, from, to - from + 1);
}

// The main bar on row 2 with exactly one item highlighted, the rest of
// columns 2-77 blank on black.
void expect_main_bar(const ScreenImage& s, std::int32_t highlighted) {
  int next = 2;
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(black_blanks(s, 2, next, main_cols[k] - 1));
    EXPECT_TRUE(item_shown(s, 2, main_cols[k], main_texts[k], 1, k + 1 == highlighted)) << "item " << k + 1;
    next = main_cols[k] + static_cast<int>(main_texts[k].size());
  }
  EXPECT_EQ(next, 78);
}

void expect_list(const ScreenImage& s, std::int32_t highlighted) {
  for (int k = 0; k < 6; ++k) {
    const int row = list_top + k;
    EXPECT_TRUE(item_shown(s, row, list_left, list_texts[k], list_hot[k], k + 1 == highlighted)) << "item " << k + 1;
    EXPECT_TRUE(black_blanks(s, row, list_left + static_cast<int>(list_texts[k].size()), list_right));
  }
}

void expect_status_black(const ScreenImage& s) {
  EXPECT_TRUE(blank_on(s, 22, 0));
  EXPECT_TRUE(blank_on(s, 23, 0));
}

TEST(MenuPieces, CountItemsStopsAtTheNullEntry) {
  constexpr const char* none[] = {nullptr};
  EXPECT_EQ(count_items(none), 0);
  EXPECT_EQ(count_items(main_items), 4);
  EXPECT_EQ(count_items(list_items), 6);
}

TEST(MenuPieces, DisplayTextsAndHotKeyPositions) {
  struct Case { const char* item; std::string display; std::uint8_t hot; };
  const std::vector<Case> cases{
      {">Salida", " Salida ", 1},   {"P>rograma", " Programa ", 2},
      {"Fin>", " Fin ", 4},  // points at the trailing blank
      {"Nada", " Nada ", 0},        {"a>b>c", " abc ", 2},  // every marker goes, the first one counts
      {"", "  ", 0},
  };
  for (const Case& c : cases) {
    const char* const items[] = {c.item, nullptr};
    MenuPtr menu = menu_create(MenuOrientation::list, 5, 10, 5, 40, items);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->item_count, 1);
    EXPECT_EQ(menu->display_texts[0], c.display) << c.item;
    EXPECT_EQ(menu->hot_key_positions[0], c.hot) << c.item;
  }
}

TEST(MenuPieces, Geometry) {
  MenuPtr bar = menu_create(MenuOrientation::bar, 2, 2, 2, 77, main_items);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->orientation, MenuOrientation::bar);
  EXPECT_EQ(bar->top_row, 2);
  EXPECT_EQ(bar->left_col, 2);
  EXPECT_EQ(bar->width, 76);
  EXPECT_EQ(bar->height, 1);
  EXPECT_EQ(bar->item_columns, (std::vector<std::uint8_t>{2, 23, 45, 68}));

  MenuPtr list = menu_create(MenuOrientation::list, list_top, list_left, list_top + 5, list_right, list_items);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->orientation, MenuOrientation::list);
  EXPECT_EQ(list->width, 20);
  EXPECT_EQ(list->height, 6);
  EXPECT_TRUE(list->item_columns.empty());
}

TEST(MenuPieces, LayoutSpreadsItemsWithEqualGapsAndTheSmallerHalfOfTheRestFirst) {
  struct Case { std::vector<std::string> displays; std::uint8_t left; std::uint8_t width; std::vector<std::uint8_t> cols; };
  const std::vector<Case> cases{
      // the main menu: spare 39, gap 13, rest 0; the last item ends in column 77
      {{" Salida ", " Explica ", " Búsqueda "_cp.data(), " Opciones "}, 2, 76, {2, 23, 45, 68}},
      // spare 11 over 4 gaps: gap 2, rest 3, one column before the first item
      {{" a ", " b ", " c ", " d ", " e "}, 0, 26, {1, 6, 11, 16, 21}},
      // two items: all the spare in the one gap
      {{" Si ", " No "}, 10, 20, {10, 26}},
      // no spare at all
      {{" a ", " b "}, 5, 6, {5, 8}},
  };
  for (const Case& c : cases) {
    Menu menu;
    menu.left_col = c.left;
    menu.width = c.width;
    menu.display_texts = c.displays;
    menu.item_count = static_cast<std::int32_t>(c.displays.size());
    menu.item_columns.resize(c.displays.size());
    layout_bar(menu);
    EXPECT_EQ(menu.item_columns, c.cols) << c.displays.size() << " items in width " << int{c.width};
  }
}

TEST(MenuPieces, KeyListHasTheMovesThenBothCasesOfEveryHotKey) {
  constexpr const char* items[] = {">Salida", "P>rograma", "Fin>", "Nada", ">ñu"_cp.data(), "A> b", nullptr};
  MenuPtr menu = menu_create(MenuOrientation::bar, 2, 0, 2, 79, items);
  ASSERT_TRUE(menu);
  constexpr KeyCode moves[] = {keys::left, keys::right, 0};
  // No entry for the items without a hot key or with a blank after ">".
  EXPECT_EQ(build_menu_keys(*menu, moves),
            (std::vector<KeyCode>{keys::left, keys::right, 's', 'S', 'r', 'R', 0xA4, 0xA5, 0}));
}

TEST(MenuPieces, HotKeyFindsTheFirstItemInEitherCase) {
  MenuPtr menu = menu_create(MenuOrientation::list, list_top, list_left, list_top + 5, list_right, list_items);
  ASSERT_TRUE(menu);
  struct Case { KeyCode key; std::int32_t item; };
  const std::vector<Case> cases{
      {'r', 1}, {'R', 1}, {'a', 2}, {'o', 5}, {'O', 5},  // ">Otro" comes before ">otra"
      {'p', 0}, {'f', 0}, {'n', 0}, {' ', 0}, {keys::up, 0}, {0x100 + 'r', 0},
  };
  for (const Case& c : cases) EXPECT_EQ(hot_key_item(*menu, c.key), c.item) << std::hex << c.key;
}

struct KeyCase {
  std::int32_t initial;
  std::vector<KeyCode> keys;
  std::int32_t result;
  std::int32_t highlighted;  // as the menu leaves the screen
  int beeps;
};

struct MenuTest : ConsoleTest {
  static std::int32_t run_bar(std::int32_t initial) { return run_bar_menu(2, 2, 77, main_items, initial); }
  static std::int32_t run_list(std::int32_t initial) {
    return run_list_menu(list_top, list_left, list_top + 5, list_right, list_items, initial);
  }

  // Each case from a fresh start with the sound on. The script holds one key
  // more than the case, so that a menu that ends at once leaves it unread.
  void run_cases(const std::vector<KeyCase>& cases, std::int32_t (*run)(std::int32_t),
                 void (*check)(const ScreenImage&, std::int32_t)) {
    for (const KeyCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << "initial " << c.initial << ", " << c.keys.size() << " keys");
      restart();
      sound_on = 1;
      for (KeyCode k : c.keys) console.keys({k});
      console.keys({'z'});
      EXPECT_EQ(run(c.initial), c.result);
      EXPECT_EQ(console.keys_left(), 1u);
      EXPECT_EQ(console.tones(), std::vector<RecordedTone>(static_cast<std::size_t>(c.beeps), error_tone));
      const ScreenImage& s = shown();
      check(s, c.highlighted);
      expect_status_black(s);
      EXPECT_FALSE(s.cursor_visible);
    }
  }
};

TEST_F(MenuTest, ItemDrawnWithItsHotKeyBrightAndNothingBeyondItsText) {
  MenuPtr menu = menu_create(MenuOrientation::list, list_top, list_left, list_top + 5, list_right, list_items);
  ASSERT_TRUE(menu);
  set_back_colour(4);
  clear_rect(4, 10, 0, 11, 79);
  draw_menu_item(*menu, 1, 10, 3, true);
  draw_menu_item(*menu, 3, 11, 3, false);
  const ScreenImage& s = shown();
  EXPECT_TRUE(item_shown(s, 10, 3, " Programa ", 2, true));
  // "Fin>": its marker points at the trailing blank, which is drawn bright
  EXPECT_TRUE(item_shown(s, 11, 3, " Fin ", 4, false));
  EXPECT_TRUE(cells_are(s, 10, 0, "   ", 0x47));
  EXPECT_TRUE(cells_are(s, 10, 13, std::string(67, ' '), 0x47));
  EXPECT_TRUE(cells_are(s, 11, 8, std::string(72, ' '), 0x47));
}

TEST_F(MenuTest, BarShowsItsItemsHelpAndHiddenCursorWhileItWaits) {
  console.then(ScriptStep::expect([](const ScreenImage& s) {
    expect_main_bar(s, 3);
    EXPECT_TRUE(cells_are(s, 22, 0, "Elige una de las opciones", 0x20));
    EXPECT_TRUE(blank_on(s, 22, 2, 25));
    EXPECT_TRUE(cells_are(s, 23, 0, "ENTER: acepta. ESC: anula. IZQUIERDA, DERECHA: mueve", 0x20));
    EXPECT_TRUE(blank_on(s, 23, 2, 52));
    EXPECT_FALSE(s.cursor_visible);
  }));
  console.keys({keys::enter});
  EXPECT_EQ(run_bar(3), 3);
  const ScreenImage& s = shown();
  expect_main_bar(s, 3);
  expect_status_black(s);
  EXPECT_FALSE(s.cursor_visible);
}

TEST_F(MenuTest, ListShowsItsItemsAndHelpAndClearsItsRectangle) {
  set_back_colour(4);
  clear_rect(4, list_top, 0, list_top + 5, 79);
  console.then(ScriptStep::expect([](const ScreenImage& s) {
    expect_list(s, 1);
    EXPECT_TRUE(cells_are(s, 23, 0, "ENTER: acepta. ESC: anula. ARRIBA, ABAJO: mueve", 0x20));
    // outside the rectangle nothing was touched
    EXPECT_TRUE(cells_are(s, list_top, list_left - 1, " ", 0x47));
    EXPECT_TRUE(cells_are(s, list_top + 5, list_right + 1, " ", 0x47));
  }));
  console.keys({keys::esc});
  EXPECT_EQ(run_list(1), 0);
  const ScreenImage& s = shown();
  expect_list(s, 1);
  expect_status_black(s);
  EXPECT_FALSE(s.cursor_visible);
}

TEST_F(MenuTest, BarKeys) {
  const std::vector<KeyCase> cases{
      {1, {keys::enter}, 1, 1, 0},
      {1, {keys::left, keys::enter}, 4, 4, 0},  // wraps to the last item
      {4, {keys::right, keys::enter}, 1, 1, 0},  // and back to the first
      {2, {keys::right, keys::right, keys::left, keys::enter}, 3, 3, 0},
      {2, {keys::right, keys::esc}, 0, 3, 0},   // Esc gives 0 whatever is highlighted
      {1, {'b'}, 3, 3, 0},                      // a hot key ends the menu at once
      {1, {'O'}, 4, 4, 0},
      {4, {'s'}, 1, 1, 0},
      {2, {keys::pgup, keys::pgdn, keys::home, keys::end, keys::up, keys::down, 'x', 'u', keys::enter}, 2, 2, 8},
  };
  run_cases(cases, run_bar, expect_main_bar);
}

TEST_F(MenuTest, ListKeys) {
  const std::vector<KeyCase> cases{
      {1, {keys::up, keys::enter}, 6, 6, 0},
      {6, {keys::down, keys::enter}, 1, 1, 0},
      {3, {keys::down, keys::down, keys::up, keys::enter}, 4, 4, 0},
      {1, {'r'}, 1, 1, 0},
      {4, {'R'}, 1, 1, 0},
      {3, {'a'}, 2, 2, 0},
      {1, {'o'}, 5, 5, 0},  // two items share the letter: the first one wins
      {6, {'O'}, 5, 5, 0},
      {4, {keys::esc}, 0, 4, 0},
      // "Fin>" and "Nada" have no hot key; "p" is not the hot key of "P>rograma"
      {2, {'f', 'F', 'n', 'p', keys::pgup, keys::pgdn, keys::home, keys::end, keys::left, keys::right, keys::enter},
       2, 2, 10},
  };
  run_cases(cases, run_list, expect_list);
}

TEST_F(MenuTest, RefusedKeysAreSilentWithTheSoundOff) {
  console.keys({keys::pgup, keys::home, keys::end, keys::pgdn, 'q', keys::enter});
  EXPECT_EQ(run_list(2), 2);
  EXPECT_TRUE(console.tones().empty());
}

}  // namespace
}  // namespace quenador
