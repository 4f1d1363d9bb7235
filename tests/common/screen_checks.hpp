// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the screen cell by cell, for tests on the virtual console: each
// answers whether the cells are as wanted and, when not, names the first
// cell that differs. With the attributes and tones the tests look for.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host.hpp"
#include "platform/virtual_console.hpp"
#include "tests/common/hex_text.hpp"

namespace quenador::test_support {

// Attributes as PC colour numbers: the background in bits 4 to 6.
inline constexpr std::uint8_t grey = 0x07;         // light grey on black
inline constexpr std::uint8_t green = 0x02;        // green on black
inline constexpr std::uint8_t highlight = 0x70;    // black on light grey
inline constexpr std::uint8_t help_attr = 0x20;    // black on green
inline constexpr std::uint8_t alert_attr = 0x47;   // light grey on red

// The tone of a key refused, and that of an alert.
inline constexpr RecordedTone error_tone{50, 100};
inline constexpr RecordedTone alert_tone{100, 1000};

// Whether the cells from (row, col) on show text, each in attribute attr.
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

// Whether the n cells from (row, col) on are blanks on background back; the
// foreground of a blank cannot be seen and is not looked at.
inline ::testing::AssertionResult blanks_at(const ScreenImage& screen, int row, int col, int n,
                                            std::uint8_t back = 0) {
  for (int c = col; c < col + n; ++c) {
    const Cell& cell = screen.at(row, c);
    if (cell.ch != ' ' || ((cell.attr >> 4) & 0x07) != back) {
      return ::testing::AssertionFailure() << "row " << row << ", column " << c << ": char " << hex_byte(cell.ch)
                                           << " attr " << hex_byte(cell.attr) << ", wanted a blank on background "
                                           << int{back};
    }
  }
  return ::testing::AssertionSuccess();
}

// Whether row shows blanks on background back from column from to 79.
inline ::testing::AssertionResult blank_on(const ScreenImage& screen, int row, std::uint8_t back, int from = 0) {
  return blanks_at(screen, row, from, screen_cols - from, back);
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

// The text of a row without its trailing blanks.
inline std::string trimmed_row(const ScreenImage& screen, int row) {
  std::string text = text_at(screen, row, 0, screen_cols);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace quenador::test_support
