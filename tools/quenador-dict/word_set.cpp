// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/quenador-dict/word_set.hpp"

#include <algorithm>
#include <bit>
#include <utility>

namespace quenador::dict {

// Keeps words packed into integers in a linearly probed table whose size is a power of two, so a
// mask can wrap the probes. try_add makes room before it probes, which leaves place_of a free slot
// to stop at. Growing moves the slots, so a pointer from an earlier call may not outlive the next
// try_add.
WordSet::WordSet(std::size_t count) : slots_(std::bit_ceil(std::max<std::size_t>(16, count + count / 2))) {}

WordSet::Slot WordSet::packed(std::string_view word) {
  Slot s;
  for (std::size_t i = 0; i < word.size() && i < 8; ++i) s.low |= std::uint64_t{static_cast<std::uint8_t>(word[i])} << (8 * i);
  for (std::size_t i = 8; i < word.size(); ++i) {
    s.high |= std::uint64_t{static_cast<std::uint8_t>(word[i])} << (8 * (i - 8));
  }
  // Callers pass at most 15 bytes, which leaves the top byte free; a length above 0 there tells a
  // used slot from a free one.
  s.high |= std::uint64_t{word.size()} << 56;
  return s;
}

std::size_t WordSet::place_of(const Slot& word) const {
  const std::size_t mask = slots_.size() - 1;
  std::uint64_t h = word.low * 0x9E3779B97F4A7C15u ^ word.high * 0xC2B2AE3D27D4EB4Fu;
  h ^= h >> 29;
  std::size_t i = static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9u >> 32) & mask;
  while (slots_[i].high != 0 && (slots_[i].low != word.low || slots_[i].high != word.high)) i = (i + 1) & mask;
  return i;
}

void WordSet::grow() {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.size() * 2));
  for (const Slot& s : old) {
    // The mask has changed with the size, so each word is placed anew.
    if (s.high != 0) slots_[place_of(s)] = s;
  }
}

WordSet::Found WordSet::try_add(std::string_view word, std::uint32_t value) {
  if (word.empty() || word.size() > packed_most) {
    spare_ = value;
    return {&spare_, true};
  }
  // At most two thirds are filled: with 16 slots and 10 used, 33 > 32 doubles the table, even if
  // the word turns out to be there already.
  if ((used_ + 1) * 3 > slots_.size() * 2) grow();
  const Slot s = packed(word);
  Slot& slot = slots_[place_of(s)];
  if (slot.high != 0) return {&slot.value, false};
  slot = s;
  slot.value = value;
  ++used_;
  return {&slot.value, true};
}

const std::uint32_t* WordSet::find(std::string_view word) const {
  if (word.empty() || word.size() > packed_most) return nullptr;
  const Slot& slot = slots_[place_of(packed(word))];
  return slot.high != 0 ? &slot.value : nullptr;
}

}  // namespace quenador::dict
