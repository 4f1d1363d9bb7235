// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/every_word.hpp"

#include <algorithm>
#include <utility>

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

// The words of one key: the one the lookup meets first, then the others in
// record order. One lookup: the record it meets is among those of the key.
std::vector<std::string> words_of_key(TableFile& table, const std::string& key) {
  const std::int32_t found = find_key_record(table, key);
  if (found < 0) return {};
  std::string word = new_string(dictionary_field_max);
  if (!get_field(table, 1, word)) return {};
  const std::string met = without_trailing_blanks(word);
  std::vector<std::string> words{met};
  every_word_of(table, found, key, 0, 0, [&](int, std::string_view w) {
    std::string other = without_trailing_blanks(w);
    if (other != met) words.push_back(std::move(other));
  });
  return words;
}

std::vector<FoundWord> words_of_length(TableFile& table, std::string_view letters, int length) {
  const std::optional<KeyList> keys = build_keys(letters, length);
  std::vector<std::vector<std::string>> by_key;
  std::size_t most = 0;
  for (const std::string& key : keys->keys) {
    std::vector<std::string> words = words_of_key(table, key);
    if (words.empty()) continue;
    most = std::max(most, words.size());
    by_key.push_back(std::move(words));
  }
  std::vector<FoundWord> found;
  for (std::size_t rank = 0; rank < most; ++rank) {
    for (std::vector<std::string>& words : by_key) {
      if (rank < words.size()) found.push_back({std::move(words[rank]), static_cast<int>(rank)});
    }
  }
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
