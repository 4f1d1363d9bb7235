// SPDX-License-Identifier: GPL-3.0-or-later
// The two sets of words made from one list with classes: quenador-dict
// --reglas and --rechazadas, and what quenador-solve reads of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "search/dictionary_lookup.hpp"
#include "table/table_file.hpp"
#include "tests/common/temporary_folder.hpp"
#include "tests/common/tool_run.hpp"
#include "text/cp437.hpp"
#include "text/letter_order.hpp"
#include "ui/status.hpp"

namespace quenador {
namespace {

using namespace test_support;

// Runs the two tools on small word lists in a temporary folder and compares what they leave there
// with what is expected. One tool writes the tables, which words_in and forms_in read back as sets
// and maps of UTF-8 text; the other tool is judged by its output and exit status. The solver tests
// need the tables made first, so they run dict before solve and stop if it fails. The lists and
// the folder come from the fixture, and the tests built on classed_list rest on classic_words and
// current_only as its two halves.
const std::string dict_tool = QUENADOR_DICT_TOOL;
const std::string solve_tool = QUENADOR_SOLVE_TOOL;

// A dozen words as a list with classes gives them (UTF-8); casas and sacas
// share their key.
constexpr const char* classed_list =
    "lapicero\t10\tlema\n"
    "lapiceros\t5\tplural\n"
    "quedar\t9\tinfinitivo\n"
    "quedando\t2\tgerundio\n"
    "quedado\t2\tparticipio-ms\n"
    "quedada\t2\tparticipio-fs,lema\n"
    "quedados\t1\tparticipio-mp\n"
    "quedó\t8\tpersonal-quedar\n"
    "quedo\t3\tlema\n"
    "casas\t4\tplural,personal-casar\n"
    "sacas\t1\tplural\n"
    "resta\t3\tlema,personal-restar\n"
    "gatas\t1\tplural,femenino\n"
    "perro\t2\n";

// One accepted class is enough to bring a word in: resta is also personal-restar and gatas is also
// plural, yet both belong here. perro, which has no class at all, belongs too.
const std::set<std::string> classic_words{"lapicero", "quedar", "quedando", "quedado", "quedada",
                                          "quedo",    "resta",  "gatas",    "perro"};
// The other five of the fourteen words. With casas, having two classes does not help, since
// neither plural nor personal-casar is accepted by the classic rules.
const std::set<std::string> current_only{"lapiceros", "quedados", "quedó", "casas", "sacas"};

// Every word of the five tables of a folder (UTF-8).
std::set<std::string> words_in(const std::filesystem::path& folder) {
  // A set hides repeats and order, so a word stored twice in the tables would not show up in a
  // comparison with this result.
  std::set<std::string> words;
  for (int n = 5; n <= 9; ++n) {
    TablePtr table = open_table((folder / ("Palabra" + std::to_string(n) + ".dbf")).string(), false);
    // A table that does not open fails the test but does not end the loop, so the words of the
    // other lengths are still gathered and the later comparison shows what is missing.
    EXPECT_TRUE(table) << folder << " " << n;
    if (!table) continue;
    for (std::int32_t r = 0; r < table->record_count; ++r) {
      std::string word;
      read_record(*table, r);
      get_field(*table, 1, word);
      // Field 1 holds the word padded with blanks to the field's width. The blanks are cut off
      // before the change to UTF-8; for a field of blanks alone, find_last_not_of gives npos, npos
      // + 1 wraps to 0 and the word comes out empty.
      words.insert(cp437_to_utf8(word.substr(0, word.find_last_not_of(' ') + 1)));
    }
    close_table(std::move(table));
  }
  return words;
}

// The forms table of a folder: word to FORMA (UTF-8), checking its fields
// and its order by key.
std::map<std::string, std::string> forms_in(const std::filesystem::path& folder) {
  std::map<std::string, std::string> forms;
  TablePtr table = open_table((folder / "Formas.dbf").string(), false);
  EXPECT_TRUE(table) << folder;
  if (!table) return forms;
  // Key, word and FORMA, in that order: the reads below take the word from field 1 and the form
  // from field 2.
  EXPECT_EQ(table->field_count, 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(table->fields[2].data())), "FORMA");
  std::string last_key;
  for (std::int32_t r = 0; r < table->record_count; ++r) {
    std::string key, word, form;
    read_record(*table, r);
    read_record_key(*table, r, key);
    get_field(*table, 1, word);
    get_field(*table, 2, form);
    // Equal neighbours have to pass, because different words can share a key: casas and sacas are
    // both out under the classic rules and have the same letters. The first record is compared
    // with the empty string.
    EXPECT_LE(compare_words(last_key.c_str(), key.c_str()), 0) << "record " << r;
    last_key = key.c_str();
    const auto trim = [](const std::string& s) { return cp437_to_utf8(s.substr(0, s.find_last_not_of(' ') + 1)); };
    // The map keeps one form for a word, so a second record of the same word would replace the
    // first here without a failure.
    forms[trim(word)] = trim(form);
  }
  close_table(std::move(table));
  return forms;
}

// Gives a test its own folder with list.txt and rejected.txt in it, and helpers that run either
// tool there, so that file names in the arguments can be relative. Messages of the table
// functions, which the tests call in their own process, go to stderr while a test runs; TearDown
// puts the screen path back for the tests that follow.
class RuleSets : public ::testing::Test {
 protected:
  void SetUp() override {
    set_message_path(stderr_message_path());
    write("list.txt", classed_list);
    // Two of these five must never reach a forms table: perro is also in list.txt and so is a word
    // of the set, and sol has three letters, too short for tables that start at five.
    write("rejected.txt", "basilea\tnombre\nzombie\textranjera\ndámelo\tpronombres\nperro\totra\nsol\tnombre\n");
  }
  void TearDown() override { set_message_path(screen_message_path()); }

