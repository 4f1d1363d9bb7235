// SPDX-License-Identifier: GPL-3.0-or-later
// The best-known order: the weights of the dictionary tables, the columns
// of the result screen and the every-word list in that order, and the walk
// of the keys that tables without weights, and the order of the keys, keep.
#include "search/best_known.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <tuple>
#include <string>
#include <vector>

#include "search/candidate_keys.hpp"
#include "search/dictionary_lookup.hpp"
#include "search/every_word.hpp"
#include "search/search_run.hpp"
#include "tests/common/console_test.hpp"
#include "tests/common/dbase_bytes.hpp"
#include "tests/common/dictionary_tables.hpp"
#include "tests/common/temporary_folder.hpp"
#include "tests/search/dictionary_fixture.hpp"
#include "tests/search/result_screen_image.hpp"
#include "text/cp437_literal.hpp"
#include "text/letter_order.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace search_test;
using namespace test_support;

// The weights of the CAÑONERAS fixture, chosen so that the order of the
// weights is not that of the candidate keys: the heaviest five-letter words
// share one key (carne, nacer, cenar) that the walk reaches sixth, and of
// arcos and rosca the lookup meets rosca, the lighter.
const std::map<std::string, std::uint32_t> canoneras_weights{
    {cp("cañoneras"_cp), 3}, {cp("albóndiga"_cp), 900}, {cp("cañonera"_cp), 2}, {"zapatero", 500},
    {"canoras", 5},          {cp("cañones"_cp), 3}, {"cesaron", 1},       {cp("ñoñería"_cp), 99},
    {"casona", 40},          {"roncas", 30},        {cp("cañero"_cp), 20}, {"arenas", 10},
    {cp("ñoñosa"_cp), 99},   {"carne", 900},        {"nacer", 800},       {"cenar", 700},
    {cp("caños"_cp), 600},   {"canoa", 500},        {cp("cañón"_cp), 400}, {"arcos", 300},
    {cp("señor"_cp), 250},   {"arena", 200},        {"caras", 150},       {"acera", 100},
    {cp("arnés"_cp), 90},    {"canes", 80},         {"ocres", 70},        {"ceras", 60},
    {"rosca", 50},           {"perro", 1000},       {"zorro", 1000},
};

// The columns in the best-known order.
const std::array<std::vector<std::string>, 5> canoneras_best_known{{
    {cp("cañoneras"_cp)},
    {cp("cañonera"_cp)},
    {"canoras", cp("cañones"_cp), "cesaron"},
    {"casona", "roncas", cp("cañero"_cp), "arenas"},
    {"carne", "nacer", "cenar", cp("caños"_cp), "canoa", cp("cañón"_cp), "arcos", cp("señor"_cp)},
}};

class BestKnown : public ConsoleTest {
 protected:
  void TearDown() override {
    close_search_tables();
    ConsoleTest::TearDown();
  }

  void write_weighted_tables() {
    for (int length = 9; length >= 5; --length) {
      std::vector<WeighedWord> words;
      for (const std::string& w : fixture_words[static_cast<std::size_t>(9 - length)]) {
        words.push_back({w, canoneras_weights.at(w)});
      }
      write_weighted_dictionary(dictionary_name(length), words, length);
    }
  }
  void write_two_field_tables() {
    for (int length = 9; length >= 5; --length) {
      write_dictionary(dictionary_name(length), fixture_words[static_cast<std::size_t>(9 - length)], length, length);
    }
  }

  InTemporaryFolder folder;
};

// Each order on each form of table, over the whole screen: the walk of the
// keys is today's screen whatever the tables carry.
TEST_F(BestKnown, EachOrderGivesItsColumns) {
  struct Case {
    std::string name;
    bool weighted;
    ColumnOrder order;
    std::array<std::vector<std::string>, 5> columns;
  };
  const std::vector<Case> cases{
      {"weights, best known", true, ColumnOrder::best_known, canoneras_best_known},
      {"weights, keys", true, ColumnOrder::keys, canoneras_words},
      {"two fields, best known", false, ColumnOrder::best_known, canoneras_words},
      {"two fields, keys", false, ColumnOrder::keys, canoneras_words},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    close_search_tables();
    if (c.weighted) {
      write_weighted_tables();
    } else {
      write_two_field_tables();
    }
    const ShownWords words = search_words(cp("CAÑONERAS"_cp), c.order);
    EXPECT_TRUE(rows_match(shown(), result_screen(c.columns), 0, 24));
    for (std::size_t i = 0; i < c.columns.size(); ++i) EXPECT_EQ(words[i], c.columns[i]) << i;
  }
}

