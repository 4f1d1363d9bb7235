// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/best_known.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "search/dictionary_lookup.hpp"
#include "search/search_run.hpp"
#include "ui/strings.hpp"

namespace quenador {

namespace {

constexpr std::int16_t weight_field = 2;
constexpr std::size_t weight_digits_most = 10;

bool heavier_first(const KeyWord& a, const KeyWord& b) {
  if (a.weight != b.weight) return a.weight > b.weight;
  if (a.key != b.key) return a.key < b.key;
  return a.place < b.place;
}

bool lower_rank_first(const KeyWord& a, const KeyWord& b) {
  if (a.rank != b.rank) return a.rank < b.rank;
  return a.key < b.key;
}

}  // namespace

bool table_has_weights(const TableFile& table) {
  if (table.field_count <= weight_field) return false;
  const std::size_t length = field_length(table, weight_field);
  return field_type(table, weight_field) == 'N' && length >= 1 && length <= weight_digits_most;
}

std::uint32_t record_weight(const TableFile& table) {
  if (!table_has_weights(table)) return 0;
  std::string field;
  if (!get_field(table, weight_field, field)) return 0;
  std::uint64_t weight = 0;
  bool digits = false;
  for (const char c : field) {
    if (c == ' ' && !digits) continue;
    if (c < '0' || c > '9') break;
    digits = true;
    weight = std::min<std::uint64_t>(weight * 10 + static_cast<std::uint64_t>(c - '0'),
                                     std::numeric_limits<std::uint32_t>::max());
  }
  return static_cast<std::uint32_t>(weight);
}

std::vector<KeyWord> words_of_keys(TableFile& table, const KeyList& keys) {
  std::vector<KeyWord> words;
  std::string met = new_string(dictionary_field_max);
  for (std::size_t k = 0; k < keys.keys.size(); ++k) {
    const std::string& key = keys.keys[k];
    const std::int32_t found = find_key_record(table, key);
    if (found < 0 || !get_field(table, 1, met)) continue;
    const std::size_t first = words.size();
    int rank = 1;
    // Each word of the key is in the record buffer while it is handed on.
    every_word_of(table, found, key, 0, 0, [&](int, std::string_view word) {
      const auto same = [&](const KeyWord& w) { return w.word == word; };
      if (std::any_of(words.begin() + static_cast<std::ptrdiff_t>(first), words.end(), same)) return;
      const int place = static_cast<int>(words.size() - first);
      words.push_back({std::string(word), record_weight(table), word == met ? 0 : rank++, static_cast<int>(k), place});
    });
  }
  return words;
}

void put_best_known_first(std::vector<KeyWord>& words, std::size_t keep) {
  if (keep == 0 || keep >= words.size()) {
    std::sort(words.begin(), words.end(), heavier_first);
    return;
  }
  std::partial_sort(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(keep), words.end(), heavier_first);
}

void put_in_walk_order(std::vector<KeyWord>& words) { std::stable_sort(words.begin(), words.end(), lower_rank_first); }

}  // namespace quenador
