#include "search/candidate_keys.hpp"

#include <array>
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
  if (length == problem_length) {
    std::string key(problem.substr(0, problem_length));
    key_list_add(list, std::move(sort_letters(key, problem_length)));
    return list;
  }

  // The positions left out, p[0] < p[1] < ... < p[m-1], visited in
  // lexicographic order; position k stops at problem_length - m + k.
  const int m = problem_length - length;
  std::array<int, problem_length> p{};
  for (int k = 0; k < m; ++k) p[k] = k;
  while (true) {
    std::string key;
    key.reserve(static_cast<std::size_t>(length));
    for (int i = 0, k = 0; i < problem_length; ++i) {
      if (k < m && p[k] == i) {
        ++k;
      } else {
        key.push_back(problem[i]);
      }
    }
    key_list_add_unique(list, std::move(sort_letters(key, length)));

    int k = m - 1;
    while (k >= 0 && p[k] == problem_length - m + k) --k;
    if (k < 0) break;
    ++p[k];
    for (int j = k + 1; j < m; ++j) p[j] = p[j - 1] + 1;
  }
  return list;
}

}  // namespace quenador
