// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/key_filter.hpp"

#include <algorithm>
#include <bit>
#include <limits>

#include "text/letter_order.hpp"

namespace quenador {

namespace {

constexpr std::size_t bits_per_key = 16;
// A filter's word is chosen by the top bits of the hash and its two bits by
// twelve bits below 44, so that a word is never chosen by bits that also
// choose its bits: at most 2^20 words (past four million keys a filter
// lets more keys through).
constexpr unsigned most_word_bits = 20;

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

std::size_t word_of(const KeyFilter& filter, std::uint64_t hash) {
  return filter.shift >= 64 ? 0 : static_cast<std::size_t>(hash >> filter.shift);
}

std::uint64_t bits_of(std::uint64_t hash) {
  return std::uint64_t{1} << (hash >> 32 & 63) | std::uint64_t{1} << (hash >> 38 & 63);
}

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

// A slot of the heaviest weights for each record, about: most slots hold
// one key or none, so that a key's slot seldom says more than its own.
std::size_t heaviest_slot(const KeyFilter& filter, std::uint64_t hash) {
  return filter.heaviest_shift >= 64 ? 0 : static_cast<std::size_t>(hash >> filter.heaviest_shift);
}

std::uint64_t hash_of_key(std::string_view key) {
  KeyHash h;
  for (const char c : key) {
    if (c == '\0') break;
    h.add(collation_weights[byte_of(c)]);
  }
  return h.value();
}

}  // namespace

KeyFilter build_key_filter(const RecordsInPlace& records, std::size_t key_length, WeightPlace weights) {
  KeyFilter filter;
  const auto wanted = static_cast<std::size_t>(records.count) * bits_per_key / 64;
  const std::size_t words = std::min(std::bit_ceil(wanted > 0 ? wanted : std::size_t{1}), std::size_t{1} << most_word_bits);
  filter.words.assign(words, 0);
  filter.shift = 64 - static_cast<unsigned>(std::countr_zero(words));
  if (weights.length > 0) {
    const std::size_t slots = std::bit_ceil(static_cast<std::size_t>(std::max<std::int32_t>(records.count, 1)));
    filter.heaviest.assign(slots, 0);
    filter.shared.assign((slots + 63) / 64, 0);
    filter.heaviest_shift = 64 - static_cast<unsigned>(std::countr_zero(slots));
  }
  const std::uint8_t* previous = nullptr;
  for (std::int32_t r = 0; r < records.count; ++r) {
    const std::uint8_t* record = record_in_place(records, r);
    if (record == nullptr) break;
    const std::uint64_t h = hash_of_stored_key(record + 1, key_length);
    filter.words[word_of(filter, h)] |= bits_of(h);
    const std::size_t slot = filter.heaviest.empty() ? 0 : heaviest_slot(filter, h);
    if (!filter.heaviest.empty()) {
      filter.heaviest[slot] = std::max(filter.heaviest[slot], weight_in(record + weights.at, weights.length));
    }
    if (previous != nullptr) {
      const int order = compare_stored_keys(previous + 1, record + 1, key_length);
      if (order == 0 && !filter.shared.empty()) filter.shared[slot / 64] |= std::uint64_t{1} << (slot % 64);
      filter.out_of_order = filter.out_of_order || order > 0;
      filter.repeated = filter.repeated ||
                        (order == 0 && std::equal(record + 1, record + records.record_length, previous + 1));
    }
    previous = record;
  }
  return filter;
}

bool key_filter_may_hold(const KeyFilter& filter, std::string_view key) {
  const std::uint64_t hash = hash_of_key(key);
  const std::uint64_t bits = bits_of(hash);
  return (filter.words[word_of(filter, hash)] & bits) == bits;
}

KeyBound key_filter_bound(const KeyFilter& filter, std::string_view key) {
  const std::uint64_t hash = hash_of_key(key);
  const std::uint64_t bits = bits_of(hash);
  if ((filter.words[word_of(filter, hash)] & bits) != bits) return {0, false, true};
  if (filter.heaviest.empty()) return {std::numeric_limits<std::uint32_t>::max(), true, false};
  const std::size_t slot = heaviest_slot(filter, hash);
  const bool shared = (filter.shared[slot / 64] >> (slot % 64) & 1) != 0;
  return {filter.heaviest[slot], true, !shared};
}

}  // namespace quenador
