// SPDX-License-Identifier: GPL-3.0-or-later
// quenador-dict run as a process over small word lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "search/dictionary_lookup.hpp"
#include "table/table_file.hpp"
#include "tests/common/file_contents.hpp"
#include "tests/common/temporary_folder.hpp"
#include "tests/common/tool_run.hpp"
#include "tests/search/dictionary_fixture.hpp"
#include "text/cp437_literal.hpp"
#include "ui/status.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace test_support;
using search_test::cp;

const std::string dict_tool = QUENADOR_DICT_TOOL;

// The names of the files in a folder.
std::set<std::string> files_in(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

struct Record {
  std::string key, word;  // CP437
  friend bool operator==(const Record&, const Record&) = default;
};

// A table's records, after checking that it has the two fields of n
// characters that the search expects; with weights, also the weight after
// them, and weights receives field 2 of each record as stored.
std::vector<Record> records_of(const std::filesystem::path& path, int n, std::vector<std::string>* weights = nullptr) {
  std::vector<Record> records;
  TablePtr table = open_table(path.string(), false);
  EXPECT_TRUE(table) << path;
  if (!table) return records;
  EXPECT_EQ(table->header[0], 0x03);
  EXPECT_EQ(table->field_count, weights != nullptr ? 3 : 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(table->fields[0].data())), "CLAVE");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(table->fields[1].data())), "PALABRA");
  for (int f = 0; f < 2; ++f) {
    EXPECT_EQ(table->fields[static_cast<std::size_t>(f)][11], 'C');
    EXPECT_EQ(field_length(*table, static_cast<std::int16_t>(f)), n);
  }
  if (weights != nullptr && table->field_count == 3) {
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(table->fields[2].data())), "USO");
    EXPECT_EQ(table->fields[2][11], 'N');
    EXPECT_EQ(field_length(*table, 2), 9);
    EXPECT_EQ(table->fields[2][17], 0);  // no decimals
  }
  for (std::int32_t r = 0; r < table->record_count; ++r) {
    Record rec;
    EXPECT_TRUE(read_record(*table, r));
    EXPECT_EQ(table->record[0], ' ');
    get_field(*table, 0, rec.key);
    get_field(*table, 1, rec.word);
    records.push_back(rec);
    if (weights == nullptr) continue;
    std::string weight;
    get_field(*table, 2, weight);
    weights->push_back(weight);
  }
  close_table(std::move(table));
  return records;
}

class QuenadorDict : public ::testing::Test {
 protected:
  void SetUp() override { set_message_path(stderr_message_path()); }
  void TearDown() override { set_message_path(screen_message_path()); }

  void write_list(const std::string& utf8) { std::ofstream(folder.path() / "list.txt", std::ios::binary) << utf8; }

  TemporaryFolder folder;
};

