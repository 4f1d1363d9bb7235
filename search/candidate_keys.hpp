// SPDX-License-Identifier: GPL-3.0-or-later
// The candidate keys of a problem: for one word length, every distinct set
// of that many of the nine letters, each sorted in the letter order. The
// dictionary tables are indexed by exactly such keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenador {

// Keys in the order in which they were first added; the list owns them.
struct KeyList {
  std::vector<std::string> keys;
};

KeyList new_key_list();
KeyList& key_list_add(KeyList& list, std::string key);
KeyList& key_list_append(KeyList& list, std::string key);
// Plain byte equality of C strings (up to the first NUL), not collation
// equality.
bool key_list_contains(const KeyList& list, std::string_view key);
// Adds the key unless an equal one is there already (it is then dropped).
void key_list_add_unique(KeyList& list, std::string key);
void free_key_list(KeyList& list);

// Stable insertion sort of the first n characters of s by compare_chars.
std::string& sort_letters(std::string& s, int n);

// Pre: problem holds nine characters. Any length outside 5 to 9 gives no list.
std::optional<KeyList> build_keys(std::string_view problem, int length);

}  // namespace quenador