// The every-word list: the heaviest first from tables with weights, from
// any keys and of any rank; the walk's order, rank by rank, from tables
// without.
TEST_F(BestKnown, EveryWordPutsTheBestKnownFirst) {
  write_weighted_tables();
  OpenDictionaries open = open_dictionaries("");
  EveryWord every = find_every_word(tables_of(open), cp("CAÑONERAS"_cp));
  close_dictionaries(open);
  std::vector<std::string> five;
  std::vector<std::uint32_t> weights;
  for (const FoundWord& w : every.by_length[4]) {
    five.push_back(w.word);
    weights.push_back(w.weight);
  }
  EXPECT_EQ(five, (std::vector<std::string>{"carne", "nacer", "cenar", cp("caños"_cp), "canoa", cp("cañón"_cp),
                                            "arcos", cp("señor"_cp), "arena", "caras", "acera", cp("arnés"_cp),
                                            "canes", "ocres", "ceras", "rosca"}));
  EXPECT_EQ(weights, (std::vector<std::uint32_t>{900, 800, 700, 600, 500, 400, 300, 250, 200, 150, 100, 90, 80, 70,
                                                 60, 50}));

  write_two_field_tables();
  open = open_dictionaries("");
  every = find_every_word(tables_of(open), cp("CAÑONERAS"_cp));
  close_dictionaries(open);
  five.clear();
  for (const FoundWord& w : every.by_length[4]) {
    if (five.size() < canoneras_words[4].size()) five.push_back(w.word);
    EXPECT_EQ(w.weight, 0u);
  }
  EXPECT_EQ(five, canoneras_words[4]);
  EXPECT_EQ(every.by_length[4].size(), 16u);
  EXPECT_EQ(every.by_length[4].back().rank, 2);  // the third word of cenar, nacer and carne
}

