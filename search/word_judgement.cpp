// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/word_judgement.hpp"

#include <array>
#include <vector>

#include "text/cp437_literal.hpp"
#include "text/letter_order.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

namespace {

constexpr std::size_t letter_count = spanish_alphabet.size();

std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

using Tally = std::array<int, letter_count>;

Tally tally_of(std::string_view letters) {
  Tally t{};
  for (char c : letters) {
    if (const int i = alphabet_index(c); i >= 0) ++t[static_cast<std::size_t>(i)];
  }
  return t;
}

// The letters of word the problem lacks, and those it has too few of.
void compare_letters(std::string_view word, std::string_view problem, Judgement& j) {
  const Tally has = tally_of(problem);
  const Tally uses = tally_of(word);
  for (std::size_t i = 0; i < letter_count; ++i) {
    if (uses[i] == 0) continue;
    if (has[i] == 0) {
      j.lacking.push_back(spanish_alphabet[i]);
    } else if (uses[i] > has[i]) {
      j.too_few.push_back(spanish_alphabet[i]);
    }
  }
  // Characters that are no letter of the alphabet are lacking too, as
  // they are written, each once.
  for (char c : word) {
    if (alphabet_index(c) >= 0) continue;
    const char shown = alphabet_capital(c);
    if (j.lacking.find(shown) == std::string::npos) j.lacking.push_back(shown);
  }
}

bool letters_suffice(Judgement& j, std::string_view problem) {
  compare_letters(j.word, problem.substr(0, problem_length), j);
  return j.lacking.empty() && j.too_few.empty();
}

// The dictionary's spelling of word among the words of its length: the
// same word, or one that differs only in accents.
const FoundWord* in_dictionary(std::string_view word, const std::vector<FoundWord>& words) {
  std::string lower(word);
  lower_string(lower);
  for (const FoundWord& w : words) {
    if (w.word == lower) return &w;
  }
  for (const FoundWord& w : words) {
    if (compare_words(lower.c_str(), w.word.c_str()) == 0) return &w;
  }
  return nullptr;
}

// "Z", "Z ni P", "Z, P ni T"
std::string listed(std::string_view letters, std::string_view last_joint) {
  std::string out;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (i > 0) out += i + 1 == letters.size() ? last_joint : std::string_view(", ");
    out.push_back(letters[i]);
  }
  return out;
}

std::string letters_word(int n) { return concat_strings(signed_to_text(n), n == 1 ? " letra" : " letras"); }

std::string quoted(std::string_view word) { return concat_strings("\xAE", word, "\xAF"); }  // « »

}  // namespace

Judgement judge_word(std::string_view word, std::string_view problem, const EveryWord& every) {
  Judgement j;
  j.word = std::string(trimmed(word));
  j.length = static_cast<int>(j.word.size());
  for (std::size_t i = 0; i < word_length_count; ++i) {
    if (every.by_length[i].empty()) continue;
    j.best_length = length_at(i);
    j.best_word = every.by_length[i].front().word;
    break;
  }
  j.best_points = j.best_length;

  if (j.word.empty()) {
    j.verdict = Verdict::no_word;
  } else if (j.length < shortest_word || j.length > longest_word) {
    j.verdict = Verdict::wrong_length;
  } else if (!letters_suffice(j, problem)) {
    j.verdict = Verdict::letters_lacking;
  } else if (!every.table_read[length_index(j.length)]) {
    j.verdict = Verdict::table_missing;
  } else if (const FoundWord* found = in_dictionary(j.word, every.by_length[length_index(j.length)])) {
    j.verdict = Verdict::valid;
    j.dictionary_word = found->word;
    j.points = j.length;
    j.among_best = j.length == j.best_length;
  } else {
    j.verdict = Verdict::not_in_dictionary;
  }
  return j;
}

std::string judgement_reason(const Judgement& j) {
  const std::string word = quoted(j.word);
  switch (j.verdict) {
    case Verdict::no_word:
      return "no has dado ninguna palabra";
    case Verdict::wrong_length:
      return concat_strings(word, " tiene ", letters_word(j.length), "; han de ser de 5 a 9");
    case Verdict::letters_lacking: {
      std::string text = concat_strings(word, " no sale de estas letras: ");
      if (!j.lacking.empty()) text += concat_strings("no hay ", listed(j.lacking, " ni "));
      if (!j.lacking.empty() && !j.too_few.empty()) text += "; ";
      if (!j.too_few.empty()) text += concat_strings("usa más "_cp, listed(j.too_few, " y "), " de las que hay");
      return text;
    }
    case Verdict::table_missing:
      return concat_strings(word, " no se puede comprobar: no se ha podido leer la tabla Palabra",
                            signed_to_text(j.length), ".dbf");
    case Verdict::not_in_dictionary:
      return concat_strings(word, " no está en el diccionario"_cp);
    case Verdict::valid:
      if (std::string lower = j.word; lower_string(lower) == j.dictionary_word) return concat_strings(word, " vale: ", letters_word(j.length));
      return concat_strings(word, " vale (", j.dictionary_word, "): ", letters_word(j.length));
  }
  return {};
}

std::string best_word_text(const Judgement& j) {
  if (j.best_length == 0) return std::string("estas letras no dan ninguna palabra de 5 letras o más"_cp);
  if (j.among_best && j.dictionary_word != j.best_word) return concat_strings("tu palabra es de las mejores: ", j.dictionary_word, ", ", letters_word(j.length));
  return concat_strings("la mejor palabra: ", j.best_word, ", ", letters_word(j.best_length));
}

std::string points_text(const Judgement& j) {
  return concat_strings("puntos: ", signed_to_text(j.points), " de ", signed_to_text(j.best_points));
}

std::string as_sentence(std::string_view text) {
  std::string s(text);
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  if (!s.empty() && s.back() != '.') s.push_back('.');
  return s;
}

}  // namespace quenador
