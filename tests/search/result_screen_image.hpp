// SPDX-License-Identifier: GPL-3.0-or-later
// The result screen as a test expects it, cell by cell, and the check of a
// screen against it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/virtual_console.hpp"
#include "tests/common/screen_checks.hpp"
#include "text/cp437_literal.hpp"

namespace quenador::search_test {

using namespace literals;
using test_support::green;
using test_support::grey;

inline constexpr std::array<int, 5> word_cols{6, 21, 36, 51, 66};
inline constexpr std::uint8_t bright_green = 0x0A, red = 0x04;

inline void put(ScreenImage& image, int row, int col, std::string_view text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i) image.at(row, col + static_cast<int>(i)) = {static_cast<std::uint8_t>(text[i]), attr};
}

// The result screen over a blank screen, with the words of each column or
// "Ninguna" where a column has none.
inline ScreenImage result_screen(const std::array<std::vector<std::string>, 5>& words) {
  ScreenImage image;
  put(image, 7, 2, "\xC9" + std::string(74, '\xCD') + "\xBB", green);
  for (int row = 8; row <= 20; ++row) put(image, row, 2, "\xBA" + std::string(74, ' ') + "\xBA", green);
  put(image, 21, 2, "\xC8" + std::string(74, '\xCD') + "\xBC", green);
  put(image, 8, 29, "Resultado de la búsqueda"_cp, bright_green);
  for (int col : {17, 32, 47, 62}) {
    for (int row = 10; row <= 20; ++row) put(image, row, col, "\xB3", green);
  }
  put(image, 10, 4, "Nueve letras", green);
  put(image, 10, 19, "Ocho letras", green);
  put(image, 10, 34, "Siete letras", green);
  put(image, 10, 49, "Seis letras", green);
  put(image, 10, 64, "Cinco letras", green);
  for (std::size_t c = 0; c < words.size(); ++c) {
    if (words[c].empty()) put(image, 12, word_cols[c], "Ninguna", red);
    for (std::size_t k = 0; k < words[c].size(); ++k) put(image, 12 + static_cast<int>(k), word_cols[c], words[c][k], grey);
  }
  return image;
}

// Every cell of rows first to last, character and attribute; names the
// first cell that differs.
inline ::testing::AssertionResult rows_match(const ScreenImage& got, const ScreenImage& want, int first, int last) {
  for (int row = first; row <= last; ++row) {
    for (int col = 0; col < screen_cols; ++col) {
      const Cell& g = got.at(row, col);
      const Cell& w = want.at(row, col);
      if (!(g == w)) {
        std::ostringstream out;
        out << "row " << row << ", column " << col << std::hex << ": char 0x" << int{g.ch} << " attr 0x"
            << int{g.attr} << ", wanted char 0x" << int{w.ch} << " attr 0x" << int{w.attr};
        return ::testing::AssertionFailure() << out.str();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace quenador::search_test
