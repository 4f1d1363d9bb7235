// SPDX-License-Identifier: GPL-3.0-or-later
// Looking a key up in the dictionary table of one word length. Every record
// pairs a key (the word's letters in lower case, sorted in the letter order)
// with the word, and the table is sorted by key, so a binary search over the
// record numbers finds a key without any index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "search/key_filter.hpp"
#include "search/word_lengths.hpp"
#include "table/table_file.hpp"

namespace quenador {

// The key and the word of a record are each copied into a buffer of this
// many characters and a NUL; a table with a wider field is refused.
inline constexpr int dictionary_field_max = longest_word;

// The probes of a lookup over record_count records sorted by key. probe(r)
// answers the sign of the key against the key of record r (compare_words);
// the answer is the record that matched, or -1. low and high move to the
// probe itself, never past it, so the loop ends with them equal or adjacent
// and both are probed after it; it stops at the first probe that matches, so
// the record probed last is the match. Which record of a group of equal keys
// the lookup meets depends only on the keys, never on the words.
template <class Probe>
std::int32_t probe_sequence(std::int32_t record_count, Probe&& probe) {
  if (record_count <= 0) return -1;
  std::int32_t low = 0;
  std::int32_t high = record_count - 1;
  std::int32_t at = 0;
  int d = 0;
  do {
    at = low + (high - low) / 2;
    d = probe(at);
    if (d > 0) {
      low = at;
    } else if (d < 0) {
      high = at;
    }
  } while (d != 0 && high - low > 1);
  if (d != 0) {
    at = low;
    d = probe(at);
  }
  if (d != 0) {
    at = high;
    d = probe(at);
  }
  return d == 0 ? at : -1;
}

// The record that the probes of probe_sequence meet for a key held by the
// records first to last of a sorted table of record_count records: each
// probe answered by where its record lies against them.
std::int32_t record_met(std::int32_t record_count, std::int32_t first, std::int32_t last);

// The number of a record whose key compares equal to key (compare_words);
// that record is then the one in the table's record buffer. -1 when the key
// is not in the table. The records the file holds whole are looked at in
// place, in memory, each key weighed as it lies in its record. When probed
// is given, the records probed are added to it in turn.
std::int32_t find_key_record(TableFile& table, const std::string& key, std::vector<std::int32_t>* probed = nullptr);

// The same lookup as plainly as it reads: every probe reads its record with
// read_record and the record's key with get_field, cut at its first blank,
// and compares the keys with compare_words. The reference find_key_record
// is held to: the same answer from the same probes, and after a match the
// same record in the buffer.
std::int32_t find_key_record_by_reads(TableFile& table, const std::string& key,
                                      std::vector<std::int32_t>* probed = nullptr);

// Whether a table whose keys are out of order, or whose records repeat,
// has been told in this run ("Las claves del fichero ... no están en
// orden", "El fichero ... tiene registros repetidos"), once for each name:
// find_key_record tells it when its probes contradict one another, or when
// the filter it makes of the keys finds it.
bool dictionary_disorder_told();

// What the table's filter of its keys tells of the records whose key
// compares equal to key (KeyBound), once the lookups have made it; until
// then nothing: it may hold them, of any weight, side by side. When
// may_hold is false, find_key_record finds nothing for the key.
KeyBound key_bound(TableFile& table, const std::string& key);

// The table's filter of its keys, once the lookups have made it; the
// lookups make it at most once, and it lasts as long as the table.
const KeyFilter* key_filter_of(TableFile& table);

// Makes the table's filter of its keys now, as the lookups would once they
// had probed enough, unless it has one already or its records are not all
// in memory: for a table that the next searches will read, while the
// program waits for a key.
void make_key_filter(TableFile& table);

// The same without a word to the user: a filter that finds the table's keys
// out of order or its records repeated is not kept, so that the lookups
// still find it and tell it. True when the table has a filter now.
bool make_key_filter_quietly(TableFile& table);

// True when find_key_record finds the key; the word is then field 1 of the
// record buffer.
bool find_key(TableFile& table, const std::string& key);

// The key of a record: field 0, cut at its first blank. A record that cannot
// be read gives the empty key, which no candidate key equals.
std::string& read_record_key(TableFile& table, std::int32_t record_number, std::string& buffer);

// Replaces every from by to up to the end of the string (or its first NUL);
// replacing by NUL cuts the string at the first occurrence.
std::string& replace_char(std::string& s, char from, char to);

}  // namespace quenador