  void write(const std::string& name, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a tool is started. A file of the same name is overwritten.
    std::ofstream(folder.path() / name, std::ios::binary) << text;
  }
  ToolRun dict(const std::vector<std::string>& args) { return run_tool(dict_tool, args, folder.path()); }
  ToolRun solve(const std::vector<std::string>& args) { return run_tool(solve_tool, args, folder.path()); }

  TemporaryFolder folder;
};

TEST_F(RuleSets, EachSetTakesTheWordsOfItsClassesAndTheFormsTableSaysWhyTheOthersAreOut) {
  struct Case {
    std::vector<std::string> args;
    std::filesystem::path where;
    std::set<std::string> words;
    std::map<std::string, std::string> forms;
  };
  std::set<std::string> every = classic_words;
  every.insert(current_only.begin(), current_only.end());
  // The same three appear under both sets of rules, as no rules bring them in. perro and sol of
  // rejected.txt are left out on purpose.
  const std::map<std::string, std::string> rejected{
      {"basilea", "nombre"}, {"zombie", "extranjera"}, {"dámelo", "pronombres"}};
  // Words of the list that the classic rules refuse, with their classes as the list gives them:
  // casas keeps both. Today's rules take these five, so their forms table holds just the rejected
  // words.
  std::map<std::string, std::string> classic_forms{{"lapiceros", "plural"},
                                                   {"quedados", "participio-mp"},
                                                   {"quedó", "personal-quedar"},
                                                   {"casas", "plural,personal-casar"},
                                                   {"sacas", "plural"}};
  classic_forms.insert(rejected.begin(), rejected.end());
  // The first three cases write the same classic set through different spellings of the options:
  // rules left out, a value after a space or an equals sign, and a name with accent and capital.
  // The last two expect a subfolder called actuales, under the current folder or under the one
  // given with --dir.
  const std::vector<Case> cases{
      {{"--rechazadas", "rejected.txt", "list.txt"}, "", classic_words, classic_forms},
      {{"--reglas", "clasicas", "--rechazadas=rejected.txt", "list.txt"}, "", classic_words, classic_forms},
      {{"--reglas=Clásicas", "--rechazadas", "rejected.txt", "list.txt"}, "", classic_words, classic_forms},
      {{"--reglas", "actuales", "--rechazadas", "rejected.txt", "list.txt"}, "actuales", every, rejected},
      {{"--dir", "d", "--reglas", "ACTUALES", "--rechazadas", "rejected.txt", "list.txt"}, "d/actuales", every,
       rejected},
  };
  std::filesystem::create_directory(folder.path() / "d");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args[2]);
    const ToolRun run = dict(c.args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(words_in(folder.path() / c.where), c.words);
    EXPECT_EQ(forms_in(folder.path() / c.where), c.forms);
  }
  // Today's set goes to its subfolder and leaves the classic one alone.
  EXPECT_EQ(words_in(folder.path()), classic_words);
  // Folder d was given only to the run with today's rules, so a classic table directly in it would
  // mean that the run wrote outside its subfolder.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "d" / "Palabra5.dbf"));
}

