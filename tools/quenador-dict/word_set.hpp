// SPDX-License-Identifier: GPL-3.0-or-later
// The words of a list already read, for the list's readers: each word of a
// table (nine code page 437 bytes at most) packed into two numbers, in an
// open-addressed table that grows as it fills, with a number beside each.
// A list holds hundreds of thousands of words: a node and a string for
// each, as a standard set keeps them, cost more than the rest of reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quenador::dict {

class WordSet {
 public:
  // Room for about count words before it grows.
  explicit WordSet(std::size_t count = 0);

  // The number beside the word, added with value when it was not there
  // (fresh then true). Words of more than packed_most bytes are not kept:
  // the answer is then value, and fresh.
  struct Found {
    std::uint32_t* value;
    bool fresh;
  };
  Found try_add(std::string_view word, std::uint32_t value);

  // The number beside the word; nothing when it is not there.
  const std::uint32_t* find(std::string_view word) const;

  static constexpr std::size_t packed_most = 15;

 private:
  struct Slot {
    std::uint64_t low = 0;   // the first eight bytes, the first lowest
    std::uint64_t high = 0;  // the next seven, and the length in the top byte (0: a free slot)
    std::uint32_t value = 0;
  };
  static Slot packed(std::string_view word);
  std::size_t place_of(const Slot& word) const;
  void grow();

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  std::uint32_t spare_ = 0;  // answers for a word too long to keep
};

}  // namespace quenador::dict
