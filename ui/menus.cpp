// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus.hpp"

#include <new>
#include <string_view>

#include "text/cp437_literal.hpp"
#include "text/letter_order.hpp"
#include "ui/screen.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {
namespace {

using namespace literals;

constexpr char hot_key_marker = '>';

// Movement keys of each kind: back, then forward.
constexpr KeyCode bar_moves[] = {keys::left, keys::right, 0};
constexpr KeyCode list_moves[] = {keys::up, keys::down, 0};

std::string make_display_text(std::string_view item) {
  std::string text = new_string(static_cast<std::int16_t>(item.size() + 2));
  text.push_back(' ');
  for (char c : item) {
    if (c != hot_key_marker) text.push_back(c);
  }
  text.push_back(' ');
  return text;
}

// The character under the hot-key position: a blank when the item has none.
char hot_key_char(const Menu& menu, std::int32_t item) {
  const auto k = static_cast<std::size_t>(item - 1);
  return menu.display_texts[k][menu.hot_key_positions[k]];
}

void place_of(const Menu& menu, std::int32_t item, std::uint8_t& row, std::uint8_t& col) {
  if (menu.orientation == MenuOrientation::bar) {
    row = menu.top_row;
    col = menu.item_columns[static_cast<std::size_t>(item - 1)];
  } else {
    row = static_cast<std::uint8_t>(menu.top_row + item - 1);
    col = menu.left_col;
  }
}

void draw_item_in_place(const Menu& menu, std::int32_t item, bool highlighted) {
  std::uint8_t row = 0;
  std::uint8_t col = 0;
  place_of(menu, item, row, col);
  draw_menu_item(menu, item, row, col, highlighted);
}

void draw_menu(const Menu& menu, std::int32_t selected) {
  clear_rect(menu.normal_back, menu.top_row, menu.left_col, static_cast<std::uint8_t>(menu.top_row + menu.height - 1),
             static_cast<std::uint8_t>(menu.left_col + menu.width - 1));
  for (std::int32_t k = 1; k <= menu.item_count; ++k) draw_item_in_place(menu, k, k == selected);
}

std::int32_t run_menu(MenuPtr menu, AcceptedKeys moves, std::string_view second_help, std::int32_t initial) {
  if (!menu) return 0;
  const std::vector<KeyCode> keys = build_menu_keys(*menu, moves);
  show_help_lines("Elige una de las opciones"_cp, second_help);
  draw_menu(*menu, initial);
  set_cursor(0);

  std::int32_t selected = initial;
  std::int32_t result = 0;
  for (bool ended = false; !ended;) {
    const MenuInput input = read_menu_key(keys.data());
    switch (input.kind) {
      case MenuKey::accept:
        result = selected;
        ended = true;
        break;
      case MenuKey::cancel:
        result = 0;
        ended = true;
        break;
      case MenuKey::command:
        draw_item_in_place(*menu, selected, false);
        if (input.key == moves[0]) {
          selected = selected == 1 ? menu->item_count : selected - 1;
        } else if (input.key == moves[1]) {
          selected = selected == menu->item_count ? 1 : selected + 1;
        } else if (const std::int32_t item = hot_key_item(*menu, input.key); item != 0) {
          // Every other key of the list is some item's hot key.
          selected = item;
          result = item;
          ended = true;
        }
        draw_item_in_place(*menu, selected, true);
        break;
    }
  }
  clear_status(pc::black);
  menu_destroy(menu);
  return result;
}

}  // namespace

std::int32_t count_items(MenuItems items) {
  std::int32_t n = 0;
  while (items[n] != nullptr) ++n;
  return n;
}

