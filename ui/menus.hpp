// SPDX-License-Identifier: GPL-3.0-or-later
// Menus: a bar of items on one row (the main menu) and a list of items, one
// per row, inside a rectangle. Each item may mark its hot-key letter with a
// ">" just before it (">Salida", "P>rograma"). The user moves a highlight
// with the cursor keys and accepts with Enter, or picks an item at once by
// its hot key; Esc gives 0. The menu leaves its last picture on the screen,
// the cursor hidden and the status area black.
//
//   using namespace quenador::literals;
//   static constexpr const char* items[] = {">Salida"_cp.data(), ">Explica"_cp.data(), nullptr};
//   const std::int32_t chosen = run_bar_menu(2, 2, 77, items, 1);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/colours.hpp"
#include "ui/keyboard.hpp"

namespace quenador {

// The items of a menu: CP437 C strings, the array ended by a null pointer.
// Items are numbered from 1 in array order.
using MenuItems = const char* const*;

enum class MenuOrientation : std::uint8_t { bar = 0, list = 1 };

struct Menu {
  MenuOrientation orientation = MenuOrientation::bar;
  std::uint8_t top_row = 0;
  std::uint8_t left_col = 0;
  std::uint8_t width = 0;   // last column - left column + 1
  std::uint8_t height = 0;  // 1 for a bar
  std::uint8_t normal_back = colour::menu_item.back;
  std::uint8_t normal_text = colour::menu_item.text;
  std::uint8_t highlight_back = colour::menu_highlight.back;
  std::uint8_t highlight_text = colour::menu_highlight.text;
  // Both drawn with the intensity bit.
  std::uint8_t hot_key_normal = colour::hot_key;
  std::uint8_t hot_key_highlight = colour::hot_key;
  // A blank, the item without its ">" markers, a blank.
  std::vector<std::string> display_texts;
  std::int32_t item_count = 0;
  // 1-based place of the first ">" in the item, 0 for none; it is also the
  // index of the hot-key letter in the display text.
  std::vector<std::uint8_t> hot_key_positions;
  std::vector<std::uint8_t> item_columns;  // bar only: where each display text starts
};

using MenuPtr = std::unique_ptr<Menu>;

enum class MenuKey : std::uint8_t { accept, cancel, command };

// A key read by a menu and what it asks of the menu.
struct MenuInput {
  MenuKey kind;
  KeyCode key;
};

// Both return the chosen item, or 0 for Esc (and when the menu cannot be
// built). Pre: initial lies in 1..count; a bar has at least two items whose
// display texts fit between first_col and last_col; a list has one row per
// item.
std::int32_t run_bar_menu(std::uint8_t row, std::uint8_t first_col, std::uint8_t last_col, MenuItems items,
                          std::int32_t initial);
std::int32_t run_list_menu(std::uint8_t top, std::uint8_t left, std::uint8_t bottom, std::uint8_t right,
                           MenuItems items, std::int32_t initial);

// The pieces of both, each usable on its own.

// The entries before the null pointer.
std::int32_t count_items(MenuItems items);
// Null when memory runs out. A bar is made with top == bottom.
MenuPtr menu_create(MenuOrientation orientation, std::uint8_t top, std::uint8_t left, std::uint8_t bottom,
                    std::uint8_t right, MenuItems items);
void menu_destroy(MenuPtr& menu);
// Spreads a bar's items over its width with equal gaps; the rest of the
// division goes, the smaller half first, before the first item.
void layout_bar(Menu& menu);
void draw_menu_item(const Menu& menu, std::int32_t item, std::uint8_t row, std::uint8_t col, bool highlighted);
// The movement keys (0-terminated), then the lower- and upper-case form of
// every item's hot key; ended by 0.
std::vector<KeyCode> build_menu_keys(const Menu& menu, AcceptedKeys movement);
// Beeps at every key that is not Enter, Esc or in the list, and gives the
// first key that is, with what it asks.
MenuInput read_menu_key(AcceptedKeys keys);
// The first item whose hot key is the key in either case, 0 for none.
std::int32_t hot_key_item(const Menu& menu, KeyCode key);

}  // namespace quenador
