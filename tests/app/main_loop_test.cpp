// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_loop.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "about/version.hpp"
#include "app/settings.hpp"
#include "platform/random.hpp"
#include "tests/app/app_fixture.hpp"
#include "tests/app/program_fixture.hpp"
#include "tests/common/temporary_folder.hpp"
#include "tests/common/tool_run.hpp"
#include "text/cp437_literal.hpp"
#include "ui/keyboard.hpp"
#include "ui/strings.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace app_test;
using namespace test_support;

// Where the bar's items start: " Salida ", " Explica ", " Búsqueda ",
// " Opciones " spread over columns 2 to 77.
constexpr int item_cols[] = {2, 23, 45, 68};

class MainLoop : public ProgramTest {
 public:
  // The program with these arguments after its name.
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), "quenador");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int status = -1;
    EXPECT_NO_THROW(status = run_program(static_cast<int>(args.size()), argv.data(), state));
    return status;
  }

  // The main menu waits with the item highlighted and the work area blank.
  void expect_bar_on(int item) {
    at_wait([item](const ScreenImage& s) {
      for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(s.at(2, item_cols[i - 1]).attr, i == item ? highlight : grey) << "item " << i;
      }
      for (int row = 4; row <= 21; ++row) EXPECT_TRUE(blank_on(s, row, 0)) << "row " << row;
      EXPECT_TRUE(cells_are(s, 23, 0, "ENTER: acepta. ESC: anula. IZQUIERDA, DERECHA: mueve", 0x20));
    });
  }

  // The quit question on the status area, its cursor one blank after it.
  void expect_quit_question() {
    at_wait([](const ScreenImage& s) {
      EXPECT_TRUE(cells_are(s, 22, 0, "¿Quieres terminar el programa?"_cp, grey));
      EXPECT_TRUE(cells_are(s, 23, 0, "ENTER, s: Sí.  ESC, n: No"_cp, 0x02));
      EXPECT_TRUE(cursor_at(s, 22, 31));
    });
  }

  // ESC on the bar, and yes to the question.
  void quit() { console.keys({keys::esc, keys::enter}); }
};

TEST_F(MainLoop, StartsOnTheTitleTheDesktopAndTheBarOnBusqueda) {
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(blanks_at(s, 0, 0, 14));
    EXPECT_TRUE(cells_are(s, 0, 14, "Quenador   [ v 1.2 ]          Tramell, Febrero 1998", 0x04));
    EXPECT_TRUE(blank_on(s, 0, 0, 65));
    EXPECT_TRUE(cells_are(s, 1, 0, "\xDA" + std::string(78, '\xC4') + "\xBF", grey));
    EXPECT_TRUE(cells_are(s, 2, 0, "\xB3", grey));
    EXPECT_TRUE(cells_are(s, 2, 79, "\xB3", grey));
    EXPECT_TRUE(cells_are(s, 3, 0, "\xC0" + std::string(78, '\xC4') + "\xD9", grey));
    EXPECT_EQ(text_at(s, 2, 1, 78), " " + std::string(" Salida ") + std::string(13, ' ') + " Explica " +
                                        std::string(13, ' ') + std::string(" Búsqueda "_cp) + std::string(13, ' ') +
                                        " Opciones  ");
    EXPECT_TRUE(cells_are(s, 2, 47, "úsqueda "_cp, highlight));
    EXPECT_EQ(s.at(2, 46).attr, 0x7A) << "the hot key B in light green on the highlight";
    EXPECT_TRUE(cells_are(s, 22, 0, "Elige una de las opciones", 0x20));
    EXPECT_FALSE(s.cursor_visible);
  });
  expect_bar_on(3);
  quit();
  EXPECT_EQ(run({}), 0);
  EXPECT_FALSE(console.started()) << "the screen was not given back";
}