// The weight field as other programs may write it: a number right-aligned
// or not, nothing, or something else; a table whose third field is no
// number of at most ten digits has no weights.
TEST_F(BestKnown, TheWeightIsTheNumberOfTheThirdField) {
  struct Case {
    std::string name;
    FieldLayout field;
    std::string value;
    bool weighted;
    std::uint32_t weight;
  };
  const std::vector<Case> cases{
      {"right-aligned", {"USO", 9, 'N'}, "    44396", true, 44396},
      {"left-aligned", {"USO", 9, 'N'}, "12       ", true, 12},
      {"blank", {"USO", 9, 'N'}, "         ", true, 0},
      {"a sign", {"USO", 9, 'N'}, "      -12", true, 0},
      {"decimals", {"USO", 9, 'N'}, "     12.5", true, 12},
      {"ten digits, more than fits", {"USO", 10, 'N'}, "9999999999", true, 4294967295u},
      {"eleven digits", {"USO", 11, 'N'}, "         12", false, 0},
      {"a character field", {"USO", 9, 'C'}, "       12", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_table("Palabra5.dbf", {{"CLAVE", 5}, {"PALABRA", 5}, c.field}, {{{"acors", "rosca", c.value}}});
    TablePtr table = open_dictionary("Palabra5.dbf");
    ASSERT_TRUE(table);
    EXPECT_EQ(table_has_weights(*table), c.weighted);
    ASSERT_TRUE(find_key(*table, "acors"));
    EXPECT_EQ(record_weight(*table), c.weight);
    close_table(std::move(table));
  }
}

// Every word of the keys, from every record of the table read in turn: each
// key's records in record order, a word its key repeats taken once.
std::vector<KeyWord> words_read_whole(TableFile& table, const KeyList& keys) {
  std::vector<KeyWord> words;
  std::string stored;
  std::string word;
  for (std::size_t k = 0; k < keys.keys.size(); ++k) {
    std::vector<std::string> seen;
    for (std::int32_t r = 0; r < table.record_count; ++r) {
      if (compare_words(keys.keys[k].c_str(), read_record_key(table, r, stored).c_str()) != 0) continue;
      if (!get_field(table, 1, word)) continue;
      if (std::find(seen.begin(), seen.end(), word) != seen.end()) continue;
      words.push_back({word, record_weight(table), 0, static_cast<int>(k), static_cast<int>(seen.size())});
      seen.push_back(word);
    }
  }
  return words;
}

std::vector<std::tuple<std::string, std::uint32_t, int, int>> placed(const std::vector<KeyWord>& words) {
  std::vector<std::tuple<std::string, std::uint32_t, int, int>> out;
  for (const KeyWord& w : words) out.emplace_back(w.word, w.weight, w.key, w.place);
  return out;
}

// Once the misses have made the table's filter of its keys, a key whose
// records cannot outweigh the words kept is not looked up, and one held by
// a single record is not walked: the words are those of a whole reading of
// the table, and those of the lookups before the filter. Few letters, so
// that a problem's keys find many words, most keys one, some several (one
// word twice, of two weights), and weights that tie.
// Five-letter words of few letters, so that a problem's keys find many
// words, most keys one, some several (one word twice, of two weights), and
// weights that tie.
std::vector<WeighedWord> few_letter_words(std::mt19937& draw, const std::string& letters) {
  std::vector<WeighedWord> words;
  // A word twice under one weight would be a repeated record.
  std::map<std::string, std::vector<std::uint32_t>> weights_of;
  const auto add = [&](const std::string& w) {
    std::vector<std::uint32_t>& used = weights_of[w];
    const auto weight = static_cast<std::uint32_t>(draw() % 12);
    if (std::find(used.begin(), used.end(), weight) != used.end()) return;
    used.push_back(weight);
    words.push_back({w, weight});
  };
  for (int i = 0; i < 900; ++i) {
    std::string w;
    for (int j = 0; j < 5; ++j) w += letters[draw() % letters.size()];
    add(w);
    if (i % 50 == 0) add(w);
  }
  return words;
}

// Problems of those letters.
std::vector<std::string> few_letter_problems(std::mt19937& draw, const std::string& letters, int count) {
  std::vector<std::string> problems;
  for (int i = 0; i < count; ++i) {
    std::string p;
    for (int j = 0; j < 9; ++j) p += letters[draw() % letters.size()];
    problems.push_back(p);
  }
  return problems;
}

// Makes the table's index of its keys, with misses of keys no record holds.
bool make_index(TableFile& table) {
  const std::vector<std::string> missing{"bbbbb", "ccccc", "ddddd", "fffff", "ggggg", "hhhhh"};
  const auto made = [&] {
    return std::any_of(missing.begin(), missing.end(), [&](const std::string& k) { return !key_bound(table, k).may_hold; });
  };
  for (int i = 0; i < 2000 && !made(); ++i) find_key_record(table, missing[0]);
  return made();
}

TEST_F(BestKnown, TheFilterBoundsChangeNoWord) {
  std::mt19937 draw(2027);
  const std::string letters = "aeinorst";
  const std::vector<WeighedWord> words = few_letter_words(draw, letters);
  write_weighted_dictionary("Palabra5.dbf", words, 5);
  TablePtr table = open_dictionary("Palabra5.dbf");
  ASSERT_TRUE(table);

  const std::vector<std::string> problems = few_letter_problems(draw, letters, 60);
  // Each problem's three lists, from tables opened afresh for each (no
  // filter yet) or from the one table.
  const auto results = [&](bool afresh) {
    std::vector<std::vector<KeyWord>> out;
    for (const std::string& p : problems) {
      std::optional<KeyList> keys = build_keys(p, 5);
      for (const std::size_t keep : {std::size_t{0}, std::size_t{8}, std::size_t{3}}) {
        TablePtr fresh = afresh ? open_dictionary("Palabra5.dbf") : nullptr;
        TableFile& t = afresh ? *fresh : *table;
        out.push_back(keep == 0 ? words_of_keys(t, *keys) : best_known_words(t, *keys, keep));
        if (fresh) close_table(std::move(fresh));
      }
      free_key_list(*keys);
    }
    return out;
  };
  const std::vector<std::vector<KeyWord>> before = results(true);
  // No record holds the keys it misses with: the filter is made once one
  // of them is known to be missing without a lookup (a filter lets a few in
  // a hundred by).
  ASSERT_TRUE(make_index(*table)) << "the misses never made the filter";
  const std::vector<std::vector<KeyWord>> after = results(false);

  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < problems.size(); ++i) {
    SCOPED_TRACE(problems[i]);
    std::optional<KeyList> keys = build_keys(problems[i], 5);
    std::vector<KeyWord> whole = words_read_whole(*table, *keys);
    free_key_list(*keys);
    put_best_known_first(whole, 0);
    std::vector<KeyWord> all_after = after[3 * i];
    put_best_known_first(all_after, 0);
    EXPECT_EQ(placed(all_after), placed(whole));
    for (std::size_t j = 0; j < 3; ++j) {
      EXPECT_EQ(placed(after[3 * i + j]), placed(before[3 * i + j]));
      for (std::size_t w = 0; w < after[3 * i + j].size(); ++w) {
        EXPECT_EQ(after[3 * i + j][w].rank, before[3 * i + j][w].rank);
      }
    }
    for (const std::size_t keep : {std::size_t{8}, std::size_t{3}}) {
      const std::vector<KeyWord> best(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(std::min(keep, whole.size())));
      EXPECT_EQ(placed(after[3 * i + (keep == 8 ? 1 : 2)]), placed(best));
    }
  }
  close_table(std::move(table));
}

