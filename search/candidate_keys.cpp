#include "search/candidate_keys.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "text/letter_order.hpp"

namespace quenador {

constexpr int problem_length = 9;

KeyList new_key_list() { return KeyList{}; }

KeyList& key_list_add(KeyList& list, std::string key) { return key_list_append(list, std::move(key)); }

KeyList& key_list_append(KeyList& list, std::string key) {
  list.keys.push_back(std::move(key));
  return list;
}

bool key_list_contains(const KeyList& list, std::string_view key) {
  for (const std::string& k : list.keys) {
    if (k == key) return true;
  }
  return false;
}

namespace {

// A key of up to 15 bytes with its length, as two words.
struct PackedKey {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  friend bool operator==(const PackedKey&, const PackedKey&) = default;
};

// Pre: key holds at most 15 bytes.
PackedKey pack(std::string_view key) {
  std::array<unsigned char, 16> bytes{};
  std::memcpy(bytes.data(), key.data(), key.size());
  bytes[15] = static_cast<unsigned char>(key.size());
  PackedKey p;
  std::memcpy(&p.low, bytes.data(), 8);
  std::memcpy(&p.high, bytes.data() + 8, 8);
  return p;
}

// The keys a list already holds, for build_keys: an open-addressed table of
// packed keys with room for twice the most keys of a length, so a duplicate
// is found without walking the list. Same answers as key_list_contains.
class SeenKeys {
 public:
  // True when key was there already; otherwise it is added.
  bool check_and_add(const PackedKey& key) {
    std::size_t i = static_cast<std::size_t>((key.low * 0x9E3779B97F4A7C15u ^ key.high) >> 56);
    while (used_[i]) {
      if (slots_[i] == key) return true;
      i = (i + 1) % slots_.size();
    }
    used_[i] = true;
    slots_[i] = key;
    return false;
  }

 private:
  std::array<PackedKey, 256> slots_{};
  std::array<bool, 256> used_{};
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
  if (length < 5 || length > problem_length) return std::nullopt;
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

  // The positions left out, p[0] < p[1] < ... < p[m-1], visited in
  // lexicographic order; position k stops at problem_length - m + k.
  const int m = problem_length - length;
  std::array<int, problem_length> p{};
  for (int k = 0; k < m; ++k) p[k] = k;
  SeenKeys seen;
  while (true) {
    std::array<bool, problem_length> left_out{};
    for (int k = 0; k < m; ++k) left_out[rank[p[k]]] = true;
    std::string key;
    key.reserve(static_cast<std::size_t>(length));
    for (int j = 0; j < problem_length; ++j) {
      if (!left_out[j]) key.push_back(problem[order[j]]);
    }
    // A key produced by an earlier set stands once, at that set's place.
    if (!seen.check_and_add(pack(key))) key_list_add(list, std::move(key));

    int k = m - 1;
    while (k >= 0 && p[k] == problem_length - m + k) --k;
    if (k < 0) break;
    ++p[k];
    for (int j = k + 1; j < m; ++j) p[j] = p[j - 1] + 1;
  }
  return list;
}

}  // namespace quenador
