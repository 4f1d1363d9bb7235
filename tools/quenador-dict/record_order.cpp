// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/quenador-dict/record_order.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "search/dictionary_lookup.hpp"
#include "search/word_lengths.hpp"
#include "text/letter_order.hpp"
#include "tools/quenador-dict/table_output.hpp"

namespace quenador::dict {

namespace {

// Where a word's record goes, as bytes compared one by one: the weights of
// the key's letters; with weights, the word's weight, the heavier first;
// the weights of the word's letters; and, last, the word's place in the
// list, so that words that compare equal keep their order.
struct RecordPlace {
  std::array<std::uint8_t, 2 * longest_word + 8> order{};
  std::size_t index = 0;
  friend bool operator<(const RecordPlace& a, const RecordPlace& b) {
    return a.order != b.order ? a.order < b.order : a.index < b.index;
  }
  bool same_key(const RecordPlace& other) const {
    return std::equal(order.begin(), order.begin() + longest_word, other.order.begin());
  }
};

std::vector<DictionaryRecord> records_in_order(const std::vector<std::string>& words,
                                               const std::vector<std::uint32_t>* weights, bool best_where_met) {
  std::vector<std::string> keys;
  keys.reserve(words.size());
  std::vector<RecordPlace> places(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    keys.push_back(word_key(words[i]));
    RecordPlace& p = places[i];
    p.index = i;
    weigh_into(keys.back(), p.order.data());
    std::size_t at = longest_word;
    if (weights != nullptr) {
      const std::uint64_t lighter = ~std::uint64_t{(*weights)[i]};
      for (int b = 7; b >= 0; --b) p.order[at++] = static_cast<std::uint8_t>(lighter >> (8 * b));
    }
    weigh_into(words[i], p.order.data() + at);
  }
  std::sort(places.begin(), places.end());
  if (best_where_met) {
    // The best word, first in its group, goes where the lookup lands; the
    // words between keep their order.
    for (std::size_t first = 0; first < places.size();) {
      std::size_t end = first + 1;
      while (end < places.size() && places[first].same_key(places[end])) ++end;
      if (end - first > 1) {
        const auto met = static_cast<std::size_t>(
            quenador::record_met(static_cast<std::int32_t>(places.size()), static_cast<std::int32_t>(first),
                                 static_cast<std::int32_t>(end - 1)));
        const auto base = places.begin() + static_cast<std::ptrdiff_t>(first);
        std::rotate(base, base + 1, places.begin() + static_cast<std::ptrdiff_t>(met) + 1);
      }
      first = end;
    }
  }
  std::vector<DictionaryRecord> records;
  records.reserve(words.size());
  for (const RecordPlace& p : places) {
    records.push_back({std::move(keys[p.index]), words[p.index], weights != nullptr ? (*weights)[p.index] : 0});
  }
  return records;
}

}  // namespace

std::vector<DictionaryRecord> sorted_records(const std::vector<std::string>& words) {
  return records_in_order(words, nullptr, false);
}

std::int32_t record_met(const std::vector<DictionaryRecord>& records, std::size_t i) {
  const char* key = records[i].key.c_str();
  return probe_sequence(static_cast<std::int32_t>(records.size()), [&](std::int32_t r) {
    return compare_words(key, records[static_cast<std::size_t>(r)].key.c_str());
  });
}

std::vector<DictionaryRecord> table_records(const WordList& list, std::size_t length_index) {
  const std::vector<std::string>& words = list.by_length[length_index];
  if (!list.weighted) return sorted_records(words);
  return records_in_order(words, &list.weights[length_index], true);
}

}  // namespace quenador::dict
