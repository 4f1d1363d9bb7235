// SPDX-License-Identifier: GPL-3.0-or-later
// --reglas clasicas|actuales, as both tools take it: which set of words
// counts, the classic round's or today's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "search/dictionary_folder.hpp"

namespace quenador::tools {

// The set a value names, with or without its accent, in either case;
// nothing for any other value.
std::optional<TableSet> rules_named(std::string_view value);

// --reglas VALUE or --reglas=VALUE at argv[i]: -1 when argv[i] is
// something else; 0 when it was taken (set set, i on its last argument);
// otherwise the exit status of a wrong command line, already told.
int take_rules_option(int argc, char** argv, int& i, TableSet& set, std::string_view synopsis);

}  // namespace quenador::tools
