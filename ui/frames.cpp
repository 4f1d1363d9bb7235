// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frames.hpp"

#include <string>

#include "ui/screen.hpp"
#include "ui/strings.hpp"

namespace quenador {

// clang-format off
const std::array<std::uint8_t, 60> FrameChars{
    0xC4, 0xCD, 0xB3, 0xBA,  // line: horizontal single, double; vertical single, double
    // frame styles 0 to 3 (outer * 2 + inner), one row per role
    0xDA, 0xDA, 0xC9, 0xC9,  // top-left corner
    0xC2, 0xD2, 0xD1, 0xCB,  // top junction
    0xBF, 0xBF, 0xBB, 0xBB,  // top-right corner
    0xC3, 0xC6, 0xC7, 0xCC,  // left junction
    0xC5, 0xCE, 0xC5, 0xCE,  // cross
    0xB4, 0xB5, 0xB6, 0xB9,  // right junction
    0xC0, 0xC0, 0xC8, 0xC8,  // bottom-left corner
    0xC1, 0xD0, 0xCF, 0xCA,  // bottom junction
    0xD9, 0xD9, 0xBC, 0xBC,  // bottom-right corner
    0xC4, 0xC4, 0xCD, 0xCD,  // outer horizontal edge
    0xB3, 0xB3, 0xBA, 0xBA,  // outer vertical edge
    0xC4, 0xCD, 0xC4, 0xCD,  // inner horizontal divider
    0xB3, 0xBA, 0xB3, 0xBA,  // inner vertical divider
    0x20, 0x20, 0x20, 0x20,  // cell filling
};
// clang-format on

namespace {

enum Role : std::uint8_t {
  top_left, top_junction, top_right, left_junction, cross, right_junction, bottom_left,
  bottom_junction, bottom_right, outer_horizontal, outer_vertical, inner_horizontal,
  inner_vertical, filling
};

enum LineKind : std::uint8_t { top_line, cell_line, divider_line, bottom_line };

struct LineRoles {
  Role left_end, fill, junction, right_end;
};

constexpr LineRoles line_roles[4] = {
    {top_left, outer_horizontal, top_junction, top_right},
    {outer_vertical, filling, inner_vertical, outer_vertical},
    {left_junction, inner_horizontal, cross, right_junction},
    {bottom_left, outer_horizontal, bottom_junction, bottom_right},
};

char frame_char(Role role, std::uint8_t style) { return static_cast<char>(FrameChars[4 + role * 4 + style]); }

// A count of 0 cells is taken as 1: a frame always has its two ends.
void make_frame_line(std::string& line, LineKind kind, std::uint8_t style, std::uint8_t cell_cols,
                     std::uint8_t cell_width) {
  const LineRoles& roles = line_roles[kind];
  line.clear();
  line.push_back(frame_char(roles.left_end, style));
  for (int cell = 1; cell < cell_cols; ++cell) {
    line.append(cell_width, frame_char(roles.fill, style));
    line.push_back(frame_char(roles.junction, style));
  }
  line.append(cell_width, frame_char(roles.fill, style));
  line.push_back(frame_char(roles.right_end, style));
}

}  // namespace

void draw_frame(std::uint8_t outer, std::uint8_t inner, std::uint8_t cell_rows, std::uint8_t cell_height,
                std::uint8_t cell_cols, std::uint8_t cell_width, std::uint8_t top, std::uint8_t left,
                std::uint8_t back_colour, std::uint8_t text_colour) {
  set_back_colour(back_colour);
  set_text_colour(text_colour);
  const auto style = static_cast<std::uint8_t>((outer != 0 ? 2 : 0) + (inner != 0 ? 1 : 0));
  std::string line = new_string(static_cast<std::int16_t>(cell_cols * (cell_width + 1) + 2));
  int row = top;
  const auto put = [&](LineKind kind) {
    make_frame_line(line, kind, style, cell_cols, cell_width);
    move_to(static_cast<std::uint8_t>(row++), left);
    write_text(line);
  };
  put(top_line);
  for (int cells = 1; cells <= (cell_rows > 0 ? cell_rows : 1); ++cells) {
    if (cells > 1) put(divider_line);
    for (int n = 0; n < cell_height; ++n) put(cell_line);
  }
  put(bottom_line);
}

void Box::draw() const {
  const auto s = static_cast<std::uint8_t>(style);
  draw_frame(s >> 1, s & 1, cell_rows, cell_height, cell_cols, cell_width, top, left, colours.back, colours.text);
}

void Box::clear() const { clear_rect(colours.back, top, left, bottom(), right()); }

void draw_line(std::uint8_t style, std::uint8_t row1, std::uint8_t col1, std::uint8_t row2, std::uint8_t col2,
               std::uint8_t back_colour, std::uint8_t text_colour) {
  set_back_colour(back_colour);
  set_text_colour(text_colour);
  const std::uint8_t s = style != 0 ? 1 : 0;
  if (row1 == row2) {
    for (int col = col1; col <= col2; ++col) {
      move_to(row1, static_cast<std::uint8_t>(col));
      write_char(static_cast<char>(FrameChars[s]));
    }
  }
  if (col1 == col2) {
    for (int row = row1; row <= row2; ++row) {
      move_to(static_cast<std::uint8_t>(row), col1);
      write_char(static_cast<char>(FrameChars[2 + s]));
    }
  }
}

void show_title(std::string_view name, std::string_view version, std::string_view author,
                std::string_view date) {
  set_colours(colour::title);
  move_to(0, 0);
  clear_to_eol();
  const std::string text = concat_strings(name, "   [ v ", version, " ]          ", author, ", ", date);
  const int col = (screen_cols - static_cast<int>(text.size())) / 2;
  move_to(0, static_cast<std::uint8_t>(col > 0 ? col : 0));
  write_text(text);
}

}  // namespace quenador
