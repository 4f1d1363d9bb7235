// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/candidate_keys.hpp"

#include <array>
#include <bit>
#include <algorithm>
#include <cstdint>
#include <optional>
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

namespace {

// The problem sorted once, stably. Sorting the letters that remain in their
// problem order gives the sorted problem with the left-out letters taken
// away: a stable sort keeps equal letters in problem order, and so does
// taking some away. rank[i] is where problem letter i went.
struct SortedProblem {
  std::array<int, problem_length> rank{};
  std::array<std::uint64_t, problem_length> sorted{};  // the bytes, in the letter order
};

SortedProblem sorted_problem(std::string_view problem) {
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
  SortedProblem s;
  for (int j = 0; j < problem_length; ++j) s.rank[order[j]] = j;
  for (int j = 0; j < problem_length; ++j) s.sorted[static_cast<std::size_t>(j)] = byte_of(problem[order[j]]);
  return s;
}

// The sets of m positions left out, p[0] < p[1] < ... < p[m-1], in
// lexicographic order (position k stops at problem_length - m + k), each
// as a mask of problem positions.
struct LeftOutSets {
  std::array<unsigned, 126> masks{};  // the most: 9 choose 4
  int count = 0;
};

constexpr LeftOutSets make_left_out_sets(int m) {
  LeftOutSets sets;
  std::array<int, problem_length> p{};
  for (int k = 0; k < m; ++k) p[k] = k;
  while (true) {
    unsigned positions = 0;
    for (int k = 0; k < m; ++k) positions |= 1u << p[k];
    sets.masks[static_cast<std::size_t>(sets.count++)] = positions;
    int k = m - 1;
    while (k >= 0 && p[k] == problem_length - m + k) --k;
    if (k < 0) break;
    ++p[k];
    for (int j = k + 1; j < m; ++j) p[j] = p[j - 1] + 1;
  }
  return sets;
}

// By how many positions are left out, from 1 (keys of eight) to 4 (five).
constexpr std::array<LeftOutSets, 4> left_out_sets{make_left_out_sets(1), make_left_out_sets(2),
                                                   make_left_out_sets(3), make_left_out_sets(4)};

template <class Visit>
void for_each_left_out_set(int m, Visit&& visit) {
  const LeftOutSets& sets = left_out_sets[static_cast<std::size_t>(m - 1)];
  for (int i = 0; i < sets.count; ++i) visit(sets.masks[static_cast<std::size_t>(i)]);
}

// The positions in the sorted problem of the letters at those of the problem.
unsigned sorted_mask(const SortedProblem& s, unsigned positions) {
  unsigned mask = 0;
  for (unsigned rest = positions; rest != 0; rest &= rest - 1) mask |= 1u << s.rank[std::countr_zero(rest)];
  return mask;
}

// earlier_copies[i]: the positions before i that hold the byte of i.
// Nothing when two keys of the problem may be the same although different
// letters are left out: a NUL cuts every key that holds it to the same
// empty key, and two different bytes of the same weight stand in a key in
// the order of their places in the problem.
std::optional<std::array<unsigned, problem_length>> earlier_copies_of(std::string_view problem) {
  std::array<unsigned, problem_length> copies{};
  for (int i = 0; i < problem_length; ++i) {
    if (problem[i] == '\0') return std::nullopt;
    for (int q = 0; q < i; ++q) {
      if (problem[q] == problem[i]) {
        copies[static_cast<std::size_t>(i)] |= 1u << q;
      } else if (compare_chars(problem[q], problem[i]) == 0) {
        return std::nullopt;
      }
    }
  }
  return copies;
}

// The first letter lowest.
void add_packed(KeyList& list, std::uint64_t packed, std::size_t size) {
  if constexpr (std::endian::native == std::endian::little) {
    list.keys.emplace_back(reinterpret_cast<const char*>(&packed), size);
  } else {
    std::string& key = list.keys.emplace_back(size, '\0');
    for (std::size_t i = 0; i < size; ++i) key[i] = static_cast<char>(packed >> (8 * i));
  }
}

// Any problem: each key is made, packed into a word, and looked for among
// those made before.
void add_keys_seen_apart(KeyList& list, const SortedProblem& s, int length) {
  SeenKeys seen;
  for_each_left_out_set(problem_length - length, [&](unsigned positions) {
    const unsigned left_out = sorted_mask(s, positions);  // bit j: sorted letter j is left out
    // The key is packed as it is made, in registers and without a branch on
    // the letters: bytes stored one by one and read back as words would
    // wait on the stores, and which letters stay is anybody's guess.
    std::uint64_t packed = 0;
    std::size_t size = 0;
    for (int j = 0; j < problem_length; ++j) {
      const std::uint64_t kept = ((left_out >> j) & 1u) ^ 1u;
      // Once the eight letters of a key of eight are in, the rest are left
      // out and add nothing; the shift must still stay below 64.
      packed |= (s.sorted[static_cast<std::size_t>(j)] * kept) << (8 * size % 64);
      size += kept;
    }
    // A key produced by an earlier set stands once, at that set's place.
    // Keys are compared as C strings, so the bytes from the first NUL on
    // are left out of the comparison: zero marks the high bit of every NUL
    // byte (exactly for the lowest, which is the one wanted), and the mask
    // keeps the bytes below it, or all of them when there is none.
    const std::uint64_t zero = (packed - 0x0101010101010101u) & ~packed & 0x8080808080808080u;
    const std::uint64_t up_to_nul_mask = ((zero & (~zero + 1)) >> 7) - 1;
    if (!seen.check_and_add(packed & up_to_nul_mask)) add_packed(list, packed, size);
  });
}

// Every choice of count sorted letters from first on, packed (the first
// lowest), and how many letters it keeps: each choice is its lowest letter
// followed by the choice without it.
template <std::size_t choices>
struct PackedChoices {
  // Every entry is made by the constructor: no need to clear them first.
  std::array<std::uint64_t, choices> packed;
  std::array<std::uint8_t, choices> letters;

