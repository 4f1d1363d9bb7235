// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/word_judgement.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "search/every_word.hpp"
#include "search/letter_counts.hpp"
#include "search/search_run.hpp"
#include "tests/common/console_test.hpp"
#include "tests/common/dictionary_tables.hpp"
#include "tests/common/temporary_folder.hpp"
#include "tests/search/dictionary_fixture.hpp"
#include "text/cp437_literal.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace search_test;
using namespace test_support;

// The words of CANCIONÑS as a made-up dictionary gives them.
EveryWord cancion_words() {
  EveryWord every;
  every.table_read.fill(true);
  every.by_length[length_index(7)] = {{cp("canción"_cp), 0}};
  every.by_length[length_index(6)] = {{"cosina", 0}, {"casino", 1}};
  every.by_length[length_index(5)] = {{cp("niños"_cp), 0}, {"cinco", 0}, {"nicas", 1}};
  return every;
}

const std::string cancion_letters = cp("CANCIONÑS"_cp);

struct JudgementCase {
  std::string word;  // CP437
  Verdict verdict;
  std::string reason;  // CP437
  int points = 0;
  std::string lacking = {};
  std::string too_few = {};
};

// One reason for each case, in the order they are looked at.
const std::vector<JudgementCase> judgement_cases = {
    {"", Verdict::no_word, "no has dado ninguna palabra"},
    {"   ", Verdict::no_word, "no has dado ninguna palabra"},
    {"casa", Verdict::wrong_length, cp("«casa» tiene 4 letras; han de ser de 5 a 9"_cp)},
    {"casinoscan", Verdict::wrong_length, cp("«casinoscan» tiene 10 letras; han de ser de 5 a 9"_cp)},
    // A length is looked at before the letters.
    {"zzzz", Verdict::wrong_length, cp("«zzzz» tiene 4 letras; han de ser de 5 a 9"_cp)},
    {"zonas", Verdict::letters_lacking, cp("«zonas» no sale de estas letras: no hay Z"_cp), 0, "Z"},
    {"cocos", Verdict::letters_lacking, cp("«cocos» no sale de estas letras: usa más O de las que hay"_cp), 0, "",
     "O"},
    {"trozos", Verdict::letters_lacking,
     cp("«trozos» no sale de estas letras: no hay R, T ni Z; usa más O de las que hay"_cp), 0, "RTZ", "O"},
    {"sonsoss", Verdict::letters_lacking,
     cp("«sonsoss» no sale de estas letras: usa más O y S de las que hay"_cp), 0, "", "OS"},
    // ñ and n are different letters; the problem has one Ñ.
    {cp("ñoños"_cp), Verdict::letters_lacking,
     cp("«ñoños» no sale de estas letras: usa más Ñ y O de las que hay"_cp), 0, "", "\xA5O"},
    {"cas-o", Verdict::letters_lacking, cp("«cas-o» no sale de estas letras: no hay -"_cp), 0, "-"},
    {"cinos", Verdict::not_in_dictionary, cp("«cinos» no está en el diccionario"_cp)},
    {"ninos", Verdict::not_in_dictionary, cp("«ninos» no está en el diccionario"_cp)},
    {cp("niños"_cp), Verdict::valid, cp("«niños» vale: 5 letras"_cp), 5},
    {"cancion", Verdict::valid, cp("«cancion» vale (canción): 7 letras"_cp), 7},
    {"CANCION", Verdict::valid, cp("«CANCION» vale (canción): 7 letras"_cp), 7},
    {cp("canción"_cp), Verdict::valid, cp("«canción» vale: 7 letras"_cp), 7},
    // An accent typed is kept: the dictionary has no cáncion.
    {cp("cáncion"_cp), Verdict::not_in_dictionary, cp("«cáncion» no está en el diccionario"_cp)},
    {cp("canciòn"_cp), Verdict::not_in_dictionary, cp("«canciòn» no está en el diccionario"_cp)},
    {"  CINCO ", Verdict::valid, cp("«CINCO» vale: 5 letras"_cp), 5},
    // A word of rank 1 counts as well as the one the result screen shows.
    {"casino", Verdict::valid, cp("«casino» vale: 6 letras"_cp), 6},
};