TEST_F(MainLoop, ARefusedQuitLeavesTheBarOnSalida) {
  struct QuitCase {
    const char* what;
    KeyCode ask;   // how the quit is asked for
    KeyCode deny;  // how it is refused
  };
  for (const QuitCase& c : {QuitCase{"ESC, then n", keys::esc, 'n'}, QuitCase{"Salida, then ESC", 's', keys::esc},
                            QuitCase{"ESC, then N", keys::esc, 'N'}}) {
    SCOPED_TRACE(c.what);
    fresh_start();
    console.keys({c.ask});
    expect_quit_question();
    console.keys({c.deny});
    expect_bar_on(1);
    console.keys({keys::enter});  // Salida again
    expect_quit_question();
    console.keys({'s'});
    EXPECT_EQ(run({}), 0);
    EXPECT_FALSE(console.started());
  }
}

TEST_F(MainLoop, TheBarComesBackOnTheCommandUsedOverAClearedWorkArea) {
  console.keys({'o', keys::esc});  // the options leave their box on the screen
  expect_bar_on(4);
  console.keys({'e', keys::esc});
  expect_bar_on(2);
  console.keys({'b', keys::esc});
  expect_bar_on(3);
  quit();
  EXPECT_EQ(run({}), 0);
}

TEST_F(MainLoop, WithoutArgumentsOrConfigurationTheDefaultsHoldAndNothingIsShown) {
  state.settings.sound_on = 1;
  state.settings.recording_mode = RecordingMode::never;
  state.settings.problems_file = "otro";
  at_wait([](const ScreenImage& s) { EXPECT_TRUE(blank_on(s, 4, 0)); });
  quit();
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(state.settings.sound_on, 0);
  EXPECT_EQ(state.settings.recording_mode, RecordingMode::manual);
  EXPECT_EQ(state.settings.problems_file, "Quenador.dbf");
}

TEST_F(MainLoop, QuenadorCnfIsReadWhenItIsThere) {
  write_file("Quenador.cnf", "Sonido Si\nFichero Otros\nColor Rojo\n");
  answer_alert();
  quit();
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(alerts,
            std::vector<std::string>{std::string("Opción no reconocida en la línea 3 del fichero Quenador.cnf"_cp)});
  EXPECT_EQ(state.settings.sound_on, 1);
  EXPECT_EQ(state.settings.problems_file, "Otros.dbf");
}

TEST_F(MainLoop, OnlyTheFirstArgumentIsTheConfigurationFile) {
  write_file("Quenador.cnf", "Grabar Automática\n");
  write_file("uno.cnf", "Grabar Nunca\n");
  write_file("dos.cnf", "Color Rojo\n");
  quit();
  EXPECT_EQ(run({"uno.cnf", "dos.cnf"}), 0);
  EXPECT_EQ(state.settings.recording_mode, RecordingMode::never);
}

TEST_F(MainLoop, ANamedFileThatIsMissingIsReportedAndTheProgramGoesOn) {
  answer_alert();
  expect_bar_on(3);
  quit();
  EXPECT_EQ(run({"falta.cnf"}), 0);
  EXPECT_EQ(alerts, std::vector<std::string>{"El fichero \"falta.cnf\" no se puede leer"});
}

// The argument opens its file by the name exactly as given, converted
// nowhere; messages show the name with the characters code page 437 has and
// a ? for the others.
TEST_F(MainLoop, AnArgumentOpensTheFileItNamesAndMessagesShowItReadably) {
  struct ArgumentCase {
    std::string argument;  // as the command line gives it
    std::string shown;     // CP437
    bool exists = true;
  };
  for (const ArgumentCase& c : std::vector<ArgumentCase>{
           {"configuración.cnf", "configuraci\xA2n.cnf"},
           {"ł.cnf", "?.cnf"},                  // a character code page 437 lacks
           {"Łódź.cnf", "?\xA2" "d?.cnf"},
           {"\xF1o.cnf", "?o.cnf"},              // a Latin-1 name: no UTF-8 at all
           {"\xB1.cnf", "?.cnf"},                // the byte of ± in code page 437
           {"ł-falta.cnf", "?-falta.cnf", false},
       }) {
    SCOPED_TRACE(c.shown);
    fresh_start();
    if (c.exists) write_file(c.argument, "Grabar Nunca\nMal\n");
    answer_alert();
    quit();
    EXPECT_EQ(run({c.argument}), 0);
    const std::string wanted = c.exists ? concat_strings("Opción no reconocida en la línea 2 del fichero "_cp, c.shown)
                                        : concat_strings("El fichero \"", c.shown, "\" no se puede leer");
    EXPECT_EQ(alerts, std::vector<std::string>{wanted});
    EXPECT_EQ(state.settings.recording_mode, c.exists ? RecordingMode::never : RecordingMode::manual);
    if (c.exists) std::filesystem::remove(c.argument);
  }
}

