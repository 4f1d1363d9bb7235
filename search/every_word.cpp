// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/every_word.hpp"

#include <algorithm>
#include <utility>

#include "search/best_known.hpp"
#include "search/candidate_keys.hpp"
#include "search/dictionary_lookup.hpp"
#include "search/dictionary_switch.hpp"
#include "search/search_run.hpp"
#include "text/letter_order.hpp"
#include "ui/strings.hpp"

namespace quenador {

namespace {

std::string without_trailing_blanks(std::string_view word) {
  const std::size_t end = word.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : word.substr(0, end + 1));
}

std::vector<FoundWord> words_of_length(TableFile& table, std::string_view letters, int length) {
  const std::optional<KeyList> keys = build_keys(letters, length);
  std::vector<KeyWord> words = words_of_keys(table, *keys);
  if (table_has_weights(table)) {
    put_best_known_first(words, 0);
  } else {
    put_in_walk_order(words);
  }
  std::vector<FoundWord> found;
  found.reserve(words.size());
  for (const KeyWord& w : words) found.push_back({without_trailing_blanks(w.word), w.rank, w.weight});
  return found;
}

}  // namespace

EveryWord find_every_word(const DictionaryTables& tables, std::string_view problem) {
  EveryWord every;
  if (problem.size() < problem_length) return every;
  std::string letters = duplicate_string(problem.substr(0, problem_length));
  lower_string(letters);
  for (std::size_t i = 0; i < word_length_count; ++i) {
    if (tables[i] == nullptr) continue;
    every.table_read[i] = true;
    every.by_length[i] = words_of_length(*tables[i], letters, length_at(i));
  }
  return every;
}

OpenDictionaries open_dictionaries(std::string_view folder_prefix) {
  OpenDictionaries open;
  // Tables left half switched are not read, as the search reads none.
  if (!settle_dictionary_switch(folder_prefix)) return open;
  for (std::size_t i = 0; i < word_length_count; ++i) {
    open[i] = open_dictionary(concat_strings(folder_prefix, dictionary_name(length_at(i))));
  }
  return open;
}

DictionaryTables tables_of(const OpenDictionaries& open) {
  DictionaryTables tables{};
  for (std::size_t i = 0; i < word_length_count; ++i) tables[i] = open[i].get();
  return tables;
}

void close_dictionaries(OpenDictionaries& open) {
  for (TablePtr& table : open) {
    if (table) close_table(std::move(table));
  }
}

}  // namespace quenador