TEST(WordJudgement, EachCaseHasItsReasonAndItsPoints) {
  const EveryWord every = cancion_words();
  for (const JudgementCase& c : judgement_cases) {
    SCOPED_TRACE("word \"" + c.word + "\"");
    const Judgement j = judge_word(c.word, cancion_letters, every);
    EXPECT_EQ(j.verdict, c.verdict);
    EXPECT_EQ(judgement_reason(j), c.reason);
    EXPECT_EQ(j.points, c.points);
    EXPECT_EQ(j.lacking, c.lacking);
    EXPECT_EQ(j.too_few, c.too_few);
    EXPECT_EQ(j.best_length, 7);
    EXPECT_EQ(j.best_word, cp("canción"_cp));
    EXPECT_EQ(j.best_points, 7);
    EXPECT_EQ(best_word_text(j), cp("la mejor palabra: canción, 7 letras"_cp));
    EXPECT_EQ(points_text(j), "puntos: " + std::to_string(c.points) + " de 7");
  }
}

TEST(WordJudgement, AnAccentTypedIsKeptAndOneLeftOutIsForgiven) {
  struct Case {
    std::string typed, dictionary;
    bool same;
  };
  const std::vector<Case> cases{
      {"jamas", cp("jamás"_cp), true},
      {cp("jamás"_cp), cp("jamás"_cp), true},
      {cp("quedó"_cp), "quedo", false},
      {"quedo", cp("quedó"_cp), true},
      {cp("jámas"_cp), cp("jamás"_cp), false},
      {cp("quedò"_cp), cp("quedó"_cp), false},
      {"pinguino", cp("pingüino"_cp), true},
      {cp("pingúino"_cp), cp("pingüino"_cp), false},
      {"nino", cp("niño"_cp), false},
      {cp("niño"_cp), "nino", false},
      {"casas", "casa", false},
      {"casa", "casas", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + " / " + c.dictionary);
    EXPECT_EQ(typed_as(c.typed, c.dictionary), c.same);
  }
}

