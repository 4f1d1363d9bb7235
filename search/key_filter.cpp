// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/key_filter.hpp"

#include <algorithm>
#include <bit>
#include <limits>

#include "text/letter_order.hpp"

namespace quenador {

namespace {

// The weights of a key packed eight to a word, the first lowest, and
// mixed with its length: two keys of the same weights give the same hash.
class KeyHash {
 public:
  void add(std::uint8_t weight) {
    if (length_ < 8) {
      low_ |= std::uint64_t{weight} << (8 * length_);
    } else {
      high_ = (high_ << 8 | (high_ >> 56)) ^ weight;  // a longer key than any table holds, still weighed whole
    }
    ++length_;
  }

  std::uint64_t value() const {
    std::uint64_t h = low_ * 0x9E3779B97F4A7C15u ^ (high_ + length_) * 0xC2B2AE3D27D4EB4Fu;
    h ^= h >> 32;
    return h * 0xFF51AFD7ED558CCDu;
  }

 private:
  std::uint64_t low_ = 0;
  std::uint64_t high_ = 0;
  std::size_t length_ = 0;
};

std::uint64_t hash_of_stored_key(const std::uint8_t* field, std::size_t key_length) {
  KeyHash h;
  for (std::size_t i = 0; i < key_length && field[i] != ' ' && field[i] != '\0'; ++i) h.add(collation_weights[field[i]]);
  return h.value();
}

// The stored keys of two records against each other by the weights of
// their letters, each up to its first blank or NUL. Neighbouring keys share
// most of their bytes, and equal bytes weigh the same: the weights are
// looked up only from the first byte that differs.
int compare_stored_keys(const std::uint8_t* a, const std::uint8_t* b, std::size_t key_length) {
  std::size_t i = 0;
  for (; i < key_length && a[i] == b[i]; ++i) {
    if (a[i] == ' ' || collation_weights[a[i]] == 0) return 0;
  }
  for (; i < key_length; ++i) {
    const int wa = a[i] == ' ' ? 0 : int{collation_weights[a[i]]};
    const int wb = b[i] == ' ' ? 0 : int{collation_weights[b[i]]};
    if (wa != wb) return wa - wb;
    if (wa == 0) return 0;
  }
  return 0;
}

constexpr std::size_t bits_per_key = 16;
// A filter's word is chosen by the top bits of the hash and its two bits by
// twelve bits below 44, so that a word is never chosen by bits that also
// choose its bits: at most 2^20 words (past four million keys a filter
// lets more keys through).
constexpr unsigned most_word_bits = 20;

// The slots take the hash mixed once more (a one-to-one mixing, so that
// two keys share the slot's bits only when they share the hash), as the
// filter's bits do not choose them.
std::uint64_t slot_hash(std::uint64_t hash) { return hash * 0xD6E8FEB86659FD93u; }

std::size_t home_of(const KeyFilter& filter, std::uint64_t hash) {
  return filter.shift >= 64 ? 0 : static_cast<std::size_t>(slot_hash(hash) >> filter.shift);
}

std::uint32_t check_of(std::uint64_t hash) { return static_cast<std::uint32_t>(slot_hash(hash)); }

// The place of the slot of the hash, or of the free one where it would go.
std::size_t place_for(const KeyFilter& filter, std::uint64_t hash) {
  const std::size_t mask = filter.slots.size() - 1;
  const std::uint32_t check = check_of(hash);
  std::size_t i = home_of(filter, hash);
  while (filter.slots[i].count != 0 && filter.slots[i].check != check) i = (i + 1) & mask;
  return i;
}

// A key's records, from first on, count of them.
struct KeyRun {
  std::int32_t first;
  std::int32_t count;
};

}  // namespace

std::uint64_t key_hash(std::string_view key) {
  KeyHash h;
  for (const char c : key) {
    if (c == '\0') break;
    h.add(collation_weights[byte_of(c)]);
  }
  return h.value();
}

KeyFilter build_key_filter(const RecordsInPlace& records, std::size_t key_length, WeightPlace weights,
                           std::size_t word_length) {
  KeyFilter filter;
  filter.weighted = weights.length > 0;
  // The runs of records that hold one key, read first, so that the index
  // has room for the keys and no more.
  std::vector<KeyRun> runs;
  runs.reserve(static_cast<std::size_t>(std::max<std::int32_t>(records.count, 0)));
  if (filter.weighted) filter.weights.reserve(static_cast<std::size_t>(std::max<std::int32_t>(records.count, 0)));
  const std::uint8_t* previous = nullptr;
  for (std::int32_t r = 0; r < records.count; ++r) {
    const std::uint8_t* record = record_in_place(records, r);
    if (record == nullptr) break;
    if (filter.weighted) filter.weights.push_back(weight_in(record + weights.at, weights.length));
    const int order = previous == nullptr ? -1 : compare_stored_keys(previous + 1, record + 1, key_length);
    if (order == 0) {
      ++runs.back().count;
      filter.repeated = filter.repeated || std::equal(record + 1, record + records.record_length, previous + 1);
    } else {
      filter.out_of_order = filter.out_of_order || order > 0;
      runs.push_back({r, 1});
    }
    previous = record;
  }
  // At most two slots in three used, so that a key that no record holds
  // soon meets a free slot.
  const std::size_t slots = std::bit_ceil(runs.size() + runs.size() / 2 + 1);
  filter.slots.assign(slots, KeySlot{});
  const std::size_t wanted = runs.size() * bits_per_key / 64;
  const std::size_t words =
      std::min(std::bit_ceil(wanted > 0 ? wanted : std::size_t{1}), std::size_t{1} << most_word_bits);
  filter.words.assign(words, 0);
  filter.word_shift = 64 - static_cast<unsigned>(std::countr_zero(words));
  filter.shift = 64 - static_cast<unsigned>(std::countr_zero(slots));
  const auto at = [&](std::int32_t r) { return records.first + static_cast<std::size_t>(r) * records.record_length; };
  for (const KeyRun& run : runs) {
    std::uint32_t heaviest = 0;
    for (std::int32_t r = run.first; filter.weighted && r < run.first + run.count; ++r) {
      heaviest = std::max(heaviest, filter.weights[static_cast<std::size_t>(r)]);
    }
    for (std::int32_t r = run.first + 1; word_length > 0 && !filter.words_repeat && r < run.first + run.count; ++r) {
      for (std::int32_t earlier = run.first; earlier < r; ++earlier) {
        if (std::equal(at(r) + 1 + key_length, at(r) + 1 + key_length + word_length, at(earlier) + 1 + key_length)) {
          filter.words_repeat = true;
        }
      }
    }
    const std::uint64_t h = hash_of_stored_key(at(run.first) + 1, key_length);
    filter.words[filter_word_of(filter, h)] |= filter_bits_of(h);
    KeySlot& slot = filter.slots[place_for(filter, h)];
    if (slot.count == 0) {
      slot = {check_of(h), run.first, static_cast<std::uint32_t>(run.count), heaviest};
    } else {
      // The key again (its records are out of order), or another key with
      // the same bits: the slot still tells whether a key may be held and
      // how heavy it may be, but no longer where its records lie.
      slot.first = -1;
      slot.count += static_cast<std::uint32_t>(run.count);
      slot.heaviest = std::max(slot.heaviest, heaviest);
    }
  }
  return filter;
}

const KeySlot* key_slot(const KeyFilter& filter, std::uint64_t hash) {
  if (filter.slots.empty() || !filter_lets_through(filter, hash)) return nullptr;
  const KeySlot& slot = filter.slots[place_for(filter, hash)];
  return slot.count != 0 ? &slot : nullptr;
}

KeyBound slot_bound(const KeyFilter& filter, const KeySlot* slot) {
  if (slot == nullptr) return {0, false, true};
  const std::uint32_t heaviest = filter.weighted ? slot->heaviest : std::numeric_limits<std::uint32_t>::max();
  return {heaviest, true, slot->count == 1};
}

KeyBound key_filter_bound(const KeyFilter& filter, std::string_view key) {
  return slot_bound(filter, key_slot(filter, key_hash(key)));
}

}  // namespace quenador
