// SPDX-License-Identifier: GPL-3.0-or-later
// A small terminal for the tests and the fuzz entries: it plays the bytes
// that the screen writer sends (cursor position, SGR colours, erase, cursor
// visibility and style, UTF-8 text) onto a grid, and records anything else
// as a fault: a control byte in the text, an unknown sequence, a write that
// wraps or scrolls.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quenador::test_support {

struct VtCell {
  char32_t glyph = U' ';
  // The attributes in force when it was written, as one SGR sequence from
  // the defaults writes them: "0", then ";1" for bold, ";7" for reverse, the
  // foreground's parameters and the background's.
  std::string sgr = "0";
  friend bool operator==(const VtCell&, const VtCell&) = default;
};

class VtScreen {
 public:
  VtScreen(int rows, int cols) : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows * cols)) {}

  const VtCell& at(int row, int col) const { return cells_[static_cast<std::size_t>(row * cols_ + col)]; }
  int cursor_row() const { return row_; }
  int cursor_col() const { return col_; }
  bool cursor_visible() const { return cursor_visible_; }
  int glyphs_written() const { return glyphs_written_; }
  const std::vector<std::string>& faults() const { return faults_; }

  // The text of a row from col, length characters, as UTF-8.
  std::string text(int row, int col, int length) const;

  void play(std::string_view bytes);

 private:
  void put(char32_t glyph);
  // Plays one sequence; returns its length.
  std::size_t escape(std::string_view bytes);
  void csi(const std::string& params, char final);
  // SGR: each parameter changes the attributes in force, as a terminal's do.
  void select_graphic_rendition(const std::string& params);

  int rows_;
  int cols_;
  std::vector<VtCell> cells_;
  int row_ = 0;
  int col_ = 0;
  bool cursor_visible_ = true;
  std::string sgr_ = "0";
  bool bold_ = false;
  bool reverse_ = false;
  std::string foreground_;  // its parameters; empty for the default
  std::string background_;
  int glyphs_written_ = 0;
  std::vector<std::string> faults_;
};

}  // namespace quenador::test_support