// Every run starts as a program starts: the sound switched on, the way
// chosen last and the place reached in the problems table by one run are
// not there in the next.
TEST_F(MainLoop, EachRunStartsAfresh) {
  write_file("Quenador.dbf", problems_table_bytes({"PRIMEROXX", "SEGUNDOXX", "TERCEROXX"}));
  const auto expect_sound = [this](std::string_view shown) {
    at_wait([shown = std::string(shown)](const ScreenImage& s) { EXPECT_EQ(text_at(s, 5, 64, 9), shown); });
  };
  const auto expect_way_on = [this](int row) {
    at_wait([row](const ScreenImage& s) {
      for (int r = 5; r <= 7; ++r) EXPECT_EQ(s.at(r, 29).attr, r == row ? highlight : grey) << "row " << r;
    });
  };
  const auto expect_record = [this](std::string_view number) {
    at_wait([number = std::string(number)](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 13, 45, number, grey)); });
  };
  for (int run_number = 1; run_number <= 2; ++run_number) {
    SCOPED_TRACE(run_number);
    console.keys({'o'});
    expect_sound("Apagado  ");
    console.keys({'s'});
    expect_sound("Encendido");
    console.keys({keys::esc, 'b'});
    expect_way_on(5);
    console.keys({'l'});
    expect_record("1");
    console.keys({keys::down, keys::down});
    expect_record("3");
    console.keys({keys::esc});
    expect_way_on(7);
    console.keys({keys::esc});
    quit();
    char program[] = "quenador";
    char* argv[] = {program, nullptr};
    EXPECT_EQ(run_program(1, argv), 0);
  }
}

TEST_F(MainLoop, TheGeneratorIsSeededFromTheLow16BitsOfTheClock) {
  console.set_clock_ms(5'000'000);  // 91,000 ticks: more than 16 bits
  const std::uint32_t ticks = console.ticks_since_midnight();
  ASSERT_GT(ticks, 0xFFFFu);
  quit();
  EXPECT_EQ(run({}), 0);
  const int drawn = next_random();
  seed_random(static_cast<std::uint16_t>(ticks & 0xFFFFu));
  EXPECT_EQ(drawn, next_random());
}

TEST_F(MainLoop, HelpAndVersionPrintAndEndWithoutTakingTheScreen) {
  struct PrintCase {
    const char* arg;
    const char* first_line;
    std::string_view also;  // a line further on
  };
  for (const PrintCase& c : {PrintCase{"--help", "Uso: quenador [FICHERO]\n", "QUENADOR_DICCIONARIO"},
                             PrintCase{"-h", "Uso: quenador [FICHERO]\n", "QUENADOR_DICCIONARIO"},
                             PrintCase{"--version", "quenador 1.2\n", licence_line}}) {
    SCOPED_TRACE(c.arg);
    fresh_start();
    const int presents = console.presents();
    testing::internal::CaptureStdout();
    EXPECT_EQ(run({c.arg}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.substr(0, std::string(c.first_line).size()), c.first_line);
    EXPECT_NE(out.find(c.also), std::string::npos) << out;
    EXPECT_EQ(console.presents(), presents);
    EXPECT_TRUE(console.started()) << "the screen was given back, so it was taken";
  }
}

// As with the tools: a text that cannot be written is no answer given.
TEST(ProgramOutput, HelpAndVersionOnAFullDiskFailWithTheReason) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const TemporaryFolder folder;
  for (const char* arg : {"--help", "-h", "--version"}) {
    SCOPED_TRACE(arg);
    const ToolRun run = run_tool(QUENADOR_PROGRAM, {arg}, folder.path(), "", {}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quenador: no se puede escribir la salida: el disco está lleno\n");
  }
}

}  // namespace
}  // namespace quenador
