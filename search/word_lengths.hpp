// SPDX-License-Identifier: GPL-3.0-or-later
// The sizes the word search is built on: a problem is nine letters, and the
// words looked for have five letters up to all nine, each length in a
// dictionary table of its own.
#pragma once

namespace quenador {

inline constexpr int problem_length = 9;
inline constexpr int shortest_word = 5;
inline constexpr int longest_word = problem_length;
// One dictionary table for each.
inline constexpr int word_length_count = longest_word - shortest_word + 1;

}  // namespace quenador
