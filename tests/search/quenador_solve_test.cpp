// SPDX-License-Identifier: GPL-3.0-or-later
// quenador-solve run as a process, against a brute force over the word list
// its tables were made from, and against the result screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/random.hpp"
#include "search/search_run.hpp"
#include "tests/common/console_test.hpp"
#include "tests/common/dbase_bytes.hpp"
#include "tests/common/dictionary_tables.hpp"
#include "tests/common/file_contents.hpp"
#include "tests/common/half_switch.hpp"
#include "tests/common/temporary_folder.hpp"
#include "tests/common/tool_run.hpp"
#include "tests/search/dictionary_fixture.hpp"
#include "text/cp437.hpp"
#include "text/cp437_literal.hpp"
#include "text/letter_order.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace search_test;
using namespace test_support;

const std::string dict_tool = QUENADOR_DICT_TOOL;
const std::string solve_tool = QUENADOR_SOLVE_TOOL;

using WordsByLength = std::array<std::vector<std::string>, 5>;  // index 9 - length

// One problem's block of output: its line, then the words of 9 down to 5
// letters, in UTF-8.
struct Block {
  std::string problem;
  WordsByLength words;
};

// Reads the output, checking its form on the way: a problem line, five
// lines "N:" with the words after single blanks, an empty line.
std::vector<Block> parse_blocks(const std::string& out) {
  std::vector<Block> blocks;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    Block b;
    b.problem = line;
    for (int length = 9; length >= 5; --length) {
      EXPECT_TRUE(std::getline(in, line)) << b.problem;
      const std::string head = std::to_string(length) + ":";
      EXPECT_EQ(line.rfind(head, 0), 0u) << line;
      std::string rest = line.substr(std::min(line.size(), head.size()));
      auto& words = b.words[static_cast<std::size_t>(9 - length)];
      while (!rest.empty()) {
        EXPECT_EQ(rest[0], ' ') << line;
        rest.erase(0, 1);
        const std::size_t end = rest.find(' ');
        words.push_back(rest.substr(0, end));
        EXPECT_FALSE(words.back().empty()) << line;
        rest.erase(0, end == std::string::npos ? rest.size() : end);
      }
    }
    EXPECT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "");
    blocks.push_back(b);
  }
  return blocks;
}

// The letter a word uses of a problem: its lower-case form with accented
// vowels (and ü, ç) as the plain letter; a byte with no such letter is kept
// and matches nothing.
char plain_letter(char c) {
  static const std::array<char, 256> table = [] {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz\xA4";
    std::array<char, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const char lower = lower_char(static_cast<char>(b));
      t[static_cast<std::size_t>(b)] = lower;
      for (char l : letters) {
        if (compare_chars(lower, l) == 0) t[static_cast<std::size_t>(b)] = l;
      }
    }
    return t;
  }();
  return table[byte_of(c)];
}

std::string plain_key(const std::string& word) {
  std::string key;
  for (char c : word) key.push_back(plain_letter(c));
  return sort_letters(key, static_cast<int>(key.size()));
}

// A word list by length (CP437), with each word's plain letters.
struct WordList {
  WordsByLength words;
  WordsByLength plain;
};

WordList with_plain_letters(const WordsByLength& words) {
  WordList list{words, {}};
  for (std::size_t i = 0; i < words.size(); ++i) {
    for (const std::string& w : words[i]) list.plain[i].push_back(plain_key(w));
  }
  return list;
}

// The words of each length that the problem makes, each letter of the
// problem used at most once, in the list's order.
WordsByLength brute_force(const WordList& list, const std::string& problem) {
  std::string lower = problem;
  lower_string(lower);
  // A letter of a problem is one of 27; every other byte is one more slot,
  // which a problem never has.
  const auto slot = [](char c) -> std::size_t {
    const auto b = byte_of(c);
    if (b >= 'a' && b <= 'z') return b - 'a';
    return b == 0xA4 ? 26 : 27;
  };
  std::array<std::int8_t, 28> have{};
  for (char c : lower) ++have[slot(c)];
  WordsByLength found;
  for (std::size_t i = 0; i < list.words.size(); ++i) {
    for (std::size_t k = 0; k < list.words[i].size(); ++k) {
      std::array<std::int8_t, 28> left = have;
      bool makes = true;
      for (char c : list.plain[i][k]) makes = makes && --left[slot(c)] >= 0;
      if (makes) found[i].push_back(list.words[i][k]);
    }
  }
  return found;
}

std::vector<std::string> as_utf8(const std::vector<std::string>& cp437) {
  std::vector<std::string> out;
  for (const std::string& w : cp437) out.push_back(cp437_to_utf8(w));
  return out;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// How the tool was asked to order the words of a length.
enum class Listing { keys, best_known, all };

// The weights of the list's words (CP437), for the orders that use them.
using Weights = std::map<std::string, std::uint32_t>;

// The weight of each word, in the order shown.
std::vector<std::uint32_t> weights_of(const std::vector<std::string>& utf8_words, const Weights& weights) {
  std::vector<std::uint32_t> out;
  for (const std::string& w : utf8_words) {
    const auto it = weights.find(*utf8_to_cp437(w));
    out.push_back(it == weights.end() ? 0 : it->second);
  }
  return out;
}

// What the tool must print for a problem, given the brute force's words:
// with --all, all of them, the heaviest first; in the order of the keys,
// one word for each of the first eight keys that match, in the order of
// the candidate keys; in the best-known order, eight words of the greatest
// weights, the heaviest first. Which of the words of a shared key, or of
// equal weights, is shown is the lookup's business, so that is checked as
// the set of words of that key, or by the weights alone.
void expect_block_matches(const Block& block, const std::string& problem, const WordsByLength& found,
                          Listing listing, const Weights& weights = {}) {
  EXPECT_EQ(block.problem, cp437_to_utf8(problem));
  std::string lower = problem;
  lower_string(lower);
  for (int length = 9; length >= 5; --length) {
    SCOPED_TRACE(cp437_to_utf8(problem) + " length " + std::to_string(length));
    const auto i = static_cast<std::size_t>(9 - length);
    const std::vector<std::string> expected = as_utf8(found[i]);
    const std::vector<std::string>& shown = block.words[i];
    std::vector<std::uint32_t> heaviest = weights_of(expected, weights);
    std::sort(heaviest.begin(), heaviest.end(), std::greater<>());
    if (listing == Listing::all) {
      EXPECT_EQ(sorted(shown), sorted(expected));
      EXPECT_EQ(weights_of(shown, weights), heaviest);
      continue;
    }
    if (listing == Listing::best_known) {
      heaviest.resize(std::min(heaviest.size(), std::size_t{words_per_length}));
      EXPECT_EQ(weights_of(shown, weights), heaviest);
      EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size());
      for (const std::string& w : shown) EXPECT_NE(std::find(expected.begin(), expected.end(), w), expected.end()) << w;
      continue;
    }
    std::map<std::string, std::set<std::string>> words_of_key;
    for (const std::string& w : found[i]) words_of_key[plain_key(w)].insert(cp437_to_utf8(w));
    std::vector<std::string> matching_keys;
    const std::optional<KeyList> keys = build_keys(lower, length);
    for (const std::string& k : keys->keys) {
      if (words_of_key.count(k) != 0 && matching_keys.size() < words_per_length) matching_keys.push_back(k);
    }
    ASSERT_EQ(shown.size(), matching_keys.size());
    for (std::size_t k = 0; k < shown.size(); ++k) {
      EXPECT_EQ(words_of_key[matching_keys[k]].count(shown[k]), 1u) << shown[k];
    }
  }
}

