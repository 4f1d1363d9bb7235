// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/dictionary_folder.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/file_stream.hpp"
#include "platform/program_file.hpp"
#include "search/search_run.hpp"
#include "search/word_lengths.hpp"
#include "text/cp437.hpp"
#include "ui/file_open.hpp"
#include "ui/strings.hpp"

// Set by the build for this file: where `cmake --install` puts the tables,
// that folder relative to the one it puts the programs in, the build tree,
// and the folder in it where the build makes the tables.
#if !defined(QUENADOR_DATA_DIR) || !defined(QUENADOR_DATA_FROM_PROGRAMS) || !defined(QUENADOR_BUILD_DIR) || \
    !defined(QUENADOR_RUN_DIR)
#error "the build names the dictionary's folders"
#endif

namespace quenador {
namespace {

DictionaryPlaces& current_places() {
  static DictionaryPlaces places;
  return places;
}

// The folder as the start of a table's name; nothing when the folder's name
// has no CP437 form, since no table in it could be named.
std::optional<std::string> folder_prefix(const std::string& folder) {
  if (folder.empty()) return std::string();
  std::optional<std::string> prefix = utf8_to_cp437(folder);
  if (!prefix) return std::nullopt;
  if (prefix->back() != '/') prefix->push_back('/');
  return prefix;
}

// A file with something in it: a link that leads nowhere, or a folder, by
// the name of a table is no table to choose the folder by.
bool holds_a_table(const std::string& prefix) {
  for (int length = shortest_word; length <= longest_word; ++length) {
    if (name_state(concat_strings(prefix, dictionary_name(length))) == NameState::file) return true;
  }
  return false;
}

// The folder's own tables, or those of today's set in its subfolder (one
// look at the subfolder's name first: a folder without it is the rule).
bool holds_either_set(const std::string& prefix) {
  if (holds_a_table(prefix)) return true;
  if (name_state(concat_strings(prefix, current_set_folder)) != NameState::other) return false;
  return holds_a_table(set_prefix(prefix, TableSet::current));
}

bool inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const std::filesystem::path relative = file.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

BuildFolders this_build_folders() {
  // The build tree as the program's own resolved file names it.
  std::error_code ignored;
  return {std::filesystem::weakly_canonical(QUENADOR_BUILD_DIR, ignored).string(), QUENADOR_RUN_DIR,
          QUENADOR_DATA_FROM_PROGRAMS, QUENADOR_DATA_DIR};
}

std::vector<std::string> program_fallbacks(const std::optional<std::string>& program, const BuildFolders& build) {
  if (program && inside(*program, build.build_tree)) return {build.run_folder};
  std::vector<std::string> places;
  if (program) {
    const std::filesystem::path programs = std::filesystem::path(*program).parent_path();
    places.push_back((programs / build.data_from_programs).lexically_normal().string());
  }
  const std::string compiled_in = std::filesystem::path(build.data_folder).lexically_normal().string();
  if (places.empty() || places.front() != compiled_in) places.push_back(compiled_in);
  return places;
}

DictionaryPlaces program_dictionary_places() {
  DictionaryPlaces places;
  // Set but empty counts as not set, as with most variables of the kind.
  const char* named = std::getenv(dictionary_folder_variable);
  if (named != nullptr && *named != '\0') places.named = named;
  places.fallbacks = program_fallbacks(running_program_file(), this_build_folders());
  return places;
}

DictionaryFolder choose_dictionary_folder(const DictionaryPlaces& places) {
  std::vector<std::string> tried{""};
  if (places.named) {
    tried.push_back(*places.named);
  } else {
    tried.insert(tried.end(), places.fallbacks.begin(), places.fallbacks.end());
  }
  DictionaryFolder chosen;
  for (const std::string& place : tried) {
    chosen.looked_in.push_back(place);
    const std::optional<std::string> prefix = folder_prefix(place);
    if (prefix && holds_either_set(*prefix)) {
      chosen.prefix = *prefix;
      chosen.holds_tables = true;
      return chosen;
    }
  }
  // The named folder is where the user wants the tables, so the alerts name
  // its files.
  if (places.named) chosen.prefix = folder_prefix(*places.named).value_or("");
  return chosen;
}

std::string set_prefix(std::string_view folder_prefix, TableSet set) {
  if (set == TableSet::classic) return std::string(folder_prefix);
  return concat_strings(folder_prefix, current_set_folder, "/");
}

void set_dictionary_places(DictionaryPlaces places) { current_places() = std::move(places); }

const DictionaryPlaces& dictionary_places() { return current_places(); }

}  // namespace quenador
