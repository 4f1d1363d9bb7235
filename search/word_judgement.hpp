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
#include "search/word_forms.hpp"

namespace quenador {

// One reason for each case, in the order they are looked at.
enum class Verdict : std::uint8_t {
  no_word,            // nothing typed
  wrong_length,       // fewer than five or more than nine letters
  letters_lacking,    // a letter the problem lacks, or one used more often than it has it
  table_missing,      // the dictionary table of its length could not be read
  kept_out,           // the set leaves it out, and its forms table says why
  not_in_dictionary,  // neither in the set nor in its forms table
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
  std::string dictionary_word;  // valid, kept_out: the word as the dictionary writes it
  std::string forms;            // kept_out: the FORMA of its record in the forms table
  int best_length = 0;          // 0 when the letters allow no word
  std::string best_word;        // the best-known word of best_length
  bool among_best = false;      // valid, and as long as the best word
  int points = 0;               // the length of a valid word, else 0
  int best_points = 0;          // what the best word would have given
};

// Whether a word as typed (lower case) is the dictionary's word: the same
// letters, where a plain vowel typed stands for that vowel with or without
// its accent or diaeresis (jamas is jamás), but an accent typed is kept
// (quedó is not quedo); ñ is never n.
bool typed_as(std::string_view typed, std::string_view dictionary_word);

// Pre: problem holds nine letters; every is find_every_word of it; forms
// are the forms table's records of the word's letters (find_word_forms).
Judgement judge_word(std::string_view word, std::string_view problem, const EveryWord& every,
                     const std::vector<WordForm>& forms = {});

// judge_word with the records of the forms table of a set (its folder
// prefix, as set_prefix gives it), read only for a word the set lacks.
Judgement judge_word_with_forms(std::string_view word, std::string_view problem, const EveryWord& every,
                                std::string_view set_prefix);

// The texts of a judgement, CP437, as the tools print them: lower case, no
// full stop. "«cancion» vale (canción): 7 letras", "«lapiceros» es un
// plural: no vale con las reglas clásicas"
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
