// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/common/console_test.hpp"

namespace quenador {
namespace {

using namespace test_support;

using Screen = ConsoleTest;

// Text, red background, hidden cursor and a moved position are all set first, so that each check
// after start_screen() proves a reset and not just the state the fixture began with.
TEST_F(Screen, StartsBlankGreyOnBlackWithTheCursorShownAtHome) {
  write_text("basura");
  set_back_colour(4);
  set_cursor(0);
  move_to(10, 10);
  ASSERT_TRUE(start_screen());
  EXPECT_TRUE(console.started());
  EXPECT_EQ(current_attribute(), 0x07);
  const ScreenImage& s = shown();
  for (int row = 0; row < screen_rows; ++row) EXPECT_TRUE(row_blank(s, row, 0x07)) << row;
  EXPECT_TRUE(cursor_at(s, 0, 0, true));
  stop_screen();
  EXPECT_FALSE(console.started());
}

TEST_F(Screen, StartAnswersWhetherTheHostTookTheScreen) {
  struct RefusingConsole : VirtualConsole {
    bool start() override { return false; }
  } refusing;
  // The refusing host is a local object, so the fixture's console has to be put back before the
  // test ends. The checks in between are EXPECT and not ASSERT: a failure there still reaches the
  // line that restores it.
  set_host(&refusing);
  EXPECT_FALSE(start_screen());
  EXPECT_EQ(refusing.presents(), 0);
  set_host(&console);
}

TEST_F(Screen, ColourBitsAreReplacedSeparately) {
  struct Step { char op; std::uint8_t value; std::uint8_t attr; };
  // t: set_text_colour, b: set_back_colour, i: set_bright
  const std::vector<Step> steps{
      {'t', 2, 0x02},  {'i', 1, 0x0A},  {'i', 0, 0x02},  {'i', 1, 0x0A}, {'i', 2, 0x02},
      {'i', 255, 0x02}, {'b', 4, 0x42}, {'t', 15, 0x4F}, {'b', 0x0D, 0x5F},  // only the low 3 bits of a background
      {'t', 0x87, 0xD7},                                                     // text colour carries bit 7 too
      {'t', 7, 0x57}, {'i', 1, 0x5F}, {'b', 0, 0x0F}, {'t', 0, 0x00}};
  set_text_colour(7);
  set_back_colour(0);
  for (const Step& st : steps) {
    switch (st.op) {
      case 't': set_text_colour(st.value); break;
      case 'b': set_back_colour(st.value); break;
      default: set_bright(st.value); break;
    }
    EXPECT_EQ(current_attribute(), st.attr) << st.op << " " << int{st.value};
  }
}

TEST_F(Screen, TextIsWrittenInTheCurrentColoursAndWrapsAfterColumn79) {
  set_back_colour(4);
  set_text_colour(7);
  move_to(5, 76);
  // Four cells are left on row 5 from column 76, so "abcd" fills them and "ef" goes on at the
  // start of row 6. The later "g" takes background 4 with text 2 plus the bright bit, 0x4A,
  // without recolouring what is already written.
  write_text("abcdef");
  set_text_colour(2);
  set_bright(1);
  write_char('g');
  const ScreenImage& s = shown();
  EXPECT_TRUE(cells_are(s, 5, 76, "abcd", 0x47));
  EXPECT_TRUE(cells_are(s, 6, 0, "ef", 0x47));
  EXPECT_TRUE(cells_are(s, 6, 2, "g", 0x4A));
  EXPECT_TRUE(cursor_at(s, 6, 3));
  EXPECT_TRUE(cells_are(s, 5, 0, std::string(76, ' '), 0x07));
}

TEST_F(Screen, WritingPastTheLastCellScrollsTheScreenUp) {
  move_to(0, 0);
  write_text("arriba");
  // "x" and "y" take the last two cells of row 24, and "z" has no cell left. The scroll moves "xy"
  // up to row 23 and "z" lands at the start of the new last row.
  move_to(24, 78);
  write_text("xyz");
  const ScreenImage& s = shown();
  EXPECT_TRUE(row_blank(s, 0, 0x07));  // "arriba" went off the top
  EXPECT_TRUE(cells_are(s, 23, 78, "xy", 0x07));
  EXPECT_TRUE(cells_are(s, 24, 0, "z", 0x07));
  EXPECT_TRUE(cursor_at(s, 24, 1));
}

TEST_F(Screen, MoveOutsideTheScreenIsIgnored) {
  move_to(3, 4);
  // First the row alone is out of range, then the column alone, then both. A refused move changes
  // neither coordinate, so (3, 4) survives all three; (24, 79) is the last position accepted.
  move_to(25, 0);
  move_to(0, 80);
  move_to(255, 255);
  EXPECT_TRUE(cursor_at(shown(), 3, 4));
  move_to(24, 79);
  EXPECT_TRUE(cursor_at(shown(), 24, 79));
}

TEST_F(Screen, TextStopsAtItsTerminator) {
  using namespace std::string_literals;
  move_to(1, 0);
  // The s suffix makes a five-character string that keeps the zero in the middle, so the writer
  // has to stop by itself at the zero. In the cut version the width of 10 is more than the whole
  // text, so the width cannot be what stops it.
  write_text("ab\0cd"s);
  move_to(2, 0);
  write_text_cut("ab\0cd"s, 10);
  EXPECT_EQ(shown_text(1, 0, 5), "ab   ");
  EXPECT_EQ(shown_text(2, 0, 5), "ab   ");
}

TEST_F(Screen, WriteTextCut) {
  struct Case { std::string text; std::uint8_t width; std::string written; };
  const std::string long_text(300, 'x');
  for (const Case& c : std::vector<Case>{{"corto", 10, "corto"},
                                         {"demasiado largo", 9, "demasiado"},
                                         {"nada", 0, ""},
                                         {"", 5, ""},
                                         {"justo", 5, "justo"},
                                         {long_text, 255, std::string(255, 'x')}}) {
    restart();
    move_to(3, 0);
    write_text_cut(c.text, c.width);
    const ScreenImage& s = shown();
    // Position as a single cell index, since a long text runs over several rows: 255 characters
    // from row 3 end at 240 + 255 = 495, which is row 6, column 15.
    const int end = 3 * screen_cols + static_cast<int>(c.written.size());
    // The cursor shows that a short text is not padded: blanks written to fill the width would
    // have carried it beyond the end of the text.
    EXPECT_EQ(s.cursor_row * screen_cols + s.cursor_col, end) << c.text;
    std::string got;
    for (int i = 3 * screen_cols; i < end; ++i) got.push_back(static_cast<char>(s.cells[static_cast<std::size_t>(i)].ch));
    EXPECT_EQ(got, c.written);
    EXPECT_EQ(s.cells[static_cast<std::size_t>(end)].ch, ' ') << "nothing padded after " << c.text;
  }
}

TEST_F(Screen, Numbers) {
  // The value is 64 bits wide so that one table can hold both the largest unsigned and the
  // smallest signed 32-bit number. The width is a minimum: 123456 in width 3 is written whole.
  struct Case { bool is_signed; std::int64_t value; int width; std::string written; };
  for (const Case& c : std::vector<Case>{
           {false, 7, 1, "7"},
           {false, 123, 5, "  123"},
           {false, 123456, 3, "123456"},
           {false, 0, 0, "0"},
           {false, std::numeric_limits<std::uint32_t>::max(), 1, "4294967295"},
           {false, 42, -4, "42  "},  // a negative width aligns left, as the format does
           {true, -5, 3, " -5"},
           {true, -5, 1, "-5"},
           {true, 12, 4, "  12"},
           {true, std::numeric_limits<std::int32_t>::min(), 1, "-2147483648"},
           {false, 9, 40, std::string(39, ' ') + "9"}}) {
    restart();
    move_to(7, 2);
    if (c.is_signed) {
      write_long(static_cast<std::int32_t>(c.value), c.width);
    } else {
      write_ulong(static_cast<std::uint32_t>(c.value), c.width);
    }
    const int n = static_cast<int>(c.written.size());
    // One cell more than the number is read, to catch anything written after it; the cursor check
    // then rules out trailing blanks that would look the same.
    EXPECT_EQ(shown_text(7, 2, n + 1), c.written + " ") << c.value << " in " << c.width;
    EXPECT_TRUE(cursor_at(shown(), 7, 2 + n));
  }
}

TEST_F(Screen, ClearToEndOfLineKeepsTheCursor) {
  move_to(9, 0);
  // Eighty marks fill row 9 to its edge, so the clearing has something to remove up to column 79.
  // Row 10 is checked as well, because clearing must not run over into it.
  write_text(std::string(80, '#'));
  set_back_colour(2);
  move_to(9, 70);
  clear_to_eol();
  const ScreenImage& s = shown();
  EXPECT_TRUE(cells_are(s, 9, 0, std::string(70, '#'), 0x07));
  EXPECT_TRUE(row_blank(s, 9, 0x27, 70));
  EXPECT_TRUE(row_blank(s, 10, 0x07));
  EXPECT_TRUE(cursor_at(s, 9, 70));
}

TEST_F(Screen, ClearRectBlanksBothCornersKeepsTheBackgroundAndHomesTheCursor) {
  for (int row = 0; row < screen_rows; ++row) {
    move_to(static_cast<std::uint8_t>(row), 0);
    write_text(std::string(row == 24 ? 79 : 80, '#'));
  }
  set_text_colour(7);
  // The background comes first, then top, left, bottom and right, with both corners included:
  // columns 10 to 20 are 11 cells. The checks look one cell beyond each side, at columns 9 and 21
  // and rows 3 and 7.
  clear_rect(4, 4, 10, 6, 20);
  const ScreenImage& s = shown();
  EXPECT_TRUE(cursor_at(s, 0, 0));
  EXPECT_EQ(current_attribute(), 0x47);
  EXPECT_TRUE(cells_are(s, 3, 9, std::string(13, '#'), 0x07));
  for (int row = 4; row <= 6; ++row) {
    EXPECT_TRUE(cells_are(s, row, 9, "#", 0x07));
    EXPECT_TRUE(cells_are(s, row, 10, std::string(11, ' '), 0x47));
    EXPECT_TRUE(cells_are(s, row, 21, "#", 0x07));
  }
  EXPECT_TRUE(cells_are(s, 7, 9, std::string(13, '#'), 0x07));
  write_text("rojo");
  EXPECT_TRUE(cells_are(shown(), 0, 0, "rojo", 0x47));
}

TEST_F(Screen, ClearRectOffTheScreenOrInsideOutStaysOnTheModel) {
  // The far corner is clipped to row 24, column 79. The second call has its corners reversed and
  // blanks nothing, so rows 5 and 10 keep 0x07, yet the cursor still ends at home.
  clear_rect(2, 20, 70, 255, 255);
  clear_rect(4, 10, 10, 5, 5);
  const ScreenImage& s = shown();
  for (int row = 20; row < screen_rows; ++row) EXPECT_TRUE(row_blank(s, row, 0x27, 70));
  EXPECT_TRUE(row_blank(s, 10, 0x07));
  EXPECT_TRUE(row_blank(s, 5, 0x07));
  EXPECT_TRUE(cursor_at(s, 0, 0));
}

TEST_F(Screen, OnlyTheValueOneShowsTheCursor) {
  struct Case { std::uint8_t on; bool visible; };
  // The value 1 comes before both 2 and 255, so each of them has to hide a cursor that is visible.
  for (Case c : std::vector<Case>{{0, false}, {1, true}, {2, false}, {1, true}, {255, false}}) {
    move_to(12, 34);
    set_cursor(c.on);
    EXPECT_TRUE(cursor_at(shown(), 12, 34, c.visible)) << int{c.on};
  }
}

TEST_F(Screen, NothingReachesTheHostUntilPresented) {
  const int before = console.presents();
  move_to(1, 1);
  write_text("oculto");
  EXPECT_EQ(console.presents(), before);
  // The console gives what the host last received, not what the program has drawn, so the text is
  // missing here until present_screen() hands it over.
  EXPECT_EQ(console.text(1, 1, 6), "      ");
  present_screen();
  EXPECT_EQ(console.text(1, 1, 6), "oculto");
}

}  // namespace
}  // namespace quenador