std::string joined_lines(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& p : problems) text += cp437_to_utf8(p) + "\n";
  return text;
}

// Problems drawn as the program's generator draws them: each letter from a
// pool that holds the vowels more often.
std::vector<std::string> random_problems(int count, std::uint16_t seed) {
  const std::string_view pool = "AAAAAAAABBCCDDEEEEEEFFGGHIIIIIIJJKLLMMNNÑOOOOOOPPQRRSSTTUUUUUUVVWXYZZ"_cp;
  seed_random(seed);
  std::vector<std::string> problems;
  for (int n = 0; n < count; ++n) {
    std::string p;
    for (int k = 0; k < 9; ++k) p.push_back(pool[static_cast<std::size_t>(next_random()) % pool.size()]);
    problems.push_back(p);
  }
  return problems;
}

// The fixture's words plus some that show more of the letter order: ü, ñ
// next to n and o, accented vowels.
WordsByLength fixture_list() {
  WordsByLength list = fixture_words;
  list[1].push_back(cp("pingüino"_cp));
  list[2].push_back(cp("ñandúes"_cp));
  list[3].push_back(cp("camión"_cp));
  list[3].push_back(cp("anchoa"_cp));
  list[4].push_back(cp("niños"_cp));
  list[4].push_back(cp("ninos"_cp));
  return list;
}

