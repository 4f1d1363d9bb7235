// SPDX-License-Identifier: GPL-3.0-or-later
// Every word that the nine letters of a problem allow, all the words of each
// key included, from the five dictionary tables. The practice round lists
// them and judges the player's word by them, and quenador-solve --all and
// --check print them and that judgement: all from this one lookup, so that
// the screen and the tools cannot disagree.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/word_lengths.hpp"
#include "table/table_file.hpp"

namespace quenador {

// Index of a word length in the arrays below: the longest first.
constexpr std::size_t length_index(int length) { return static_cast<std::size_t>(longest_word - length); }
constexpr int length_at(std::size_t index) { return longest_word - static_cast<int>(index); }

// The five dictionary tables, open, by length_index; nullptr for one that is
// not there. The tables are the caller's.
using DictionaryTables = std::array<TableFile*, word_length_count>;

struct FoundWord {
  std::string word;  // as the table holds it, without the blanks after it
  // 0 for the word that the lookup meets for its key, the one a walk of
  // the keys shows; 1, 2, ... for the other words of the same letters, in
  // the order of their records.
  int rank = 0;
  std::uint32_t weight = 0;  // how well known it is; 0 in a table without weights
  friend bool operator==(const FoundWord&, const FoundWord&) = default;
};

struct EveryWord {
  // By length_index. Within a length, the best known first
  // (put_best_known_first): by weight, then in the order of the candidate
  // keys and of their records. From a table without weights, every key's
  // word of rank 0 first, in the order of the candidate keys (so the first
  // eight are the column of a walk of the keys), then every key's word of
  // rank 1, and so on.
  std::array<std::vector<FoundWord>, word_length_count> by_length;
  // False for a length whose table was not there to read.
  std::array<bool, word_length_count> table_read{};
};

// Pre: problem holds nine letters (either case).
EveryWord find_every_word(const DictionaryTables& tables, std::string_view problem);

// The five tables of a folder (a prefix as DictionaryFolder gives it), each
// opened as the search opens it: a switch of them cut short is settled
// first (settle_dictionary_switch), and all stay empty when they are still
// half switched; a table that cannot be used is reported on the status area
// and stays empty.
using OpenDictionaries = std::array<TablePtr, word_length_count>;
OpenDictionaries open_dictionaries(std::string_view folder_prefix);
DictionaryTables tables_of(const OpenDictionaries& open);
void close_dictionaries(OpenDictionaries& open);

}  // namespace quenador
