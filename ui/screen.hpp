// SPDX-License-Identifier: GPL-3.0-or-later
// The screen layer: the 80 x 25 cell model that every output of the program
// writes into, the current colours, the cursor. 0-based rows and columns; a
// rectangle is top, left, bottom, right, both corners included. The host
// shows the model whenever the program waits.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/host.hpp"
#include "ui/colours.hpp"

namespace quenador {

// Takes the host's screen: a blank model, light grey on black, the cursor
// shown at 0, 0. False when the host cannot take the screen over (it has then
// said why on standard error); the program cannot run without it.
bool start_screen();
void stop_screen();

void set_text_colour(std::uint8_t colour);  // 0-15
void set_back_colour(std::uint8_t colour);  // 0-7
void set_bright(std::uint8_t on);           // 1 sets the intensity bit, anything else clears it
void set_colours(Colours colours);          // both of the above

void move_to(std::uint8_t row, std::uint8_t col);  // outside the screen: ignored
void write_char(char c);
void write_text(std::string_view text);
void write_text_cut(std::string_view text, std::uint8_t width);
void write_ulong(std::uint32_t value, int width);  // "%*lu"
void write_long(std::int32_t value, int width);    // "%*ld"
void clear_to_eol();
void clear_rect(std::uint8_t colour, std::uint8_t top, std::uint8_t left, std::uint8_t bottom,
                std::uint8_t right);
void set_cursor(std::uint8_t on);  // 1 shows the toolkit cursor, anything else hides it

// The model itself, for the host and for tests.
const ScreenImage& screen_image();
std::uint8_t current_attribute();
// Hands the model to the host; the keyboard and sound call it before waiting.
void present_screen();

}  // namespace quenador