// Another program cuts the table short after the lookups have made its
// index: the words of a key that the index names are taken only from the
// records the file still holds, as a whole reading of them finds them.
TEST_F(BestKnown, ATableCutAfterItsIndexWasMadeGivesTheWordsItStillHolds) {
  std::mt19937 draw(2028);
  const std::string letters = "aeinorst";
  write_weighted_dictionary("Palabra5.dbf", few_letter_words(draw, letters), 5);
  TablePtr table = open_dictionary("Palabra5.dbf");
  ASSERT_TRUE(table);
  ASSERT_TRUE(make_index(*table));
  const std::int32_t held = table->record_count / 2;
  std::filesystem::resize_file("Palabra5.dbf",
                               static_cast<std::uintmax_t>(table->header_length + held * table->record_length));
  for (const std::string& p : few_letter_problems(draw, letters, 30)) {
    SCOPED_TRACE(p);
    std::optional<KeyList> keys = build_keys(p, 5);
    const std::vector<KeyWord> best = best_known_words(*table, *keys, 8);
    std::vector<KeyWord> whole = words_read_whole(*table, *keys);
    put_best_known_first(whole, 8);
    whole.resize(std::min<std::size_t>(whole.size(), 8));
    EXPECT_EQ(placed(best), placed(whole));
    std::vector<KeyWord> every = words_of_keys(*table, *keys);
    std::vector<KeyWord> every_whole = words_read_whole(*table, *keys);
    put_best_known_first(every, 0);
    put_best_known_first(every_whole, 0);
    EXPECT_EQ(placed(every), placed(every_whole));
    free_key_list(*keys);
  }
  EXPECT_EQ(records_held(*table), held);
  close_table(std::move(table));
}

// Of equal weights the earlier key first, and of one key the earlier
// record, whichever record the lookup met; only the words kept are in order.
TEST(BestKnownOrder, EqualWeightsKeepTheOrderOfKeysAndRecords) {
  std::vector<KeyWord> words{
      {"b0", 5, 0, 1, 1}, {"b1", 5, 1, 1, 0}, {"a0", 5, 0, 0, 0}, {"c0", 9, 0, 2, 0}, {"d0", 1, 0, 3, 0},
  };
  put_best_known_first(words, 3);
  ASSERT_EQ(words.size(), 5u);
  EXPECT_EQ(words[0].word, "c0");
  EXPECT_EQ(words[1].word, "a0");
  EXPECT_EQ(words[2].word, "b1");

  put_best_known_first(words, 0);
  std::vector<std::string> order;
  for (const KeyWord& w : words) order.push_back(w.word);
  EXPECT_EQ(order, (std::vector<std::string>{"c0", "a0", "b1", "b0", "d0"}));

  put_in_walk_order(words);
  order.clear();
  for (const KeyWord& w : words) order.push_back(w.word);
  EXPECT_EQ(order, (std::vector<std::string>{"a0", "b0", "c0", "d0", "b1"}));
}

}  // namespace
}  // namespace quenador
