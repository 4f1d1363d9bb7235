// Framed boxes, optionally divided into cells, straight lines, and the title
// line, all in the PC box-drawing characters.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quenador {

// 4 line characters, then 14 roles of 4 frame styles each.
extern const std::array<std::uint8_t, 60> FrameChars;

void draw_frame(std::uint8_t outer, std::uint8_t inner, std::uint8_t cell_rows, std::uint8_t cell_height,
                std::uint8_t cell_cols, std::uint8_t cell_width, std::uint8_t top, std::uint8_t left,
                std::uint8_t back_colour, std::uint8_t text_colour);
void draw_line(std::uint8_t style, std::uint8_t row1, std::uint8_t col1, std::uint8_t row2, std::uint8_t col2,
               std::uint8_t back_colour, std::uint8_t text_colour);
void show_title(std::string_view name, std::string_view version, std::string_view author,
                std::string_view date);

}  // namespace quenador
