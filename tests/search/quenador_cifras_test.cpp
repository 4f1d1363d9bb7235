// SPDX-License-Identifier: GPL-3.0-or-later
// quenador-cifras: the numbers round's games from the command line, as a
// process: its blocks, its batches, --todas, --check and its exit statuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/temporary_folder.hpp"
#include "tests/common/tool_run.hpp"

namespace quenador {
namespace {

using namespace test_support;

// Runs quenador-cifras, at the path that QUENADOR_CIFRAS_TOOL must give when this is compiled, and
// compares its exit status, output and errors with fixed UTF-8 text. A problem comes in as
// arguments, or several as lines of standard input when there are no arguments. Status 0 means the
// run did its work, 2 a wrong command line or a batch with lines that are no problem, and 1 steps
// under --check that miss the target or output that cannot be written. Most texts are compared
// whole, so a change of wording in the tool has to be made here as well.
const std::string cifras_tool = QUENADOR_CIFRAS_TOOL;

// GoogleTest builds a new fixture for each test, so each one works in a folder of its own that
// lasts for all its runs.
class Cifras : public ::testing::Test {
 protected:
  // input becomes the tool's standard input. It is empty by default, so a test that gives no
  // arguments has to pass its batch here.
  ToolRun run(const std::vector<std::string>& args, const std::string& input = "") {
    return run_tool(cifras_tool, args, folder.path(), input);
  }
  TemporaryFolder folder{"quenador-cifras"};
};

TEST_F(Cifras, AGameGivesItsBestSolutionAStepALineAndTheValue) {
  const ToolRun exact = run({"75", "25", "3", "1", "1", "2", "300"});
  EXPECT_EQ(exact.status, 0) << exact.err;
  EXPECT_EQ(exact.out, "Números: 75 25 3 1 1 2. Objetivo: 300\n75 + 25 = 100\n100 × 3 = 300\nSale exacto: 300\n\n");
  EXPECT_EQ(exact.err, "");
  // A target that cannot be made is still a good run with status 0. 100 × 10 + 75 ÷ 25 - 50 = 953
  // is the nearest, 1 away.
  const ToolRun near = run({"100", "75", "50", "25", "10", "10", "954"});
  EXPECT_EQ(near.status, 0);
  EXPECT_EQ(near.out,
            "Números: 100 75 50 25 10 10. Objetivo: 954\n100 × 10 = 1000\n75 ÷ 25 = 3\n1000 + 3 = 1003\n"
            "1003 - 50 = 953\nNo sale exacto: 954 queda a 1 (953)\n\n");
}

TEST_F(Cifras, ABatchGivesABlockAProblemAndTellsTheLinesThatAreNone) {
  const ToolRun batch = run({}, "75 25 3 1 1 2 300\n\n  1 2 3 4 5 100 101  \n7 7 7 1 2 3 500\nuno\n");
  EXPECT_EQ(batch.status, 2);
  EXPECT_EQ(batch.out,
            "Números: 75 25 3 1 1 2. Objetivo: 300\n75 + 25 = 100\n100 × 3 = 300\nSale exacto: 300\n\n"
            "Números: 1 2 3 4 5 100. Objetivo: 101\n100 + 1 = 101\nSale exacto: 101\n\n");
  EXPECT_EQ(batch.err,
            "quenador-cifras: línea 4: el 7 sale más de dos veces: cada número pequeño está dos veces\n"
            "quenador-cifras: línea 5: un problema son seis números y el objetivo, siete números en total; hay 1\n");
}

TEST_F(Cifras, EveryWayIsNumberedWithItsCountOfNumbers) {
  const ToolRun all = run({"--todas", "100", "9", "7", "2", "2", "1", "400"});
  EXPECT_EQ(all.status, 0);
  // The two ways of three numbers first: 100 x 4 (2 + 2 and 2 x 2 are one
  // way to 4) and (100 x 2) x 2.
  const std::string head = all.out.substr(0, all.out.find("Solución 3"));
  // Either order is accepted, as only the count of numbers ranks the ways. Cutting the output at
  // the third heading leaves out the longer ones.
  EXPECT_TRUE(head == "Números: 100 9 7 2 2 1. Objetivo: 400\n"
                      "Solución 1, con 3 números:\n  2 + 2 = 4\n  100 × 4 = 400\n"
                      "Solución 2, con 3 números:\n  100 × 2 = 200\n  200 × 2 = 400\n" ||
              head == "Números: 100 9 7 2 2 1. Objetivo: 400\n"
                      "Solución 1, con 3 números:\n  100 × 2 = 200\n  200 × 2 = 400\n"
                      "Solución 2, con 3 números:\n  2 + 2 = 4\n  100 × 4 = 400\n")
      << head;
  EXPECT_TRUE(all.out.ends_with("Sale exacto: 400\n\n"));
}

// Commas and semicolons both part the steps. Status 0 needs the exact target: 75 x 3 = 225 and 225
// + 2 = 227 are valid steps, but 73 short, so they end with 1 just as a wrong step does.
TEST_F(Cifras, CheckJudgesTheStepsAndItsStatusSaysWhetherTheyReachTheTarget) {
  struct Case {
    std::string steps;
    int status;
    std::string out;
  };
  // The rows share one problem, so the line with the best answer is the same in each; the first
  // and last lines depend on the steps.
  const Case cases[] = {
      {"75 + 25, 100 x 3", 0, "sale exacto: 300\nlo mejor: 300 exacto, con 3 números\npuntos: 10 de 10\n"},
      {"75+25; 100*3 = 300", 0, "sale exacto: 300\nlo mejor: 300 exacto, con 3 números\npuntos: 10 de 10\n"},
      {"300", 0, "sale exacto: 300\nlo mejor: 300 exacto, con 3 números\npuntos: 10 de 10\n"},
      {"75 x 3, 225 + 2", 1, "no sale exacto: 300 queda a 73 (227)\nlo mejor: 300 exacto, con 3 números\npuntos: 0 de 10\n"},
      {"75 + 50", 1,
       "el paso 1 (75 + 50) usa el 50, que no está disponible\nlo mejor: 300 exacto, con 3 números\npuntos: 0 de 10\n"},
      {"25 ÷ 2", 1, "el paso 1 (25 ÷ 2) no es una división exacta\nlo mejor: 300 exacto, con 3 números\npuntos: 0 de 10\n"},
      {"", 1, "no has dado ningún número\nlo mejor: 300 exacto, con 3 números\npuntos: 0 de 10\n"},
  };
  for (const Case& c : cases) {
    // The argument after --check is taken as the steps even when it is empty, which counts as an
    // answer without numbers and not as a missing argument.
    const ToolRun r = run({"--check", c.steps, "75", "25", "3", "1", "1", "2", "300"});
    EXPECT_EQ(r.status, c.status) << c.steps;
    EXPECT_EQ(r.out, c.out) << c.steps;
  }
}

TEST_F(Cifras, AWrongCommandLineEndsWithStatusTwoAndTheReason) {
  struct Case {
    std::vector<std::string> args;
    std::string first_line;
  };
  // The count in the first row includes the target: six arguments give "hay 6". A negative number
  // is reported as a number that is not positive, not as an unknown option.
  const Case cases[] = {
      {{"75", "25", "3", "1", "1", "300"}, "quenador-cifras: un problema son seis números y el objetivo, siete números en total; hay 6"},
      {{"75", "25", "3", "1", "1", "11", "300"},
       "quenador-cifras: el 11 no está entre los números del juego (1 a 10, 25, 50, 75 y 100)"},
      {{"75", "25", "3", "1", "1", "2", "99"}, "quenador-cifras: el objetivo 99 no está entre 101 y 999"},
      {{"75", "25", "3", "1", "-1", "2", "300"}, "quenador-cifras: \"-1\" no es un número entero positivo"},
      {{"--check"}, "quenador-cifras: faltan los PASOS tras --check"},
      {{"--check", "75 + 25"}, "quenador-cifras: --check pide el problema tras los PASOS"},
      {{"--todas", "--check", "1 + 1", "75", "25", "3", "1", "1", "2", "300"}, "quenador-cifras: --check no va con --todas"},
      {{"--todos-los-juegos", "75"}, "quenador-cifras: --todos-los-juegos no va con problemas, --check ni --todas"},
      {{"--detalle"}, "quenador-cifras: --detalle y --hilos van con --todos-los-juegos"},
      {{"--todos-los-juegos", "--hilos", "0"}, "quenador-cifras: --hilos pide un número de 1 a 1024, no \"0\""},
      {{"--nada"}, "quenador-cifras: la opción \"--nada\" no existe"},
  };
  for (const Case& c : cases) {
    const ToolRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.first_line;
    EXPECT_EQ(r.out, "");
    // Only the reason is compared whole. Of the lines after it just the pointer to --help is
    // required, so the usage text may change freely.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.first_line);
    EXPECT_NE(r.err.find("Más información: quenador-cifras --help"), std::string::npos) << r.err;
  }
}

TEST_F(Cifras, AnOutputThatCannotBeWrittenEndsWithStatusOne) {
  // Writes to /dev/full fail for lack of space. run_tool is called directly because the fixture's
  // run has no parameter for where the output goes.
  const ToolRun full = run_tool(cifras_tool, {"75", "25", "3", "1", "1", "2", "300"}, folder.path(), "", {}, "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find("quenador-cifras: "), std::string::npos);
}

TEST_F(Cifras, HelpAndVersion) {
  const ToolRun help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Uso: quenador-cifras [--todas] [N N N N N N OBJETIVO]\n"));
  EXPECT_NE(help.out.find("--todos-los-juegos"), std::string::npos);
  const ToolRun version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.out.find("quenador-cifras"), std::string::npos);
}

}  // namespace
}  // namespace quenador
