// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/candidate_keys.hpp"

#include <array>
#include <cstdint>
#include <utility>

#include "search/word_lengths.hpp"
#include "text/letter_order.hpp"
#include "ui/strings.hpp"

namespace quenador {

KeyList new_key_list() { return KeyList{}; }

KeyList& key_list_add(KeyList& list, std::string key) { return key_list_append(list, std::move(key)); }

KeyList& key_list_append(KeyList& list, std::string key) {
  list.keys.push_back(std::move(key));
  return list;
}

bool key_list_contains(const KeyList& list, std::string_view key) {
  // Keys are C strings: the lookup reads a key up to its first NUL (a
  // problem read from the problems table may hold one), so two keys that
  // differ only after it are the same key and must stand once.
  key = up_to_nul(key);
  for (const std::string& k : list.keys) {
    if (up_to_nul(k) == key) return true;
  }
  return false;
}

namespace {

// The keys a list already holds, for build_keys: an open-addressed table of
// the keys of one length, each of at most eight bytes packed into a word
// (its first byte lowest), with room for four times the most keys of a
// length, so a duplicate is found without walking the list. Same answers as
// key_list_contains. Only the bits that say which slots are used start out
// cleared: a search builds thousands of keys.
class SeenKeys {
 public:
  // True when key was there already; otherwise it is added.
  bool check_and_add(std::uint64_t key) {
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - slot_bits));
    while (used(i)) {
      if (slots_[i] == key) return true;
      i = (i + 1) % slot_count;
    }
    used_[i / 64] |= std::uint64_t{1} << (i % 64);
    slots_[i] = key;
    return false;
  }

 private:
  static constexpr int slot_bits = 9;
  static constexpr std::size_t slot_count = std::size_t{1} << slot_bits;

  bool used(std::size_t i) const { return ((used_[i / 64] >> (i % 64)) & 1u) != 0; }

  std::array<std::uint64_t, slot_count> slots_;  // read only where used
  std::array<std::uint64_t, slot_count / 64> used_{};
};

}  // namespace

void key_list_add_unique(KeyList& list, std::string key) {
  if (!key_list_contains(list, key)) key_list_add(list, std::move(key));
}

void free_key_list(KeyList& list) {
  list.keys.clear();
  list.keys.shrink_to_fit();
}

std::string& sort_letters(std::string& s, int n) {
  for (int i = 1; i < n; ++i) {
    const char c = s[i];
    int j = i - 1;
    while (j >= 0 && compare_chars(s[j], c) > 0) {
      s[j + 1] = s[j];
      --j;
    }
    s[j + 1] = c;
  }
  return s;
}

std::optional<KeyList> build_keys(std::string_view problem, int length) {
  if (length < shortest_word || length > longest_word) return std::nullopt;
  KeyList list = new_key_list();
  list.keys.reserve(126);  // the most a length can have: 9 choose 4
  if (length == problem_length) {
    std::string key(problem.substr(0, problem_length));
    key_list_add(list, std::move(sort_letters(key, problem_length)));
    return list;
  }

  // The problem is sorted once, stably. Sorting the letters that remain in
  // their problem order gives the sorted problem with the left-out letters
  // taken away: a stable sort keeps equal letters in problem order, and so
  // does taking some away. rank[i] is where problem letter i went.
  std::array<int, problem_length> order{};
  for (int i = 0; i < problem_length; ++i) order[i] = i;
  for (int i = 1; i < problem_length; ++i) {
    const int c = order[i];
    int j = i - 1;
    while (j >= 0 && compare_chars(problem[order[j]], problem[c]) > 0) {
      order[j + 1] = order[j];
      --j;
    }
    order[j + 1] = c;
  }
  std::array<int, problem_length> rank{};
  for (int j = 0; j < problem_length; ++j) rank[order[j]] = j;
  std::array<std::uint64_t, problem_length> sorted{};
  for (int j = 0; j < problem_length; ++j) sorted[static_cast<std::size_t>(j)] = byte_of(problem[order[j]]);

  // The positions left out, p[0] < p[1] < ... < p[m-1], visited in
  // lexicographic order; position k stops at problem_length - m + k.
  const int m = problem_length - length;
  std::array<int, problem_length> p{};
  for (int k = 0; k < m; ++k) p[k] = k;
  SeenKeys seen;
  while (true) {
    unsigned left_out = 0;  // bit j: sorted letter j is left out
    for (int k = 0; k < m; ++k) left_out |= 1u << rank[p[k]];
    // The key is packed as it is made, in registers and without a branch on
    // the letters: bytes stored one by one and read back as words would
    // wait on the stores, and which letters stay is anybody's guess.
    std::uint64_t packed = 0;
    std::size_t size = 0;
    for (int j = 0; j < problem_length; ++j) {
      const std::uint64_t kept = ((left_out >> j) & 1u) ^ 1u;
      // Once the eight letters of a key of eight are in, the rest are left
      // out and add nothing; the shift must still stay below 64.
      packed |= (sorted[static_cast<std::size_t>(j)] * kept) << (8 * size % 64);
      size += kept;
    }
    // A key produced by an earlier set stands once, at that set's place.
    // Keys are compared as C strings, so the bytes from the first NUL on
    // are left out of the comparison: zero marks the high bit of every NUL
    // byte (exactly for the lowest, which is the one wanted), and the mask
    // keeps the bytes below it, or all of them when there is none.
    const std::uint64_t zero = (packed - 0x0101010101010101u) & ~packed & 0x8080808080808080u;
    const std::uint64_t up_to_nul_mask = ((zero & (~zero + 1)) >> 7) - 1;
    if (!seen.check_and_add(packed & up_to_nul_mask)) {
      std::string& key = list.keys.emplace_back(size, '\0');
      for (std::size_t i = 0; i < size; ++i) key[i] = static_cast<char>(packed >> (8 * i));
    }

    int k = m - 1;
    while (k >= 0 && p[k] == problem_length - m + k) --k;
    if (k < 0) break;
    ++p[k];
    for (int j = k + 1; j < m; ++j) p[j] = p[j - 1] + 1;
  }
  return list;
}

}  // namespace quenador