// FORMA is as wide as its longest value; one too long for any field is cut
// after a whole class.
TEST_F(RuleSets, TheFormsFieldFitsItsLongestValue) {
  std::string verbs;
  // Eight classes of 30 characters (9 for "personal-", 20 equal letters and an r) with 7 commas
  // make 247. Three classes with their commas take 92 and a fourth would reach 123, over the 120
  // checked below.
  for (int i = 0; i < 8; ++i) verbs += (i > 0 ? ",personal-" : "personal-") + std::string(20, 'a' + i) + "r";
  write("long.txt", "lapicero\t1\tlema\ncantes\t0\t" + verbs + "\nlapiceros\t0\tplural\n");
  ASSERT_EQ(dict({"long.txt"}).status, 0);
  const std::map<std::string, std::string> forms = forms_in(folder.path());
  const std::string cut = forms.at("cantes");
  EXPECT_LE(cut.size(), 120u);
  // The character after the cut must be a comma, which proves that the cut falls at the end of a
  // class. An empty cut fails as well, since verbs starts with a p.
  EXPECT_EQ(verbs.substr(0, cut.size() + 1), cut + ",");
  TablePtr table = open_table((folder.path() / "Formas.dbf").string(), false);
  ASSERT_TRUE(table);
  EXPECT_EQ(field_length(*table, 2), cut.size());
  close_table(std::move(table));

  // A second run over the same folder must make the field narrow again: the longest value is now
  // "plural,personal-casar", 21 characters.
  ASSERT_EQ(dict({"list.txt"}).status, 0);
  table = open_table((folder.path() / "Formas.dbf").string(), false);
  ASSERT_TRUE(table);
  EXPECT_EQ(field_length(*table, 2), std::string("plural,personal-casar").size());
  close_table(std::move(table));
}

