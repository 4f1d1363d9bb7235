// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/screen_writer.hpp"

#include <array>
#include <string_view>

#include "text/cp437_literal.hpp"

namespace quenador {
namespace {

using namespace literals;

// SGR 0 and ED 2: default colours, then the whole window blank.
constexpr std::string_view clear_window = "\x1b[0m\x1b[2J";

// The PC's colour numbers run blue, green, red where ANSI's run red,
// green, blue.
constexpr std::array<int, 8> ansi_of_pc{0, 4, 2, 6, 1, 5, 3, 7};

struct Rgb {
  int r, g, b;
};

// The VGA text palette; brown (6) is the PC's dark yellow with half green.
constexpr std::array<Rgb, 16> vga_palette{{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

void append_number(std::string& out, int n) { out += std::to_string(n); }

// CUP: the cursor to a cell of the window, given 0-based.
void append_cursor_position(std::string& out, int row, int col) {
  out += "\x1b[";
  append_number(out, row + 1);
  out += ';';
  append_number(out, col + 1);
  out += 'H';
}

void append_rgb(std::string& out, const char* kind, const Rgb& c) {
  out += kind;
  out += ";2;";
  append_number(out, c.r);
  out += ';';
  append_number(out, c.g);
  out += ';';
  append_number(out, c.b);
}

}  // namespace

std::string attribute_sequence(std::uint8_t attr, ColourDepth colours) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  std::string out = "\x1b[0";  // SGR: every attribute starts from the defaults
  switch (colours) {
    case ColourDepth::direct:
      append_rgb(out, ";38", vga_palette[static_cast<std::size_t>(fg)]);
      append_rgb(out, ";48", vga_palette[static_cast<std::size_t>(bg)]);
      break;
    case ColourDepth::sixteen:
      out += ';';
      append_number(out, (fg < 8 ? 30 : 90) + ansi_of_pc[static_cast<std::size_t>(fg & 7)]);
      out += ';';
      append_number(out, 40 + ansi_of_pc[static_cast<std::size_t>(bg)]);
      break;
    case ColourDepth::eight:
      if (fg >= 8) out += ";1";  // bold: the bright foreground of 8-colour terminals
      out += ';';
      append_number(out, 30 + ansi_of_pc[static_cast<std::size_t>(fg & 7)]);
      out += ';';
      append_number(out, 40 + ansi_of_pc[static_cast<std::size_t>(bg)]);
      break;
    case ColourDepth::none:
      if (fg >= 8) out += ";1";  // bold
      if (bg != 0) out += ";7";  // reverse video for a coloured ground
      break;
  }
  out += 'm';
  return out;
}

std::string attribute_change(std::optional<std::uint8_t> from, std::uint8_t to, ColourDepth colours) {
  // Eight colours and none turn bold and reverse on and off, which only the
  // whole sequence does; and a pen not known is set whole.
  if (!from || colours == ColourDepth::eight || colours == ColourDepth::none) return attribute_sequence(to, colours);
  const int fg = to & 0x0F;
  const int bg = (to >> 4) & 0x07;
  const bool fg_changes = fg != (*from & 0x0F);
  const bool bg_changes = bg != ((*from >> 4) & 0x07);
  if (!fg_changes && !bg_changes) return {};
  std::string out = "\x1b[";
  if (colours == ColourDepth::direct) {
    if (fg_changes) append_rgb(out, "38", vga_palette[static_cast<std::size_t>(fg)]);
    if (bg_changes) append_rgb(out, fg_changes ? ";48" : "48", vga_palette[static_cast<std::size_t>(bg)]);
  } else {
    if (fg_changes) append_number(out, (fg < 8 ? 30 : 90) + ansi_of_pc[static_cast<std::size_t>(fg & 7)]);
    if (fg_changes && bg_changes) out += ';';
    if (bg_changes) append_number(out, 40 + ansi_of_pc[static_cast<std::size_t>(bg)]);
  }
  out += 'm';
  return out;
}

ScreenWriter::ScreenWriter(ScreenStyle style) : style_(std::move(style)) {}

void ScreenWriter::set_window(int rows, int cols) {
  if (rows == rows_ && cols == cols_) return;
  rows_ = rows;
  cols_ = cols;
  invalidate();
}

bool ScreenWriter::fits() const { return rows_ >= screen_rows && cols_ >= screen_cols; }

void ScreenWriter::invalidate() {
  shown_.reset();
  notice_shown_ = false;
  pen_.reset();
  cursor_shown_.reset();
  line_drawing_.reset();
  at_row_ = at_col_ = -1;
}

std::string ScreenWriter::update(const ScreenImage& screen) {
  std::string out;
  if (!fits()) {
    if (!notice_shown_) show_notice(out);
    return out;
  }
  std::string cells;
  if (!shown_) {
    cells = clear_window;
    pen_.reset();
  }
  draw_cells(screen, cells);
  const bool cells_written = !cells.empty();
  // The cursor stays out of sight while the cells change under it.
  if (cells_written && cursor_shown_ != false) set_cursor_shown(false, out);
  out += cells;
  place_cursor(screen, cells_written, out);
  shown_ = screen;
  return out;
}

void ScreenWriter::draw_cells(const ScreenImage& screen, std::string& out) {
  for (int row = 0; row < screen_rows; ++row) {
    for (int col = 0; col < screen_cols; ++col) {
      const Cell& cell = screen.at(row, col);
      if (shown_ && shown_->at(row, col) == cell) continue;
      move(row, col, out);
      set_pen(cell.attr, out);
      const Glyph& glyph = style_.glyphs[cell.ch];
      set_line_drawing(glyph.line_drawing, out);
      out += glyph.bytes;
      // Past the last column the terminal's cursor waits to wrap or sits
      // outside the screen: the next cell is placed explicitly.
      at_col_ = col + 1 < screen_cols ? col + 1 : -1;
      if (at_col_ < 0) at_row_ = -1;
    }
  }
}

void ScreenWriter::place_cursor(const ScreenImage& screen, bool cells_written, std::string& out) {
  if (!screen.cursor_visible) {
    if (cursor_shown_ != false) set_cursor_shown(false, out);
    return;
  }
  const bool moved = !shown_ || shown_->cursor_row != screen.cursor_row || shown_->cursor_col != screen.cursor_col;
  if (!cells_written && !moved && cursor_shown_ == true) return;
  move(screen.cursor_row, screen.cursor_col, out);
  if (cursor_shown_ != true) set_cursor_shown(true, out);
}

void ScreenWriter::show_notice(std::string& out) {
  out += clear_window;
  set_cursor_shown(false, out);
  set_line_drawing(false, out);
  const std::string_view whole = "Agranda la ventana: Quenador necesita 80 x 25"_cp;
  const std::string_view first = "Agranda la ventana:"_cp;
  const std::string_view second = "Quenador necesita 80 x 25"_cp;
  const bool one_line = cols_ >= static_cast<int>(whole.size()) || rows_ < 2;
  int row = one_line ? rows_ / 2 : rows_ / 2 - 1;
  for (std::string_view line : one_line ? std::array{whole, std::string_view{}} : std::array{first, second}) {
    if (line.empty() || row >= rows_ || cols_ < 1) break;
    if (static_cast<int>(line.size()) > cols_) line = line.substr(0, static_cast<std::size_t>(cols_));
    append_cursor_position(out, row, (cols_ - static_cast<int>(line.size())) / 2);
    for (char c : line) out += style_.glyphs[static_cast<std::uint8_t>(c)].bytes;
    ++row;
  }
  shown_.reset();
  pen_.reset();
  at_row_ = at_col_ = -1;
  notice_shown_ = true;
}

void ScreenWriter::move(int row, int col, std::string& out) {
  if (row == at_row_ && col == at_col_) return;
  // The screen is centred in the window.
  append_cursor_position(out, (rows_ - screen_rows) / 2 + row, (cols_ - screen_cols) / 2 + col);
  at_row_ = row;
  at_col_ = col;
}

void ScreenWriter::set_pen(std::uint8_t attr, std::string& out) {
  if (pen_ == attr) return;
  out += attribute_change(pen_, attr, style_.colours);
  pen_ = attr;
}

// SO and SI, or what terminfo names: only where the set needs them.
void ScreenWriter::set_line_drawing(bool on, std::string& out) {
  if (style_.acs_on.empty() || line_drawing_ == on) return;
  out += on ? style_.acs_on : style_.acs_off;
  line_drawing_ = on;
}

void ScreenWriter::set_cursor_shown(bool shown, std::string& out) {
  out += shown ? style_.cursor_block : style_.cursor_hidden;
  cursor_shown_ = shown;
}

}  // namespace quenador
