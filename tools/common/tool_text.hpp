// Text handling that the command-line tools share.
#pragma once

#include <string_view>

namespace quenador::tools {

// A line of input without the blanks, tabs, CR and newline around it.
inline std::string_view trimmed(std::string_view line) {
  const std::string_view blanks = " \t\r\n";
  const std::size_t first = line.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

}  // namespace quenador::tools
