// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/screen_writer.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/common/screen_shown.hpp"
#include "tests/common/vt_screen.hpp"

namespace quenador {
namespace {

using test_support::shown_difference;
using test_support::vt_screen_style;
using test_support::VtScreen;

// Whether the terminal shows the model at the model's place in its window,
// glyph, colours and cursor.
::testing::AssertionResult shows(const VtScreen& vt, const ScreenImage& model, int top, int left,
                                 ColourDepth colours) {
  if (const std::optional<std::string> difference = shown_difference(vt, model, top, left, colours)) {
    return ::testing::AssertionFailure() << *difference;
  }
  return ::testing::AssertionSuccess();
}

ScreenImage random_screen(std::mt19937& rng) {
  ScreenImage s;
  for (Cell& c : s.cells) {
    c.ch = static_cast<std::uint8_t>(rng() % 256);
    c.attr = static_cast<std::uint8_t>(rng() % 128);
  }
  s.cursor_row = static_cast<int>(rng() % screen_rows);
  s.cursor_col = static_cast<int>(rng() % screen_cols);
  s.cursor_visible = rng() % 2 == 0;
  return s;
}

TEST(ScreenWriter, ColoursByPcNumberInEveryDepth) {
  struct Case {
    std::uint8_t attr;
    ColourDepth depth;
    const char* sequence;
  };
  for (const Case& c : std::vector<Case>{
           {0x07, ColourDepth::sixteen, "\x1b[0;37;40m"},  // light grey on black
           {0x1E, ColourDepth::sixteen, "\x1b[0;93;44m"},  // yellow on blue
           {0x41, ColourDepth::sixteen, "\x1b[0;34;41m"},  // blue on red: PC 1 and 4 are ANSI 4 and 1
           {0x06, ColourDepth::sixteen, "\x1b[0;33;40m"},  // brown
           {0x0A, ColourDepth::sixteen, "\x1b[0;92;40m"},  // bright green
           {0x73, ColourDepth::sixteen, "\x1b[0;36;47m"},  // cyan on light grey
           {0xF8, ColourDepth::sixteen, "\x1b[0;90;47m"},  // blink is not shown
           {0x0A, ColourDepth::eight, "\x1b[0;1;32;40m"},  // bright through bold
           {0x24, ColourDepth::eight, "\x1b[0;31;42m"},
           {0x1E, ColourDepth::direct, "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},
           {0x06, ColourDepth::direct, "\x1b[0;38;2;170;85;0;48;2;0;0;0m"},
           {0x78, ColourDepth::direct, "\x1b[0;38;2;85;85;85;48;2;170;170;170m"},
           {0x4F, ColourDepth::direct, "\x1b[0;38;2;255;255;255;48;2;170;0;0m"},
           {0x07, ColourDepth::none, "\x1b[0m"},
           {0x0F, ColourDepth::none, "\x1b[0;1m"},
           {0x70, ColourDepth::none, "\x1b[0;7m"},
       }) {
    EXPECT_EQ(attribute_sequence(c.attr, c.depth), c.sequence) << int{c.attr};
  }
}

// From a pen the terminal is known to hold, only the colours that change
// are sent where a colour can be set alone; bold and reverse, and a pen
// not known, take the whole sequence.
TEST(ScreenWriter, APenChangeSendsOnlyTheColoursThatChange) {
  struct Case {
    std::optional<std::uint8_t> from;
    std::uint8_t to;
    ColourDepth depth;
    const char* sequence;
  };
  for (const Case& c : std::vector<Case>{
           {0x02, 0x07, ColourDepth::sixteen, "\x1b[37m"},          // the foreground alone
           {0x07, 0x17, ColourDepth::sixteen, "\x1b[44m"},          // the background alone
           {0x07, 0x1E, ColourDepth::sixteen, "\x1b[93;44m"},       // both
           {0x07, 0x87, ColourDepth::sixteen, ""},                   // blink, which is not shown
           {std::nullopt, 0x07, ColourDepth::sixteen, "\x1b[0;37;40m"},
           {0x02, 0x0A, ColourDepth::eight, "\x1b[0;1;32;40m"},     // bold on
           {0x0A, 0x02, ColourDepth::eight, "\x1b[0;32;40m"},       // and off
           {0x07, 0x70, ColourDepth::none, "\x1b[0;7m"},
           {0x07, 0x0E, ColourDepth::direct, "\x1b[38;2;255;255;85m"},
           {0x07, 0x47, ColourDepth::direct, "\x1b[48;2;170;0;0m"},
           {0x07, 0x4E, ColourDepth::direct, "\x1b[38;2;255;255;85;48;2;170;0;0m"},
       }) {
    EXPECT_EQ(attribute_change(c.from, c.to, c.depth), c.sequence) << int{c.to};
  }
}

TEST(ScreenWriter, TerminalShowsTheModelAfterEveryUpdateSendingOnlyChanges) {
  for (ColourDepth depth : {ColourDepth::none, ColourDepth::eight, ColourDepth::sixteen, ColourDepth::direct}) {
    std::mt19937 rng(7);
    ScreenWriter writer(vt_screen_style(depth));
    VtScreen vt(screen_rows, screen_cols);
    ScreenImage model = random_screen(rng);
    vt.play(writer.update(model));
    ASSERT_TRUE(shows(vt, model, 0, 0, depth));
    for (int round = 0; round < 20; ++round) {
      const ScreenImage before = model;
      const int changes = static_cast<int>(rng() % 40);
      for (int k = 0; k < changes; ++k) {
        model.cells[rng() % model.cells.size()] = {static_cast<std::uint8_t>(rng() % 256),
                                                   static_cast<std::uint8_t>(rng() % 128)};
      }
      if (rng() % 3 == 0) model.cursor_visible = !model.cursor_visible;
      if (rng() % 3 == 0) model.cursor_col = static_cast<int>(rng() % screen_cols);
      int changed = 0;
      for (std::size_t i = 0; i < model.cells.size(); ++i) changed += model.cells[i] != before.cells[i];
      const int written_before = vt.glyphs_written();
      vt.play(writer.update(model));
      ASSERT_TRUE(shows(vt, model, 0, 0, depth)) << "round " << round;
      EXPECT_EQ(vt.glyphs_written() - written_before, changed) << "round " << round;
    }
  }
}

TEST(ScreenWriter, UnchangedScreenWritesNothing) {
  ScreenWriter writer(vt_screen_style());
  std::mt19937 rng(3);
  ScreenImage model = random_screen(rng);
  model.cursor_visible = true;
  EXPECT_FALSE(writer.update(model).empty());
  EXPECT_EQ(writer.update(model), "");
  model.cursor_visible = false;
  EXPECT_EQ(writer.update(model), "\x1b[?25l");
  EXPECT_EQ(writer.update(model), "");
}

TEST(ScreenWriter, CursorMoveAloneSendsOnlyThePosition) {
  ScreenWriter writer(vt_screen_style());
  ScreenImage model;
  model.cursor_row = 3;
  model.cursor_col = 4;
  writer.update(model);
  model.cursor_row = 10;
  model.cursor_col = 79;
  EXPECT_EQ(writer.update(model), "\x1b[11;80H");
}

TEST(ScreenWriter, EveryByteShowsAsItsGlyphNeverAsAControl) {
  ScreenWriter writer(vt_screen_style());
  VtScreen vt(screen_rows, screen_cols);
  ScreenImage model;
  for (int b = 0; b < 256; ++b) model.cells[static_cast<std::size_t>(b)].ch = static_cast<std::uint8_t>(b);
  const std::string bytes = writer.update(model);
  vt.play(bytes);
  EXPECT_TRUE(shows(vt, model, 0, 0, ColourDepth::sixteen));
  EXPECT_EQ(vt.text(0, 0, 3), " \xE2\x98\xBA\xE2\x98\xBB");    // NUL blank, ☺ ☻
  EXPECT_EQ(vt.text(0, 27, 1), "\xE2\x86\x90");                 // 0x1B: ←
  EXPECT_EQ(vt.text(1, 127 - 80, 1), "\xE2\x8C\x82");           // 0x7F: ⌂
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    EXPECT_TRUE(b >= 0x20 || b == 0x1B) << "raw control byte " << int{b};
    EXPECT_NE(b, 0x7F);
  }
}

TEST(ScreenWriter, CentredInALargerWindow) {
  ScreenWriter writer(vt_screen_style());
  writer.set_window(30, 100);
  VtScreen vt(30, 100);
  std::mt19937 rng(11);
  const ScreenImage model = random_screen(rng);
  vt.play(writer.update(model));
  EXPECT_TRUE(shows(vt, model, 2, 10, ColourDepth::sixteen));
  for (int col = 0; col < 100; ++col) EXPECT_EQ(vt.at(1, col).glyph, U' ');
  for (int row = 0; row < 30; ++row) EXPECT_EQ(vt.at(row, 9).glyph, U' ');
  for (int row = 0; row < 30; ++row) EXPECT_EQ(vt.at(row, 90).glyph, U' ');
}

TEST(ScreenWriter, TooSmallShowsOnlyTheNoticeThenTheScreenComesBack) {
  struct Window {
    int rows, cols;
    std::vector<std::pair<int, std::string>> lines;  // row and its text, trimmed
  };
  for (const Window& w : std::vector<Window>{
           {24, 80, {{12, "Agranda la ventana: Quenador necesita 80 x 25"}}},
           {25, 79, {{12, "Agranda la ventana: Quenador necesita 80 x 25"}}},
           {10, 30, {{4, "Agranda la ventana:"}, {5, "Quenador necesita 80 x 25"}}},
           {5, 20, {{1, "Agranda la ventana:"}, {2, "Quenador necesita 80"}}},
       }) {
    std::mt19937 rng(5);
    ScreenImage model = random_screen(rng);
    model.cursor_visible = true;
    ScreenWriter writer(vt_screen_style());
    writer.update(model);

    writer.set_window(w.rows, w.cols);
    EXPECT_FALSE(writer.fits());
    VtScreen small(w.rows, w.cols);
    small.play(writer.update(model));
    EXPECT_TRUE(small.faults().empty()) << small.faults().front();
    EXPECT_FALSE(small.cursor_visible());
    int shown_rows = 0;
    for (int row = 0; row < w.rows; ++row) {
      std::string text = small.text(row, 0, w.cols);
      text.erase(0, text.find_first_not_of(' '));
      text.erase(text.find_last_not_of(' ') + 1);
      if (text.empty()) continue;
      ++shown_rows;
      bool expected = false;
      for (const auto& [r, line] : w.lines) expected = expected || (r == row && text == line);
      EXPECT_TRUE(expected) << w.rows << "x" << w.cols << " row " << row << ": " << text;
    }
    EXPECT_EQ(shown_rows, static_cast<int>(w.lines.size()));

    // The program goes on drawing: nothing reaches the terminal.
    model.at(0, 0).ch = 'Q';
    EXPECT_EQ(writer.update(model), "");

    writer.set_window(screen_rows, screen_cols);
    VtScreen back(screen_rows, screen_cols);
    back.play(writer.update(model));
    EXPECT_TRUE(shows(back, model, 0, 0, ColourDepth::sixteen));
  }
}

TEST(ScreenWriter, ResizeRedrawsEverythingAtTheNewCentre) {
  ScreenWriter writer(vt_screen_style(ColourDepth::direct));
  std::mt19937 rng(9);
  const ScreenImage model = random_screen(rng);
  writer.update(model);
  writer.set_window(27, 83);
  VtScreen vt(27, 83);
  vt.play(writer.update(model));
  EXPECT_TRUE(shows(vt, model, 1, 1, ColourDepth::direct));
}

}  // namespace
}  // namespace quenador
