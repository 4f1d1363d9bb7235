// SPDX-License-Identifier: GPL-3.0-or-later
// The folder the dictionary tables are read from, chosen as a whole so that
// the five tables of a search always come from one place: the current folder
// when it holds any of them (tables there always win), otherwise the folder
// named by QUENADOR_DICCIONARIO when that is set (and then nothing else is
// tried), otherwise the folders of the program itself: for a program run
// from its build tree, that build's run folder; for an installed one, the
// data folder found from the program's own folder, then the one compiled in
// from the install prefix. The problems table and the configuration file
// stay in the current folder.
//
// A folder holds the tables of two sets of words: the classic round's (no
// plurals, no personal verb forms) are the folder's own five tables, and
// today's are five tables of the same names in its subfolder "actuales".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenador {

inline constexpr const char* dictionary_folder_variable = "QUENADOR_DICCIONARIO";

// The places tried after the current folder, as the file system names them
// (UTF-8).
struct DictionaryPlaces {
  std::optional<std::string> named;    // QUENADOR_DICCIONARIO; when set, the last place tried
  std::vector<std::string> fallbacks;  // tried in order when nothing is named
};

// The folders of this build, as the build names them.
struct BuildFolders {
  std::string build_tree;          // the build tree the programs were made in
  std::string run_folder;          // the folder in it where the build makes the tables
  std::string data_from_programs;  // the installed tables' folder, relative to the installed programs' folder
  std::string data_folder;         // the installed tables' folder under the prefix the build was made for
};
BuildFolders this_build_folders();

// The places tried when nothing is named, for the program whose file is
// program (every symbolic link resolved; nothing when the system does not
// say). A program inside the build tree reads that build's run folder and
// nothing else, so that tables installed earlier never stand in for those
// of the build being run. An installed program reads the data folder beside
// its own (so an install moved or made under another prefix finds its
// tables), then the compiled-in folder when that is another one.
std::vector<std::string> program_fallbacks(const std::optional<std::string>& program, const BuildFolders& build);

// The places of the running program: the environment variable and the
// fallbacks above.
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

// Looks for the tables now: a folder holds one when a table's name there,
// or in its subfolder of today's set, is a file with something in it.
DictionaryFolder choose_dictionary_folder(const DictionaryPlaces& places);

// The set of words whose tables are read.
enum class TableSet : std::uint8_t {
  classic,  // the folder's own tables
  current,  // those of its subfolder current_set_folder
};

inline constexpr std::string_view current_set_folder = "actuales";

// What the names of a set's tables are joined to, for a folder given as
// DictionaryFolder::prefix gives it.
std::string set_prefix(std::string_view folder_prefix, TableSet set);

// The places the search run chooses from. Until a program sets them there are
// none, so only the current folder is tried.
void set_dictionary_places(DictionaryPlaces places);
const DictionaryPlaces& dictionary_places();

}  // namespace quenador
