// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/configuration.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "app/main_loop.hpp"
#include "app/settings.hpp"
#include "tests/app/program_fixture.hpp"
#include "text/cp437_literal.hpp"
#include "ui/keyboard.hpp"
#include "ui/strings.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace std::string_literals;
using namespace app_test;
using namespace test_support;

std::string cp(std::string_view s) { return std::string(s); }

std::string unrecognised(int line, std::string_view file = "ajustes.cnf") {
  return concat_strings("Opción no reconocida en la línea "_cp, std::to_string(line), " del fichero ", file);
}

struct ConfigCase {
  const char* what;
  std::string file;  // the bytes of the file
  std::uint8_t sound = 0;
  RecordingMode mode = RecordingMode::manual;
  std::string problems_file = "Quenador.dbf";
  RuleSet rules = RuleSet::classic;
  WordOrder order = WordOrder::best_known;
  std::vector<std::string> alerts = {};  // in order
};

const std::vector<ConfigCase> config_cases = {
    {.what = "comments and blank lines change nothing",
     .file = "* Sonido Si\n   *Grabar Nunca\n// Sonido Si\n\n \t \r\n  // Grabar Nunca\n*\n"},
    {.what = "Sí in code page 437", .file = "Sonido S\xA1\n", .sound = 1},
    {.what = "si in lower case", .file = "Sonido si\n", .sound = 1},
    {.what = "No switches it off again", .file = "Sonido Si\nSonido No\n"},
    {.what = "a word not starting with s switches it off", .file = "Sonido si\nSonido encendido\n"},
    {.what = "Nunca, then Manual: the later line wins", .file = "Grabar Nunca\nGrabar Manual\n"},
    {.what = "manual in lower case is an error and the mode stays",
     .file = "Grabar Nunca\nGrabar manual\n",
     .mode = RecordingMode::never,
     .alerts = {cp("Grabar: manual no es Automática, Manual ni Nunca (línea 2)"_cp)}},
    {.what = "a mode without its accent is no mode",
     .file = "Grabar Automatica\n",
     .alerts = {cp("Grabar: Automatica no es Automática, Manual ni Nunca (línea 1)"_cp)}},
    {.what = "Automática in code page 437", .file = "Grabar Autom\xA0tica\n", .mode = RecordingMode::automatic},
    {.what = "Automática written in UTF-8", .file = "Grabar Automática\n", .mode = RecordingMode::automatic},
    {.what = "Sí written in UTF-8", .file = "Sonido Sí\n", .sound = 1},
    {.what = "Fichero gets the extension", .file = "Fichero Problemas\n", .problems_file = "Problemas.dbf"},
    {.what = "an extension already there gets a second one",
     .file = "Fichero datos.dbf\n",
     .problems_file = "datos.dbf.dbf"},
    {.what = "key words without a value change nothing", .file = "Fichero\nGrabar\nSonido\nFichero   \n"},
    {.what = "a value of 31 characters is taken",
     .file = "Fichero " + std::string(31, 'y') + "\n",
     .problems_file = std::string(31, 'y') + ".dbf"},
    {.what = "a tab between key word and value makes one word",
     .file = "Sonido\tSi\nGrabar\tNunca\n",
     .alerts = {unrecognised(1), unrecognised(2)}},
    {.what = "blanks before the key word do no harm", .file = "    Grabar   Nunca\n", .mode = RecordingMode::never},
    {.what = "a tab before the key word makes it unknown", .file = "\tGrabar Nunca\n", .alerts = {unrecognised(1)}},
    {.what = "a comment after a setting is cut off",
     .file = "Grabar Nunca // siempre\nFichero Otros// x\n",
     .mode = RecordingMode::never,
     .problems_file = "Otros.dbf"},
    {.what = "words after the value are ignored", .file = "Grabar Nunca y nada más\n", .mode = RecordingMode::never},
    {.what = "key words are compared with their case", .file = "sonido Si\nGRABAR Nunca\n", .alerts = {unrecognised(1), unrecognised(2)}},
    {.what = "the line number counts comments and blank lines",
     .file = "* uno\n// dos\n\nGrabar Nunca\nColor Rojo\n",
     .mode = RecordingMode::never,
     .alerts = {unrecognised(5)}},
    {.what = "carriage returns left at the line ends",
     .file = "Grabar Nunca\r\n\r\nFichero Otros\r\nColor\r\nSonido Si\r\n",
     .sound = 1,
     .mode = RecordingMode::never,
     .problems_file = "Otros.dbf",
     .alerts = {unrecognised(4)}},
    {.what = "the last line may lack its newline",
     .file = "Sonido Si\nGrabar Nunca",
     .sound = 1,
     .mode = RecordingMode::never},
    {.what = "a line of 511 characters is read whole",
     .file = "Sonido Si" + std::string(502 - 12, ' ') + "Grabar Nunca\nColor\n",
     .sound = 1,
     .alerts = {unrecognised(2)}},
    // UTF-8's byte-order mark, as some editors begin a file.
    {.what = "a byte-order mark before the first setting",
     .file = "\xEF\xBB\xBFGrabar Nunca\nSonido Si\n",
     .sound = 1,
     .mode = RecordingMode::never},
    {.what = "a byte-order mark before a comment", .file = "\xEF\xBB\xBF* Configuración\nGrabar Nunca\n", .mode = RecordingMode::never},
    {.what = "a byte-order mark alone on the first line", .file = "\xEF\xBB\xBF\nGrabar Nunca\n", .mode = RecordingMode::never},
    {.what = "a byte-order mark further on is a character code page 437 lacks",
     .file = "Grabar Nunca\n\xEF\xBB\xBFSonido Si\n",
     .mode = RecordingMode::never,
     .alerts = {unrecognised(2)}},
    // UTF-8 is converted after the comment is cut, and only when the line
    // converts whole; a character code page 437 lacks makes the line an error.
    {.what = "a character code page 437 lacks in the comment only",
     .file = "Grabar Automática   // o Manual — elige\nFichero Año // ¿€?\n",
     .mode = RecordingMode::automatic,
     .problems_file = "A\xA4o.dbf"},
    {.what = "a comment line with characters code page 437 lacks", .file = "* Configuración — €\nSonido Si\n", .sound = 1},
    {.what = "a file name with characters code page 437 lacks is an error",
     .file = "Fichero Otros\nFichero Łódź\n",
     .problems_file = "Otros.dbf",
     .alerts = {unrecognised(2)}},
    {.what = "so is a mode with one", .file = "Grabar Nunca\nGrabar Manual€\n", .mode = RecordingMode::never, .alerts = {unrecognised(2)}},
    {.what = "and a word after the value with one", .file = "Sonido Sí ✓\n", .alerts = {unrecognised(1)}},
    {.what = "a code page 437 line is taken as it stands",
     .file = "Fichero A\xA4o\nGrabar Autom\xA0tica // \xA4\n",
     .mode = RecordingMode::automatic,
     .problems_file = "A\xA4o.dbf"},
    // The rules and the order of the words, written as the modes are.
    {.what = "Actuales, then Clásicas in UTF-8: the later line wins",
     .file = "Reglas Actuales\nReglas Clásicas\n"},
    {.what = "Actuales", .file = "Reglas Actuales // y plurales\n", .rules = RuleSet::current},
    {.what = "Clásicas in code page 437",
     .file = "Reglas Actuales\nReglas Cl\xA0sicas\n"},
    {.what = "Claves, and Conocidas again", .file = "Orden Claves\n", .order = WordOrder::keys},
    {.what = "the rules and the order together",
     .file = "Orden Claves\nReglas Actuales\nOrden Conocidas\n",
     .rules = RuleSet::current},
    {.what = "a rule set in lower case, or without its accent, is reported with its words",
     .file = "Reglas Actuales\nReglas actuales\nReglas Clasicas\n",
     .rules = RuleSet::current,
     .alerts = {"Reglas: actuales no es Cl\xA0sicas ni Actuales (l\xA1nea 2)",
                "Reglas: Clasicas no es Cl\xA0sicas ni Actuales (l\xA1nea 3)"}},
    {.what = "an unknown order is reported with its words",
     .file = "Orden Claves\nOrden Alfab\x82tico\n",
     .order = WordOrder::keys,
     .alerts = {"Orden: Alfab\x82tico no es Conocidas ni Claves (l\xA1nea 2)"}},
    {.what = "words after a rule set or an order are ignored, as after a mode",
     .file = "Reglas Actuales del concurso\nOrden Claves primero\n",
     .rules = RuleSet::current,
     .order = WordOrder::keys},
    {.what = "the new key words are compared with their case",
     .file = "reglas Actuales\nORDEN Claves\n",
     .alerts = {unrecognised(1), unrecognised(2)}},
    {.what = "the new key words without a value change nothing", .file = "Reglas\nOrden   \n"},
    // A line is a C string: its first NUL ends it.
    {.what = "a NUL ends the line", .file = "Grabar Nunca\0junk\nSonido Si\0\0\n"s, .sound = 1, .mode = RecordingMode::never},
    {.what = "a line that starts with NUL is empty",
     .file = "\0Color Rojo\n\0\nGrabar Nunca\nBasura\n"s,
     .mode = RecordingMode::never,
     .alerts = {unrecognised(4)}},
    {.what = "no file name holds a NUL", .file = "Fichero Tres\0.x\n"s, .problems_file = "Tres.dbf"},
    {.what = "a NUL before a comment", .file = "Fichero Tres\0 // x\n"s, .problems_file = "Tres.dbf"},
};