class QuenadorSolve : public ::testing::Test {
 protected:
  // Tables made by quenador-dict from the list, in the temporary folder.
  void make_tables(const WordsByLength& list) {
    std::string text;
    for (const auto& words : list) {
      for (const std::string& w : words) text += cp437_to_utf8(w) + "\n";
    }
    std::ofstream(folder.path() / "list.txt", std::ios::binary) << text;
    const auto run = run_tool(dict_tool, {"list.txt"}, folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
  }

  // Two whole sets of tables for a switch: the new one quenador-dict made in
  // the folder from the fixture's list, and an old one of a word a length
  // written in half; complete_out is what the new set answers for CAÑONERAS.
  struct TwoSets {
    FolderFiles new_set;
    FolderFiles old_set;
    std::string complete_out;
  };
  void make_two_sets(const TemporaryFolder& half, TwoSets& sets) {
    make_tables(fixture_list());
    const auto complete = run_tool(solve_tool, {"--dir", folder.path().string(), "CAÑONERAS"}, folder.path());
    ASSERT_EQ(complete.status, 0);
    sets.complete_out = complete.out;
    for (const auto& [name, bytes] : files_of(folder.path())) {
      if (name.ends_with(".dbf")) sets.new_set[name] = bytes;
    }
    for (int length = 5; length <= 9; ++length) {
      write_dictionary(half.file(dictionary_name(length)), {"zzzzzzzzz"}, length, 9);
      sets.old_set[dictionary_name(length)] = file_bytes(half.file(dictionary_name(length)));
    }
  }

  std::vector<Block> solve(const std::vector<std::string>& args, const std::string& input = "",
                           int status = 0) {
    const auto run = run_tool(solve_tool, args, folder.path(), input);
    EXPECT_EQ(run.status, status) << run.err;
    if (status == 0) {
      EXPECT_EQ(run.err, "");
    }
    return parse_blocks(run.out);
  }

  TemporaryFolder folder;
};

TEST_F(QuenadorSolve, GivesTheWordsABruteForceFindsOnTheFixtureList) {
  const WordList list = with_plain_letters(fixture_list());
  make_tables(list.words);
  std::vector<std::string> problems{cp("CAÑONERAS"_cp), "PINGUINOS",
                                    cp("ÑANDUESXY"_cp), "CAMIONXYZ", cp("NIÑOSNOZZ"_cp), "XXXXXXXXX"};
  problems.push_back("ZAPATEROS");
  // A list without weights: either order is the walk of the keys.
  const std::vector<std::pair<std::vector<std::string>, Listing>> runs{
      {{}, Listing::keys}, {{"--orden", "claves"}, Listing::keys}, {{"--orden=conocidas"}, Listing::keys},
      {{"--all"}, Listing::all}};
  for (const auto& [options, listing] : runs) {
    std::vector<std::string> args = options;
    for (const std::string& p : problems) args.push_back(cp437_to_utf8(p));
    const std::vector<Block> blocks = solve(args);
    ASSERT_EQ(blocks.size(), problems.size());
    for (std::size_t i = 0; i < problems.size(); ++i) {
      expect_block_matches(blocks[i], problems[i], brute_force(list, problems[i]), listing);
    }
  }
}

// Whether a line of the list with these classes (its third column) is in
// the classic round's set: a plain line is, and so is one with any class of
// a headword, a feminine, an infinitive, a gerund or a singular participle.
bool classic_line(const std::string& classes) {
  if (classes.empty()) return true;
  std::stringstream tokens(classes);
  std::string token;
  while (std::getline(tokens, token, ',')) {
    for (const char* c : {"lema", "femenino", "infinitivo", "gerundio", "participio-ms", "participio-fs"}) {
      if (token == c) return true;
    }
  }
  return false;
}

// The shipped tables of both rule sets, made by the build from the shipped
// list, over problems drawn as the program draws them: the classic set the
// classic lines of the list, today's every line.
TEST_F(QuenadorSolve, GivesTheWordsABruteForceFindsOnTheShippedList) {
  WordsByLength classic_words;
  WordsByLength every_word;
  Weights weights;
  std::ifstream in(QUENADOR_WORD_LIST, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    const std::optional<std::string> word = utf8_to_cp437(line.substr(0, tab));
    ASSERT_TRUE(word) << line;
    ASSERT_TRUE(word->size() >= 5 && word->size() <= 9) << line;
    every_word[9 - word->size()].push_back(*word);
    const std::size_t second = tab == std::string::npos ? tab : line.find('\t', tab + 1);
    if (classic_line(second == std::string::npos ? "" : line.substr(second + 1))) {
      classic_words[9 - word->size()].push_back(*word);
    }
    if (tab != std::string::npos) weights[*word] = static_cast<std::uint32_t>(std::stoul(line.substr(tab + 1)));
  }
  const std::vector<std::string> problems = random_problems(100, 1998);
  struct Set {
    std::vector<std::string> rules;
    const WordsByLength* words;
  };
  for (const Set& set : {Set{{}, &classic_words}, Set{{"--reglas", "actuales"}, &every_word}}) {
    SCOPED_TRACE(set.rules.empty() ? "clasicas" : "actuales");
    const WordList list = with_plain_letters(*set.words);
    std::vector<WordsByLength> found;
    for (const std::string& p : problems) found.push_back(brute_force(list, p));
    const std::vector<std::pair<std::vector<std::string>, Listing>> runs{
        {{}, Listing::best_known}, {{"--orden", "conocidas"}, Listing::best_known},
        {{"--orden", "claves"}, Listing::keys}, {{"--all"}, Listing::all}, {{"--orden", "claves", "--all"}, Listing::all}};
    for (const auto& [options, listing] : runs) {
      std::vector<std::string> args{"--dir", QUENADOR_RUN_DIR};
      args.insert(args.end(), set.rules.begin(), set.rules.end());
      args.insert(args.end(), options.begin(), options.end());
      const std::vector<Block> blocks = solve(args, joined_lines(problems));
      ASSERT_EQ(blocks.size(), problems.size());
      for (std::size_t i = 0; i < problems.size(); ++i) {
        expect_block_matches(blocks[i], problems[i], found[i], listing, weights);
      }
    }
  }
}

TEST_F(QuenadorSolve, ShippedTablesShowTheBestKnownWordOfItsLetters) {
  struct Case {
    std::string problem;
    int length;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
    std::string rules = "clasicas";
  };
  const std::vector<Case> cases{
      {"RSTLNEAIO", 9, {"tensorial"}, {"listonera"}},
      {"LAPICEROS", 8, {"procesal"}, {"porcales", "solercia", "escorial"}},
      {"PERIODICO", 6, {"precio"}, {"perico"}},
      // A personal form of a verb: today's set only.
      {"LAPICEROS", 9, {"polarices"}, {"alpérsico"}, "actuales"},
      {"OMELPRISA", 5, {"prisa"}, {"parís"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem + " " + c.rules);
    // One word a key, the one its lookup meets.
    const std::vector<Block> blocks =
        solve({"--dir", QUENADOR_RUN_DIR, "--reglas", c.rules, "--orden", "claves", c.problem});
    ASSERT_EQ(blocks.size(), 1u);
    const std::vector<std::string>& words = blocks[0].words[static_cast<std::size_t>(9 - c.length)];
    for (const std::string& w : c.shown) EXPECT_NE(std::find(words.begin(), words.end(), w), words.end()) << w;
    for (const std::string& w : c.hidden) EXPECT_EQ(std::find(words.begin(), words.end(), w), words.end()) << w;
  }
}

// The words in the columns of the result screen, as the program showed them.
WordsByLength words_on_screen(const ScreenImage& screen) {
  WordsByLength words;
  constexpr std::array<int, 5> cols{6, 21, 36, 51, 66};
  for (std::size_t c = 0; c < cols.size(); ++c) {
    for (int row = 12; row < 20; ++row) {
      const Cell& first = screen.at(row, cols[c]);
      if (first.ch == ' ' || first.attr != 0x07) break;
      std::string w = text_at(screen, row, cols[c], 9);
      w.erase(w.find_last_not_of(' ') + 1);
      words[c].push_back(cp437_to_utf8(w));
    }
  }
  return words;
}

class SolverAndScreen : public ConsoleTest {
 protected:
  TemporaryFolder folder;
};

TEST_F(SolverAndScreen, SolverPrintsTheWordsOfTheResultScreen) {
  std::vector<std::string> problems = random_problems(40, 7);
  problems.push_back(cp("CAÑONERAS"_cp));
  const auto run = run_tool(solve_tool, {"--dir", QUENADOR_RUN_DIR}, folder.path(), joined_lines(problems));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Block> blocks = parse_blocks(run.out);
  ASSERT_EQ(blocks.size(), problems.size());

  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(QUENADOR_RUN_DIR);
  for (std::size_t i = 0; i < problems.size(); ++i) {
    ASSERT_TRUE(start_screen());
    search_words(problems[i]);
    EXPECT_EQ(words_on_screen(shown()), blocks[i].words) << blocks[i].problem;
  }
  std::filesystem::current_path(previous);
}

// The line that refuses a problem: where it was ("" for an argument,
// "línea N: " for a line of standard input) and the text as shown.
std::string refusal(const std::string& where, const std::string& shown) {
  return "quenador-solve: " + where + "\"" + shown + "\" no es un problema de nueve letras del alfabeto español\n";
}

TEST_F(QuenadorSolve, RefusesWhatIsNotNineLettersAndSolvesTheRest) {
  make_tables(fixture_list());
  const std::string canoneras = "CAÑONERAS";
  const std::vector<Block> expected = solve({canoneras});
  ASSERT_EQ(expected.size(), 1u);
  const std::string long_line(300, 'A');
  const std::string too_long = "la línea tiene 300 bytes, más de los 256 que se admiten: \"" + std::string(40, 'A') + "…\"";
  struct Case {
    std::string name;
    std::vector<std::string> args;
    std::string input;
    int solved;  // blocks, each CAÑONERAS
    std::string err;
  };
  for (const Case& c : std::vector<Case>{
           {"either case", {"cañoneras", "CaÑoNeRaS"}, "", 2, ""},
           {"arguments", {"ABC", canoneras, "ÁRBOLESXX", "CAÑONERASS", "CAÑONERA1", "CAÑO ERAS"}, "", 1,
            refusal("", "ABC") + refusal("", "ÁRBOLESXX") + refusal("", "CAÑONERASS") + refusal("", "CAÑONERA1") +
                refusal("", "CAÑO ERAS")},
           {"standard input", {}, "cañoneras\n\n  ABC \r\nCAÑONERAS\r\n\xFF\n", 2,
            refusal("línea 3: ", "ABC") + refusal("línea 5: ", "\\xff")},
           // A line of 256 bytes is read whole (and shown cut); one more
           // byte and it is too long, and only its start is kept.
           {"long lines", {}, "cañoneras\n" + std::string(256, 'A') + "\n" + long_line + "\r\n" + canoneras, 2,
            refusal("línea 2: ", std::string(40, 'A') + "…") + "quenador-solve: línea 3: " + too_long + "\n"},
       }) {
    SCOPED_TRACE(c.name);
    const auto run = run_tool(solve_tool, c.args, folder.path(), c.input);
    EXPECT_EQ(run.status, c.err.empty() ? 0 : 2);
    EXPECT_EQ(run.err, c.err);
    const std::vector<Block> blocks = parse_blocks(run.out);
    ASSERT_EQ(blocks.size(), static_cast<std::size_t>(c.solved));
    for (const Block& b : blocks) {
      EXPECT_EQ(b.problem, canoneras);
      EXPECT_EQ(b.words, expected[0].words);
    }
  }
}

// Whatever the input holds, a message shows it as text: control bytes (the
// terminal's escape sequences among them), NUL and bytes that are not UTF-8
// come out as \xNN, never raw, and a line of any length as a short excerpt.
TEST_F(QuenadorSolve, MessagesShowOutsideBytesEscaped) {
  make_tables(fixture_list());
  struct Case {
    std::string line;
    std::string shown;
  };
  const std::vector<Case> cases{
      {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
      {std::string("CAÑO\0NERAS", 11), "CAÑO\\x00NERAS"},
      {std::string("\0ABCDEFGH", 9), "\\x00ABCDEFGH"},
      {"CAÑO\tERAS\a", "CAÑO\\x09ERAS\\x07"},
      {"\x7f\xc2\x85\xc2\x9b", "\\x7f\\xc2\\x85\\xc2\\x9b"},  // DEL and two C1 controls, NEL and CSI
      {"ca\xff\xfe\xed\xa0\x80", "ca\\xff\\xfe\\xed\\xa0\\x80"},   // not UTF-8; a surrogate
      {"CAÑONERA\xc3", "CAÑONERA\\xc3"},                           // cut in the middle of a letter
      {"a\\x1b", "a\\\\x1b"},
      {"ñandúes €", "ñandúes €"},
      {"\x1b" + std::string(100, 'A'), "\\x1b" + std::string(39, 'A') + "…"},
  };
  std::string input;
  std::string err;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    input += cases[i].line + "\n";
    err += refusal("línea " + std::to_string(i + 1) + ": ", cases[i].shown);
  }
  const auto run = run_tool(solve_tool, {}, folder.path(), input + "cañoneras\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, err);
  EXPECT_EQ(parse_blocks(run.out).size(), 1u);

  const auto arg = run_tool(solve_tool, {"\x1b]0;title\a", "--\x1b[2J"}, folder.path());
  EXPECT_EQ(arg.status, 2);
  EXPECT_EQ(arg.err.substr(0, arg.err.find('\n') + 1), "quenador-solve: la opción \"--\\x1b[2J\" no existe\n");

  // A folder from the command line or the environment, named in the table
  // layer's own alerts too.
  const std::string nowhere = folder.path().string() + "/\x1b[2J";
  const std::string shown = folder.path().string() + "/\\x1b[2J";
  std::filesystem::create_directory(folder.path() / "no tables");
  struct FolderCase {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string told;  // a line of the messages
  };
  for (const FolderCase& c : std::vector<FolderCase>{
           {{"--dir", nowhere, "CAÑONERAS"}, {}, "quenador-solve: la carpeta \"" + shown + "\" no existe\n"},
           {{"CAÑONERAS"},
            {"QUENADOR_DICCIONARIO=" + nowhere},
            "quenador-solve: El fichero \"" + shown + "/Palabra9.dbf\" no se puede leer: no existe\n"},
       }) {
    const auto run = run_tool(solve_tool, c.args, folder.path() / "no tables", "", c.env);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
  }
}

// A line of a megabyte costs its line and no more: the message shows only
// its start, and the problems after it are solved.
TEST_F(QuenadorSolve, AVeryLongLineIsRefusedWithItsStart) {
  make_tables(fixture_list());
  const std::string input = "cañoneras\n" + std::string(1 << 20, '\x1b') + "\ncañoneras\n";
  const auto run = run_tool(solve_tool, {}, folder.path(), input);
  EXPECT_EQ(run.status, 2);
  std::string start;
  for (int i = 0; i < 40; ++i) start += "\\x1b";
  EXPECT_EQ(run.err, "quenador-solve: línea 2: la línea tiene 1048576 bytes, más de los 256 que se admiten: \"" +
                         start + "…\"\n");
  EXPECT_EQ(parse_blocks(run.out).size(), 2u);
}

TEST_F(QuenadorSolve, TableThatCannotBeOpenedCostsOnlyItsLength) {
  make_tables(fixture_list());
  const std::vector<Block> complete = solve({"CAÑONERAS"});
  ASSERT_EQ(complete.size(), 1u);
  std::filesystem::remove(folder.path() / "Palabra5.dbf");
  write_table((folder.path() / "Palabra7.dbf").string(), {{"CLAVE", 10}, {"PALABRA", 7}}, {});

  const auto run = run_tool(solve_tool, {"--dir", folder.path().string(), "CAÑONERAS", "cañoneras"},
                            std::filesystem::temp_directory_path());
  EXPECT_EQ(run.status, 1);
  // Each table is reported once, in the table layer's words, for the run.
  const std::string dir = folder.path().string();
  EXPECT_EQ(run.err, "quenador-solve: El fichero \"" + dir + "/Palabra7.dbf\" no tiene formato correcto\n"
                     "quenador-solve: El fichero \"" + dir + "/Palabra5.dbf\" no se puede leer: no existe\n");
  const std::vector<Block> blocks = parse_blocks(run.out);
  ASSERT_EQ(blocks.size(), 2u);
  for (const Block& b : blocks) {
    for (int length = 9; length >= 5; --length) {
      const auto i = static_cast<std::size_t>(9 - length);
      if (length == 7 || length == 5) {
        EXPECT_TRUE(b.words[i].empty()) << length;
      } else {
        EXPECT_EQ(b.words[i], complete[0].words[i]) << length;
      }
    }
  }
}

// A --dir that names no folder is told in one line, whatever was asked,
// and nothing is answered.
TEST_F(QuenadorSolve, ADirThatIsNoFolderIsToldOnce) {
  std::ofstream(folder.path() / "lista.txt", std::ios::binary) << "casas\n";
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string err;
  };
  for (const Case& c : std::vector<Case>{
           {{"--dir", "noexiste", "CAÑONERAS"}, "", "quenador-solve: la carpeta \"noexiste\" no existe\n"},
           {{"--dir=noexiste"}, "CAÑONERAS\n", "quenador-solve: la carpeta \"noexiste\" no existe\n"},
           {{"--dir", "noexiste", "--check", "casa", "CAÑONERAS"}, "",
            "quenador-solve: la carpeta \"noexiste\" no existe\n"},
           {{"--dir", "lista.txt", "CAÑONERAS"}, "", "quenador-solve: \"lista.txt\" no es una carpeta\n"},
           {{"--dir", "no\x1b" "existe/", "CAÑONERAS"}, "",
            "quenador-solve: la carpeta \"no\\x1bexiste/\" no existe\n"},
       }) {
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    const auto run = run_tool(solve_tool, c.args, folder.path(), c.input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

// The shipped tables, copied into a folder of the test's own where it may
// cut them.
void copy_shipped_tables(const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  for (int length = 5; length <= 9; ++length) {
    const std::string name = dictionary_name(length);
    std::filesystem::copy_file(std::filesystem::path(QUENADOR_RUN_DIR) / name, to / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// The first records bytes of Palabra5.dbf as a table of just those records:
// its header counts them.
std::string first_records_of(const std::string& table, std::size_t records, bool header_counts_them) {
  const std::uint16_t header = static_cast<std::uint8_t>(table[8]) | static_cast<std::uint8_t>(table[9]) << 8;
  const std::uint16_t record = static_cast<std::uint8_t>(table[10]) | static_cast<std::uint8_t>(table[11]) << 8;
  std::string cut = table.substr(0, header + records * record);
  if (header_counts_them) {
    for (int i = 0; i < 4; ++i) cut[static_cast<std::size_t>(4 + i)] = static_cast<char>((records >> (8 * i)) & 0xFF);
  }
  return cut;
}

// Whether the words of two answers are, length by length, words of the same
// keys: of the words of a shared key the lookup shows the one it meets
// first, which depends on where the table's probes fall.
::testing::AssertionResult same_keys(const std::vector<Block>& got, const std::vector<Block>& want) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " answers, not " << want.size();
  for (std::size_t b = 0; b < got.size(); ++b) {
    for (std::size_t i = 0; i < 5; ++i) {
      const auto& g = got[b].words[i];
      const auto& w = want[b].words[i];
      bool same = g.size() == w.size();
      for (std::size_t k = 0; same && k < g.size(); ++k) {
        same = compare_words(key_of(*utf8_to_cp437(g[k])).c_str(),
                             key_of(*utf8_to_cp437(w[k])).c_str()) == 0;
      }
      if (!same) {
        return ::testing::AssertionFailure() << want[b].problem << ", length " << 9 - i << ": "
                                             << ::testing::PrintToString(g) << ", not " << ::testing::PrintToString(w);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Whether two answers hold, length by length, the same words.
::testing::AssertionResult same_words(const std::vector<Block>& got, const std::vector<Block>& want) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " answers, not " << want.size();
  for (std::size_t b = 0; b < got.size(); ++b) {
    for (std::size_t i = 0; i < 5; ++i) {
      if (sorted(got[b].words[i]) != sorted(want[b].words[i])) {
        return ::testing::AssertionFailure() << want[b].problem << ", length " << 9 - i << ": "
                                             << ::testing::PrintToString(got[b].words[i]) << ", not "
                                             << ::testing::PrintToString(want[b].words[i]);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A table cut short answers with the words of the records it holds, as a
// table of just those records does, and says so once on standard error; the
// exit status is 1.
TEST_F(QuenadorSolve, ATableCutShortGivesTheWordsOfTheRecordsItHolds) {
  const std::string shipped = file_bytes(std::filesystem::path(QUENADOR_RUN_DIR) / "Palabra5.dbf");
  std::vector<std::string> problems = random_problems(60, 12);
  problems.push_back(cp("CAÑONERAS"_cp));
  for (const std::size_t held : {2000u, 1u, 0u}) {
    SCOPED_TRACE(held);
    const std::filesystem::path whole = folder.path() / "whole";
    const std::filesystem::path cut = folder.path() / "cut";
    copy_shipped_tables(whole);
    copy_shipped_tables(cut);
    std::ofstream(whole / "Palabra5.dbf", std::ios::binary) << first_records_of(shipped, held, true);
    // The cut falls inside the record after the last one held.
    std::ofstream(cut / "Palabra5.dbf", std::ios::binary) << first_records_of(shipped, held, false) << "ab";
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, std::vector<std::string>{"--all"}}) {
      std::vector<std::string> args{"--dir", whole.string()};
      args.insert(args.end(), extra.begin(), extra.end());
      const auto expected = run_tool(solve_tool, args, folder.path(), joined_lines(problems));
      ASSERT_EQ(expected.status, 0) << expected.err;
      args[1] = cut.string();
      const auto run = run_tool(solve_tool, args, folder.path(), joined_lines(problems));
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "quenador-solve: El fichero \"" + cut.string() + "/Palabra5.dbf\" no tiene formato correcto\n");
      if (extra.empty()) {
        EXPECT_TRUE(same_keys(parse_blocks(run.out), parse_blocks(expected.out)));
      } else {
        // Every word of every key; which of a key's words comes first is
        // the one the lookup meets, which depends on where its probes fall.
        EXPECT_TRUE(same_words(parse_blocks(run.out), parse_blocks(expected.out)));
      }
    }
  }
}

// The solver keeps its tables open from one problem to the next. Fed by a
// pipe, it prints its answers before it waits for the next problem; a table
// that another program cuts or rewrites meanwhile must not stop it (a
// shared map of the file would: SIGBUS on the next lookup, and the answers
// not yet written lost), and the next problem reads the table afresh.
TEST_F(QuenadorSolve, ATableChangedBetweenTwoProblemsIsReadAfresh) {
  const std::string shipped = file_bytes(std::filesystem::path(QUENADOR_RUN_DIR) / "Palabra5.dbf");
  const std::string problem = cp437_to_utf8(cp("CAÑONERAS"_cp));
  const auto whole = run_tool(solve_tool, {"--dir", QUENADOR_RUN_DIR, problem}, folder.path());
  ASSERT_EQ(whole.status, 0);
  struct Change {
    const char* what;
    std::string table;  // what Palabra5.dbf holds for the second problem
    std::string err;    // beside the table's name
  };
  for (const Change& c : std::vector<Change>{
           {"emptied", "", "\" está vacío"},
           {"cut after 2,000 records", first_records_of(shipped, 2000, false), "\" no tiene formato correcto"},
           {"rewritten whole", shipped, ""},
       }) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path dir = folder.path() / "changed";
    copy_shipped_tables(dir);
    const std::filesystem::path table = dir / "Palabra5.dbf";
    const std::filesystem::path out = folder.path() / "out", err = folder.path() / "err";
    std::filesystem::remove(out);
    const std::string command = quoted(solve_tool) + " --dir " + quoted(dir.string()) +
                                " > " + quoted(out.string()) + " 2> " +
                                quoted(err.string()) + "; echo $? >> " +
                                quoted(err.string());
    FILE* solver = popen(command.c_str(), "w");
    ASSERT_NE(solver, nullptr);
    std::fputs((problem + "\n").c_str(), solver);
    std::fflush(solver);
    // The first answer comes while the solver waits for the second problem.
    bool answered = false;
    for (int tries = 0; tries < 4000 && !answered; ++tries) {
      answered = file_bytes(out).ends_with("\n\n");
      if (!answered) usleep(5000);
    }
    ASSERT_TRUE(answered) << "no answer before the input ended";
    std::ofstream(table, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc) << c.table;
    std::fputs((problem + "\n").c_str(), solver);
    pclose(solver);

    const std::string expected_err =
        (c.err.empty() ? "" : "quenador-solve: El fichero \"" + table.string() + c.err + "\n") + (c.err.empty() ? "0\n" : "1\n");
    EXPECT_EQ(file_bytes(err), expected_err);
    const std::vector<Block> blocks = parse_blocks(file_bytes(out));
    ASSERT_EQ(blocks.size(), 2u);
    const std::vector<Block> complete = parse_blocks(whole.out);
    EXPECT_EQ(blocks[0].words, complete[0].words) << "the first answer, from the table as it was";
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(blocks[1].words[i], complete[0].words[i]);
    if (c.table.empty()) {
      EXPECT_TRUE(blocks[1].words[4].empty());
    } else if (c.table == shipped) {
      EXPECT_EQ(blocks[1].words[4], complete[0].words[4]);
    }
  }
}

// A table that is a FIFO (with a writer and bytes waiting, so that an open
// that waits would come back rather than hang) or a link to a device is no
// table: one line each, in the table layer's words, and the other lengths
// are solved.
TEST_F(QuenadorSolve, ATableThatIsAFifoOrADeviceIsOneLineAndNothingWaits) {
  make_tables(fixture_list());
  const std::string dir = folder.path().string();
  std::filesystem::remove(folder.path() / "Palabra6.dbf");
  std::filesystem::remove(folder.path() / "Palabra8.dbf");
  ASSERT_EQ(mkfifo((dir + "/Palabra6.dbf").c_str(), 0644), 0);
  const int writer = open((dir + "/Palabra6.dbf").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, std::string(200, 'x').data(), 200), 200);
  std::filesystem::create_symlink("/dev/zero", folder.path() / "Palabra8.dbf");

  const auto run = run_tool(solve_tool, {"--dir", dir, "CAÑONERAS"}, folder.path());
  close(writer);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quenador-solve: El fichero \"" + dir + "/Palabra8.dbf\" no se puede leer\n"
                     "quenador-solve: El fichero \"" + dir + "/Palabra6.dbf\" no se puede leer\n");
  EXPECT_EQ(parse_blocks(run.out).size(), 1u);
}

// Without --dir the tables come from the current folder when it holds any,
// otherwise from the folder QUENADOR_DICCIONARIO names, and the tool says
// once where it looked when none of them holds a table.
TEST_F(QuenadorSolve, WithoutDirTheTablesComeFromTheChosenFolder) {
  make_tables(fixture_list());
  const std::vector<Block> from_dir = solve({"--dir", folder.path().string(), "CAÑONERAS"});
  ASSERT_EQ(from_dir.size(), 1u);
  TemporaryFolder elsewhere, empty;
  const std::string tables = "QUENADOR_DICCIONARIO=" + folder.path().string();
  const std::string no_tables = "QUENADOR_DICCIONARIO=" + empty.path().string();
  std::string none_found =
      "quenador-solve: no hay tablas del diccionario (Palabra5.dbf a Palabra9.dbf) en la carpeta actual ni en " +
      empty.path().string() + "; --dir o QUENADOR_DICCIONARIO nombran la carpeta que las tiene\n";
  for (int length = 9; length >= 5; --length) {
    none_found += "quenador-solve: El fichero \"" + empty.path().string() + "/Palabra" + std::to_string(length) +
                  ".dbf\" no se puede leer: no existe\n";
  }
  struct Case {
    const char* name;
    std::filesystem::path run_in;
    std::string variable;
    int status;
    std::string err;
  };
  for (const Case& c : {Case{"the named folder", elsewhere.path(), tables, 0, ""},
                        Case{"the current folder before the named one", folder.path(), no_tables, 0, ""},
                        Case{"a named folder without tables, told once", elsewhere.path(), no_tables, 1, none_found}}) {
    SCOPED_TRACE(c.name);
    const auto run = run_tool(solve_tool, {"CAÑONERAS"}, c.run_in, "", {c.variable});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    const std::vector<Block> blocks = parse_blocks(run.out);
    ASSERT_EQ(blocks.size(), 1u);
    if (c.status == 0) {
      EXPECT_EQ(blocks[0].words, from_dir[0].words);
    }
  }
}

// Tables whose key and word fields are wider than their words: the words
// come out without the blanks that pad them.
TEST_F(QuenadorSolve, PaddedFieldsGiveTheSameWords) {
  const WordsByLength list = fixture_list();
  make_tables(list);
  const std::vector<std::string> problems{"CAÑONERAS", "PINGUINOS", "CAMIONXYZ"};
  const std::vector<Block> exact = solve(problems);
  for (int length = 9; length >= 5; --length) {
    // Words of one key in the order quenador-dict gives them, so that the
    // lookup meets the same records.
    std::vector<std::string> words = list[static_cast<std::size_t>(9 - length)];
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& a, const std::string& b) { return compare_words(a.c_str(), b.c_str()) < 0; });
    write_dictionary((folder.path() / cp437_to_utf8(dictionary_name(length))).string(), words, 9, 9);
  }
  const std::vector<Block> padded = solve(problems);
  ASSERT_EQ(padded.size(), exact.size());
  for (std::size_t i = 0; i < exact.size(); ++i) EXPECT_EQ(padded[i].words, exact[i].words) << exact[i].problem;
}

TEST_F(QuenadorSolve, CommandLine) {
  make_tables(fixture_list());
  const std::vector<Block> here = solve({"CAÑONERAS"});
  ASSERT_EQ(here.size(), 1u);
  const std::filesystem::path elsewhere = folder.path().string() + ".elsewhere";
  std::filesystem::create_directories(elsewhere);
  const std::string dir = folder.path().string();
  const std::string usage_line =
      "Uso: quenador-solve [--dir CARPETA] [--reglas R] [--orden ORDEN] [--all] [PROBLEMA ...]\n"
      "     quenador-solve [--dir CARPETA] [--reglas R] --check PALABRA LETRAS\n";
  const std::string more = usage_line + "Más información: quenador-solve --help\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out_starts;  // "" for the words of CAÑONERAS
    std::string err;
  };
  for (const Case& c : std::vector<Case>{
           {{"--help"}, 0, usage_line + "\nEscribe las palabras", ""},
           {{"-h"}, 0, usage_line + "\nEscribe las palabras", ""},
           {{"CAÑONERAS", "--help"}, 0, usage_line, ""},
           {{"--version"}, 0, "quenador-solve 1.2\nLicencia GPL-3.0-or-later: GNU GPL, versión 3 o posterior", ""},
           {{"--dir", dir, "CAÑONERAS"}, 0, "", ""},
           {{"--dir=" + dir, "CAÑONERAS"}, 0, "", ""},
           {{"CAÑONERAS", "--dir=" + dir}, 0, "", ""},
           {{"--dir"}, 2, "", "quenador-solve: falta la CARPETA tras --dir\n" + more},
           {{"--every"}, 2, "", "quenador-solve: la opción \"--every\" no existe\n" + more},
           {{"--dir:x", "CAÑONERAS"}, 2, "", "quenador-solve: la opción \"--dir:x\" no existe\n" + more},
           {{"-V"}, 2, "", "quenador-solve: la opción \"-V\" no existe\n" + more},
           // A list without weights: both orders give the walk of the keys.
           {{"--dir", dir, "--orden", "claves", "CAÑONERAS"}, 0, "", ""},
           {{"--orden=conocidas", "--dir", dir, "CAÑONERAS"}, 0, "", ""},
           {{"--orden"}, 2, "", "quenador-solve: falta el ORDEN tras --orden (conocidas o claves)\n" + more},
           {{"--orden", "Claves", "CAÑONERAS"}, 2, "",
            "quenador-solve: el ORDEN \"Claves\" no es conocidas ni claves\n" + more},
           {{"--orden="}, 2, "", "quenador-solve: el ORDEN \"\" no es conocidas ni claves\n" + more},
       }) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    const auto run = run_tool(solve_tool, c.args, elsewhere);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    if (c.status == 2) {
      EXPECT_EQ(run.out, "");
    } else if (c.out_starts.empty()) {
      const std::vector<Block> blocks = parse_blocks(run.out);
      ASSERT_EQ(blocks.size(), 1u);
      EXPECT_EQ(blocks[0].words, here[0].words);
    } else {
      EXPECT_EQ(run.out.substr(0, c.out_starts.size()), c.out_starts);
    }
  }
  std::filesystem::remove_all(elsewhere);
}

// A text as a reader takes it: manual page escapes as their letters, every
// run of blanks and line ends as one blank, ASCII letters in lower case.
std::string as_read(std::string text) {
  for (std::size_t at = 0; (at = text.find("\\(~n", at)) != std::string::npos;) text.replace(at, 4, "ñ");
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return out;
}

// What the help of both tools, their manual pages and the README say of n
// and ñ is what the search does: a word with ñ needs an Ñ among the
// letters, one with n an N; an accented vowel is the plain one.
TEST_F(QuenadorSolve, NAndEnyeAreDifferentLettersInTheSearchAndInEveryText) {
  make_tables(fixture_list());
  struct Case {
    std::string problem;
    std::vector<std::string> five, six, seven;  // the words of those lengths expected among the others
    std::vector<std::string> not_five, not_seven;
  };
  for (const Case& c : std::vector<Case>{
           {"NIÑOSXXXX", {"niños"}, {}, {}, {"ninos"}, {}},
           {"NINOSXXXX", {"ninos"}, {}, {}, {"niños"}, {}},
           {"NIÑNOSXXX", {"niños", "ninos"}, {}, {}, {}, {}},
           {"ÑANDUESXY", {}, {}, {"ñandúes"}, {}, {}},
           {"NANDUESXY", {}, {}, {}, {}, {"ñandúes"}},
           {"CAMIONXYZ", {}, {"camión"}, {}, {}, {}},
       }) {
    SCOPED_TRACE(c.problem);
    const std::vector<Block> blocks = solve({"--all", c.problem});
    ASSERT_EQ(blocks.size(), 1u);
    const auto has = [&](std::size_t i, const std::string& w) {
      const auto& words = blocks[0].words[i];
      return std::find(words.begin(), words.end(), w) != words.end();
    };
    for (const std::string& w : c.five) EXPECT_TRUE(has(4, w)) << w;
    for (const std::string& w : c.six) EXPECT_TRUE(has(3, w)) << w;
    for (const std::string& w : c.seven) EXPECT_TRUE(has(2, w)) << w;
    for (const std::string& w : c.not_five) EXPECT_FALSE(has(4, w)) << w;
    for (const std::string& w : c.not_seven) EXPECT_FALSE(has(2, w)) << w;
  }

  const std::string source = QUENADOR_SOURCE_DIR;
  const std::string spanish = "la n y la ñ son letras distintas";
  const std::string english = "n and ñ are different letters";
  struct Text {
    std::string name;
    std::string text;
    std::string says;
  };
  for (const Text& t : std::vector<Text>{
           {"quenador-solve --help", run_tool(solve_tool, {"--help"}, folder.path()).out, spanish},
           {"quenador-dict --help", run_tool(dict_tool, {"--help"}, folder.path()).out, spanish},
           {"man/quenador-solve.1", file_bytes(source + "/man/quenador-solve.1"), spanish},
           {"man/quenador-dict.1", file_bytes(source + "/man/quenador-dict.1"), spanish},
           {"man/en/quenador-solve.1", file_bytes(source + "/man/en/quenador-solve.1"), english},
           {"man/en/quenador-dict.1", file_bytes(source + "/man/en/quenador-dict.1"), english},
           {"README.md", file_bytes(source + "/README.md"), english},
       }) {
    SCOPED_TRACE(t.name);
    const std::string read = as_read(t.text);
    EXPECT_NE(read.find(t.says), std::string::npos);
    EXPECT_EQ(read.find("ñ alike"), std::string::npos);
    EXPECT_EQ(read.find("ñ iguales"), std::string::npos);
  }
}

// Tables that another program left half switched: the solver finishes the
// switch and answers from the new tables; while the switch is held by a
// program that does not end it (its journal locked), it waits a while, then
// says so and reads none of them.
TEST_F(QuenadorSolve, TablesLeftHalfSwitchedAreSettledOrRefused) {
  const TemporaryFolder half;
  TwoSets sets;
  ASSERT_NO_FATAL_FAILURE(make_two_sets(half, sets));
  const FolderFiles& new_set = sets.new_set;
  const FolderFiles& old_set = sets.old_set;
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "left");
    for (const auto& entry : std::filesystem::directory_iterator(half.path())) std::filesystem::remove(entry);
    make_half_switch(half.path(), old_set, new_set, 3);
    const int journal = open(half.file("Palabras.cambio").c_str(), O_RDONLY);
    ASSERT_GE(journal, 0);
    if (held) {
      ASSERT_EQ(flock(journal, LOCK_EX), 0);
    }
    const auto run = run_tool(solve_tool, {"--dir", half.path().string(), "CAÑONERAS"}, folder.path());
    close(journal);
    if (held) {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "quenador-solve: Las tablas del diccionario de \"" + half.path().string() +
                             "\" están a medio cambiar: Palabra5.dbf, Palabra6.dbf\n");
      EXPECT_EQ(run.out, cp437_to_utf8(cp("CAÑONERAS"_cp)) + "\n9:\n8:\n7:\n6:\n5:\n\n");
      EXPECT_EQ(files_of(half.path()).count("Palabras.cambio"), 1u);
    } else {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, sets.complete_out);
      EXPECT_EQ(files_of(half.path()), new_set);
    }
  }
}

