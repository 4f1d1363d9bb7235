// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frames.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "tests/common/console_test.hpp"
#include "text/cp437_literal.hpp"
#include "ui/screen.hpp"
#include "ui/strings.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace test_support;

using Frame = ConsoleTest;

std::string repeat(std::string_view piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out.append(piece);
  return out;
}

TEST_F(Frame, Desktop) {
  draw_frame(0, 0, 1, 1, 1, 78, 1, 0, 0, 7);
  const ScreenImage& s = shown();
  EXPECT_TRUE(row_blank(s, 0, 0x07));
  EXPECT_TRUE(cells_are(s, 1, 0, concat_strings("┌"_cp, repeat("─"_cp, 78), "┐"_cp), 0x07));
  EXPECT_TRUE(cells_are(s, 2, 0, concat_strings("│"_cp, std::string(78, ' '), "│"_cp), 0x07));
  EXPECT_TRUE(cells_are(s, 3, 0, concat_strings("└"_cp, repeat("─"_cp, 78), "┘"_cp), 0x07));
  EXPECT_TRUE(row_blank(s, 4, 0x07));
  // The last corner stood in column 79, so the cursor went on to the next row.
  EXPECT_TRUE(cursor_at(s, 4, 0));
}

TEST_F(Frame, NineLetterCells) {
  draw_frame(0, 0, 1, 1, 9, 5, 4, 13, 0, 2);
  const ScreenImage& s = shown();
  const std::string cells = repeat(concat_strings("│"_cp, "     "), 9);
  EXPECT_TRUE(cells_are(s, 4, 13, concat_strings("┌"_cp, repeat("─────┬"_cp, 8), "─────┐"_cp), 0x02));
  EXPECT_TRUE(cells_are(s, 5, 13, concat_strings(cells, "│"_cp), 0x02));
  EXPECT_TRUE(cells_are(s, 6, 13, concat_strings("└"_cp, repeat("─────┴"_cp, 8), "─────┘"_cp), 0x02));
  for (int row = 4; row <= 6; ++row) {
    EXPECT_TRUE(cells_are(s, row, 0, std::string(13, ' '), 0x07));
    EXPECT_TRUE(row_blank(s, row, 0x07, 68));
  }
  EXPECT_TRUE(row_blank(s, 7, 0x07));
  EXPECT_TRUE(cursor_at(s, 6, 68));
}

TEST_F(Frame, ResultScreenDoubleFrameBlanksItsInside) {
  for (int row = 7; row <= 21; ++row) {
    move_to(static_cast<std::uint8_t>(row), 0);
    write_text(std::string(80, '#'));
  }
  draw_frame(1, 1, 1, 13, 1, 74, 7, 2, 0, 2);
  const ScreenImage& s = shown();
  EXPECT_TRUE(cells_are(s, 7, 2, concat_strings("╔"_cp, repeat("═"_cp, 74), "╗"_cp), 0x02));
  for (int row = 8; row <= 20; ++row) {
    EXPECT_TRUE(cells_are(s, row, 0, "##", 0x07));
    EXPECT_TRUE(cells_are(s, row, 2, concat_strings("║"_cp, std::string(74, ' '), "║"_cp), 0x02)) << row;
    EXPECT_TRUE(cells_are(s, row, 78, "##", 0x07));
  }
  EXPECT_TRUE(cells_are(s, 21, 2, concat_strings("╚"_cp, repeat("═"_cp, 74), "╝"_cp), 0x02));
  EXPECT_TRUE(cursor_at(s, 21, 78));
}

// Every character of every style: two rows of two cells, each one high and
// one wide.
TEST_F(Frame, TwoByTwoInEachStyle) {
  struct Case { std::uint8_t outer, inner; std::vector<std::string_view> rows; };
  const std::vector<Case> cases{
      {0, 0, {"┌─┬─┐"_cp, "│ │ │"_cp, "├─┼─┤"_cp, "│ │ │"_cp, "└─┴─┘"_cp}},
      {0, 1, {"┌─╥─┐"_cp, "│ ║ │"_cp, "╞═╬═╡"_cp, "│ ║ │"_cp, "└─╨─┘"_cp}},
      {1, 0, {"╔═╤═╗"_cp, "║ │ ║"_cp, "╟─┼─╢"_cp, "║ │ ║"_cp, "╚═╧═╝"_cp}},
      {1, 1, {"╔═╦═╗"_cp, "║ ║ ║"_cp, "╠═╬═╣"_cp, "║ ║ ║"_cp, "╚═╩═╝"_cp}},
  };
  for (const Case& c : cases) {
    restart();
    draw_frame(c.outer, c.inner, 2, 1, 2, 1, 10, 20, 4, 7);
    const ScreenImage& s = shown();
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(cells_are(s, 10 + i, 20, c.rows[static_cast<std::size_t>(i)], 0x47))
          << "outer " << int{c.outer} << " inner " << int{c.inner} << " row " << i;
    }
    EXPECT_TRUE(row_blank(s, 15, 0x07));
    EXPECT_TRUE(cursor_at(s, 14, 25));
  }
}

