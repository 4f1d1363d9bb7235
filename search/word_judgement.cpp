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
// same word, or one with accents where the word has plain vowels.
const FoundWord* in_dictionary(std::string_view word, const std::vector<FoundWord>& words) {
  std::string lower(word);
  lower_string(lower);
  for (const FoundWord& w : words) {
    if (w.word == lower) return &w;
  }
  for (const FoundWord& w : words) {
    if (typed_as(lower, w.word)) return &w;
  }
  return nullptr;
}

const WordForm* in_forms(std::string_view word, const std::vector<WordForm>& forms) {
  std::string lower(word);
  lower_string(lower);
  for (const WordForm& f : forms) {
    if (f.word == lower) return &f;
  }
  for (const WordForm& f : forms) {
    if (typed_as(lower, f.word)) return &f;
  }
  return nullptr;
}

bool plain_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

std::vector<std::string_view> tokens_of(std::string_view forms) {
  std::vector<std::string_view> tokens;
  while (!forms.empty()) {
    const std::size_t comma = forms.find(',');
    if (const std::string_view t = forms.substr(0, comma); !t.empty()) tokens.push_back(t);
    if (comma == std::string_view::npos) break;
    forms.remove_prefix(comma + 1);
  }
  return tokens;
}

constexpr std::string_view personal_prefix = "personal-";

// "un plural y una forma del verbo casar", or "" when the forms say
// nothing of the classic round's rules.
std::string other_rules_text(const std::vector<std::string_view>& tokens) {
  std::vector<std::string> parts;
  std::vector<std::string_view> verbs;
  bool plural = false;
  bool plural_participle = false;
  for (const std::string_view t : tokens) {
    if (t == "plural") plural = true;
    if (t == "participio-mp" || t == "participio-fp") plural_participle = true;
    if (t.starts_with(personal_prefix)) verbs.push_back(t.substr(personal_prefix.size()));
  }
  if (plural_participle) {
    parts.emplace_back("un participio en plural");
  } else if (plural) {
    parts.emplace_back("un plural");
  }
  if (verbs.size() == 1) parts.push_back(concat_strings("una forma del verbo ", verbs[0]));
  if (verbs.size() > 1) {
    std::string text = "una forma de los verbos ";
    for (std::size_t i = 0; i < verbs.size(); ++i) {
      if (i > 0) text += i + 1 == verbs.size() ? " y " : ", ";
      text += verbs[i];
    }
    parts.push_back(text);
  }
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) text += concat_strings(i > 0 ? " y " : "", parts[i]);
  return text;
}

std::string kept_out_text(std::string_view word, std::string_view forms) {
  const std::vector<std::string_view> tokens = tokens_of(forms);
  if (const std::string other = other_rules_text(tokens); !other.empty()) {
    return concat_strings(word, " es ", other, ": no vale con las reglas clásicas"_cp);
  }
  const std::string_view first = tokens.empty() ? std::string_view{} : tokens.front();
  if (first == "nombre") return concat_strings(word, " es un nombre propio: no está en el diccionario"_cp);
  if (first == "extranjera") return concat_strings(word, " es una palabra extranjera: no está en el diccionario"_cp);
  if (first == "pronombres") return concat_strings(word, " lleva pronombres unidos: no vale con ninguna de las reglas");
  if (first == "mal-escrita") return concat_strings(word, " está mal escrita: no está en el diccionario"_cp);
  if (!tokens.empty() && first != "otra") return concat_strings(word, " no vale con las reglas clásicas"_cp);
  return concat_strings(word, " no está en el diccionario"_cp);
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

bool typed_as(std::string_view typed, std::string_view dictionary_word) {
  if (typed.size() != dictionary_word.size()) return false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char t = typed[i];
    const char d = dictionary_word[i];
    if (t == d) continue;
    // An accented vowel weighs as its plain vowel in the letter order.
    if (!plain_vowel(t) || compare_chars(t, d) != 0) return false;
  }
  return true;
}

Judgement judge_word(std::string_view word, std::string_view problem, const EveryWord& every,
                     const std::vector<WordForm>& forms) {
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
  } else if (const WordForm* form = in_forms(j.word, forms)) {
    j.verdict = Verdict::kept_out;
    j.dictionary_word = form->word;
    j.forms = form->forms;
  } else {
    j.verdict = Verdict::not_in_dictionary;
  }
  return j;
}

Judgement judge_word_with_forms(std::string_view word, std::string_view problem, const EveryWord& every,
                                std::string_view set_prefix) {
  Judgement j = judge_word(word, problem, every);
  if (j.verdict != Verdict::not_in_dictionary) return j;
  return judge_word(word, problem, every, find_word_forms(set_prefix, trimmed(word)));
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
    case Verdict::kept_out:
      return kept_out_text(word, j.forms);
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
