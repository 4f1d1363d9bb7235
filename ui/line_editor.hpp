// SPDX-License-Identifier: GPL-3.0-or-later
// The line editor: one line of text typed and changed in a field on the
// screen. The cursor keys move within the text, Backspace and Del delete,
// Ins switches between inserting and overwriting, F4 brings the given text
// back, F5 empties the field, Enter accepts and Esc cancels. While it runs
// the status area shows the key help and, at its right end, the insert and
// Caps Lock indicators; the Caps Lock one follows the keyboard at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quenador {

// The field is columns col .. col + n - 1 of row; the text never grows past
// n characters, and a given text longer than that is taken cut to n. Returns
// the edited text after Enter, the given text after Esc; the field keeps
// showing it, the cursor stays visible and the status area is black.
// Pre: n >= 1 and the field lies on its row.
std::string edit_line(std::string_view text, std::int16_t n, std::uint8_t row, std::uint8_t col,
                      std::uint8_t back_colour, std::uint8_t text_colour);

// Row 22, column 71: "Insertar " or "Sustituir", in the key help's colours.
void show_insert_state(bool inserting);
// Row 23, column 71: "MAYUSCULA" black on red, or "minúscula" in the key
// help's colours.
void show_case_state(bool caps_lock);

}  // namespace quenador
