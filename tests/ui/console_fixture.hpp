// A virtual console installed as the host for toolkit tests, the toolkit as
// at a program start: a blank screen, light grey on black, messages on the
// screen, and the test's own sound switch, off.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/virtual_console.hpp"
#include "ui/keyboard.hpp"
#include "ui/screen.hpp"
#include "ui/status.hpp"

namespace quenador::ui_test {

// "0x4F": each insertion into an AssertionResult is a message of its own,
// so a stream manipulator would not carry over to the next number.
inline std::string hex_byte(std::uint8_t b) {
  static constexpr char digits[] = "0123456789ABCDEF";
  return {'0', 'x', digits[b >> 4], digits[b & 0x0F]};
}

// Whether the cells from (row, col) on show text, each in attribute attr.
// Names the first cell that differs.
inline ::testing::AssertionResult cells_are(const ScreenImage& screen, int row, int col, std::string_view text,
                                            std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    if (row < 0 || row >= screen_rows || c < 0 || c >= screen_cols) {
      return ::testing::AssertionFailure() << "text runs off the screen at row " << row << ", column " << c;
    }
    const Cell& cell = screen.at(row, c);
    const auto want = static_cast<std::uint8_t>(text[i]);
    if (cell.ch != want || cell.attr != attr) {
      return ::testing::AssertionFailure()
             << "row " << row << ", column " << c << ": char " << hex_byte(cell.ch) << " attr "
             << hex_byte(cell.attr) << ", wanted char " << hex_byte(want) << " attr " << hex_byte(attr);
    }
  }
  return ::testing::AssertionSuccess();
}

// Whether row is blank (spaces) from column from to 79 in attribute attr.
inline ::testing::AssertionResult row_blank(const ScreenImage& screen, int row, std::uint8_t attr, int from = 0) {
  return cells_are(screen, row, from, std::string(static_cast<std::size_t>(screen_cols - from), ' '), attr);
}

// Whether row shows blanks on background back from column from to 79; the
// foreground of a blank cannot be seen and is not looked at.
inline ::testing::AssertionResult blank_on(const ScreenImage& screen, int row, std::uint8_t back, int from = 0) {
  for (int col = from; col < screen_cols; ++col) {
    const Cell& cell = screen.at(row, col);
    if (cell.ch != ' ' || ((cell.attr >> 4) & 0x07) != back) {
      return ::testing::AssertionFailure() << "row " << row << ", column " << col << ": char "
                                           << hex_byte(cell.ch) << " attr " << hex_byte(cell.attr)
                                           << ", wanted a blank on background " << int{back};
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult cursor_at(const ScreenImage& screen, int row, int col, bool visible = true) {
  if (screen.cursor_row == row && screen.cursor_col == col && screen.cursor_visible == visible) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "cursor at " << screen.cursor_row << ", " << screen.cursor_col
                                       << (screen.cursor_visible ? " shown" : " hidden") << ", wanted " << row
                                       << ", " << col << (visible ? " shown" : " hidden");
}

// The text of a row range of the screen, CP437.
inline std::string text_at(const ScreenImage& screen, int row, int col, int length) {
  std::string out;
  for (int c = col; c < col + length && c < screen_cols; ++c) out.push_back(static_cast<char>(screen.at(row, c).ch));
  return out;
}

// Public, so that helpers of a test can reach the console and the screen.
class ConsoleTest : public ::testing::Test {
 public:
  void SetUp() override { restart(); }

  void TearDown() override {
    set_message_path(screen_message_path());
    use_sound_switch(nullptr);
    set_host(nullptr);
  }

  // A fresh console and a program start again: for each case of a table.
  void restart() {
    console = VirtualConsole{};
    set_host(&console);
    ASSERT_TRUE(start_screen());
    sound_on = 0;
    use_sound_switch(&sound_on);
    set_message_path(screen_message_path());
  }

  // The screen as the console shows it once the toolkit has presented it.
  const ScreenImage& shown() {
    present_screen();
    return console.screen();
  }
  std::string shown_text(int row, int col, int length) { return text_at(shown(), row, col, length); }

  VirtualConsole console;
  // The switch the toolkit's tones obey.
  std::uint8_t sound_on = 0;
};

}  // namespace quenador::ui_test