  PackedChoices(const SortedProblem& s, std::size_t first) {
    packed[0] = 0;
    letters[0] = 0;
    for (std::size_t kept = 1; kept < choices; ++kept) {
      const std::size_t rest = kept & (kept - 1);
      packed[kept] = s.sorted[first + static_cast<std::size_t>(std::countr_zero(kept))] | packed[rest] << 8;
      letters[kept] = static_cast<std::uint8_t>(letters[rest] + 1);
    }
  }
};

// A problem whose keys follow the letters left out: a set gives a key that
// an earlier set gave exactly when it leaves out a letter while an earlier
// copy of it stays (the earlier set leaves that copy out instead), so no
// key needs looking for. Each key is put together from the choices of the
// first five sorted letters and of the last four.
// What the keys of every length of a problem whose keys follow the letters
// left out are made from: the choices of its first five sorted letters and
// of its last four, and for the sets of the first five positions of the
// problem and of the last four, the sorted letters they leave out and the
// earlier copies that must be left out with them.
struct LeftOutTables {
  PackedChoices<32> first_five;
  PackedChoices<16> last_four;
  std::array<unsigned, 32> left_out_low{};
  std::array<unsigned, 32> needed_low{};
  std::array<unsigned, 16> left_out_high{};
  std::array<unsigned, 16> needed_high{};

  LeftOutTables(const std::array<unsigned, problem_length>& earlier_copies, const SortedProblem& s)
      : first_five(s, 0), last_four(s, 5) {
    for (unsigned set = 1; set < 32; ++set) {
      const auto i = static_cast<std::size_t>(std::countr_zero(set));
      left_out_low[set] = left_out_low[set & (set - 1)] | 1u << s.rank[i];
      needed_low[set] = needed_low[set & (set - 1)] | earlier_copies[i];
    }
    for (unsigned set = 1; set < 16; ++set) {
      const auto i = static_cast<std::size_t>(std::countr_zero(set)) + 5;
      left_out_high[set] = left_out_high[set & (set - 1)] | 1u << s.rank[i];
      needed_high[set] = needed_high[set & (set - 1)] | earlier_copies[i];
    }
  }
};

void add_keys_of_letters_left_out(KeyList& list, const LeftOutTables& t, int length) {
  // Made without a branch on the letters, the keys of the sets that an
  // earlier one has given counted out afterwards.
  std::array<std::uint64_t, 126> keys;  // only those below count are read
  std::size_t count = 0;
  for_each_left_out_set(problem_length - length, [&](unsigned positions) {
    const unsigned needed = t.needed_low[positions & 31u] | t.needed_high[positions >> 5];
    const unsigned left_out = t.left_out_low[positions & 31u] | t.left_out_high[positions >> 5];  // of the sorted problem
    const unsigned kept = ~left_out & 0x1FFu;
    // A key of eight letters keeps four or five of the first five.
    keys[count] = t.first_five.packed[kept & 31u] | t.last_four.packed[kept >> 5] << (8 * t.first_five.letters[kept & 31u]);
    count += (needed & ~positions) == 0 ? 1 : 0;
  });
  list.keys.reserve(count);
  for (std::size_t i = 0; i < count; ++i) add_packed(list, keys[i], static_cast<std::size_t>(length));
}

// What the keys of a problem are made from, for its five lengths in turn:
// the last problem's is kept (for each thread), so that its other lengths
// do not work it out again.
struct ProblemKeys {
  std::array<char, problem_length> problem{};
  SortedProblem sorted;
  std::optional<LeftOutTables> left_out;  // nothing: the keys are looked for among those made

  explicit ProblemKeys(std::string_view p) : sorted(sorted_problem(p)) {
    std::copy_n(p.begin(), problem_length, problem.begin());
    if (const std::optional<std::array<unsigned, problem_length>> copies = earlier_copies_of(p)) {
      left_out.emplace(*copies, sorted);
    }
  }
};

const ProblemKeys& problem_keys(std::string_view problem) {
  thread_local std::optional<ProblemKeys> last;
  if (!last || !std::equal(last->problem.begin(), last->problem.end(), problem.begin())) last.emplace(problem);
  return *last;
}

}  // namespace

std::optional<KeyList> build_keys(std::string_view problem, int length) {
  if (length < shortest_word || length > longest_word) return std::nullopt;
  KeyList list = new_key_list();
  if (length == problem_length) {
    std::string key(problem.substr(0, problem_length));
    key_list_add(list, std::move(sort_letters(key, problem_length)));
    return list;
  }
  const ProblemKeys& p = problem_keys(problem);
  if (p.left_out) {
    add_keys_of_letters_left_out(list, *p.left_out, length);
  } else {
    list.keys.reserve(126);  // the most a length can have: 9 choose 4
    add_keys_seen_apart(list, p.sorted, length);
  }
  return list;
}

}  // namespace quenador
