// SPDX-License-Identifier: GPL-3.0-or-later
// Framed boxes, optionally divided into cells, straight lines, and the title
// line, all in the PC box-drawing characters.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ui/colours.hpp"

namespace quenador {

// 4 line characters, then 14 roles of 4 frame styles each.
extern const std::array<std::uint8_t, 60> FrameChars;

// The lines of a frame: its outer edge and the dividers between its cells.
// The value is the frame style of FrameChars: 2 x outer + inner, 1 double.
enum class FrameStyle : std::uint8_t { all_single = 0, double_dividers = 1, double_outer = 2, all_double = 3 };

// A framed box: its top left corner, its grid of cells, its lines and its
// colours. It draws itself and takes itself away again, so where it stands
// is said once.
//
//   constexpr Box choice_box{.top = 4, .left = 25, .cell_height = 3, .cell_width = 28};
//   choice_box.draw();  // rows 4 to 8, columns 25 to 54
//   choice_box.clear();
struct Box {
  std::uint8_t top = 0;
  std::uint8_t left = 0;
  std::uint8_t cell_rows = 1;
  std::uint8_t cell_height = 1;
  std::uint8_t cell_cols = 1;
  std::uint8_t cell_width = 1;
  FrameStyle style = FrameStyle::all_single;
  Colours colours = colour::box;

  // The last row and column the frame covers.
  constexpr std::uint8_t bottom() const { return static_cast<std::uint8_t>(top + cell_rows * (cell_height + 1)); }
  constexpr std::uint8_t right() const { return static_cast<std::uint8_t>(left + cell_cols * (cell_width + 1)); }
  // The frame with its inside blanked, as draw_frame draws it; its colours
  // stay set.
  void draw() const;
  // Blanks everything it covers in its background colour.
  void clear() const;
};

void draw_frame(std::uint8_t outer, std::uint8_t inner, std::uint8_t cell_rows, std::uint8_t cell_height,
                std::uint8_t cell_cols, std::uint8_t cell_width, std::uint8_t top, std::uint8_t left,
                std::uint8_t back_colour, std::uint8_t text_colour);
void draw_line(std::uint8_t style, std::uint8_t row1, std::uint8_t col1, std::uint8_t row2, std::uint8_t col2,
               std::uint8_t back_colour, std::uint8_t text_colour);
void show_title(std::string_view name, std::string_view version, std::string_view author,
                std::string_view date);

}  // namespace quenador
