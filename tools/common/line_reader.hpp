// SPDX-License-Identifier: GPL-3.0-or-later
// Lines of outside input, read with a bound: a line is kept up to
// max_line_bytes and the rest of a longer one is read and dropped, so that
// memory stays the same whatever the input holds. A line is the bytes up to
// a newline, NUL bytes included, without the newline and a CR before it; a
// last line without a newline is a line too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace quenador::tools {

// Far more than a problem or a word list entry needs.
inline constexpr std::size_t max_line_bytes = 256;

struct InputLine {
  std::string text;          // the line, at most its first max_line_bytes bytes
  std::uint64_t length = 0;  // bytes of the whole line
  long number = 0;           // from 1

  bool too_long() const { return length > text.size(); }
};

// Reads the next line of file into line; false at the end of the input and
// on a read error (std::ferror then tells).
bool read_line(std::FILE* file, InputLine& line);

// What is wrong with a line that is too long, with its start: "la línea
// tiene N bytes ..." (no line number, which the caller places).
std::string too_long_message(const InputLine& line);

}  // namespace quenador::tools