class Configuration : public ProgramTest {};

TEST_F(Configuration, LinesSetTheSettingsOrAreReportedWithTheirNumber) {
  for (const ConfigCase& c : config_cases) {
    SCOPED_TRACE(c.what);
    fresh_start();
    write_file("ajustes.cnf", c.file);
    for (std::size_t i = 0; i < c.alerts.size(); ++i) answer_alert();
    ASSERT_NO_THROW(read_configuration(state.settings, "ajustes.cnf")) << "more alerts than expected";
    EXPECT_TRUE(console.script_done()) << "fewer alerts than expected";
    EXPECT_EQ(alerts, c.alerts);
    EXPECT_EQ(state.settings.sound_on, c.sound);
    EXPECT_EQ(state.settings.recording_mode, c.mode);
    EXPECT_EQ(state.settings.problems_file, c.problems_file);
    EXPECT_EQ(state.settings.rules, c.rules);
    EXPECT_EQ(state.settings.order, c.order);

    // The wait notice is back after every alert and stays after the end.
    const ScreenImage& s = shown();
    EXPECT_TRUE(cells_are(s, 22, 0, "Leyendo configuración... "_cp, 0x07));
    EXPECT_TRUE(cells_are(s, 23, 0, "Espera un momento, por favor.", 0x02));
  }
}

