// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/line_editor.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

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

// The keys that edit, move and end an edit, whatever may be typed.
constexpr KeyCode editing_keys[] = {keys::enter, keys::esc, keys::left, keys::right, keys::home, keys::end,
                                    keys::ins,   keys::backspace, keys::del, keys::f4, keys::f5};

// The editing keys, then every character from the blank to 254; 255 and the
// control characters are refused.
constexpr auto editor_keys = [] {
  std::array<KeyCode, std::size(editing_keys) + 223 + 1> list{};
  std::size_t i = 0;
  for (KeyCode k : editing_keys) list[i++] = k;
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

// One edit in progress: the field, the text given and the text as it is
// now, the cursor's place in it and the two indicators as shown.
struct Edit {
  Field field;
  std::string_view given;
  std::string working;
  std::int16_t p = 0;
  bool inserting = true;
  bool shown_caps = false;
};

// The key help with its divider and the two indicators.
void show_edit_help(Edit& e, std::string_view help_first, std::string_view help_second) {
  show_help_lines(help_first, help_second);
  draw_line(0, message_row, divider_col, prompt_row, divider_col, colour::key_help.back, colour::key_help.text);
  show_insert_state(e.inserting);
  e.shown_caps = caps_lock_on();
  show_case_state(e.shown_caps);
  set_cursor(1);
}

Edit start_edit(std::string_view text, const Field& field, std::string_view help_first,
                std::string_view help_second) {
  const std::int16_t n = field.n;
  Edit e{field, text.substr(0, static_cast<std::size_t>(std::max<std::int16_t>(n, 0))), new_string(n)};
  e.working.assign(e.given);
  show_edit_help(e, help_first, help_second);
  draw_field(field, e.working);
  return e;
}

void follow_caps_lock(Edit& e) {
  if (const bool caps = caps_lock_on(); caps != e.shown_caps) {
    e.shown_caps = caps;
    show_case_state(caps);
  }
}

bool apply_key(Edit& e, KeyCode key) {
  const std::int16_t n = e.field.n;
  std::string& working = e.working;
  std::int16_t& p = e.p;
  const bool on_char = p < length_of(working);
  bool ended = false;
  switch (key) {
    case keys::enter:
      ended = true;
      break;
    case keys::esc:
      working.assign(e.given);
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
      e.inserting = !e.inserting;
      show_insert_state(e.inserting);
      break;
    case keys::backspace:
      if (p > 0) --p;
      delete_char_at(working, p);
      break;
    case keys::del:
      delete_char_at(working, p);
      break;
    case keys::f4:
      working.assign(e.given);
      p = 0;
      break;
    case keys::f5:
      working.clear();
      p = 0;
      break;
    default: {
      const char c = static_cast<char>(key);
      if (on_char) {
        if (e.inserting) open_gap_at(working, p, n);
        working[static_cast<std::size_t>(p)] = c;
      } else {
        working.push_back(c);
      }
      p = std::min<std::int16_t>(static_cast<std::int16_t>(p + 1), static_cast<std::int16_t>(n - 1));
      break;
    }
  }
  draw_field(e.field, working);
  return ended;
}

void move_to_cursor(const Edit& e) {
  move_to(e.field.row, static_cast<std::uint8_t>(e.field.col + e.p));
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
  Edit e = start_edit(text, {row, col, n, back_colour, text_colour},
                      "Escribe y edita el texto. Puedes usar CURSOR, RETROCESO, SUPRIMIR"_cp,
                      "ENTER: acepta. ESC: anula. F4: original. F5: borra"_cp);
  // The editor polls so that its indicator follows the Caps Lock key at
  // once; where the state cannot change it waits for a key as every other
  // wait does, and an idle editor costs nothing.
  const bool follow_caps = caps_lock_can_change();
  for (bool ended = false; !ended;) {
    move_to_cursor(e);
    const KeyCode key = follow_caps ? poll_key_in(editor_keys.data()) : wait_key_in(editor_keys.data());
    if (key == 0) {
      // No key (or a refused one): the time to follow the Caps Lock key.
      follow_caps_lock(e);
      continue;
    }
    ended = apply_key(e, key);
  }
  clear_status(pc::black);
  return std::move(e.working);
}

TimedEdit edit_line_timed(std::string_view text, std::int16_t n, std::uint8_t row, std::uint8_t col,
                          std::uint8_t back_colour, std::uint8_t text_colour, const EditClock& clock) {
  std::vector<KeyCode> accepted(std::begin(editing_keys), std::end(editing_keys));
  for (AcceptedKeys c = clock.characters; c != nullptr && *c != 0; ++c) accepted.push_back(*c);
  for (AcceptedKeys k = clock.end_keys; k != nullptr && *k != 0; ++k) accepted.push_back(*k);
  accepted.push_back(0);

  Edit e = start_edit(text, {row, col, n, back_colour, text_colour}, clock.help_first, clock.help_second);
  const bool timed = static_cast<bool>(clock.tick);
  // Without a clock the edit waits for a key alone; with one the wait ends
  // at the next time the clock asked for, too. Either way it sleeps: the
  // Caps Lock indicator follows at each key and each tick only.
  std::optional<std::uint64_t> next = timed ? clock.tick(clock_ms()) : std::nullopt;
  EditEnd end = EditEnd::time_up;
  for (bool ended = timed && !next; !ended;) {
    move_to_cursor(e);
    KeyCode key = 0;
    if (timed) {
      if (const std::uint64_t now = clock_ms(); now >= *next) {
        next = clock.tick(now);
        ended = !next;
        continue;
      } else {
        constexpr std::uint64_t longest_wait = 1u << 30;
        key = poll_key_in(accepted.data(), static_cast<int>(std::min(*next - now, longest_wait)));
      }
    } else {
      key = wait_key_in(accepted.data());
    }
    follow_caps_lock(e);
    if (key == 0) continue;
    if (clock.end_keys != nullptr && key_in_list(key, clock.end_keys) != 0) {
      clear_status(pc::black);
      return {std::move(e.working), EditEnd::by_key, key};
    }
    if (key == keys::esc && clock.confirm_cancel && !clock.confirm_cancel()) {
      show_edit_help(e, clock.help_first, clock.help_second);
      continue;
    }
    ended = apply_key(e, key);
    if (ended) end = key == keys::esc ? EditEnd::cancelled : EditEnd::accepted;
  }
  clear_status(pc::black);
  return {std::move(e.working), end, 0};
}

}  // namespace quenador
