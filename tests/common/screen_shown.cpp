// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/screen_shown.hpp"

#include "tests/common/hex_text.hpp"
#include "text/cp437.hpp"

namespace quenador::test_support {

ScreenStyle vt_screen_style(ColourDepth colours) { return {colours, "\x1b[?25l", "\x1b[?25h\x1b[2 q"}; }

std::string sgr_of(std::uint8_t attr, ColourDepth colours) {
  const std::string s = attribute_sequence(attr, colours);
  return s.substr(2, s.size() - 3);
}

std::optional<std::string> shown_difference(const VtScreen& vt, const ScreenImage& model, int top, int left,
                                            ColourDepth colours) {
  if (!vt.faults().empty()) return "fault: " + vt.faults().front();
  for (int row = 0; row < screen_rows; ++row) {
    for (int col = 0; col < screen_cols; ++col) {
      const Cell& cell = model.at(row, col);
      const char32_t glyph = cell.ch == 0 ? U' ' : cp437_to_unicode(cell.ch);
      const VtCell& shown = vt.at(top + row, left + col);
      if (shown.glyph != glyph || shown.sgr != sgr_of(cell.attr, colours)) {
        return "row " + std::to_string(row) + ", column " + std::to_string(col) + ": byte " + hex_byte(cell.ch) +
               " shown as " + code_point_name(shown.glyph) + " in " + shown.sgr;
      }
    }
  }
  if (vt.cursor_visible() != model.cursor_visible) return std::string("cursor visibility");
  if (model.cursor_visible &&
      (vt.cursor_row() != top + model.cursor_row || vt.cursor_col() != left + model.cursor_col)) {
    return "cursor at " + std::to_string(vt.cursor_row()) + ", " + std::to_string(vt.cursor_col());
  }
  return std::nullopt;
}

}  // namespace quenador::test_support
