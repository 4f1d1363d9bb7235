// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen.hpp"

#include <cstdio>
#include <string>

#include "ui/strings.hpp"

namespace quenador {
namespace {

// Keeps one picture of the screen in memory, its cells and cursor, and passes it to the host only
// in present_screen. The text writers all end in write_char, which stores a cell with the current
// attribute, advances the cursor and scrolls at the end; the clearing functions fill cells
// directly. Colour calls touch no cell: they change the attribute that later writes and blanks
// take.
constexpr std::uint8_t start_attribute = 0x07;  // light grey on black

ScreenImage image;
std::uint8_t attribute = start_attribute;

// The rows move up one and the bottom row is blanked, as the console does
// when output runs past its last cell.
void scroll_up() {
  // Top to bottom, so each row is read before it is overwritten; the other way round the bottom
  // row would fill the screen.
  for (int row = 1; row < screen_rows; ++row) {
    for (int col = 0; col < screen_cols; ++col) image.at(row - 1, col) = image.at(row, col);
  }
  for (int col = 0; col < screen_cols; ++col) image.at(screen_rows - 1, col) = Cell{' ', attribute};
}

void write_formatted(const char* format, int width, auto value) {
  char small[32];
  // The result leaves out the closing NUL, so 31 characters still fit in small and 32 go to the
  // heap string.
  const int needed = std::snprintf(small, sizeof small, format, width, value);
  if (needed < 0) return;
  if (static_cast<std::size_t>(needed) < sizeof small) {
    write_text(std::string_view(small, static_cast<std::size_t>(needed)));
    return;
  }
  std::string big(static_cast<std::size_t>(needed) + 1, '\0');
  std::snprintf(big.data(), big.size(), format, width, value);
  big.resize(static_cast<std::size_t>(needed));
  write_text(big);
}

}  // namespace

bool start_screen() {
  if (!host().start()) return false;
  image = ScreenImage{};
  attribute = start_attribute;
  // Comes after the reset of image, which would overwrite the cursor flag.
  set_cursor(1);
  return true;
}

void stop_screen() { host().stop(); }

void set_text_colour(std::uint8_t colour) {
  // Keeps the background bits 4-6 and takes bits 0-3 and 7 from colour: 0x1F with colour 0x0E
  // gives 0x1E. The intensity bit is replaced too, so set_bright must come after this call.
  attribute = static_cast<std::uint8_t>((attribute & 0x70) | (colour & 0x8F));
}

void set_back_colour(std::uint8_t colour) {
  attribute = static_cast<std::uint8_t>((attribute & 0x8F) | ((colour & 0x07) << 4));
}

void set_colours(Colours colours) {
  set_back_colour(colours.back);
  set_text_colour(colours.text);
}

void set_bright(std::uint8_t on) {
  attribute = static_cast<std::uint8_t>(on == 1 ? attribute | 0x08 : attribute & ~0x08);
}

void move_to(std::uint8_t row, std::uint8_t col) {
  if (row >= screen_rows || col >= screen_cols) return;
  image.cursor_row = row;
  image.cursor_col = col;
}

void write_char(char c) {
  image.at(image.cursor_row, image.cursor_col) = Cell{static_cast<std::uint8_t>(c), attribute};
  // The cursor stays inside the model: writing at 24, 79 scrolls at once and leaves it at 24, 0.
  if (++image.cursor_col < screen_cols) return;
  image.cursor_col = 0;
  if (++image.cursor_row < screen_rows) return;
  image.cursor_row = screen_rows - 1;
  scroll_up();
}

void write_text(std::string_view text) {
  for (char c : up_to_nul(text)) write_char(c);
}

void write_text_cut(std::string_view text, std::uint8_t width) {
  text = up_to_nul(text);
  for (std::uint8_t n = 0; n < text.size() && n < width; ++n) write_char(text[n]);
}

void write_ulong(std::uint32_t value, int width) {
  write_formatted("%*lu", width, static_cast<unsigned long>(value));
}

void write_long(std::int32_t value, int width) { write_formatted("%*ld", width, static_cast<long>(value)); }

void clear_to_eol() {
  for (int col = image.cursor_col; col < screen_cols; ++col) image.at(image.cursor_row, col) = Cell{' ', attribute};
}

// A rectangle that reaches past the screen is cut at its edge; one with top
// below bottom or left right of right blanks nothing.
void clear_rect(std::uint8_t colour, std::uint8_t top, std::uint8_t left, std::uint8_t bottom,
                std::uint8_t right) {
  // The new background stays in force after the call, and the cursor goes to 0, 0 even when
  // nothing is blanked.
  set_back_colour(colour);
  const int last_row = bottom < screen_rows ? bottom : screen_rows - 1;
  const int last_col = right < screen_cols ? right : screen_cols - 1;
  for (int row = top; row <= last_row; ++row) {
    for (int col = left; col <= last_col; ++col) image.at(row, col) = Cell{' ', attribute};
  }
  image.cursor_row = 0;
  image.cursor_col = 0;
}

void set_cursor(std::uint8_t on) { image.cursor_visible = on == 1; }

const ScreenImage& screen_image() { return image; }

std::uint8_t current_attribute() { return attribute; }

void present_screen() { host().present(image); }

}  // namespace quenador
