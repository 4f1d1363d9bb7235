// SPDX-License-Identifier: GPL-3.0-or-later
// The word list the dictionary tables are made from: UTF-8, one word per
// line, optionally followed by a tab and its weight. Words are kept in code
// page 437, by length, in the order read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/word_lengths.hpp"

namespace quenador::dict {

// Words left out of the tables, each counted once under the first reason
// that applies, in this order.
struct SkippedWords {
  int with_capitals = 0;
  int with_other_characters = 0;  // not a letter of code page 437, or not in it at all
  int of_other_lengths = 0;
  int duplicates = 0;
  // The first skipped_words_named of each reason, in UTF-8 as the list has
  // them (accents composed), for the summary to name.
  std::vector<std::string> capitals_named;
  std::vector<std::string> other_characters_named;
  std::vector<std::string> other_lengths_named;
  std::vector<std::string> duplicates_named;
};
inline constexpr std::size_t skipped_words_named = 3;

struct WordList {
  std::array<std::vector<std::string>, word_length_count> by_length;  // index: length - shortest_word
  // Each word's weight, beside by_length, when a line of the list had one
  // (word<TAB>weight: the higher, the better known; 0 where a line had none).
  std::array<std::vector<std::uint32_t>, word_length_count> weights;
  bool weighted = false;
  SkippedWords skipped;
};

// A line of the list split at its tabs: the word, the weight after the
// first tab (a whole number below 10^9), when there is one, and the word's
// classes after a second tab (comma-separated, as data/README.md lists
// them), when there are any. Nothing when the text after the first tab is
// no such number.
struct ListedWord {
  std::string_view word;
  std::optional<std::uint32_t> weight;
  std::string_view classes;
};
std::optional<ListedWord> split_weight(std::string_view line);

// Nothing, with error saying why, when the file cannot be read or a line is
// not UTF-8, longer than a word list line can be, or has a weight that is
// no whole number (error then names the line and shows its start). Blank
// lines are passed over; blanks around a word and a CR before the newline
// are dropped.
std::optional<WordList> read_word_list(const std::string& path, std::string& error);

}  // namespace quenador::dict
