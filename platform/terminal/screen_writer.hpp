// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the toolkit's 80 x 25 screen model into the bytes that make a
// terminal show it, centred in the window, sending only the cells that
// changed since the last update. Pure: the bytes are returned, not written.
//
// Every byte of the model reaches the terminal as its CP437 glyph, in UTF-8
// or in the terminal's own character set (terminal_charset.hpp), never as a
// control character; the sequences between them are the writer's own.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/host.hpp"
#include "platform/terminal/terminal_caps.hpp"
#include "platform/terminal/terminal_charset.hpp"

namespace quenador {

struct ScreenStyle {
  ColourDepth colours = ColourDepth::sixteen;
  std::string cursor_hidden;
  std::string cursor_block;
  // What each byte sends, and how the alternate character set of the line
  // drawing is switched on and off.
  std::array<Glyph, 256> glyphs = utf8_glyphs();
  std::string acs_on = {};
  std::string acs_off = {};
};

class ScreenWriter {
 public:
  explicit ScreenWriter(ScreenStyle style = {});

  // The window's size in cells. A change makes the next update start from
  // a cleared window.
  void set_window(int rows, int cols);
  // Whether the 80 x 25 screen fits the window. While it does not, updates
  // show only a notice asking for a larger window.
  bool fits() const;
  // Forgets what the terminal shows: the next update redraws everything.
  void invalidate();

  // The bytes that bring the terminal from what it shows to screen; empty
  // when it already shows it.
  std::string update(const ScreenImage& screen);

 private:
  void draw_cells(const ScreenImage& screen, std::string& out);
  void place_cursor(const ScreenImage& screen, bool cells_written, std::string& out);
  void show_notice(std::string& out);
  void move(int row, int col, std::string& out);
  void set_pen(std::uint8_t attr, std::string& out);
  void set_cursor_shown(bool shown, std::string& out);
  void set_line_drawing(bool on, std::string& out);

  ScreenStyle style_;
  int rows_ = screen_rows;
  int cols_ = screen_cols;
  std::optional<ScreenImage> shown_;  // what the terminal shows; none when unknown
  bool notice_shown_ = false;
  // The terminal's state as the bytes sent so far left it; nothing when
  // unknown.
  std::optional<std::uint8_t> pen_;
  std::optional<bool> cursor_shown_;
  std::optional<bool> line_drawing_;
  int at_row_ = -1;  // the terminal cursor in model cells; -1 when unknown
  int at_col_ = -1;
};

// The SGR sequence that sets a PC attribute (foreground bits 0-3,
// background bits 4-6; bit 7, blink, is not shown).
std::string attribute_sequence(std::uint8_t attr, ColourDepth colours);
// The shortest sequence that takes the terminal from pen from, as the last
// sequences left it, to attr: with sixteen colours and direct ones only
// the colours that change, without the reset; the whole sequence
// otherwise, and from a pen not known.
std::string attribute_change(std::optional<std::uint8_t> from, std::uint8_t attr, ColourDepth colours);

}  // namespace quenador
