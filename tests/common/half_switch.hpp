// SPDX-License-Identifier: GPL-3.0-or-later
// Dictionary tables part way through their switch to a new set, as a
// quenador-dict killed at that moment leaves them, and what a folder holds,
// to tell a whole set from a mixed one.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace quenador::test_support {

// Each file of a folder (not its folders), by name, with its bytes.
using FolderFiles = std::map<std::string, std::string>;
FolderFiles files_of(const std::filesystem::path& folder);

// The journal of a switch to the tables of new_set, as quenador-dict
// writes it.
std::string journal_of(const FolderFiles& new_set);

// The renames a whole switch makes: two for a table that has an old one to
// set aside, one for a table that has none.
int switch_renames(const FolderFiles& old_set);

// Fills folder with the tables of old_set at their names, those of new_set
// (all five) under their .part names and the journal, then makes the first
// renames of the switch, in its order: for each table from Palabra5.dbf on,
// the old one aside to .old, then the new one in.
void make_half_switch(const std::filesystem::path& folder, const FolderFiles& old_set, const FolderFiles& new_set,
                      int renames);

}  // namespace quenador::test_support
