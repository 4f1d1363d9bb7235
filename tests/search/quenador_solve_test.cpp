// quenador-solve run as a process, against a brute force over the word list
// its tables were made from, and against the result screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/random.hpp"
#include "search/search_run.hpp"
#include "tests/search/dictionary_fixture.hpp"
#include "tests/search/tool_run.hpp"
#include "tests/ui/console_fixture.hpp"
#include "text/cp437.hpp"
#include "text/cp437_literal.hpp"
#include "text/letter_order.hpp"

namespace quenador {
namespace {

using namespace literals;
using search_test::cp;
using search_test::run_tool;
using search_test::TemporaryFolder;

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

// What the tool must print for a problem, given the brute force's words:
// with --all, all of them; without, one word for each of the first eight
// keys that match, in the order of the candidate keys. Which of the words
// of a shared key is shown is the lookup's business, so that is checked as
// the set of words of that key.
void expect_block_matches(const Block& block, const std::string& problem, const WordsByLength& found, bool all) {
  EXPECT_EQ(block.problem, cp437_to_utf8(problem));
  std::string lower = problem;
  lower_string(lower);
  for (int length = 9; length >= 5; --length) {
    SCOPED_TRACE(cp437_to_utf8(problem) + " length " + std::to_string(length));
    const auto i = static_cast<std::size_t>(9 - length);
    const std::vector<std::string> expected = as_utf8(found[i]);
    const std::vector<std::string>& shown = block.words[i];
    if (all) {
      EXPECT_EQ(sorted(shown), sorted(expected));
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
  WordsByLength list = search_test::fixture_words;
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
  for (bool all : {false, true}) {
    std::vector<std::string> args;
    if (all) args.push_back("--all");
    for (const std::string& p : problems) args.push_back(cp437_to_utf8(p));
    const std::vector<Block> blocks = solve(args);
    ASSERT_EQ(blocks.size(), problems.size());
    for (std::size_t i = 0; i < problems.size(); ++i) {
      expect_block_matches(blocks[i], problems[i], brute_force(list, problems[i]), all);
    }
  }
}

// The shipped tables, made by the build from the shipped list, over
// problems drawn as the program draws them.
TEST_F(QuenadorSolve, GivesTheWordsABruteForceFindsOnTheShippedList) {
  WordsByLength words;
  std::ifstream in(QUENADOR_WORD_LIST, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    const std::optional<std::string> word = utf8_to_cp437(line);
    ASSERT_TRUE(word) << line;
    ASSERT_TRUE(word->size() >= 5 && word->size() <= 9) << line;
    words[9 - word->size()].push_back(*word);
  }
  const WordList list = with_plain_letters(words);
  const std::vector<std::string> problems = random_problems(100, 1998);
  std::vector<WordsByLength> found;
  for (const std::string& p : problems) found.push_back(brute_force(list, p));
  for (bool all : {false, true}) {
    std::vector<std::string> args{"--dir", QUENADOR_RUN_DIR};
    if (all) args.push_back("--all");
    const std::vector<Block> blocks = solve(args, joined_lines(problems));
    ASSERT_EQ(blocks.size(), problems.size());
    for (std::size_t i = 0; i < problems.size(); ++i) expect_block_matches(blocks[i], problems[i], found[i], all);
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
      std::string w = ui_test::text_at(screen, row, cols[c], 9);
      w.erase(w.find_last_not_of(' ') + 1);
      words[c].push_back(cp437_to_utf8(w));
    }
  }
  return words;
}

class SolverAndScreen : public ui_test::ConsoleTest {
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

TEST_F(QuenadorSolve, RefusesWhatIsNotNineLettersAndSolvesTheRest) {
  make_tables(fixture_list());
  const std::string canoneras = "CAÑONERAS";
  const std::vector<Block> expected = solve({canoneras});
  ASSERT_EQ(expected.size(), 1u);
  struct Case {
    std::string name;
    std::vector<std::string> args;
    std::string input;
    int solved;  // blocks, each CAÑONERAS
    std::vector<std::string> refused;
  };
  for (const Case& c : std::vector<Case>{
           {"either case", {"cañoneras", "CaÑoNeRaS"}, "", 2, {}},
           {"arguments", {"ABC", canoneras, "ÁRBOLESXX", "CAÑONERASS", "CAÑONERA1", "CAÑO ERAS"}, "", 1,
            {"ABC", "ÁRBOLESXX", "CAÑONERASS", "CAÑONERA1", "CAÑO ERAS"}},
           {"standard input", {}, "cañoneras\n\n  ABC \r\nCAÑONERAS\r\n\xFF\n", 2, {"ABC", "\xFF"}},
       }) {
    SCOPED_TRACE(c.name);
    const auto run = run_tool(solve_tool, c.args, folder.path(), c.input);
    EXPECT_EQ(run.status, c.refused.empty() ? 0 : 2);
    std::string err;
    for (const std::string& r : c.refused) {
      err += "quenador-solve: \"" + r + "\" is not nine letters of the Spanish alphabet\n";
    }
    EXPECT_EQ(run.err, err);
    const std::vector<Block> blocks = parse_blocks(run.out);
    ASSERT_EQ(blocks.size(), static_cast<std::size_t>(c.solved));
    for (const Block& b : blocks) {
      EXPECT_EQ(b.problem, canoneras);
      EXPECT_EQ(b.words, expected[0].words);
    }
  }
}

TEST_F(QuenadorSolve, TableThatCannotBeOpenedCostsOnlyItsLength) {
  make_tables(fixture_list());
  const std::vector<Block> complete = solve({"CAÑONERAS"});
  ASSERT_EQ(complete.size(), 1u);
  std::filesystem::remove(folder.path() / "Palabra5.dbf");
  search_test::write_table((folder.path() / "Palabra7.dbf").string(), {{"CLAVE", 10}, {"PALABRA", 7}}, {});

  const auto run = run_tool(solve_tool, {"--dir", folder.path().string(), "CAÑONERAS", "cañoneras"},
                            std::filesystem::temp_directory_path());
  EXPECT_EQ(run.status, 1);
  // Each table is reported once, in the table layer's words, for the run.
  const std::string dir = folder.path().string();
  EXPECT_EQ(run.err, "El fichero \"" + dir + "/Palabra7.dbf\" no tiene formato correcto\n"
                     "El fichero \"" + dir + "/Palabra5.dbf\" no se puede leer\n");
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
        same = compare_words(search_test::key_of(*utf8_to_cp437(g[k])).c_str(),
                             search_test::key_of(*utf8_to_cp437(w[k])).c_str()) == 0;
      }
      if (!same) {
        return ::testing::AssertionFailure() << want[b].problem << ", length " << 9 - i << ": "
                                             << ::testing::PrintToString(g) << ", not " << ::testing::PrintToString(w);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A table cut short answers with the words of the records it holds, as a
// table of just those records does, and says so once on standard error; the
// exit status is 1.
TEST_F(QuenadorSolve, ATableCutShortGivesTheWordsOfTheRecordsItHolds) {
  const std::string shipped = search_test::file_text(std::filesystem::path(QUENADOR_RUN_DIR) / "Palabra5.dbf");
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
      EXPECT_EQ(run.err, "El fichero \"" + cut.string() + "/Palabra5.dbf\" no tiene formato correcto\n");
      if (extra.empty()) {
        EXPECT_TRUE(same_keys(parse_blocks(run.out), parse_blocks(expected.out)));
      } else {
        EXPECT_EQ(run.out, expected.out);  // every word of every key, in record order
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
  const std::string shipped = search_test::file_text(std::filesystem::path(QUENADOR_RUN_DIR) / "Palabra5.dbf");
  const std::string problem = cp437_to_utf8(cp("CAÑONERAS"_cp));
  const auto whole = run_tool(solve_tool, {"--dir", QUENADOR_RUN_DIR, problem}, folder.path());
  ASSERT_EQ(whole.status, 0);
  struct Change {
    const char* what;
    std::string table;  // what Palabra5.dbf holds for the second problem
    std::string err;    // beside the table's name
  };
  for (const Change& c : std::vector<Change>{
           {"emptied", "", "\" no tiene formato correcto"},
           {"cut after 2,000 records", first_records_of(shipped, 2000, false), "\" no tiene formato correcto"},
           {"rewritten whole", shipped, ""},
       }) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path dir = folder.path() / "changed";
    copy_shipped_tables(dir);
    const std::filesystem::path table = dir / "Palabra5.dbf";
    const std::filesystem::path out = folder.path() / "out", err = folder.path() / "err";
    std::filesystem::remove(out);
    const std::string command = search_test::quoted(solve_tool) + " --dir " + search_test::quoted(dir.string()) +
                                " > " + search_test::quoted(out.string()) + " 2> " +
                                search_test::quoted(err.string()) + "; echo $? >> " +
                                search_test::quoted(err.string());
    FILE* solver = popen(command.c_str(), "w");
    ASSERT_NE(solver, nullptr);
    std::fputs((problem + "\n").c_str(), solver);
    std::fflush(solver);
    // The first answer comes while the solver waits for the second problem.
    bool answered = false;
    for (int tries = 0; tries < 4000 && !answered; ++tries) {
      answered = search_test::file_text(out).ends_with("\n\n");
      if (!answered) usleep(5000);
    }
    ASSERT_TRUE(answered) << "no answer before the input ended";
    std::ofstream(table, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc) << c.table;
    std::fputs((problem + "\n").c_str(), solver);
    pclose(solver);

    const std::string expected_err =
        (c.err.empty() ? "" : "El fichero \"" + table.string() + c.err + "\n") + (c.err.empty() ? "0\n" : "1\n");
    EXPECT_EQ(search_test::file_text(err), expected_err);
    const std::vector<Block> blocks = parse_blocks(search_test::file_text(out));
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
    search_test::write_dictionary((folder.path() / cp437_to_utf8(dictionary_name(length))).string(), words, 9, 9);
  }
  const std::vector<Block> padded = solve(problems);
  ASSERT_EQ(padded.size(), exact.size());
  for (std::size_t i = 0; i < exact.size(); ++i) EXPECT_EQ(padded[i].words, exact[i].words) << exact[i].problem;
}

TEST_F(QuenadorSolve, Help) {
  const auto run = run_tool(solve_tool, {"--help"}, folder.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("Usage: quenador-solve [--dir DIR] [--all] [PROBLEM ...]\n", 0), 0u);
  const auto wrong = run_tool(solve_tool, {"--every"}, folder.path());
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err.rfind("Usage: quenador-solve", 0), 0u);
}

}  // namespace
}  // namespace quenador