// A table of no bytes is told empty, and a link that leads nowhere as
// such, each by its name; the other lengths are answered.
TEST_F(QuenadorSolve, AnEmptyTableAndALinkToNothingAreToldForWhatTheyAre) {
  make_tables(fixture_list());
  const std::filesystem::path five = folder.path() / "Palabra5.dbf", six = folder.path() / "Palabra6.dbf";
  std::filesystem::resize_file(five, 0);
  std::filesystem::remove(six);
  std::filesystem::create_symlink("falta.dbf", six);
  const auto run = run_tool(solve_tool, {"--dir", folder.path().string(), "CAÑONERAS"}, folder.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quenador-solve: El fichero \"" + six.string() + "\" es un enlace a un fichero que no existe\n"
                     "quenador-solve: El fichero \"" + five.string() + "\" está vacío\n");
}

// Beside a journal that the solver cannot settle, because another program
// holds it locked or because no rename can be made in the folder (strace
// fails them all, as a read-only folder does), the names that show a whole
// set, old or new, are read: the answers are that set's, at once, and
// nothing in the folder moves.
TEST_F(QuenadorSolve, AWholeSetBesideAJournalThatCannotBeSettledIsAnswered) {
  const TemporaryFolder half;
  TwoSets sets;
  ASSERT_NO_FATAL_FAILURE(make_two_sets(half, sets));
  const FolderFiles& new_set = sets.new_set;
  const FolderFiles& old_set = sets.old_set;
  const auto old_answers = run_tool(solve_tool, {"--dir", half.path().string(), "CAÑONERAS"}, folder.path());
  ASSERT_EQ(old_answers.status, 0);
  ASSERT_NE(old_answers.out, sets.complete_out);
  const bool traced = command_succeeds("strace -f -o /dev/null true");
  struct Case {
    const char* what;
    bool held;  // else every rename fails
    int renames;
  };
  for (const Case& c : {Case{"held, not begun", true, 0}, Case{"held, every table in", true, 10},
                        Case{"no rename, not begun", false, 0}, Case{"no rename, every table in", false, 10}}) {
    SCOPED_TRACE(c.what);
    if (!c.held && !traced) continue;
    for (const auto& entry : std::filesystem::directory_iterator(half.path())) std::filesystem::remove(entry);
    make_half_switch(half.path(), old_set, new_set, c.renames);
    const FolderFiles before = files_of(half.path());
    const int journal = open(half.file("Palabras.cambio").c_str(), O_RDONLY);
    ASSERT_GE(journal, 0);
    if (c.held) {
      ASSERT_EQ(flock(journal, LOCK_EX), 0);
    }
    const std::vector<std::string> solve{"--dir", half.path().string(), "CAÑONERAS", "CAÑONERAS"};
    std::vector<std::string> traced_solve{"-f", "-o", "/dev/null", "-e", "inject=rename,unlink:error=EROFS", solve_tool};
    traced_solve.insert(traced_solve.end(), solve.begin(), solve.end());
    const auto run = c.held ? run_tool(solve_tool, solve, folder.path())
                            : run_tool("strace", traced_solve, folder.path(), "", {"ASAN_OPTIONS=detect_leaks=0"});
    close(journal);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string& one = c.renames == 0 ? old_answers.out : sets.complete_out;
    EXPECT_EQ(run.out, one + one);
    EXPECT_EQ(files_of(half.path()), before);
  }
}