TEST_F(RuleSets, APlainListGivesTheSameTablesUnderEitherAndNoFormsTable) {
  write("plain.txt", "lapiceros\nquedó\nperro\n");
  // A forms table of an earlier list would give reasons the new one lacks.
  ASSERT_EQ(dict({"list.txt"}).status, 0);
  // Makes sure there is an old forms table to remove; without it the check in the classic turn
  // would pass for nothing. The subfolder of today's rules never had one.
  ASSERT_TRUE(std::filesystem::exists(folder.path() / "Formas.dbf"));
  for (const std::string rules : {"clasicas", "actuales"}) {
    SCOPED_TRACE(rules);
    const ToolRun run = dict({"--reglas", rules, "plain.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::filesystem::path where = rules == "actuales" ? folder.path() / "actuales" : folder.path();
    EXPECT_EQ(words_in(where), (std::set<std::string>{"lapiceros", "quedó", "perro"}));
    EXPECT_FALSE(std::filesystem::exists(where / "Formas.dbf"));
    EXPECT_EQ(run.out.find("Fuera de estas reglas"), std::string::npos) << run.out;
  }
}

TEST_F(RuleSets, TheSummarySaysHowManyWordsTheRulesLeftOut) {
  const ToolRun run = dict({"--rechazadas", "rejected.txt", "list.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Of fourteen words five are out, which leaves 9. The forms table adds basilea, zombie and
  // dámelo to those five, which makes 8.
  EXPECT_NE(run.out.find("Palabras en las tablas: 9."), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Fuera de estas reglas: 5; en Formas.dbf: 8.\n"), std::string::npos) << run.out;
}

// A word given twice is one word: in the set if either line puts it there.
TEST_F(RuleSets, AWordGivenTwiceIsInTheSetIfEitherLinePutsItThere) {
  // casas has its accepted class on the second line and perro on the first, so the order of the
  // lines must not matter. canes is refused on both and gets one record. Six lines with three
  // different words give the 3 repeats of the summary.
  write("twice.txt",
        "canes\t1\tplural\ncanes\t1\tplural\ncasas\t1\tplural\ncasas\t2\tlema\nperro\t1\tlema\n"
        "perro\t1\tplural\n");
  const ToolRun run = dict({"twice.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(words_in(folder.path()), (std::set<std::string>{"casas", "perro"}));
  EXPECT_EQ(forms_in(folder.path()), (std::map<std::string, std::string>{{"canes", "plural"}}));
  EXPECT_NE(run.out.find("Repetidas: 3.\nFuera de estas reglas: 1; en Formas.dbf: 1.\n"), std::string::npos) << run.out;
}

TEST_F(RuleSets, AWrongRulesOptionChangesNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string first_line;
  };
  const std::vector<Case> cases{
      {{"--reglas", "modernas", "list.txt"},
       "quenador-dict: las reglas \"modernas\" no existen: han de ser clasicas o actuales"},
      {{"--reglas"}, "quenador-dict: faltan las reglas tras --reglas"},
      {{"--rechazadas"}, "quenador-dict: falta el FICHERO tras --rechazadas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const ToolRun run = dict(c.args);
    // A wrong command line ends with 2, while a file that cannot be read, as in the run after the
    // loop, ends with 1.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.first_line);
  }
  const ToolRun missing = dict({"--rechazadas", "none.txt", "list.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("none.txt"), std::string::npos) << missing.err;
  // Checked after all four failed runs: the last one names a good list.txt, so a tool that wrote
  // its tables before reading the rejected words would leave them here.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Palabra5.dbf"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "actuales"));
}

TEST_F(RuleSets, TheSolverReadsTheSetOfItsRules) {
  ASSERT_EQ(dict({"--rechazadas", "rejected.txt", "list.txt"}).status, 0);
  ASSERT_EQ(dict({"--reglas", "actuales", "--rechazadas", "rejected.txt", "list.txt"}).status, 0);
  struct Case {
    std::vector<std::string> rules;
    std::string out;
  };
  // The output has the letters, then a line for each length from 9 down to 5 and an empty line.
  // lapiceros is a plural, so the 9 is filled only with today's rules; no option at all must equal
  // clasicas.
  const std::vector<Case> cases{
      {{}, "LAPICEROS\n9:\n8: lapicero\n7:\n6:\n5:\n\n"},
      {{"--reglas", "clasicas"}, "LAPICEROS\n9:\n8: lapicero\n7:\n6:\n5:\n\n"},
      {{"--reglas", "actuales"}, "LAPICEROS\n9: lapiceros\n8: lapicero\n7:\n6:\n5:\n\n"},
      {{"--reglas=actuales", "--all"}, "LAPICEROS\n9: lapiceros\n8: lapicero\n7:\n6:\n5:\n\n"},
  };
  for (const Case& c : cases) {
    for (const bool with_dir : {false, true}) {
      std::vector<std::string> args = c.rules;
      // "." names the folder the tool already runs in, so the output must be the same; the
      // subfolder of today's rules has to be found under the given folder too.
      if (with_dir) args.insert(args.begin(), {"--dir", "."});
      args.push_back("lapiceros");
      SCOPED_TRACE(testing::PrintToString(args));
      const ToolRun run = solve(args);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, c.out);
    }
  }
  const ToolRun wrong = solve({"--reglas", "raras", "lapiceros"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err.substr(0, wrong.err.find('\n')),
            "quenador-solve: las reglas \"raras\" no existen: han de ser clasicas o actuales");
}

TEST_F(RuleSets, CheckSaysWhyAWordDoesNotCountUnderTheRulesInForce) {
  ASSERT_EQ(dict({"--rechazadas", "rejected.txt", "list.txt"}).status, 0);
  ASSERT_EQ(dict({"--reglas", "actuales", "--rechazadas", "rejected.txt", "list.txt"}).status, 0);
  struct Case {
    std::string rules, word, letters, reason;
    int status;
  };
  // Letters are padded with X to nine and carry no accents, so quedó can be made from QUEDOXXXX.
  // casas and sacas are asked with the same letters and need different reasons, so a match by key
  // alone is not enough. A missing accent is forgiven, as in damelo, but a wrong one, as in
  // quedádo, is not.
  const std::vector<Case> cases{
      {"clasicas", "lapiceros", "LAPICEROS", "«lapiceros» es un plural: no vale con las reglas clásicas", 1},
      {"actuales", "lapiceros", "LAPICEROS", "«lapiceros» vale: 9 letras", 0},
      {"clasicas", "quedó", "QUEDOXXXX", "«quedó» es una forma del verbo quedar: no vale con las reglas clásicas", 1},
      {"actuales", "quedó", "QUEDOXXXX", "«quedó» vale: 5 letras", 0},
      // Without its accent the word is the headword quedo.
      {"clasicas", "quedo", "QUEDOXXXX", "«quedo» vale: 5 letras", 0},
      {"clasicas", "casas", "CASASXXXX",
       "«casas» es un plural y una forma del verbo casar: no vale con las reglas clásicas", 1},
      {"clasicas", "sacas", "CASASXXXX", "«sacas» es un plural: no vale con las reglas clásicas", 1},
      {"clasicas", "quedados", "QUEDADOSX", "«quedados» es un participio en plural: no vale con las reglas clásicas",
       1},
      {"clasicas", "resta", "RESTAXXXX", "«resta» vale: 5 letras", 0},
      {"clasicas", "gatas", "GATASXXXX", "«gatas» vale: 5 letras", 0},
      {"clasicas", "basilea", "BASILEAXX", "«basilea» es un nombre propio: no está en el diccionario", 1},
      {"actuales", "basilea", "BASILEAXX", "«basilea» es un nombre propio: no está en el diccionario", 1},
      {"actuales", "zombie", "ZOMBIEXXX", "«zombie» es una palabra extranjera: no está en el diccionario", 1},
      {"actuales", "dámelo", "DAMELOXXX", "«dámelo» lleva pronombres unidos: no vale con ninguna de las reglas", 1},
      // A word typed without its accents is still found.
      {"clasicas", "damelo", "DAMELOXXX", "«damelo» lleva pronombres unidos: no vale con ninguna de las reglas", 1},
      {"clasicas", "quedádo", "QUEDADOXX", "«quedádo» no está en el diccionario", 1},
      {"actuales", "perra", "PERRAXXXX", "«perra» no está en el diccionario", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rules + " " + c.word);
    const ToolRun run = solve({"--reglas", c.rules, "--check", c.word, c.letters});
    // The status follows the verdict: 0 when the word counts, 1 when it does not, whatever the
    // reason.
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.reason);
  }
}

TEST_F(RuleSets, WithoutItsFormsTableAWordTheSetLacksIsJustNotInTheDictionary) {
  ASSERT_EQ(dict({"list.txt"}).status, 0);
  std::filesystem::remove(folder.path() / "Formas.dbf");
  const ToolRun run = solve({"--check", "lapiceros", "LAPICEROS"});
  EXPECT_EQ(run.status, 1);
  // A missing forms table is no error, unlike the unreadable one of the next test: nothing is told
  // and the answer just loses its reason.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "«lapiceros» no está en el diccionario");
}

// A forms table that cannot be read costs only the reasons, and is told.
TEST_F(RuleSets, AFormsTableThatCannotBeReadIsToldAndCostsOnlyTheReasons) {
  ASSERT_EQ(dict({"list.txt"}).status, 0);
  write("Formas.dbf", "no es una tabla");
  const ToolRun run = solve({"--check", "lapiceros", "LAPICEROS"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Formas.dbf"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "«lapiceros» no está en el diccionario");
  // A word the set has is judged without it.
  const ToolRun valid = solve({"--check", "lapicero", "LAPICEROS"});
  EXPECT_EQ(valid.status, 0);
  // The broken Formas.dbf is still in the folder, so an empty stderr shows that a word found in
  // the set brings no complaint about it.
  EXPECT_EQ(valid.err, "");
}

}  // namespace
}  // namespace quenador
