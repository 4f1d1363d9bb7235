// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/common/rules_option.hpp"

#include <string>

#include "tools/common/tool_text.hpp"

namespace quenador::tools {

std::optional<TableSet> rules_named(std::string_view value) {
  std::string plain;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    // The á of "clásicas", in UTF-8 or as a capital.
    if (c == '\xC3' && i + 1 < value.size() && (value[i + 1] == '\xA1' || value[i + 1] == '\x81')) {
      plain.push_back('a');
      ++i;
      continue;
    }
    plain.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  if (plain == "clasicas") return TableSet::classic;
  if (plain == "actuales") return TableSet::current;
  return std::nullopt;
}

std::string wrong_rules_message(std::string_view value) {
  return "las reglas " + quoted_excerpt(value) + " no existen: han de ser clasicas o actuales";
}

}  // namespace quenador::tools
