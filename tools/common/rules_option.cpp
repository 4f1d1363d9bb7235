// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/common/rules_option.hpp"

#include <string>

#include "tools/common/command_line.hpp"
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

int take_rules_option(int argc, char** argv, int& i, TableSet& set, std::string_view synopsis) {
  std::string value;
  const OptionValue given = take_option_value("--reglas", argc, argv, i, value);
  if (given == OptionValue::absent) return -1;
  if (given == OptionValue::missing) return command_line_error("faltan las reglas tras --reglas", synopsis);
  const std::optional<TableSet> named = rules_named(value);
  if (!named) {
    return command_line_error("las reglas " + quoted_excerpt(value) + " no existen: han de ser clasicas o actuales",
                              synopsis);
  }
  set = *named;
  return 0;
}

}  // namespace quenador::tools