MenuPtr menu_create(MenuOrientation orientation, std::uint8_t top, std::uint8_t left, std::uint8_t bottom,
                    std::uint8_t right, MenuItems items) {
  // Running out of memory is the one way a menu can fail; its caller takes
  // the null menu as Esc.
  try {
    auto menu = std::make_unique<Menu>();
    menu->orientation = orientation;
    menu->top_row = top;
    menu->left_col = left;
    menu->width = static_cast<std::uint8_t>(right - left + 1);
    menu->height = static_cast<std::uint8_t>(bottom - top + 1);
    menu->item_count = count_items(items);
    const auto count = static_cast<std::size_t>(menu->item_count);
    menu->display_texts.reserve(count);
    menu->hot_key_positions.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
      const std::string_view item = items[k];
      menu->hot_key_positions.push_back(static_cast<std::uint8_t>(find_char(item, hot_key_marker)));
      menu->display_texts.push_back(make_display_text(item));
    }
    if (orientation == MenuOrientation::bar) {
      menu->item_columns.resize(count);
      layout_bar(*menu);
    }
    return menu;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void menu_destroy(MenuPtr& menu) { menu.reset(); }

void layout_bar(Menu& menu) {
  const std::int32_t count = menu.item_count;
  if (count < 1) return;
  std::int32_t total = 0;
  for (const std::string& text : menu.display_texts) total += static_cast<std::int32_t>(text.size());
  const std::int32_t spare = std::int32_t{menu.width} - total;
  const std::int32_t gap = count > 1 ? spare / (count - 1) : 0;
  const std::int32_t rest = spare - (count - 1) * gap;
  std::int32_t col = menu.left_col + rest / 2;
  for (std::int32_t k = 0; k < count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    menu.item_columns[i] = static_cast<std::uint8_t>(col);
    col += static_cast<std::int32_t>(menu.display_texts[i].size()) + gap;
  }
}

void draw_menu_item(const Menu& menu, std::int32_t item, std::uint8_t row, std::uint8_t col, bool highlighted) {
  const auto k = static_cast<std::size_t>(item - 1);
  const std::string& text = menu.display_texts[k];
  set_back_colour(highlighted ? menu.highlight_back : menu.normal_back);
  set_text_colour(highlighted ? menu.highlight_text : menu.normal_text);
  move_to(row, col);
  write_text_cut(text, menu.width);
  const std::uint8_t p = menu.hot_key_positions[k];
  if (p != 0) {
    set_text_colour(highlighted ? menu.hot_key_highlight : menu.hot_key_normal);
    set_bright(1);
    move_to(row, static_cast<std::uint8_t>(col + p));
    write_char(text[p]);
    set_bright(0);
  }
}

std::vector<KeyCode> build_menu_keys(const Menu& menu, AcceptedKeys movement) {
  std::vector<KeyCode> keys;
  for (AcceptedKeys m = movement; *m != 0; ++m) keys.push_back(*m);
  for (std::int32_t k = 1; k <= menu.item_count; ++k) {
    const char c = hot_key_char(menu, k);
    if (c == ' ') continue;
    keys.push_back(byte_of(lower_char(c)));
    keys.push_back(byte_of(upper_char(c)));
  }
  keys.push_back(0);
  return keys;
}

MenuInput read_menu_key(AcceptedKeys keys) {
  for (;;) {
    const KeyCode key = read_key();
    if (key == keys::enter) return {MenuKey::accept, key};
    if (key == keys::esc) return {MenuKey::cancel, key};
    if (key_in_list(key, keys) != 0) return {MenuKey::command, key};
    error_beep();
  }
}

std::int32_t hot_key_item(const Menu& menu, KeyCode key) {
  const KeyCode wanted = key < 0x100 ? byte_of(upper_char(static_cast<char>(key))) : key;
  for (std::int32_t k = 1; k <= menu.item_count; ++k) {
    const char c = hot_key_char(menu, k);
    if (c != ' ' && byte_of(upper_char(c)) == wanted) return k;
  }
  return 0;
}

std::int32_t run_bar_menu(std::uint8_t row, std::uint8_t first_col, std::uint8_t last_col, MenuItems items,
                          std::int32_t initial) {
  return run_menu(menu_create(MenuOrientation::bar, row, first_col, row, last_col, items), bar_moves,
                  "ENTER: acepta. ESC: anula. IZQUIERDA, DERECHA: mueve"_cp, initial);
}

std::int32_t run_list_menu(std::uint8_t top, std::uint8_t left, std::uint8_t bottom, std::uint8_t right,
                           MenuItems items, std::int32_t initial) {
  return run_menu(menu_create(MenuOrientation::list, top, left, bottom, right, items), list_moves,
                  "ENTER: acepta. ESC: anula. ARRIBA, ABAJO: mueve"_cp, initial);
}

}  // namespace quenador