// Ñ as macOS may write it, an N and a combining tilde (NFD), is the Ñ of
// the problem, on the command line and on standard input alike.
TEST_F(QuenadorSolve, DecomposedTextIsReadAsItsComposedForm) {
  make_tables(fixture_list());
  const auto run_nfc = run_tool(solve_tool, {"--all", "NIÑOSXXXX", "ñanduesxy"}, folder.path());
  ASSERT_EQ(run_nfc.status, 0) << run_nfc.err;
  const auto from_args = run_tool(solve_tool, {"--all", "NIN\u0303OSXXXX", "n\u0303anduesxy"}, folder.path());
  EXPECT_EQ(from_args.status, 0) << from_args.err;
  EXPECT_EQ(from_args.out, run_nfc.out);
  const auto from_input = run_tool(solve_tool, {"--all"}, folder.path(), "NIN\u0303OSXXXX\nn\u0303anduesxy\n");
  EXPECT_EQ(from_input.status, 0) << from_input.err;
  EXPECT_EQ(from_input.out, run_nfc.out);
  // An accent that makes no letter of the alphabet is still no letter.
  const auto accent = run_tool(solve_tool, {"NIN\u0301OSXXXX"}, folder.path());
  EXPECT_EQ(accent.status, 2);
}

// The tools' manual pages are Spanish, with an English one beside each, and
// both name every option that the tool's help lists.
TEST_F(QuenadorSolve, ManPagesAreSpanishAndNameEveryOptionOfTheHelp) {
  const std::string source = QUENADOR_SOURCE_DIR;
  struct Page {
    std::string tool;
    std::string path;
    std::vector<std::string> sections;
  };
  const std::vector<std::string> spanish{".SH NOMBRE", ".SH SINOPSIS", ".SH DESCRIPCIÓN", ".SH OPCIONES",
                                         ".SH ESTADO DE SALIDA", ".SH VÉASE TAMBIÉN"};
  const std::vector<std::string> english{".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION", ".SH OPTIONS",
                                         ".SH EXIT STATUS", ".SH SEE ALSO"};
  for (const Page& p : std::vector<Page>{{solve_tool, "/man/quenador-solve.1", spanish},
                                         {dict_tool, "/man/quenador-dict.1", spanish},
                                         {solve_tool, "/man/en/quenador-solve.1", english},
                                         {dict_tool, "/man/en/quenador-dict.1", english}}) {
    SCOPED_TRACE(p.path);
    const std::string page = file_bytes(source + p.path);
    for (const std::string& section : p.sections) EXPECT_NE(page.find(section + "\n"), std::string::npos) << section;
    // The options of the help: the words that start with "-" at the start
    // of its lines, as the page writes them (each "-" escaped).
    std::istringstream help(run_tool(p.tool, {"--help"}, folder.path()).out);
    std::string line;
    int options = 0;
    while (std::getline(help, line)) {
      if (line.rfind("  -", 0) != 0) continue;
      std::istringstream words(line);
      std::string word;
      while (words >> word && word[0] == '-') {
        if (word.back() == ',') word.pop_back();
        std::string roff;
        for (char c : word.substr(0, word.find('='))) roff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(page.find(roff), std::string::npos) << word;
        ++options;
      }
    }
    EXPECT_GE(options, 4);
    if (std::system("command -v groff > /dev/null 2>&1") == 0) {
      // The page as man shows it, with every warning groff has.
      const auto render = run_tool("groff", {"-k", "-man", "-Tutf8", "-ww", "-z", source + p.path}, folder.path());
      EXPECT_EQ(render.status, 0);
      EXPECT_EQ(render.err, "");
    }
  }
}

