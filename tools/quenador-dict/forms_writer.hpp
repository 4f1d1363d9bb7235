// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the forms table (search/word_forms.hpp) of the words a list
// leaves out of the set it was read for. It is written under another name
// and renamed into place whole, after the five tables: a reader meets the
// old one or the new one, never a half-written one.
#pragma once

#include <string>

#include "tools/quenador-dict/word_list.hpp"

namespace quenador::dict {

// folder: as for write_dictionaries. A list that leaves nothing out has no
// forms table: one there from an earlier run is removed. False, with error saying why, when the
// table could not be written or put in place (the old one, if any, stays).
bool write_forms_table(const std::string& folder, const WordList& list, std::string& error);

}  // namespace quenador::dict
