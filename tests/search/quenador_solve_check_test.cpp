// SPDX-License-Identifier: GPL-3.0-or-later
// quenador-solve --check PALABRA LETRAS: the practice round's judgement on
// the command line, and --all, the list of every word it judges by.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/temporary_folder.hpp"
#include "tests/common/tool_run.hpp"

namespace quenador {
namespace {

using namespace test_support;

const std::string dict_tool = QUENADOR_DICT_TOOL;
const std::string solve_tool = QUENADOR_SOLVE_TOOL;

// A made-up dictionary (UTF-8): words of CAÑONERAS, and a few it cannot
// make.
const char* const words = "cañoneras\ncañonera\ncañones\ncanoras\narenas\ncañón\ncaños\ncanoa\narcos\nrosca\n"
                          "perro\nzapatero\npingüino\n";

class SolveCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(folder.path() / "list.txt", std::ios::binary) << words;
    const ToolRun made = run_tool(dict_tool, {"list.txt"}, folder.path());
    ASSERT_EQ(made.status, 0) << made.err;
  }
  ToolRun check(const std::string& word, const std::string& letters) {
    return run_tool(solve_tool, {"--check", word, letters}, folder.path());
  }

  TemporaryFolder folder{"quenador-check"};
};

TEST_F(SolveCheck, EachCaseSaysItsReasonTheBestWordAndThePoints) {
  const std::string best9 = "la mejor palabra: cañoneras, 9 letras";
  struct Case {
    std::string word;
    std::string letters;
    int status;
    std::string reason;
    std::string best = "la mejor palabra: cañoneras, 9 letras";  // CAÑONERAS's
    int points = 0;
    int best_points = 9;
  };
  for (const Case& c : std::vector<Case>{
           {"cañon", "CAÑONERAS", 0, "«cañon» vale (cañón): 5 letras", best9, 5},
           {"CAÑONERAS", "cañoneras", 0, "«CAÑONERAS» vale: 9 letras", best9, 9},
           {"rosca", "CAÑONERAS", 0, "«rosca» vale: 5 letras", best9, 5},
           {"arcos", "CAÑONERAS", 0, "«arcos» vale: 5 letras", best9, 5},
           {"", "CAÑONERAS", 1, "no has dado ninguna palabra"},
           {"casa", "CAÑONERAS", 1, "«casa» tiene 4 letras; han de ser de 5 a 9"},
           {"cañoneraso", "CAÑONERAS", 1, "«cañoneraso» tiene 10 letras; han de ser de 5 a 9"},
           {"canon", "CAÑONERAS", 1, "«canon» no sale de estas letras: usa más N de las que hay"},
           {"zorros", "CAÑONERAS", 1, "«zorros» no sale de estas letras: no hay Z; usa más O y R de las que hay"},
           {"canos", "CAÑONERAS", 1, "«canos» no está en el diccionario"},
           {"pinguino", "PINGUINOX", 0, "«pinguino» vale (pingüino): 8 letras", "la mejor palabra: pingüino, 8 letras",
            8, 8},
           {"pingu", "PINGUXXXX", 1, "«pingu» no está en el diccionario",
            "estas letras no dan ninguna palabra de 5 letras o más", 0, 0},
       }) {
    SCOPED_TRACE(c.word + " " + c.letters);
    const ToolRun run = check(c.word, c.letters);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.reason + "\n" + c.best + "\npuntos: " + std::to_string(c.points) + " de " +
                           std::to_string(c.best_points) + "\n");
  }
}

// A word as macOS may write it, its accents decomposed (NFD: n and a
// combining tilde, o and a combining acute), is the word of its composed
// form, as the LETRAS are.
TEST_F(SolveCheck, AWordInDecomposedFormIsJudgedAsItsComposedForm) {
  const ToolRun run = check("ca" "n\xCC\x83" "o\xCC\x81" "n", "CAN\xCC\x83ONERAS");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "«cañón» vale: 5 letras\nla mejor palabra: cañoneras, 9 letras\npuntos: 5 de 9\n");
}

