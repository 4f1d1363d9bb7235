// SPDX-License-Identifier: GPL-3.0-or-later
// The order of the records inside a group of equal keys. The search shows
// one word per key, the one that its lookup meets first; a list with
// weights decides which word that is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/quenador-dict/dictionary_writer.hpp"
#include "tools/quenador-dict/word_list.hpp"

namespace quenador::dict {

// The records of the table of words of shortest_word + length_index letters,
// sorted by key. Without weights, words of equal keys are in the letter order
// (sorted_records). With weights, the group of each key is ordered by weight,
// highest first, then in the letter order, and its best word is moved to the
// record where the lookup's probes first meet the group.
std::vector<DictionaryRecord> table_records(const WordList& list, std::size_t length_index);

// The record of records that the lookup of their key i meets (its probes
// depend only on the keys).
std::int32_t record_met(const std::vector<DictionaryRecord>& records, std::size_t i);

}  // namespace quenador::dict
