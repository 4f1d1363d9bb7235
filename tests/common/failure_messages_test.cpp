// SPDX-License-Identifier: GPL-3.0-or-later
// A failed check names the first cell that differs with its bytes in hex,
// so that a reader can look them up in the code page.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/common/screen_checks.hpp"
#include "tests/common/screen_shown.hpp"
#include "tests/common/vt_screen.hpp"

namespace quenador::test_support {
namespace {

TEST(FailureMessages, NameTheCellAndItsBytesInHex) {
  ScreenImage screen;
  for (Cell& c : screen.cells) c = {' ', 0x07};
  screen.at(5, 3) = {0xDB, 0x1F};  // a full block, white on blue
  struct Case {
    const char* check;
    ::testing::AssertionResult result;
    std::string message;
  };
  const Case cases[] = {
      {"blanks_at", blanks_at(screen, 5, 0, 10),
       "row 5, column 3: char 0xDB attr 0x1F, wanted a blank on background 0"},
      {"blank_on", blank_on(screen, 5, 0), "row 5, column 3: char 0xDB attr 0x1F, wanted a blank on background 0"},
      {"cells_are", cells_are(screen, 5, 2, "  ", 0x07),
       "row 5, column 3: char 0xDB attr 0x1F, wanted char 0x20 attr 0x07"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.result) << c.check;
    EXPECT_EQ(c.result.message(), c.message) << c.check;
  }
}

TEST(FailureMessages, NameTheGlyphATerminalShowsByItsCodePoint) {
  VtScreen vt(screen_rows, screen_cols);
  vt.play("\x1b[0;37;40m\xE2\x98\xBA");  // ☺ at the top left, light grey on black
  ScreenImage model;
  model.at(0, 0) = {'A', 0x07};
  model.cursor_visible = false;
  const std::optional<std::string> difference = shown_difference(vt, model, 0, 0, ColourDepth::sixteen);
  EXPECT_EQ(difference, "row 0, column 0: byte 0x41 shown as U+263A in 0;37;40");
}

}  // namespace
}  // namespace quenador::test_support