TEST_F(SolveCheck, AWrongCommandLineIsRefused) {
  const std::string more =
      "Uso: quenador-solve [--dir CARPETA] [--orden ORDEN] [--all] [PROBLEMA ...]\n"
      "     quenador-solve [--dir CARPETA] --check PALABRA LETRAS\n"
      "Más información: quenador-solve --help\n";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  for (const Case& c : std::vector<Case>{
           {{"--check"}, "faltan la PALABRA y las LETRAS tras --check"},
           {{"--check", "cañon"}, "faltan las LETRAS tras --check PALABRA"},
           {{"--dir", ".", "--check", "casa"}, "faltan las LETRAS tras --check PALABRA"},
           {{"--check", "cañon", "CAÑON"}, "las LETRAS \"CAÑON\" no son nueve letras del alfabeto español"},
           {{"--check", "cañon", "CAÑÓNERAS"}, "las LETRAS \"CAÑÓNERAS\" no son nueve letras del alfabeto español"},
           {{"--check", "cañon€", "CAÑONERAS"},
            "la PALABRA \"cañon€\" tiene caracteres que faltan en la página de códigos 437"},
           {{"--all", "--check", "cañon", "CAÑONERAS"}, "--check no va con --all ni con otros problemas"},
           {{"--check", "cañon", "CAÑONERAS", "ARENASXXX"}, "--check no va con --all ni con otros problemas"},
       }) {
    SCOPED_TRACE(c.args.back());
    const ToolRun run = run_tool(solve_tool, c.args, folder.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quenador-solve: " + c.err + "\n" + more);
  }
}

TEST_F(SolveCheck, AWordWhoseTableCannotBeReadIsNotTakenForOneMissing) {
  std::filesystem::remove(folder.path() / "Palabra5.dbf");
  const ToolRun run = check("cañon", "CAÑONERAS");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "«cañon» no se puede comprobar: no se ha podido leer la tabla Palabra5.dbf\n"
                     "la mejor palabra: cañoneras, 9 letras\npuntos: 0 de 9\n");
  EXPECT_EQ(run.err, "quenador-solve: El fichero \"Palabra5.dbf\" no se puede leer: no existe\n");
  // A word of a length whose table is there is judged as ever.
  EXPECT_EQ(check("canoras", "CAÑONERAS").status, 0);
}

// Every word --all prints for the letters counts for --check, and --all
// prints each key's words after the first words of all the keys.
TEST_F(SolveCheck, EveryWordOfAllCountsForCheck) {
  const ToolRun all = run_tool(solve_tool, {"--all", "CAÑONERAS"}, folder.path());
  ASSERT_EQ(all.status, 0) << all.err;
  std::istringstream lines(all.out);
  std::string line;
  std::vector<std::string> five;
  int checked = 0;
  while (std::getline(lines, line)) {
    if (line.size() < 2 || line[1] != ':') continue;
    std::istringstream in(line.substr(2));
    std::string word;
    while (in >> word) {
      EXPECT_EQ(check(word, "CAÑONERAS").status, 0) << word;
      ++checked;
      if (line[0] == '5') five.push_back(word);
    }
  }
  EXPECT_EQ(checked, 10);
  ASSERT_EQ(five.size(), 5u);
  // arcos and rosca share their letters: one of them stands last.
  EXPECT_TRUE(five.back() == "arcos" || five.back() == "rosca") << five.back();
}

// The program's manual pages, Spanish and English, describe the round and
// its judgement's tool, and man shows them without a warning.
TEST(PracticeManPages, BothLanguagesDescribeTheRoundAndRenderCleanly) {
  const std::string source = QUENADOR_SOURCE_DIR;
  for (const std::string& page : {source + "/man/quenador.1", source + "/man/en/quenador.1"}) {
    SCOPED_TRACE(page);
    std::ifstream in(page, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* says : {"Práctica con reloj", ".BI \"Reloj \"", "quenador\\-solve \\-\\-check"}) {
      EXPECT_NE(text.find(says), std::string::npos) << says;
    }
    if (std::system("command -v groff > /dev/null 2>&1") == 0) {
      TemporaryFolder folder{"quenador-man"};
      const ToolRun render = run_tool("groff", {"-k", "-man", "-Tutf8", "-ww", "-z", page}, folder.path());
      EXPECT_EQ(render.status, 0);
      EXPECT_EQ(render.err, "");
    }
  }
}

}  // namespace
}  // namespace quenador
