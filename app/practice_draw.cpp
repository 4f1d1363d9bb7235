// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/practice_draw.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/random.hpp"
#include "search/word_lengths.hpp"

namespace quenador {

namespace {

constexpr std::string_view vowels = "AEIOU";

// A pseudo-random number from 0 to below n, of 45 bits: the counts of a
// dictionary's letters run into the hundreds of thousands.
std::uint64_t random_below(std::uint64_t n) {
  std::uint64_t r = 0;
  for (int i = 0; i < 3; ++i) r = (r << 15) | static_cast<std::uint64_t>(next_random());
  return r % n;
}

}  // namespace

bool is_vowel(char capital) { return vowels.find(capital) != std::string_view::npos; }

int vowels_in(std::string_view letters) {
  return static_cast<int>(std::count_if(letters.begin(), letters.end(), is_vowel));
}

bool may_draw(bool vowel, std::string_view drawn) {
  const int vowels = vowels_in(drawn);
  return vowel ? vowels < vowels_at_most : static_cast<int>(drawn.size()) - vowels < consonants_at_most;
}

char draw_practice_letter(bool vowel, std::string_view drawn, const LetterCounts& weights) {
  const int most = vowel ? most_of_one_vowel : most_of_one_consonant;
  std::vector<std::size_t> pool;
  for (std::size_t i = 0; i < spanish_alphabet.size(); ++i) {
    const char letter = spanish_alphabet[i];
    if (is_vowel(letter) == vowel && std::count(drawn.begin(), drawn.end(), letter) < most) pool.push_back(i);
  }
  std::uint64_t total = 0;
  for (std::size_t i : pool) total += weights[i];
  if (total == 0) return spanish_alphabet[pool[random_below(pool.size())]];
  std::uint64_t r = random_below(total);
  for (std::size_t i : pool) {
    if (r < weights[i]) return spanish_alphabet[i];
    r -= weights[i];
  }
  return spanish_alphabet[pool.back()];
}

std::vector<bool> kinds_to_complete(std::string_view drawn) {
  const int left = std::max(0, problem_length - static_cast<int>(drawn.size()));
  const int wanted = fewest_vowels + static_cast<int>(random_below(most_vowels - fewest_vowels + 1));
  const int drawn_vowels = vowels_in(drawn);
  const int consonants_left = consonants_at_most - (static_cast<int>(drawn.size()) - drawn_vowels);
  const int most = std::clamp(vowels_at_most - drawn_vowels, 0, left);
  const int least = std::clamp(left - consonants_left, 0, most);
  int vowels_left = std::clamp(wanted - drawn_vowels, least, most);
  std::vector<bool> kinds;
  for (int places = left; places > 0; --places) {
    // Each place a vowel as often as the vowels still to come share the
    // places still to fill, so that they fall anywhere among them.
    const bool vowel = static_cast<int>(random_below(static_cast<std::uint64_t>(places))) < vowels_left;
    vowels_left -= vowel ? 1 : 0;
    kinds.push_back(vowel);
  }
  return kinds;
}

}  // namespace quenador
