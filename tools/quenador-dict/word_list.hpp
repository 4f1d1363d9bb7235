// The word list the dictionary tables are made from: UTF-8, one word per
// line. Words are kept in code page 437, by length, in the order read.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quenador::dict {

inline constexpr int shortest_word = 5;
inline constexpr int longest_word = 9;

// Words left out of the tables, each counted once under the first reason
// that applies, in this order.
struct SkippedWords {
  int with_capitals = 0;
  int with_other_characters = 0;  // not a letter of code page 437, or not in it at all
  int of_other_lengths = 0;
  int duplicates = 0;
};

struct WordList {
  std::array<std::vector<std::string>, longest_word - shortest_word + 1> by_length;  // index: length - 5
  SkippedWords skipped;
};

// Nothing, with error saying why, when the file cannot be read or a line is
// not UTF-8 or longer than a word list line can be (error then names the
// line and shows its start). Blank lines are passed over; blanks around a
// word and a CR before the newline are dropped.
std::optional<WordList> read_word_list(const std::string& path, std::string& error);

}  // namespace quenador::dict