TEST_F(Frame, TallerCellsRepeatTheCellLineBetweenDividers) {
  draw_frame(0, 0, 3, 2, 1, 3, 0, 0, 0, 7);
  const std::vector<std::string_view> rows{"┌───┐"_cp, "│   │"_cp, "│   │"_cp, "├───┤"_cp, "│   │"_cp, "│   │"_cp,
                                      "├───┤"_cp, "│   │"_cp, "│   │"_cp, "└───┘"_cp};
  const ScreenImage& s = shown();
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_TRUE(cells_are(s, static_cast<int>(i), 0, rows[i], 0x07)) << i;
  EXPECT_TRUE(row_blank(s, 10, 0x07));
}

TEST_F(Frame, NoCellLinesOrNoFilling) {
  struct Case { std::uint8_t rows, height, cols, width; std::vector<std::string_view> lines; };
  const std::vector<Case> cases{
      {1, 0, 2, 3, {"┌───┬───┐"_cp, "└───┴───┘"_cp}},
      {2, 0, 1, 2, {"┌──┐"_cp, "├──┤"_cp, "└──┘"_cp}},
      {1, 1, 3, 0, {"┌┬┬┐"_cp, "││││"_cp, "└┴┴┘"_cp}},
  };
  for (const Case& c : cases) {
    restart();
    draw_frame(0, 0, c.rows, c.height, c.cols, c.width, 5, 5, 0, 7);
    const ScreenImage& s = shown();
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_TRUE(cells_are(s, 5 + static_cast<int>(i), 5, c.lines[i], 0x07)) << c.lines[0].size() << " " << i;
    }
    EXPECT_TRUE(row_blank(s, 5 + static_cast<int>(c.lines.size()), 0x07));
  }
}

TEST_F(Frame, ColoursStaySetAfterwards) {
  draw_frame(0, 0, 1, 1, 1, 1, 0, 0, 4, 2);
  EXPECT_EQ(current_attribute(), 0x42);
  draw_line(0, 5, 0, 5, 3, 7, 0);
  EXPECT_EQ(current_attribute(), 0x70);
}

// A box draws the frame its values say and takes away exactly the cells it
// covered: its own bottom and right are where the frame ends.
TEST_F(Frame, ABoxClearsWhatItDrew) {
  struct BoxCase {
    Box box;
    std::vector<std::uint8_t> frame;  // draw_frame's arguments
  };
  const BoxCase cases[] = {
      {Box{.top = 1, .left = 0, .cell_width = 78, .colours = {0, 7}}, {0, 0, 1, 1, 1, 78, 1, 0, 0, 7}},
      {Box{.top = 4, .left = 13, .cell_cols = 9, .cell_width = 5}, {0, 0, 1, 1, 9, 5, 4, 13, 0, 2}},
      {Box{.top = 3,
           .left = 20,
           .cell_rows = 2,
           .cell_height = 3,
           .cell_cols = 3,
           .cell_width = 4,
           .style = FrameStyle::double_outer,
           .colours = {1, 14}},
       {1, 0, 2, 3, 3, 4, 3, 20, 1, 14}},
      {Box{.top = 10, .left = 2, .cell_rows = 3, .cell_height = 0, .cell_width = 0, .style = FrameStyle::double_dividers},
       {0, 1, 3, 0, 1, 0, 10, 2, 0, 2}},
  };
  const auto fill = [] {
    set_back_colour(6);
    set_text_colour(14);
    for (int row = 0; row < screen_rows - 1; ++row) {
      move_to(static_cast<std::uint8_t>(row), 0);
      write_text(std::string(screen_cols, '#'));
    }
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "box at " << int{c.box.top} << ", " << int{c.box.left});
    restart();
    fill();
    const std::vector<std::uint8_t>& f = c.frame;
    draw_frame(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]);
    const ScreenImage by_frame = shown();
    restart();
    fill();
    c.box.draw();
    EXPECT_EQ(shown(), by_frame);
    c.box.clear();
    const ScreenImage& s = shown();
    const Cell blank{' ', static_cast<std::uint8_t>(c.box.colours.back << 4 | c.box.colours.text)};
    const Cell untouched{'#', 0x6E};
    for (int row = 0; row < screen_rows - 1; ++row) {
      for (int col = 0; col < screen_cols; ++col) {
        const bool inside = row >= c.box.top && row <= c.box.bottom() && col >= c.box.left && col <= c.box.right();
        const Cell& drawn = by_frame.at(row, col);
        // What the frame covered, and only that, is blank after the clear.
        ASSERT_EQ(drawn.ch != '#', inside) << "row " << row << ", column " << col;
        ASSERT_EQ(s.at(row, col), inside ? blank : untouched) << "row " << row << ", column " << col;
      }
    }
  }
}

