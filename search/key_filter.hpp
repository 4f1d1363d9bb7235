// SPDX-License-Identifier: GPL-3.0-or-later
// A filter of the keys that a dictionary table holds, so that a key held by
// no record is answered without a probe: of the candidate keys of a
// problem, about one in twenty is in the table.
//
// Each key sets two bits of one 64-bit word, both chosen by a hash of the
// key (a blocked Bloom filter, about 16 bits a key). A key whose two bits
// are not both set is held by no record the filter was made from; one
// whose bits are set may be (a few in a hundred are not), and is looked
// up. Keys are taken as the lookup compares them, by the weights of their
// letters up to their end (compare_words): a candidate key up to its first
// NUL, a stored key up to its first blank or NUL, so that two keys that
// compare equal set the same bits.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "table/table_file.hpp"

namespace quenador {

struct KeyFilter {
  std::vector<std::uint64_t> words;
  unsigned shift = 64;  // the hash shifted right by it gives a key's word
  // Seen while the filter was made, which reads every key: a key that
  // comes before the one of the record before it, or a record that is the
  // one before it again. Lookups in such a table may miss.
  bool out_of_order = false;
  bool repeated = false;
  // For a table whose records carry a weight: the heaviest weight of the
  // keys whose hash chooses each slot (0 for a slot that none chooses), so
  // that no record of a key weighs more than its slot. Empty otherwise.
  std::vector<std::uint32_t> heaviest;
  unsigned heaviest_shift = 64;
  // By the same slots, a bit set where two records side by side hold the
  // same key: a key of a slot without it is held by one record alone.
  std::vector<std::uint64_t> shared;
};

// Where a record's weight lies: length bytes from byte at; length 0 for a
// table without weights.
struct WeightPlace {
  std::size_t at = 0;
  std::size_t length = 0;
};

// Over the keys of the records in place: field 0 of each, key_length bytes
// from byte 1. A record the file no longer holds (cut short meanwhile)
// ends it: the lookups find nothing from there on.
// With weights, also the heaviest weight of each slot.
KeyFilter build_key_filter(const RecordsInPlace& records, std::size_t key_length, WeightPlace weights = {});

// False only when no record the filter was made from holds the key.
bool key_filter_may_hold(const KeyFilter& filter, std::string_view key);

// What the filter tells of the records it was made from that hold a key.
struct KeyBound {
  // None of them weighs more; the most there is when the filter was made
  // without weights.
  std::uint32_t heaviest = std::numeric_limits<std::uint32_t>::max();
  bool may_hold = true;  // as key_filter_may_hold
  bool alone = false;    // no two of them lie side by side
};
KeyBound key_filter_bound(const KeyFilter& filter, std::string_view key);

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
