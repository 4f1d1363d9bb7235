// SPDX-License-Identifier: GPL-3.0-or-later
// Dictionary tables for a test: words under their keys, in key order, as
// the search needs them, written byte by byte (dbase_bytes.hpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quenador::test_support {

// The key of a word: its letters in lower case, in the letter order.
std::string key_of(std::string word);

// A table of the records (key, word), sorted by key (words of the same key
// in the order given), with the fields key_width and word_width wide.
void write_dictionary(const std::string& path, std::vector<std::string> words, int key_width, int word_width);

// A word and its weight, for a table as quenador-dict writes it.
struct WeighedWord {
  std::string word;
  std::uint32_t weight;
};

// A table of the records (key, word, weight): the fields CLAVE and PALABRA
// length characters wide and the number USO of nine digits, sorted by key
// (words of the same key in the order given).
void write_weighted_dictionary(const std::string& path, std::vector<WeighedWord> words, int length);

}  // namespace quenador::test_support
