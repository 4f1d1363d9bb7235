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
#include <cstdint>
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
};

// Over the keys of the records in place: field 0 of each, key_length bytes
// from byte 1. A record the file no longer holds (cut short meanwhile)
// ends it: the lookups find nothing from there on.
KeyFilter build_key_filter(const RecordsInPlace& records, std::size_t key_length);

// False only when no record the filter was made from holds the key.
bool key_filter_may_hold(const KeyFilter& filter, std::string_view key);

}  // namespace quenador
