// SPDX-License-Identifier: GPL-3.0-or-later
// The line editor: one line of text typed and changed in a field on the
// screen. The cursor keys move within the text, Backspace and Del delete,
// Ins switches between inserting and overwriting, F4 brings the given text
// back, F5 empties the field, Enter accepts and Esc cancels. While it runs
// the status area shows the key help and, at its right end, the insert and
// Caps Lock indicators; the Caps Lock one follows the keyboard at once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/keyboard.hpp"

namespace quenador {

// The field is columns col .. col + n - 1 of row; the text never grows past
// n characters, and a given text longer than that is taken cut to n. Returns
// the edited text after Enter, the given text after Esc; the field keeps
// showing it, the cursor stays visible and the status area is black.
// Pre: n >= 1 and the field lies on its row.
std::string edit_line(std::string_view text, std::int16_t n, std::uint8_t row, std::uint8_t col,
                      std::uint8_t back_colour, std::uint8_t text_colour);

// An edit against a clock, for a word typed while a countdown runs: its
// own key help, the characters that may be typed and the clock's ticks.
struct EditClock {
  std::string_view help_first;
  std::string_view help_second;
  // The characters that may be typed, ended by 0; every other one is
  // refused with the error beep.
  AcceptedKeys characters = nullptr;
  // Called with the time (clock_ms) when the edit starts and whenever the
  // time it last answered has come; it answers the next time it wants, or
  // nothing when the time is up. Between them the edit sleeps until a key
  // comes. None: no clock, the edit waits for keys alone.
  std::function<std::optional<std::uint64_t>(std::uint64_t now_ms)> tick;
  // Asked on Esc, when there is one: false goes on with the edit as it
  // stood, its key help shown again. The clock's ticks wait meanwhile and
  // catch up afterwards.
  std::function<bool()> confirm_cancel = {};
  // Keys that end the edit besides Enter and Esc (moving to another field,
  // say), ended by 0; none when null.
  AcceptedKeys end_keys = nullptr;
};

enum class EditEnd : std::uint8_t { accepted, cancelled, time_up, by_key };

struct TimedEdit {
  // After Enter, an end key and when the time is up, the text as it
  // stands; after Esc, the given text.
  std::string text;
  EditEnd end;
  KeyCode key = 0;  // the end key that ended it
};

// edit_line with the clock's key help, characters and ticks; the Caps Lock
// indicator follows the keyboard at every key and tick.
TimedEdit edit_line_timed(std::string_view text, std::int16_t n, std::uint8_t row, std::uint8_t col,
                          std::uint8_t back_colour, std::uint8_t text_colour, const EditClock& clock);

// Row 22, column 71: "Insertar " or "Sustituir", in the key help's colours.
void show_insert_state(bool inserting);
// Row 23, column 71: "MAYUSCULA" black on red, or "minúscula" in the key
// help's colours.
void show_case_state(bool caps_lock);

}  // namespace quenador
