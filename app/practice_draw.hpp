// SPDX-License-Identifier: GPL-3.0-or-later
// The letters of a practice round, drawn as on television: one at a time,
// a vowel or a consonant as the player asks, each from its own pool
// weighted by how often the dictionary's words use the letter, never more
// than three of one vowel or two of one consonant, nor more than six
// vowels or six consonants in all; and, when the player leaves the rest to
// the program, enough vowels to play with. The draws
// come from the program's pseudo-random generator (platform/random.hpp).
#pragma once

#include <string_view>
#include <vector>

#include "search/letter_counts.hpp"

namespace quenador {

inline constexpr int most_of_one_vowel = 3;
inline constexpr int most_of_one_consonant = 2;
// The vowels the program completes a problem to, in all.
inline constexpr int fewest_vowels = 3;
inline constexpr int most_vowels = 5;
// Whoever draws, a problem holds no more vowels, and no more consonants,
// than these: from three to six vowels in all.
inline constexpr int vowels_at_most = 6;
inline constexpr int consonants_at_most = 6;

bool is_vowel(char capital);
// How many of the letters (capitals) are vowels.
int vowels_in(std::string_view letters);
// Whether drawn leaves room for one more letter of the kind.
bool may_draw(bool vowel, std::string_view drawn);

// A capital letter of the kind asked for, drawn by the weights among the
// letters of that kind that drawn does not hold as often as allowed yet;
// letters of no weight are drawn alike when the whole pool weighs nothing.
// Pre: drawn holds fewer than nine letters.
char draw_practice_letter(bool vowel, std::string_view drawn, const LetterCounts& weights);

// The kinds of the letters the program adds after drawn, up to nine in
// all, in order (true: a vowel): as many vowels as make from three to five
// in all, the number drawn at random, as far as the places left allow;
// never more than six vowels or six consonants in all.
std::vector<bool> kinds_to_complete(std::string_view drawn);

}  // namespace quenador
