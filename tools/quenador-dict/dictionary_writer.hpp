// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the five dictionary tables: for words of n letters, Palabra<n>.dbf
// with the character fields CLAVE and PALABRA, n characters each, and, for
// a list with weights, the number USO, the word's weight (0 for a line
// without one), sorted by key in the letter order. The tables are written under temporary names and
// renamed only when all five are complete, so a failure leaves no
// half-written table behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/quenador-dict/word_list.hpp"

namespace quenador::dict {

struct DictionaryRecord {
  std::string key;   // the word's letters in lower case, in the letter order
  std::string word;  // as in the list
  std::uint32_t weight = 0;
};

// By key, then by word, in the letter order; words that compare equal keep
// their order.
std::vector<DictionaryRecord> sorted_records(const std::vector<std::string>& words);

// folder: the tables' folder in the file system's UTF-8 ("" for the current
// one). False, with error saying why, when any table could not be written
// (none of them has then been replaced) or renamed.
bool write_dictionaries(const std::string& folder, const WordList& list, std::string& error);

}  // namespace quenador::dict
