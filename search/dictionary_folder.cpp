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
// the build tree, and the folder in it where the build makes them.
#if !defined(QUENADOR_DATA_DIR) || !defined(QUENADOR_BUILD_DIR) || !defined(QUENADOR_RUN_DIR)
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

bool runs_from_build_tree() {
  const std::optional<std::string> program = running_program_file();
  if (!program) return false;
  std::error_code ignored;
  const std::filesystem::path tree = std::filesystem::weakly_canonical(QUENADOR_BUILD_DIR, ignored);
  const std::filesystem::path inside = std::filesystem::path(*program).lexically_relative(tree);
  return !inside.empty() && *inside.begin() != "..";
}

}  // namespace

DictionaryPlaces program_dictionary_places() {
  DictionaryPlaces places;
  // Set but empty counts as not set, as with most variables of the kind.
  const char* named = std::getenv(dictionary_folder_variable);
  if (named != nullptr && *named != '\0') places.named = named;
  places.fallbacks.emplace_back(QUENADOR_DATA_DIR);
  if (runs_from_build_tree()) places.fallbacks.emplace_back(QUENADOR_RUN_DIR);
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
    if (prefix && holds_a_table(*prefix)) {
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

void set_dictionary_places(DictionaryPlaces places) { current_places() = std::move(places); }

const DictionaryPlaces& dictionary_places() { return current_places(); }

}  // namespace quenador
