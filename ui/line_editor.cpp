// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/line_editor.hpp"

#include <algorithm>
#include <array>

#include "text/cp437_literal.hpp"
#include "ui/frames.hpp"
#include "ui/keyboard.hpp"
#include "ui/screen.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {
namespace {

using namespace literals;

// The indicators stand at the right end of the status area, after a divider.
constexpr std::uint8_t divider_col = 70;
constexpr std::uint8_t indicator_col = divider_col + 1;

// The editing keys, then every character from the blank to 254; 255 and the
// control characters are refused.
constexpr auto editor_keys = [] {
  constexpr KeyCode editing[] = {keys::enter, keys::esc, keys::left, keys::right, keys::home, keys::end,
                                 keys::ins,   keys::backspace, keys::del, keys::f4, keys::f5};
  std::array<KeyCode, std::size(editing) + 223 + 1> list{};
  std::size_t i = 0;
  for (KeyCode k : editing) list[i++] = k;
  for (KeyCode c = 32; c <= 254; ++c) list[i++] = c;
  list[i] = 0;
  return list;
}();

struct Field {
  std::uint8_t row;
  std::uint8_t col;
  std::int16_t n;
  std::uint8_t back_colour;
  std::uint8_t text_colour;
};

void draw_field(const Field& f, const std::string& text) {
  set_colours({f.back_colour, f.text_colour});
  clear_rect(f.back_colour, f.row, f.col, f.row, static_cast<std::uint8_t>(f.col + f.n - 1));
  move_to(f.row, f.col);
  write_text(text);
}

std::int16_t length_of(const std::string& s) { return static_cast<std::int16_t>(s.size()); }

// Where the cursor may rest at the most: after the last character, but never
// past the field's last cell.
std::int16_t last_place(const std::string& s, std::int16_t n) {
  return std::min<std::int16_t>(length_of(s), static_cast<std::int16_t>(n - 1));
}

}  // namespace

void show_insert_state(bool inserting) {
  set_colours(colour::key_help);
  move_to(message_row, indicator_col);
  write_text(inserting ? "Insertar "_cp : "Sustituir"_cp);
}

void show_case_state(bool caps_lock) {
  set_colours(caps_lock ? colour::caps_lock_on : colour::key_help);
  move_to(prompt_row, indicator_col);
  write_text(caps_lock ? "MAYUSCULA"_cp : "minúscula"_cp);
}

std::string edit_line(std::string_view text, std::int16_t n, std::uint8_t row, std::uint8_t col,
                      std::uint8_t back_colour, std::uint8_t text_colour) {
  const Field field{row, col, n, back_colour, text_colour};
  const std::string_view given = text.substr(0, static_cast<std::size_t>(std::max<std::int16_t>(n, 0)));

  show_help_lines("Escribe y edita el texto. Puedes usar CURSOR, RETROCESO, SUPRIMIR"_cp,
                  "ENTER: acepta. ESC: anula. F4: original. F5: borra"_cp);
  draw_line(0, message_row, divider_col, prompt_row, divider_col, colour::key_help.back, colour::key_help.text);

  std::string working = new_string(n);
  working.assign(given);
  std::int16_t p = 0;
  bool inserting = true;
  show_insert_state(inserting);
  bool shown_caps = caps_lock_on();
  show_case_state(shown_caps);
  // The editor polls so that its indicator follows the Caps Lock key at
  // once; where the state cannot change it waits for a key as every other
  // wait does, and an idle editor costs nothing.
  const bool follow_caps = caps_lock_can_change();
  set_cursor(1);
  draw_field(field, working);

  for (bool ended = false; !ended;) {
    move_to(row, static_cast<std::uint8_t>(col + p));
    const KeyCode key = follow_caps ? poll_key_in(editor_keys.data()) : wait_key_in(editor_keys.data());
    if (key == 0) {
      // No key (or a refused one): the time to follow the Caps Lock key.
      if (const bool caps = caps_lock_on(); caps != shown_caps) {
        shown_caps = caps;
        show_case_state(caps);
      }
      continue;
    }
    const bool on_char = p < length_of(working);
    switch (key) {
      case keys::enter:
        ended = true;
        break;
      case keys::esc:
        working.assign(given);
        ended = true;
        break;
      case keys::left:
        if (p > 0) --p;
        break;
      case keys::right:
        if (on_char && p + 1 < n) ++p;
        break;
      case keys::home:
        p = 0;
        break;
      case keys::end:
        p = last_place(working, n);
        break;
      case keys::ins:
        inserting = !inserting;
        show_insert_state(inserting);
        break;
      case keys::backspace:
        if (p > 0) --p;
        delete_char_at(working, p);
        break;
      case keys::del:
        delete_char_at(working, p);
        break;
      case keys::f4:
        working.assign(given);
        p = 0;
        break;
      case keys::f5:
        working.clear();
        p = 0;
        break;
      default: {
        const char c = static_cast<char>(key);
        if (on_char) {
          if (inserting) open_gap_at(working, p, n);
          working[static_cast<std::size_t>(p)] = c;
        } else {
          working.push_back(c);
        }
        p = std::min<std::int16_t>(static_cast<std::int16_t>(p + 1), static_cast<std::int16_t>(n - 1));
        break;
      }
    }
    draw_field(field, working);
  }
  clear_status(pc::black);
  return working;
}

}  // namespace quenador
