// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/quenador-dict/record_order.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "search/dictionary_lookup.hpp"
#include "text/letter_order.hpp"

namespace quenador::dict {

namespace {

bool same_key(const DictionaryRecord& a, const DictionaryRecord& b) {
  return compare_words(a.key.c_str(), b.key.c_str()) == 0;
}

// By key; inside a key, the heavier word first, then the letter order.
std::vector<DictionaryRecord> by_key_then_weight(const std::vector<std::string>& words,
                                                 const std::vector<std::uint32_t>& weights) {
  // Words are unique in a list, so each record finds its weight by its word.
  std::unordered_map<std::string, std::uint32_t> weight_of;
  for (std::size_t i = 0; i < words.size(); ++i) weight_of.emplace(words[i], weights[i]);
  std::vector<DictionaryRecord> records = sorted_records(words);
  for (DictionaryRecord& r : records) r.weight = weight_of[r.word];
  std::stable_sort(records.begin(), records.end(), [](const DictionaryRecord& a, const DictionaryRecord& b) {
    const int by_key = compare_words(a.key.c_str(), b.key.c_str());
    return by_key != 0 ? by_key < 0 : a.weight > b.weight;
  });
  return records;
}

}  // namespace

std::int32_t record_met(const std::vector<DictionaryRecord>& records, std::size_t i) {
  const char* key = records[i].key.c_str();
  return probe_sequence(static_cast<std::int32_t>(records.size()), [&](std::int32_t r) {
    return compare_words(key, records[static_cast<std::size_t>(r)].key.c_str());
  });
}

std::vector<DictionaryRecord> table_records(const WordList& list, std::size_t length_index) {
  const std::vector<std::string>& words = list.by_length[length_index];
  if (!list.weighted) return sorted_records(words);
  std::vector<DictionaryRecord> records = by_key_then_weight(words, list.weights[length_index]);
  for (std::size_t first = 0; first < records.size();) {
    std::size_t end = first + 1;
    while (end < records.size() && same_key(records[first], records[end])) ++end;
    if (end - first > 1) {
      // The best word, first in its group, goes where the lookup lands;
      // the words between keep their order.
      const auto met = static_cast<std::size_t>(record_met(records, first));
      const auto base = records.begin() + static_cast<std::ptrdiff_t>(first);
      std::rotate(base, base + 1, records.begin() + static_cast<std::ptrdiff_t>(met) + 1);
    }
    first = end;
  }
  return records;
}

}  // namespace quenador::dict
