// SPDX-License-Identifier: GPL-3.0-or-later
// Text handling that the command-line tools share.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace quenador::tools {

// A line of input without the blanks, tabs, CR and newline around it.
inline std::string_view trimmed(std::string_view line) {
  const std::string_view blanks = " \t\r\n";
  const std::size_t first = line.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

// Outside bytes as a message may show them on a terminal: UTF-8 characters
// as they are; control characters (C0, DEL, C1), a NUL included, and bytes
// that are not UTF-8 as \xNN; a backslash as \\, so that an escape cannot be
// mistaken for text. Text of more than max_chars characters is cut there and
// ends in "…".
std::string shown_text(std::string_view bytes, std::size_t max_chars = std::numeric_limits<std::size_t>::max());

// shown_text of outside bytes between double quotes, cut after the
// characters that a one-line message has room for.
std::string quoted_excerpt(std::string_view bytes);

}  // namespace quenador::tools
