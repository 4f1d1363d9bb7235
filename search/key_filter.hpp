// SPDX-License-Identifier: GPL-3.0-or-later
// An index of the keys that a dictionary table holds, so that a key held by
// no record is answered without a probe (of the candidate keys of a
// problem, about one in twenty is in the table), and a key that is held
// without the binary search: where its records lie, and the heaviest
// weight among them.
//
// Each key of the records has a slot of an open-addressed table, chosen by
// a hash of the key: the slot holds more bits of the hash, the key's first
// record, how many records follow with it, and their heaviest weight. A
// filter in front of it, small enough to stay in the processor's cache,
// answers most keys that no record holds with one read: each key sets two
// bits of one 64-bit word, both chosen by its hash (a blocked Bloom filter,
// about 16 bits a key); a key whose two bits are not both set is held by
// no record, one whose bits are set may be (a few in a hundred are not),
// and its slot is looked for. A key whose hash finds no slot is held by no
// record the index was made from; one that finds a slot almost always is
// (two keys whose hashes share the bits the index keeps share a slot,
// which is why the records a slot names are checked before their words
// are shown). Keys are taken as the lookup
// compares them, by the weights of their letters up to their end
// (compare_words): a candidate key up to its first NUL, a stored key up to
// its first blank or NUL, so that two keys that compare equal share a slot.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "table/table_file.hpp"

namespace quenador {

// One key of the records (count 0: a free slot).
struct KeySlot {
  std::uint32_t check = 0;     // the hash's bits below those that choose the slot
  std::int32_t first = 0;      // the first record that holds it
  std::uint32_t count = 0;     // the records from first on that hold it
  std::uint32_t heaviest = 0;  // the heaviest weight among them; 0 without weights
};

struct KeyFilter {
  std::vector<std::uint64_t> words;  // the filter
  unsigned word_shift = 64;           // the hash shifted right by it gives a key's word
  std::vector<KeySlot> slots;
  unsigned shift = 64;  // the slot's hash shifted right by it gives a key's slot
  bool weighted = false;
  // Seen while the index was made, which reads every key: a key that
  // comes before the one of the record before it, or a record that is the
  // one before it again. Lookups in such a table may miss, and a key's
  // records may not all follow its first; a slot then tells only that the
  // key is held, and its heaviest weight.
  bool out_of_order = false;
  bool repeated = false;
  // Some key's records hold the same word twice (the slot's records are
  // then looked over for repeats).
  bool words_repeat = false;
  // For a table whose records carry a weight: each record's, by record.
  std::vector<std::uint32_t> weights;
};

// Where a record's weight lies: length bytes from byte at; length 0 for a
// table without weights.
struct WeightPlace {
  std::size_t at = 0;
  std::size_t length = 0;
};

// Over the keys of the records in place: field 0 of each, key_length bytes
// from byte 1, followed by the word, word_length bytes. A record the file
// no longer holds (cut short meanwhile) ends it: the lookups find nothing
// from there on. With weights, also the heaviest weight of each key.
KeyFilter build_key_filter(const RecordsInPlace& records, std::size_t key_length, WeightPlace weights = {},
                           std::size_t word_length = 0);

// A candidate key's hash, as the index takes it: the weights of its letters
// up to its first NUL.
std::uint64_t key_hash(std::string_view key);

// The filter's word of a key's hash, and the two bits the key sets in it.
inline std::size_t filter_word_of(const KeyFilter& filter, std::uint64_t hash) {
  return filter.word_shift >= 64 ? 0 : static_cast<std::size_t>(hash >> filter.word_shift);
}
inline std::uint64_t filter_bits_of(std::uint64_t hash) {
  return std::uint64_t{1} << (hash >> 32 & 63) | std::uint64_t{1} << (hash >> 38 & 63);
}

// Whether the filter lets the key's hash through: false only when no
// record the index was made from holds the key.
inline bool filter_lets_through(const KeyFilter& filter, std::uint64_t hash) {
  const std::uint64_t bits = filter_bits_of(hash);
  return (filter.words[filter_word_of(filter, hash)] & bits) == bits;
}

// Whether the slot names where its key's records lie: the first of them,
// and all of them after it.
inline bool slot_names_records(const KeyFilter& filter, const KeySlot& slot) {
  return !filter.out_of_order && slot.first >= 0;
}

// The slot of the key's hash; nothing when no record the index was made
// from holds the key. A hash the filter stops finds none.
const KeySlot* key_slot(const KeyFilter& filter, std::uint64_t hash);

// What the index tells of the records it was made from that hold a key.
struct KeyBound {
  // None of them weighs more; the most there is when the index was made
  // without weights.
  std::uint32_t heaviest = std::numeric_limits<std::uint32_t>::max();
  bool may_hold = true;  // false only when no record holds the key
  bool alone = false;    // one record alone holds it
};
KeyBound key_filter_bound(const KeyFilter& filter, std::string_view key);
KeyBound slot_bound(const KeyFilter& filter, const KeySlot* slot);

// A whole number, blanks before it, up to its first other character; the
// most that fits when it is more.
// Nineteen digits fit in 64 bits whatever they are, so the weight is kept
// to the most only at the end, or from the twentieth on.
inline std::uint32_t weight_in(const std::uint8_t* field, std::size_t length) {
  constexpr std::uint64_t most = std::numeric_limits<std::uint32_t>::max();
  std::size_t i = 0;
  while (i < length && field[i] == ' ') ++i;
  std::uint64_t weight = 0;
  for (std::size_t digits = 0; i < length; ++i, ++digits) {
    const std::uint8_t c = field[i];
    if (c < '0' || c > '9') break;
    weight = weight * 10 + (c - '0');
    if (digits >= 18) weight = std::min(weight, most);
  }
  return static_cast<std::uint32_t>(std::min(weight, most));
}

}  // namespace quenador