// A line too long for the buffer is read to its end and told, whatever it
// holds, so that its tail is never read as a line of its own; a file name
// too long to keep, or a value with a control character, is told rather
// than passed over or taken.
TEST_F(Configuration, LinesThatCannotBeTakenAsTheyStandAreToldWithTheirNumber) {
  const auto too_long = [](int line) {
    return concat_strings("La línea "_cp, std::to_string(line), " del fichero ajustes.cnf es demasiado larga");
  };
  const auto name_too_long = [](int line) {
    return concat_strings("Nombre de fichero demasiado largo en la línea "_cp, std::to_string(line),
                          " del fichero ajustes.cnf");
  };
  const auto control = [](int line) {
    return concat_strings("Carácter de control en la línea "_cp, std::to_string(line), " del fichero ajustes.cnf");
  };
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> alerts;
    std::string problems_file = "Quenador.dbf";
    RecordingMode mode = RecordingMode::manual;
  };
  const std::string x509(509, 'x');
  for (const Case& c : std::vector<Case>{
           {"a comment that carries a setting past the buffer", "* " + x509 + "Fichero Colado\n", {too_long(1)}},
           {"the line after a long one keeps its number",
            "Grabar Nunca\n* " + x509 + "Fichero Colado\nFichero Otros\nColor\n",
            {too_long(2), unrecognised(4, "ajustes.cnf")},
            "Otros.dbf",
            RecordingMode::never},
           {"a line many times the buffer", "Sonido Si" + std::string(2000, ' ') + "Fichero Colado\nMal\n",
            {too_long(1), unrecognised(2, "ajustes.cnf")}},
           {"a line of 512 characters", std::string(512, 'y') + "\nGrabar Nunca\n", {too_long(1)}, "Quenador.dbf",
            RecordingMode::never},
           {"a long last line without its newline", "Grabar Nunca\n// " + std::string(600, 'z'), {too_long(2)},
            "Quenador.dbf", RecordingMode::never},
           {"a file name of 32 characters", "Fichero " + std::string(32, 'n') + "\n", {name_too_long(1)}},
           {"a file name of 31 characters, then one of 40",
            "Fichero " + std::string(31, 'n') + "\nFichero " + std::string(40, 'n') + "\n",
            {name_too_long(2)},
            std::string(31, 'n') + ".dbf"},
           {"a tab inside a file name", "Fichero Pro\tblemas\n", {control(1)}},
           {"an escape inside a file name", "Fichero Otros\nFichero a\x1b[2Jb\n", {control(2)}, "Otros.dbf"},
           {"a carriage return inside a file name", "Fichero Mis\rDatos\n", {control(1)}},
           {"DEL in a mode", "Grabar Nunca\x7F\n", {control(1)}},
           {"a control character in the sound's value", "Sonido S\x01\n", {control(1)}},
       }) {
    SCOPED_TRACE(c.what);
    fresh_start();
    write_file("ajustes.cnf", c.file);
    for (std::size_t i = 0; i < c.alerts.size(); ++i) answer_alert();
    ASSERT_NO_THROW(read_configuration(state.settings, "ajustes.cnf")) << "more alerts than expected";
    EXPECT_TRUE(console.script_done()) << "fewer alerts than expected";
    EXPECT_EQ(alerts, c.alerts);
    EXPECT_EQ(state.settings.problems_file, c.problems_file);
    EXPECT_EQ(state.settings.recording_mode, c.mode);
    EXPECT_EQ(state.settings.sound_on, 0);
  }
}

