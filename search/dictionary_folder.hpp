// SPDX-License-Identifier: GPL-3.0-or-later
// The folder the dictionary tables are read from, chosen as a whole so that
// the five tables of a search always come from one place: the current folder
// when it holds any of them (tables there always win), otherwise the folder
// named by QUENADOR_DICCIONARIO when that is set (and then nothing else is
// tried), otherwise the first of the installed data folder and, for a
// program run from its build tree, the build's run folder that holds one.
// The problems table and the configuration file stay in the current folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quenador {

inline constexpr const char* dictionary_folder_variable = "QUENADOR_DICCIONARIO";

// The places tried after the current folder, as the file system names them
// (UTF-8).
struct DictionaryPlaces {
  std::optional<std::string> named;    // QUENADOR_DICCIONARIO; when set, the last place tried
  std::vector<std::string> fallbacks;  // tried in order when nothing is named
};

// The places of this build's programs: the environment variable, the data
// folder the build installs the tables in, and the build's run folder when
// the running program lies inside the build tree.
DictionaryPlaces program_dictionary_places();

struct DictionaryFolder {
  // CP437, what the table names are joined to: "" for the current folder,
  // otherwise the folder and a '/'.
  std::string prefix;
  // False when no place held a table; the prefix is then the named folder's,
  // or the current folder's when nothing is named.
  bool holds_tables = false;
  // The places tried, in order (UTF-8); "" is the current folder.
  std::vector<std::string> looked_in;
};

// Looks for the tables now: a folder holds one when a table's name there
// is a file with something in it.
DictionaryFolder choose_dictionary_folder(const DictionaryPlaces& places);

// The places the search run chooses from. Until a program sets them there are
// none, so only the current folder is tried.
void set_dictionary_places(DictionaryPlaces places);
const DictionaryPlaces& dictionary_places();

}  // namespace quenador
