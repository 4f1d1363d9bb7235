// SPDX-License-Identifier: GPL-3.0-or-later
// How well known the words of a problem are, and the order that puts the
// best known first. quenador-dict writes each word's weight in a third,
// numeric field of the dictionary tables (USO: the higher, the better
// known); the lookup reads only the first two, so a table without it
// still works, and all its words then weigh the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "search/candidate_keys.hpp"
#include "search/key_filter.hpp"
#include "table/table_file.hpp"

namespace quenador {

// A word of a key of the problem, as its table holds it.
struct KeyWord {
  std::string word;          // field 1 as stored, trailing blanks included
  std::uint32_t weight = 0;  // 0 in a table without weights
  // 0 for the word that the lookup meets for its key (the one a walk of
  // the keys shows); 1, 2, ... for the other words of its letters, in the
  // order of their records.
  int rank = 0;
  int key = 0;    // the key's place in the key list
  int place = 0;  // the word's place among the records of its key
};

// Whether field 2 of the table is a number of 1 to 10 digits.
bool table_has_weights(const TableFile& table);

// Where the weight lies in the table's records; nowhere (length 0) when
// the table has no weights.
WeightPlace weight_place(const TableFile& table);

// The weight of the record in the table's buffer; 0 when the table has no
// weights or the field holds no whole number (more than fits is the most
// that fits).
std::uint32_t record_weight(const TableFile& table);

// Every word of every key that the table holds, key by key in list order,
// each key's words in the order of their records. A word that a key's
// records repeat is taken once.
std::vector<KeyWord> words_of_keys(TableFile& table, const KeyList& keys);

// The keep best-known words of the keys, in the order put_best_known_first
// gives them; only their words are copied out of the table. Once keep
// words are held, a key none of whose records can weigh more than the
// lightest of them (heaviest_weight_of_key) is not looked up: it could
// only come after them.
std::vector<KeyWord> best_known_words(TableFile& table, const KeyList& keys, std::size_t keep);

// Puts the keep best-known words (0: all) first, in order: heaviest first,
// then in the order of words_of_keys, which does not hang on the record
// each lookup happens to meet. The words after keep are left in no
// particular order.
void put_best_known_first(std::vector<KeyWord>& words, std::size_t keep);

// The order of a walk of the keys: each key's word of rank 0, in key
// order, then each key's word of rank 1, and so on. For a table without
// weights.
void put_in_walk_order(std::vector<KeyWord>& words);

}  // namespace quenador
