// SPDX-License-Identifier: GPL-3.0-or-later
// --reglas clasicas|actuales, as both tools take it: which set of words
// counts, the classic round's or today's.
#pragma once

#include <optional>
#include <string_view>

#include "search/dictionary_folder.hpp"

namespace quenador::tools {

// The set a value names, with or without its accent, in either case;
// nothing for any other value.
std::optional<TableSet> rules_named(std::string_view value);

// What a tool says of a value that names no set.
std::string wrong_rules_message(std::string_view value);

}  // namespace quenador::tools