TEST_F(Frame, Lines) {
  struct Case {
    std::uint8_t style, row1, col1, row2, col2;
    std::vector<std::pair<int, int>> cells;  // where the line character lands, in order
    bool vertical;
  };
  const std::vector<Case> cases{
      {0, 10, 5, 10, 3, {}, false},                                    // backwards: nothing
      {0, 10, 5, 10, 5, {{10, 5}}, true},                              // one cell: the vertical character
      {1, 10, 5, 10, 5, {{10, 5}}, true},
      {0, 12, 3, 12, 6, {{12, 3}, {12, 4}, {12, 5}, {12, 6}}, false},
      {1, 12, 3, 12, 6, {{12, 3}, {12, 4}, {12, 5}, {12, 6}}, false},
      {0, 10, 17, 13, 17, {{10, 17}, {11, 17}, {12, 17}, {13, 17}}, true},
      {1, 22, 70, 23, 70, {{22, 70}, {23, 70}}, true},
      {0, 13, 17, 10, 17, {}, true},                                   // upwards: nothing
      {0, 3, 4, 5, 6, {}, false},                                      // slanted: nothing
  };
  for (const Case& c : cases) {
    restart();
    draw_line(c.style, c.row1, c.col1, c.row2, c.col2, 0, 2);
    const std::uint8_t ch = c.vertical ? (c.style ? 0xBA : 0xB3) : (c.style ? 0xCD : 0xC4);
    const ScreenImage& s = shown();
    int drawn = 0;
    for (int row = 0; row < screen_rows; ++row) {
      for (int col = 0; col < screen_cols; ++col) drawn += s.at(row, col).ch != ' ';
    }
    EXPECT_EQ(drawn, static_cast<int>(c.cells.size())) << int{c.row1} << "," << int{c.col1};
    for (auto [row, col] : c.cells) {
      EXPECT_TRUE(cells_are(s, row, col, std::string(1, static_cast<char>(ch)), 0x02)) << row << "," << col;
    }
  }
}

TEST_F(Frame, LineDoesNotJoinTheFrameItCrosses) {
  draw_frame(1, 1, 1, 2, 1, 5, 0, 0, 0, 2);
  draw_line(0, 0, 3, 3, 3, 0, 2);
  const ScreenImage& s = shown();
  EXPECT_TRUE(cells_are(s, 0, 0, "╔══│══╗"_cp, 0x02));
  EXPECT_TRUE(cells_are(s, 1, 0, "║  │  ║"_cp, 0x02));
  EXPECT_TRUE(cells_are(s, 3, 0, "╚══│══╝"_cp, 0x02));
}

using Title = ConsoleTest;

TEST_F(Title, ProgramTitleIsCentredInRedOnRowZero) {
  move_to(0, 0);
  set_back_colour(2);
  write_text(std::string(80, '#'));
  set_text_colour(7);
  show_title("Quenador", "1.2", "Tramell", "Febrero 1998");
  const std::string text = "Quenador   [ v 1.2 ]          Tramell, Febrero 1998";
  ASSERT_EQ(text.size(), 51u);
  const ScreenImage& s = shown();
  EXPECT_TRUE(cells_are(s, 0, 0, std::string(14, ' '), 0x04));
  EXPECT_TRUE(cells_are(s, 0, 14, text, 0x04));
  EXPECT_TRUE(row_blank(s, 0, 0x04, 65));
  EXPECT_TRUE(row_blank(s, 1, 0x07));
  EXPECT_TRUE(cursor_at(s, 0, 65));
  EXPECT_EQ(current_attribute(), 0x04);
}

TEST_F(Title, ColumnIsHalfTheRoomLeft) {
  struct Case { std::size_t name_length; int col; };
  // The fixed pieces and the other values take 43 characters.
  for (Case c : std::vector<Case>{{17, 10}, {18, 9}, {37, 0}, {38, 0}, {45, 0}}) {
    restart();
    const std::string name(c.name_length, 'N');
    const std::string text = concat_strings(name, "   [ v 1.2 ]          Tramell, Febrero 1998");
    show_title(name, "1.2", "Tramell", "Febrero 1998");
    const ScreenImage& s = shown();
    const std::size_t on_row = std::min<std::size_t>(text.size(), 80);
    EXPECT_TRUE(cells_are(s, 0, 0, std::string(static_cast<std::size_t>(c.col), ' '), 0x04)) << text.size();
    EXPECT_TRUE(cells_are(s, 0, c.col, text.substr(0, on_row), 0x04)) << text.size();
    // Longer than the row: the rest goes on at the start of row 1.
    EXPECT_TRUE(cells_are(s, 1, 0, text.substr(on_row), 0x04)) << text.size();
  }
}

}  // namespace
}  // namespace quenador