TEST_F(Configuration, TheMessageNamesTheFileAsTheCallerGaveIt) {
  std::filesystem::create_directory("conf");
  write_file("conf/Mi.cnf", "\n\nMal\n");
  answer_alert();
  ASSERT_NO_THROW(read_configuration(state.settings, "./conf/Mi.cnf"));
  EXPECT_EQ(alerts, std::vector<std::string>{unrecognised(3, "./conf/Mi.cnf")});
}

TEST_F(Configuration, AFileThatCannotBeReadIsReportedAndChangesNothing) {
  state.settings.recording_mode = RecordingMode::never;
  answer_alert();
  ASSERT_NO_THROW(read_configuration(state.settings, "falta.cnf"));
  EXPECT_EQ(alerts, std::vector<std::string>{"El fichero \"falta.cnf\" no se puede leer"});
  EXPECT_EQ(state.settings.recording_mode, RecordingMode::never);
  EXPECT_EQ(state.settings.problems_file, "Quenador.dbf");
}

// What is no regular file is reported once, as a file that cannot be read,
// and nothing waits: a FIFO (with a writer and a line in it, so that an
// open that waits for a writer would come back rather than hang), a
// device that never ends, the default name when it is one of them.
TEST_F(Configuration, AFifoOrADeviceIsReportedOnceAsUnreadable) {
  ASSERT_EQ(mkfifo("tuberia.cnf", 0644), 0);
  ASSERT_EQ(mkfifo("Quenador.cnf", 0644), 0);
  std::vector<int> writers;
  for (const char* fifo : {"tuberia.cnf", "Quenador.cnf"}) {
    writers.push_back(open(fifo, O_RDWR | O_NONBLOCK));
    const std::string line = "Mal\n";
    ASSERT_EQ(write(writers.back(), line.data(), line.size()), static_cast<ssize_t>(line.size()));
  }
  struct Case {
    const char* name;  // nothing: the default name
    const char* alert;
  };
  for (const Case& c : {Case{"tuberia.cnf", "El fichero \"tuberia.cnf\" no se puede leer"},
                        Case{"/dev/zero", "El fichero \"/dev/zero\" no se puede leer"},
                        Case{nullptr, "El fichero \"Quenador.cnf\" no se puede leer"}}) {
    SCOPED_TRACE(c.name != nullptr ? c.name : "(default)");
    fresh_start();
    set_default_settings(state.settings);
    // Any other alert ends the case where it stands: a FIFO read as a file
    // would wait for its writer after it.
    const std::string wanted = c.alert;
    at_wait([&](const ScreenImage& s) {
      alerts.push_back(trimmed_row(s, 22));
      if (alerts.back() != wanted) throw ScriptExhausted{};
    });
    console.keys({keys::space});
    EXPECT_NO_THROW(read_start_configuration(state.settings, c.name));
    EXPECT_EQ(alerts, std::vector<std::string>{c.alert});
  }
  for (int fd : writers) close(fd);
}

TEST_F(Configuration, OnlySignificantLinesComeOutTrimmedAndCounted) {
  write_file("lineas.cnf", "\n  * nota\nuno  // dos\n\t\r\n  tres \t\x0B\x0C\r\n");
  std::optional<LineReader> reader = open_line_reader("lineas.cnf");
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->line_count, 0);
  EXPECT_EQ(next_config_line(*reader), ConfigLine{"uno"});
  EXPECT_EQ(reader->line_count, 3);
  EXPECT_EQ(next_config_line(*reader), ConfigLine{"  tres"});
  EXPECT_EQ(reader->line_count, 5);
  EXPECT_EQ(next_config_line(*reader), std::nullopt);
  close_line_reader(*reader);
}

TEST(ConfigurationText, PositionsAreOneBasedAndZeroMeansNone) {
  EXPECT_EQ(find_text("Grabar Nunca // x", "//"), 14);
  EXPECT_EQ(find_text("//", "//"), 1);
  EXPECT_EQ(find_text("a / b", "//"), 0);
  EXPECT_EQ(first_non_blank(" \t\r\nx"), 5);
  EXPECT_EQ(first_non_blank("x"), 1);
  EXPECT_EQ(first_non_blank(" \t\r\n"), 0);
  EXPECT_EQ(first_non_blank(""), 0);
  // A vertical tab is not a blank here, though trim_right removes it.
  EXPECT_EQ(first_non_blank("\x0B"), 1);
  std::string s = "  a b \t\n\x0B\x0C\r";
  EXPECT_EQ(trim_right(s), "  a b");
  std::string blanks = " \t ";
  EXPECT_EQ(trim_right(blanks), "");
}

}  // namespace
}  // namespace quenador