TEST_F(QuenadorDict, KeepsLowerCaseLettersSortsByKeyAndCountsWhatItSkips) {
  write_list(
      "casas\n"
      "rosca\n"
      "arcos\n"          // the same key, later in the letter order
      "perros\r\n"
      "  gatos  \n"
      "casas\n"          // a duplicate
      "pingüino\n"
      "ñandúes\n"
      "naïve\n"          // ï is a letter of code page 437
      "Casas\n"          // capitals
      "ÑOÑOS\n"
      "Ángel\n"          // Á is not in code page 437
      "casa-s\n"         // other characters
      "straße\n"         // ß is in code page 437, but no letter
      "œuvre\n"
      "año2000\n"
      "casa\n"           // lengths outside 5 to 9
      "abcdefghij\n"
      "\n"
      "canción\n"
      "cancion\n"
      "camión\n");
  std::filesystem::create_directory(folder.path() / "tables");

  const auto run = run_tool(dict_tool, {"--dir", "tables", "list.txt"}, folder.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Palabra5.dbf: 5 palabras\n"
            "Palabra6.dbf: 2 palabras\n"
            "Palabra7.dbf: 3 palabras\n"
            "Palabra8.dbf: 1 palabra\n"
            "Palabra9.dbf: 0 palabras\n"
            "Palabras en las tablas: 11. Descartadas: 2 con mayúsculas, 5 con otros caracteres, 2 de otras "
            "longitudes. Repetidas: 1.\n"
            // The words skipped are named, the first three of each reason.
            "2 con mayúsculas: Casas y ÑOÑOS\n"
            "5 con otros caracteres: Ángel, casa-s, straße y 2 más\n"
            "2 de otras longitudes: casa y abcdefghij\n"
            "1 repetida: casas\n");
  EXPECT_EQ(files_in(folder.path()), (std::set<std::string>{"list.txt", "tables"}));
  EXPECT_EQ(files_in(folder.path() / "tables"),
            (std::set<std::string>{"Palabra5.dbf", "Palabra6.dbf", "Palabra7.dbf", "Palabra8.dbf", "Palabra9.dbf"}));

  const std::filesystem::path tables = folder.path() / "tables";
  EXPECT_EQ(records_of(tables / "Palabra5.dbf", 5),
            (std::vector<Record>{{"aacss", "casas"},
                                 {"acors", "arcos"},
                                 {"acors", "rosca"},
                                 {cp("aeïnv"_cp), cp("naïve"_cp)},
                                 {"agost", "gatos"}}));
  EXPECT_EQ(records_of(tables / "Palabra6.dbf", 6),
            (std::vector<Record>{{cp("acimnó"_cp), cp("camión"_cp)}, {"eoprrs", "perros"}}));
  // Equal keys, and words equal in the letter order: the list's order.
  EXPECT_EQ(records_of(tables / "Palabra7.dbf", 7), (std::vector<Record>{{cp("accinnó"_cp), cp("canción"_cp)},
                                                                         {"accinno", "cancion"},
                                                                         {cp("adenñsú"_cp), cp("ñandúes"_cp)}}));
  EXPECT_EQ(records_of(tables / "Palabra8.dbf", 8), (std::vector<Record>{{cp("giinnopü"_cp), cp("pingüino"_cp)}}));
  EXPECT_EQ(records_of(tables / "Palabra9.dbf", 9), std::vector<Record>{});
}