// Output that cannot be written is a failed run: one line on standard error
// and exit status 1, however many writes were lost.
TEST_F(QuenadorSolve, OutputThatCannotBeWrittenIsAFailure) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  make_tables(fixture_list());
  const std::string full = "quenador-solve: no se puede escribir la salida: el disco está lleno\n";
  std::string many;  // far more output than one write
  for (int i = 0; i < 3000; ++i) many += "cañoneras\n";
  struct Case {
    std::string name;
    std::vector<std::string> args;
    std::string input;
  };
  for (const Case& c : std::vector<Case>{
           {"an argument", {"CAÑONERAS"}, ""},
           {"standard input", {}, many},
           {"help", {"--help"}, ""},
           {"version", {"--version"}, ""},
       }) {
    SCOPED_TRACE(c.name);
    const auto run = run_tool(solve_tool, c.args, folder.path(), c.input, {}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, full);
  }
}

// Input that cannot be read (a folder given as standard input) is not
// taken for the end of the problems.
TEST_F(QuenadorSolve, InputThatCannotBeReadIsAFailure) {
  make_tables(fixture_list());
  const std::string err = (folder.path() / "err").string();
  const std::string command = "cd " + quoted(folder.path().string()) + " && " +
                              quoted(solve_tool) + " < . > /dev/null 2> " + quoted(err);
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(file_bytes(err), "quenador-solve: no se puede leer la entrada: es una carpeta\n");
}

}  // namespace
}  // namespace quenador
