// SPDX-License-Identifier: GPL-3.0-or-later
// The tables that the rules in force read: the classic round's, the
// dictionary folder's own, or today's, those of its subfolder.
#pragma once

#include "app/settings.hpp"
#include "search/dictionary_folder.hpp"

namespace quenador {

constexpr TableSet tables_for(RuleSet rules) {
  return rules == RuleSet::current ? TableSet::current : TableSet::classic;
}

}  // namespace quenador
