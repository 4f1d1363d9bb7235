// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/common/line_reader.hpp"

#include "tools/common/tool_text.hpp"

namespace quenador::tools {

bool read_line(std::FILE* file, InputLine& line) {
  line.text.clear();
  line.length = 0;
  int c = 0;
  bool cr_last = false;
  while ((c = getc_unlocked(file)) != EOF && c != '\n') {
    if (line.text.size() < max_line_bytes) line.text.push_back(static_cast<char>(c));
    ++line.length;
    cr_last = c == '\r';
  }
  if (c == EOF && (line.length == 0 || std::ferror(file))) return false;
  if (cr_last) {  // part of the line end
    if (line.text.size() == line.length) line.text.pop_back();
    --line.length;
  }
  ++line.number;
  return true;
}

std::string too_long_message(const InputLine& line) {
  return "la línea tiene " + std::to_string(line.length) + " bytes, más de los " + std::to_string(max_line_bytes) +
         " que se admiten: " + quoted_excerpt(line.text);
}

}  // namespace quenador::tools