// Each word's weight goes in the field after the word, right-aligned as
// numbers are; a line without one gives 0. (A list without weights makes
// tables of the two fields alone, as the test above shows.)
TEST_F(QuenadorDict, EachRecordCarriesItsWordsWeight) {
  struct Case {
    std::string name;
    std::string list;
    std::vector<Record> records;
    std::vector<std::string> weights;
  };
  const std::vector<Case> cases{
      {"weights", "rosca\t5\narcos\t44396\ncasas\t999999999\n",
       {{"aacss", "casas"}, {"acors", "arcos"}, {"acors", "rosca"}},
       {"999999999", "    44396", "        5"}},
      {"a line without its weight", "rosca\t7\narcos\n", {{"acors", "rosca"}, {"acors", "arcos"}},
       {"        7", "        0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_list(c.list);
    const auto run = run_tool(dict_tool, {"list.txt"}, folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> weights;
    EXPECT_EQ(records_of(folder.path() / "Palabra5.dbf", 5, &weights), c.records);
    EXPECT_EQ(weights, c.weights);
  }
}

// A list written on macOS, its accents decomposed (NFD), makes the tables
// its composed form makes.
TEST_F(QuenadorDict, ADecomposedListMakesTheTablesOfItsComposedForm) {
  const std::string composed = "pingüino\nñandúes\ncamión\nÑOÑOS\nÁngel\nvergüenza\ncañón\nfaçade\n";
  const std::string decomposed =
      "pingu\u0308ino\nn\u0303andu\u0301es\ncamio\u0301n\nN\u0303ON\u0303OS\nA\u0301ngel\nvergu\u0308enza\n"
      "can\u0303o\u0301n\nfac\u0327ade\n";
  std::map<std::string, std::string> summaries;
  for (const auto& [name, text] : {std::pair{"composed", composed}, std::pair{"decomposed", decomposed}}) {
    write_list(text);
    std::filesystem::create_directory(folder.path() / name);
    const auto run = run_tool(dict_tool, {"--dir", name, "list.txt"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    summaries[name] = run.out;
  }
  EXPECT_EQ(summaries["decomposed"], summaries["composed"]);
  EXPECT_NE(summaries["composed"].find("Palabras en las tablas: 6. Descartadas: 1 con mayúsculas, 1 con otros"),
            std::string::npos)
      << summaries["composed"];
  for (int n = 5; n <= 9; ++n) {
    const std::string table = "Palabra" + std::to_string(n) + ".dbf";
    SCOPED_TRACE(table);
    EXPECT_EQ(records_of(folder.path() / "decomposed" / table, n), records_of(folder.path() / "composed" / table, n));
  }
}

// Whatever goes wrong, the tables already there stay as they were and no
// new or temporary table is left.
// The summary names the first three words skipped for each reason, and
// how many more there were; a word is shown safely and cut when long.
TEST_F(QuenadorDict, TheSummaryNamesTheWordsItSkips) {
  struct Case {
    std::string list;
    std::string named;  // the lines after the counts
  };
  for (const Case& c : std::vector<Case>{
           {"casas\n", ""},
           {"Casa\ncasas\n", "1 con mayúsculas: Casa\n"},
           {"Uno\nDos\nTres\n", "3 con mayúsculas: Uno, Dos y Tres\n"},
           {"Uno\nDos\nTres\nCuatro\n", "4 con mayúsculas: Uno, Dos, Tres y 1 más\n"},
           {"sol\nmar\nluz\nsal\npan\ncasas\ncasas\ncasas\n",
            "5 de otras longitudes: sol, mar, luz y 2 más\n2 repetidas: casas y casas\n"},
           {"a\x01" "b\n" + std::string(40, 'z') + "\n",
            "1 con otros caracteres: a\\x01b\n1 de otras longitudes: " + std::string(30, 'z') + "…\n"},
       }) {
    SCOPED_TRACE(c.list);
    write_list(c.list);
    const auto run = run_tool(dict_tool, {"list.txt"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    const std::size_t counts = run.out.find("Repetidas: ");
    ASSERT_NE(counts, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(run.out.find('\n', counts) + 1), c.named);
  }
}

TEST_F(QuenadorDict, FailureLeavesNoTableBehind) {
  const std::string kept = "; las tablas anteriores siguen como estaban";
  struct Case {
    std::string name;
    std::string list;                 // written as list.txt unless empty
    std::string blocker;              // a folder made under this name first
    std::vector<std::string> args;
    std::vector<std::string> err_has;  // lines of standard error
  };
  for (const Case& c : std::vector<Case>{
           {"bad UTF-8", "casas\nperros\nca\xFFsa\ngatos\n", "", {"list.txt"},
            {"quenador-dict: list.txt:3: la línea no es UTF-8 válido: \"ca\\xffsa\""}},
           {"truncated UTF-8 at the end", "casas\nperros\ncañ\xC3", "", {"list.txt"},
            {"quenador-dict: list.txt:3: la línea no es UTF-8 válido: \"cañ\\xc3\""}},
           {"weight that is no number", "casas\t4\nperros\t4x\n", "", {"list.txt"},
            {"quenador-dict: list.txt:2: el peso no es un número entero: \"perros\\x094x\""}},
           {"weight too large", "casas\t1234567890\n", "", {"list.txt"},
            {"quenador-dict: list.txt:1: el peso no es un número entero: \"casas\\x091234567890\""}},
           {"text after the weight", "casas\t4 5\n", "", {"list.txt"},
            {"quenador-dict: list.txt:1: el peso no es un número entero: \"casas\\x094 5\""}},
           {"a line too long", "casas\n" + std::string(300, 'a') + "\nperros\n", "", {"list.txt"},
            {"quenador-dict: list.txt:2: la línea tiene 300 bytes, más de los 256 que se admiten: \"" +
             std::string(40, 'a') + "…\""}},
           {"missing list", "", "", {"nope.txt"}, {"quenador-dict: no se puede leer \"nope.txt\": no existe"}},
           {"list is a folder", "", "folder.txt", {"folder.txt"},
            {"quenador-dict: no se puede leer \"folder.txt\": es una carpeta"}},
           {"no such folder", "casas\n", "", {"--dir", "nope", "list.txt"},
            {"quenador-dict: la carpeta \"nope\" no existe"}},
           {"folder is a file", "casas\n", "", {"--dir=list.txt", "list.txt"},
            {"quenador-dict: \"list.txt\" no es una carpeta"}},
           {"table cannot be written", "casas\nperros\n", "Palabra7.dbf.part", {"list.txt"},
            {"quenador-dict: En el fichero \"Palabra7.dbf.part\" no se puede grabar: es una carpeta",
             "quenador-dict: no se puede escribir \"Palabra7.dbf.part\"" + kept}},
           // Found before the first table is replaced, not after four.
           {"a table's name is a folder", "casas\nperros\n", "Palabra8.dbf", {"list.txt"},
            {"quenador-dict: \"Palabra8.dbf\" no es un fichero" + kept}},
           {"the old table's place is a folder", "casas\nperros\n", "Palabra9.dbf.old", {"list.txt"},
            {"quenador-dict: \"Palabra9.dbf.old\" no es un fichero" + kept}},
       }) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directory(folder.path());
    if (!c.list.empty()) write_list(c.list);
    std::set<std::string> before;
    if (!c.list.empty()) before.insert("list.txt");
    if (!c.blocker.empty()) {
      std::filesystem::create_directories(folder.path() / c.blocker / "inside");
      before.insert(c.blocker);
    }
    for (int length = 5; length <= 9; ++length) {
      const std::string name = "Palabra" + std::to_string(length) + ".dbf";
      if (name == c.blocker) continue;
      std::ofstream(folder.path() / name) << "an older table " << length;
      before.insert(name);
    }

    const auto run = run_tool(dict_tool, c.args, folder.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    for (const std::string& line : c.err_has) EXPECT_NE(run.err.find(line + "\n"), std::string::npos) << run.err;
    EXPECT_EQ(files_in(folder.path()), before);
    for (int length = 5; length <= 9; ++length) {
      const std::string name = "Palabra" + std::to_string(length) + ".dbf";
      if (name == c.blocker) continue;
      EXPECT_EQ(file_bytes(folder.path() / name), "an older table " + std::to_string(length)) << name;
    }
  }
}

// With a weight after each word, the word of a key that the lookup meets is
// the heaviest one, ties going to the first in the letter order, wherever
// the group of the key lies among the others and however long it is.
TEST_F(QuenadorDict, WeightsDecideTheWordTheLookupMeets) {
  struct Group {
    std::string name;
    std::vector<std::pair<std::string, std::string>> words;  // word, weight ("" for none)
    std::string shown;
  };
  const std::vector<Group> groups{
      {"heaviest last in the letter order", {{"abcde", "1"}, {"bacde", "2"}, {"cabde", "9"}}, "cabde"},
      {"heaviest first", {{"abcde", "7"}, {"bacde", "2"}, {"cabde", "3"}, {"dabce", "1"}}, "abcde"},
      {"heaviest in the middle", {{"abcde", "0"}, {"bacde", "12"}, {"cabde", "3"}, {"dabce", "5"}}, "bacde"},
      {"a pair", {{"bacde", "4"}, {"abcde", "5"}}, "abcde"},
      {"a tie goes to the letter order", {{"dabce", "6"}, {"cabde", "6"}, {"bacde", "1"}}, "cabde"},
      {"a word without its weight weighs 0", {{"abcde", ""}, {"bacde", "1"}, {"cabde", ""}}, "bacde"},
      {"blanks around the weight", {{"abcde", " 3 "}, {"bacde", "30"}}, "bacde"},
      {"the classes after the weight", {{"abcde", "3\tlema"}, {"bacde", "30\tplural,personal-bacdar"}}, "bacde"},
  };
  const auto fillers = [](char letter, int count) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) words.push_back(std::string(4, letter) + static_cast<char>('a' + i));
    return words;
  };
  for (const Group& g : groups) {
    for (const int before : {0, 1, 2, 3, 6}) {
      for (const int after : {0, 1, 2, 5}) {
        SCOPED_TRACE(g.name + ", " + std::to_string(before) + " keys before, " + std::to_string(after) + " after");
        std::string list;
        for (const std::string& w : fillers('a', before)) list += w + "\t1\n";
        for (const auto& [word, weight] : g.words) list += word + (weight.empty() ? "" : "\t" + weight) + "\n";
        for (const std::string& w : fillers('z', after)) list += w + "\t1\n";
        write_list(list);
        const auto run = run_tool(dict_tool, {"list.txt"}, folder.path());
        ASSERT_EQ(run.status, 0) << run.err;
        TablePtr table = open_table((folder.path() / "Palabra5.dbf").string(), false);
        ASSERT_TRUE(table);
        ASSERT_EQ(table->record_count, before + after + static_cast<int>(g.words.size()));
        ASSERT_TRUE(find_key(*table, "abcde"));
        std::string word;
        get_field(*table, 1, word);
        EXPECT_EQ(word, g.shown);
        for (const std::string& w : fillers('a', before)) EXPECT_TRUE(find_key(*table, w)) << w;
        close_table(std::move(table));
      }
    }
  }
}

// A folder's name from the command line reaches the messages, the table
// layer's among them, with its control bytes escaped.
TEST_F(QuenadorDict, FolderNamesInMessagesAreShownEscaped) {
  write_list("casas\nperros\n");
  const std::string tables = "\x1b[2J";
  std::filesystem::create_directories(folder.path() / tables / "Palabra7.dbf.part" / "inside");
  const auto run = run_tool(dict_tool, {"--dir", tables, "list.txt"}, folder.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quenador-dict: En el fichero \"\\x1b[2J/Palabra7.dbf.part\" no se puede grabar: es una carpeta\n"
                     "quenador-dict: no se puede escribir \"\\x1b[2J/Palabra7.dbf.part\"; las tablas anteriores "
                     "siguen como estaban\n");
  const auto missing = run_tool(dict_tool, {"--dir=\x1b]0;x\a", "list.txt"}, folder.path());
  EXPECT_EQ(missing.err, "quenador-dict: la carpeta \"\\x1b]0;x\\x07\" no existe\n");
}

TEST_F(QuenadorDict, ReplacesTheTablesOfAnEarlierRun) {
  write_list("casas\n");
  ASSERT_EQ(run_tool(dict_tool, {"list.txt"}, folder.path()).status, 0);
  write_list("perro\ngatos\n");
  const auto run = run_tool(dict_tool, {"list.txt"}, folder.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(records_of(folder.path() / "Palabra5.dbf", 5), (std::vector<Record>{{"agost", "gatos"}, {"eoprr", "perro"}}));
}

TEST_F(QuenadorDict, CommandLine) {
  const std::string usage_line = "Uso: quenador-dict [--dir CARPETA] LISTA\n";
  const std::string more = usage_line + "Más información: quenador-dict --help\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out_starts;
    std::string err;
  };
  for (const Case& c : std::vector<Case>{
           {{"--help"}, 0, usage_line + "\nCrea las tablas", ""},
           {{"-h"}, 0, usage_line + "\nCrea las tablas", ""},
           {{"--version"}, 0, "quenador-dict 1.2\nLicencia GPL-3.0-or-later: GNU GPL, versión 3 o posterior", ""},
           {{}, 2, "", "quenador-dict: falta la LISTA de palabras\n" + more},
           {{"--dir"}, 2, "", "quenador-dict: falta la CARPETA tras --dir\n" + more},
           {{"a.txt", "b.txt"}, 2, "", "quenador-dict: sobra \"b.txt\": se admite una sola LISTA\n" + more},
           {{"--verbose", "a.txt"}, 2, "", "quenador-dict: la opción \"--verbose\" no existe\n" + more},
       }) {
    SCOPED_TRACE(c.args.empty() ? "nothing" : c.args[0]);
    const auto run = run_tool(dict_tool, c.args, folder.path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out.substr(0, c.out_starts.size()), c.out_starts);
    if (c.out_starts.empty()) {
      EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(run.err, c.err);
    EXPECT_TRUE(files_in(folder.path()).empty());
  }
}

TEST_F(QuenadorDict, TheFolderMayFollowAnEqualsSign) {
  write_list("casas\nperros\n");
  std::filesystem::create_directory(folder.path() / "tables");
  const auto run = run_tool(dict_tool, {"--dir=tables", "list.txt"}, folder.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(records_of(folder.path() / "tables" / "Palabra6.dbf", 6), (std::vector<Record>{{"eoprrs", "perros"}}));
}

// A summary that cannot be written fails the run, with one line on standard
// error; the tables, complete by then, stay.
TEST_F(QuenadorDict, OutputThatCannotBeWrittenIsAFailure) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  write_list("casas\nperros\n");
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"list.txt"}, {"--help"}, {"--version"}}) {
    SCOPED_TRACE(args[0]);
    const auto run = run_tool(dict_tool, args, folder.path(), "", {}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quenador-dict: no se puede escribir la salida: el disco está lleno\n");
  }
  EXPECT_EQ(records_of(folder.path() / "Palabra5.dbf", 5), (std::vector<Record>{{"aacss", "casas"}}));
}

}  // namespace
}  // namespace quenador
