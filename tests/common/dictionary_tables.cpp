// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/dictionary_tables.hpp"

#include <algorithm>

#include "search/candidate_keys.hpp"
#include "tests/common/dbase_bytes.hpp"
#include "text/letter_order.hpp"

namespace quenador::test_support {

std::string key_of(std::string word) {
  lower_string(word);
  return sort_letters(word, static_cast<int>(word.size()));
}

void write_dictionary(const std::string& path, std::vector<std::string> words, int key_width, int word_width) {
  std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return compare_words(key_of(a).c_str(), key_of(b).c_str()) < 0;
  });
  std::vector<RawRecord> records;
  for (const std::string& w : words) records.push_back({{key_of(w), w}});
  write_table(path, {{"CLAVE", key_width}, {"PALABRA", word_width}}, records);
}

void write_weighted_dictionary(const std::string& path, std::vector<WeighedWord> words, int length) {
  std::stable_sort(words.begin(), words.end(), [](const WeighedWord& a, const WeighedWord& b) {
    return compare_words(key_of(a.word).c_str(), key_of(b.word).c_str()) < 0;
  });
  std::vector<RawRecord> records;
  for (const WeighedWord& w : words) {
    std::string weight = std::to_string(w.weight);
    weight.insert(0, 9 - weight.size(), ' ');
    records.push_back({{key_of(w.word), w.word, weight}});
  }
  write_table(path, {{"CLAVE", length}, {"PALABRA", length}, {"USO", 9, 'N'}}, records);
}

}  // namespace quenador::test_support