// What the forms table says of a word the set leaves out, as the judgement
// tells it; a word both in the set and in the table counts.
TEST(WordJudgement, AWordTheSetLeavesOutIsToldWhy) {
  const std::string letters = cp("LAPICEROS"_cp);
  EveryWord every;
  every.table_read.fill(true);
  every.by_length[length_index(8)] = {{"lapicero", 0}};
  every.by_length[length_index(6)] = {{"pisale", 0}};  // also in the forms below
  struct Case {
    std::string word;
    std::vector<WordForm> forms;
    Verdict verdict;
    std::string reason;
  };
  const std::vector<Case> cases{
      {"lapiceros", {{"lapiceros", "plural"}}, Verdict::kept_out,
       cp("«lapiceros» es un plural: no vale con las reglas clásicas"_cp)},
      {"LAPICEROS", {{"lapiceros", "plural"}}, Verdict::kept_out,
       cp("«LAPICEROS» es un plural: no vale con las reglas clásicas"_cp)},
      {cp("colapsé"_cp), {{cp("colapsé"_cp), "personal-colapsar"}}, Verdict::kept_out,
       cp("«colapsé» es una forma del verbo colapsar: no vale con las reglas clásicas"_cp)},
      {cp("copié"_cp), {{cp("copié"_cp), "personal-copiar"}}, Verdict::kept_out,
       cp("«copié» es una forma del verbo copiar: no vale con las reglas clásicas"_cp)},
      {"copie", {{cp("copié"_cp), "personal-copiar"}}, Verdict::kept_out,
       cp("«copie» es una forma del verbo copiar: no vale con las reglas clásicas"_cp)},
      {"capeos", {{"capeos", "plural,personal-capear"}}, Verdict::kept_out,
       cp("«capeos» es un plural y una forma del verbo capear: no vale con las reglas clásicas"_cp)},
      {"copias", {{"copias", "personal-copiar,personal-copiarse"}}, Verdict::kept_out,
       cp("«copias» es una forma de los verbos copiar y copiarse: no vale con las reglas clásicas"_cp)},
      {"pelicaros", {{"pelicaros", "participio-fp"}}, Verdict::kept_out,
       cp("«pelicaros» es un participio en plural: no vale con las reglas clásicas"_cp)},
      {"pelcas", {{"pelcas", "raro"}}, Verdict::kept_out, cp("«pelcas» no vale con las reglas clásicas"_cp)},
      {"carlos", {{"carlos", "nombre"}}, Verdict::kept_out,
       cp("«carlos» es un nombre propio: no está en el diccionario"_cp)},
      {"rapeos", {{"rapeos", "extranjera"}}, Verdict::kept_out,
       cp("«rapeos» es una palabra extranjera: no está en el diccionario"_cp)},
      {cp("cópiales"_cp), {{cp("cópiales"_cp), "pronombres"}}, Verdict::kept_out,
       cp("«cópiales» lleva pronombres unidos: no vale con ninguna de las reglas"_cp)},
      {"sopeirla", {{"sopeirla", "mal-escrita"}}, Verdict::kept_out,
       cp("«sopeirla» está mal escrita: no está en el diccionario"_cp)},
      {"liceos", {{"liceos", "otra"}}, Verdict::kept_out, cp("«liceos» no está en el diccionario"_cp)},
      // An accent typed is kept against the forms table too.
      {cp("copié"_cp), {{"copie", "personal-copiar"}}, Verdict::not_in_dictionary,
       cp("«copié» no está en el diccionario"_cp)},
      {"pisale", {{"pisale", "pronombres"}}, Verdict::valid, cp("«pisale» vale: 6 letras"_cp)},
      {"lapiceros", {{"lapicera", "femenino"}}, Verdict::not_in_dictionary,
       cp("«lapiceros» no está en el diccionario"_cp)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const Judgement j = judge_word(c.word, letters, every, c.forms);
    EXPECT_EQ(j.verdict, c.verdict);
    EXPECT_EQ(judgement_reason(j), c.reason);
    EXPECT_EQ(j.points, c.verdict == Verdict::valid ? j.length : 0);
    EXPECT_EQ(j.forms, c.verdict == Verdict::kept_out ? c.forms.front().forms : std::string());
  }
}

TEST(WordJudgement, AWordWhoseTableWasNotReadCannotBeChecked) {
  EveryWord every = cancion_words();
  every.table_read[length_index(6)] = false;
  every.by_length[length_index(6)].clear();
  const Judgement six = judge_word("casino", cancion_letters, every);
  EXPECT_EQ(six.verdict, Verdict::table_missing);
  EXPECT_EQ(judgement_reason(six), cp("«casino» no se puede comprobar: no se ha podido leer la tabla Palabra6.dbf"_cp));
  EXPECT_EQ(six.points, 0);
  // The letters come first: a word they cannot make is refused for that.
  EXPECT_EQ(judge_word("zzzzzz", cancion_letters, every).verdict, Verdict::letters_lacking);
  EXPECT_EQ(judge_word("cinco", cancion_letters, every).verdict, Verdict::valid);
}

TEST(WordJudgement, LettersThatGiveNoWordHaveNoBest) {
  EveryWord none;
  none.table_read.fill(true);
  const Judgement j = judge_word("cinco", cancion_letters, none);
  EXPECT_EQ(j.verdict, Verdict::not_in_dictionary);
  EXPECT_EQ(j.best_length, 0);
  EXPECT_EQ(j.best_points, 0);
  EXPECT_EQ(best_word_text(j), cp("estas letras no dan ninguna palabra de 5 letras o más"_cp));
  EXPECT_EQ(points_text(j), "puntos: 0 de 0");
}

TEST(WordJudgement, SentencesBeginWithACapitalAndEndInAStop) {
  EXPECT_EQ(as_sentence("no has dado ninguna palabra"), "No has dado ninguna palabra.");
  EXPECT_EQ(as_sentence(cp("«casa» tiene 4 letras"_cp)), cp("«casa» tiene 4 letras."_cp));
  EXPECT_EQ(as_sentence("Ya."), "Ya.");
  EXPECT_EQ(as_sentence(""), "");
}

// The lookup of every word, over tables of a made-up dictionary.
class EveryWordLookup : public ConsoleTest {
 protected:
  void write_tables(const std::vector<std::string>& words) {
    for (int length = 5; length <= 9; ++length) {
      std::vector<std::string> of_length;
      for (const std::string& w : words) {
        if (static_cast<int>(w.size()) == length) of_length.push_back(w);
      }
      write_dictionary(folder.file(dictionary_name(length)), of_length, length, length);
    }
  }
  OpenDictionaries open() { return open_dictionaries(folder.path().string() + "/"); }

  TemporaryFolder folder{"quenador-every-word"};
};

TEST_F(EveryWordLookup, EachKeysFirstWordComesFirstInTheOrderOfTheResultScreen) {
  // Three keys of five letters from CAÑONERAS with more than one word each
  // (arcos rosca orcas; cenar nacer carne; acera areca), one of one word.
  write_tables({"arcos", "rosca", "orcas", "cenar", "nacer", "carne", "acera", "areca", cp("señor"_cp), "zorro",
                cp("cañones"_cp), "canoras"});
  OpenDictionaries tables = open();
  const EveryWord every = find_every_word(tables_of(tables), cp("CAÑONERAS"_cp));

  // The result screen's words: the first of each key, in key order.
  std::vector<std::string> shown;
  const std::optional<KeyList> keys = build_keys(cp("cañoneras"_cp), 5);
  find_words(*tables[length_index(5)], *keys, 0, false,
             [&](int, std::string_view w) { shown.emplace_back(w.substr(0, w.find(' '))); });
  ASSERT_EQ(shown.size(), 4u);
  const std::vector<FoundWord>& five = every.by_length[length_index(5)];
  ASSERT_EQ(five.size(), 9u);
  for (std::size_t k = 0; k < shown.size(); ++k) EXPECT_EQ(five[k], (FoundWord{shown[k], 0})) << k;
  // Then the second word of each key, in the same order, then the third;
  // a key's words after its first in the order of their records.
  const std::map<std::string, std::vector<std::string>> records_of_key{
      {key_of("arcos"), {"arcos", "rosca", "orcas"}},
      {key_of("cenar"), {"cenar", "nacer", "carne"}},
      {key_of("acera"), {"acera", "areca"}},
      {key_of(cp("señor"_cp)), {cp("señor"_cp)}}};
  std::map<std::string, std::vector<std::string>> rest;
  for (const std::string& w : shown) {
    for (const std::string& r : records_of_key.at(key_of(w))) {
      if (r != w) rest[key_of(w)].push_back(r);
    }
  }
  std::vector<FoundWord> want(five.begin(), five.begin() + 4);
  for (int rank = 1; rank <= 2; ++rank) {
    for (const std::string& w : shown) {
      const std::vector<std::string>& others = rest[key_of(w)];
      if (others.size() >= static_cast<std::size_t>(rank)) want.push_back({others[static_cast<std::size_t>(rank - 1)], rank});
    }
  }
  EXPECT_EQ(five, want);
  std::vector<std::string> all;
  for (const FoundWord& w : five) all.push_back(w.word);
  std::vector<std::string> sorted_all = all;
  std::sort(sorted_all.begin(), sorted_all.end());
  EXPECT_EQ(sorted_all, (std::vector<std::string>{"acera", "arcos", "areca", "carne", "cenar", "nacer", "orcas",
                                                  "rosca", cp("señor"_cp)}));
  EXPECT_EQ(every.by_length[length_index(7)], (std::vector<FoundWord>{{cp("cañones"_cp), 0}, {"canoras", 0}}));
  EXPECT_TRUE(every.by_length[length_index(9)].empty());
  EXPECT_EQ(every.table_read, (std::array<bool, 5>{true, true, true, true, true}));
  close_dictionaries(tables);
}

TEST_F(EveryWordLookup, ATableThatIsNotThereGivesNothingOfItsLength) {
  write_tables({"cenar", cp("cañones"_cp)});
  OpenDictionaries tables = open();
  DictionaryTables some = tables_of(tables);
  some[length_index(7)] = nullptr;
  const EveryWord every = find_every_word(some, cp("CAÑONERAS"_cp));
  EXPECT_FALSE(every.table_read[length_index(7)]);
  EXPECT_TRUE(every.by_length[length_index(7)].empty());
  EXPECT_EQ(every.by_length[length_index(5)], (std::vector<FoundWord>{{"cenar", 0}}));
  close_dictionaries(tables);
}

TEST_F(EveryWordLookup, LettersAreCountedInEveryWordWithAccentsAsThePlainVowel) {
  write_tables({cp("cañón"_cp), "casas", cp("pingüino"_cp)});
  OpenDictionaries tables = open();
  const LetterCounts counts = count_letters(tables_of(tables));
  LetterCounts want{};
  for (char c : cp("CAÑONCASASPINGUINO"_cp)) ++want[static_cast<std::size_t>(alphabet_index(c))];
  EXPECT_EQ(counts, want);
  close_dictionaries(tables);
  DictionaryTables none{};
  EXPECT_EQ(count_letters(none), LetterCounts{});
}

}  // namespace
}  // namespace quenador
