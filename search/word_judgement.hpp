// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a player's word counts for the nine letters of a problem, and
// why; with the best the letters allow and the points. The practice round
// shows it and quenador-solve --check prints it, both from judge_word and
// the texts below.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "search/every_word.hpp"

namespace quenador {

// One reason for each case, in the order they are looked at.
enum class Verdict : std::uint8_t {
  no_word,            // nothing typed
  wrong_length,       // fewer than five or more than nine letters
  letters_lacking,    // a letter the problem lacks, or one used more often than it has it
  table_missing,      // the dictionary table of its length could not be read
  not_in_dictionary,  // accents aside: «cancion» is canción, but ñ is never n
  valid,
};

struct Judgement {
  Verdict verdict = Verdict::no_word;
  std::string word;  // as given (CP437), without the blanks around it
  int length = 0;    // of word
  // The letters (capitals, each once, in the alphabet's order) that the
  // problem does not have at all, and those it has fewer of than the word
  // uses.
  std::string lacking;
  std::string too_few;
  std::string dictionary_word;  // valid: the word as the dictionary writes it
  int best_length = 0;          // 0 when the letters allow no word
  std::string best_word;        // the best-known word of best_length
  bool among_best = false;      // valid, and as long as the best word
  int points = 0;               // the length of a valid word, else 0
  int best_points = 0;          // what the best word would have given
};

// Pre: problem holds nine letters; every is find_every_word of it.
Judgement judge_word(std::string_view word, std::string_view problem, const EveryWord& every);

// The texts of a judgement, CP437, as the tools print them: lower case, no
// full stop. "«cancion» vale (canción): 7 letras"
std::string judgement_reason(const Judgement& j);
// "la mejor palabra: lapiceros, 9 letras", or for a word as long as the
// best word and not that one "tu palabra es de las mejores: cabildear, 9
// letras"
std::string best_word_text(const Judgement& j);
// "puntos: 7 de 9"
std::string points_text(const Judgement& j);
// The same text as the screen writes it: a capital first and a full stop.
std::string as_sentence(std::string_view text);

}  // namespace quenador
