// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/problems_table.hpp"
#include "tests/app/app_fixture.hpp"
#include "tests/common/dbase_bytes.hpp"
#include "tests/common/file_calls.hpp"
#include "tests/common/python_dbf_fixture.hpp"
#include "tests/common/tool_run.hpp"
#include "text/cp437_literal.hpp"
#include "ui/keyboard.hpp"
#include "ui/strings.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace app_test;
using namespace test_support;

std::string cannot_save(std::string_view name) {
  return concat_strings("No se ha podido grabar el problema en el fichero \"", name, "\"");
}

// The header and descriptor of a problems table as this program writes it,
// dated and counted.
std::string problems_header(int year, int month, int day, std::uint32_t count) {
  DbaseImage header;
  header.year = static_cast<std::uint8_t>(year - 1900);
  header.month = static_cast<std::uint8_t>(month);
  header.day = static_cast<std::uint8_t>(day);
  header.fields = {{"PROBLEMA", 9}};
  header.record_count = static_cast<std::int32_t>(count);
  return dbase_bytes(header);
}

std::uint32_t header_count(const std::string& bytes) {
  std::uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(4 + i)]);
  return n;
}

class ProblemsTableTest : public AppTest {
 public:
  // The browser waits on a record: its number beside the label (eight
  // places, so no digit of a longer number stays), its letters above.
  void expect_record(int shown_number, std::string_view letters) {
    at_wait([shown_number, letters = std::string(letters)](const ScreenImage& s) {
      std::string number = std::to_string(shown_number);
      number.resize(8, ' ');
      EXPECT_TRUE(cells_are(s, 13, 45, number, grey));
      EXPECT_TRUE(problem_row_is(s, letters));
    });
  }

  // A table of another program whose first problem is CAÑONERAS: the
  // browser shows it, ENTER picks it, both in the program's code page; then
  // ÑOÑERIASX is saved into the table without an alert.
  void pick_first_and_save(const std::string& name) {
    expect_record(1, "CAÑONERAS"_cp);
    console.keys({keys::enter});
    Problem p{};
    ASSERT_TRUE(choose_saved_problem(name, state.problem_position, p));
    EXPECT_EQ(text_of(p), "CAÑONERAS"_cp);
    save_problem(name, problem_of("ÑOÑERIASX"_cp), state.problem_position);
    EXPECT_TRUE(alerts.empty());
  }
};

using Browse = ProblemsTableTest;
using Save = ProblemsTableTest;
using ProblemsTable = ProblemsTableTest;

TEST_F(Browse, TheBoxShowsTheTotalThePositionAndTheProblem) {
  write_problems("Quenador.dbf", {"CAÑONERAS"_cp.data(), "QUENADORS", "ABCDEFGHI"});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 10, 22, "\xC9" + std::string(34, '\xCD') + "\xBB", green));
    for (int row = 11; row <= 14; ++row) {
      EXPECT_TRUE(cells_are(s, row, 22, "\xBA", green));
      EXPECT_TRUE(cells_are(s, row, 57, "\xBA", green));
    }
    EXPECT_TRUE(cells_are(s, 15, 22, "\xC8" + std::string(34, '\xCD') + "\xBC", green));
    EXPECT_TRUE(cells_are(s, 11, 23, "  ", green));
    EXPECT_TRUE(cells_are(s, 11, 25, "Estado de la base de problemas", 0x0A));
    EXPECT_TRUE(cells_are(s, 12, 23, std::string(34, ' '), green));
    EXPECT_TRUE(cells_are(s, 13, 25, "Número de problema: "_cp, green));
    EXPECT_TRUE(cells_are(s, 13, 45, "1       ", grey));
    EXPECT_TRUE(cells_are(s, 14, 25, "Total de problemas: ", green));
    EXPECT_TRUE(cells_are(s, 14, 45, "3", grey));
    EXPECT_TRUE(blanks_at(s, 14, 46, 11));
    EXPECT_TRUE(cells_are(s, 22, 0, "ARRIBA: anterior. ABAJO: siguiente. INICIO: primero. FIN: último"_cp,
                          help_attr));
    EXPECT_TRUE(cells_are(s, 23, 0, "ENTER: comienza la búsqueda. ESC: anula."_cp, help_attr));
    EXPECT_TRUE(problem_row_is(s, "CAÑONERAS"_cp));
    for (int row = 7; row <= 9; ++row) EXPECT_TRUE(blank_on(s, row, 0)) << row;
  });
  console.keys({keys::enter});
  Problem p;
  p.fill('x');
  ASSERT_TRUE(choose_saved_problem("Quenador.dbf", state.problem_position, p));
  EXPECT_EQ(std::string(p.data()), "CAÑONERAS"_cp);
  EXPECT_EQ(state.problem_position, 0);
  const ScreenImage& s = shown();
  for (int row = 10; row <= 15; ++row) EXPECT_TRUE(blank_on(s, row, 0)) << row;
  EXPECT_TRUE(blank_on(s, 22, 0));
}

TEST_F(Browse, TheKeysMoveOverTheRecordsAndBeepAtBothEnds) {
  const std::vector<StoredProblem> records = numbered_problems(25);
  write_problems("Quenador.dbf", records);
  state.settings.sound_on = 1;
  struct Step {
    KeyCode key;  // 0: the browser's first picture
    int shown;    // from 1
    int beeps;    // so far
  };
  const Step steps[] = {
      {0, 1, 0},          {keys::up, 1, 1},    {keys::down, 2, 1},   {keys::end, 25, 1},  {keys::down, 25, 2},
      {keys::up, 24, 2},  {keys::up, 23, 2},   {keys::up, 22, 2},    {keys::home, 1, 2},  {keys::end, 25, 2},
      {keys::up, 24, 2},  {keys::f1, 24, 3},   {'a', 24, 4},
      // PgUp and PgDn move ten records, stop at the first and the last, and
      // beep only when already there.
      {keys::pgup, 14, 4}, {keys::pgup, 4, 4},  {keys::pgup, 1, 4},   {keys::pgup, 1, 5},
      {keys::pgdn, 11, 5}, {keys::pgdn, 21, 5}, {keys::pgdn, 25, 5},  {keys::pgdn, 25, 6},
      {keys::pgup, 15, 6}, {keys::home, 1, 6},  {keys::pgdn, 11, 6},
  };
  for (const Step& step : steps) {
    if (step.key != 0) console.keys({step.key});
    expect_record(step.shown, records[static_cast<std::size_t>(step.shown - 1)].text);
    at_wait([this, beeps = step.beeps](const ScreenImage&) {
      EXPECT_EQ(console.tones(), std::vector<RecordedTone>(static_cast<std::size_t>(beeps), error_tone));
    });
  }
  console.keys({keys::esc});
  Problem p = problem_of("SINCAMBIO");
  EXPECT_FALSE(choose_saved_problem("Quenador.dbf", state.problem_position, p));
  EXPECT_EQ(text_of(p), "SINCAMBIO");
  EXPECT_EQ(state.problem_position, 10);
}

TEST_F(Browse, AOneRecordTableStaysOnItsRecord) {
  write_problems("Uno.dbf", {"SOLITARIO"});
  state.settings.sound_on = 1;
  expect_record(1, "SOLITARIO");
  for (KeyCode k : {keys::home, keys::end, keys::up, keys::down, keys::pgup, keys::pgdn}) {
    console.keys({k});
    expect_record(1, "SOLITARIO");
  }
  console.keys({keys::enter});
  Problem p{};
  ASSERT_TRUE(choose_saved_problem("Uno.dbf", state.problem_position, p));
  EXPECT_EQ(text_of(p), "SOLITARIO");
  EXPECT_EQ(console.tones(), (std::vector<RecordedTone>{error_tone, error_tone, error_tone, error_tone}));
}

TEST_F(Browse, APositionPastAShorterTableStartsOnItsFirstRecord) {
  const std::vector<StoredProblem> twenty = numbered_problems(20);
  write_problems("Veinte.dbf", twenty);
  write_problems("Diez.dbf", {"DIEZDIEZA", "DIEZDIEZB", "DIEZDIEZC", "DIEZDIEZD", "DIEZDIEZE", "DIEZDIEZF",
                              "DIEZDIEZG", "DIEZDIEZH", "DIEZDIEZI", "DIEZDIEZJ"});
  state.problem_position = 15;
  expect_record(16, twenty[15].text);
  console.keys({keys::esc});
  Problem p{};
  EXPECT_FALSE(choose_saved_problem("Veinte.dbf", state.problem_position, p));
  EXPECT_EQ(state.problem_position, 15);

  expect_record(1, "DIEZDIEZA");
  console.keys({keys::end});
  expect_record(10, "DIEZDIEZJ");
  console.keys({keys::esc});
  EXPECT_FALSE(choose_saved_problem("Diez.dbf", state.problem_position, p));
  EXPECT_EQ(state.problem_position, 9);
}

TEST_F(Browse, ARecordMarkedDeletedIsShownAndChosenLikeAnyOther) {
  write_problems("Quenador.dbf", {"VIVOVIVOA", StoredProblem("BORRADOXX", '*'), "VIVOVIVOB"});
  console.keys({keys::down});
  expect_record(2, "BORRADOXX");
  console.keys({keys::enter});
  Problem p{};
  ASSERT_TRUE(choose_saved_problem("Quenador.dbf", state.problem_position, p));
  EXPECT_EQ(text_of(p), "BORRADOXX");
}

TEST_F(Browse, TheRecordIsReadFromTheFileOnEveryPass) {
  write_problems("Quenador.dbf", {"PRIMEROXX", "SEGUNDOXX"});
  const FileCalls calls({"Quenador.dbf"});
  std::vector<int> reads;
  auto count_reads = [&](const ScreenImage&) { reads.push_back(calls.count(FileCall::read)); };
  expect_record(1, "PRIMEROXX");
  at_wait(count_reads);
  // Keys that leave the position as it was read the record all the same.
  for (KeyCode k : {keys::home, keys::up, keys::down}) {
    console.keys({k});
    at_wait(count_reads);
  }
  console.keys({keys::esc});
  Problem p{};
  EXPECT_FALSE(choose_saved_problem("Quenador.dbf", state.problem_position, p));
  ASSERT_EQ(reads.size(), 4u);
  for (std::size_t i = 1; i < reads.size(); ++i) EXPECT_EQ(reads[i], reads[i - 1] + 1) << i;
}

// A header that counts more records than the file holds (a file cut short,
// a count written by another program): the user is told once, as for a
// table of no known format, and the browser offers only the records there.
TEST_F(Browse, AHeaderCountingRecordsTheFileLacksIsToldOnceAndTheRecordsThereBrowsed) {
  std::string bytes = problems_table_bytes({"PRIMEROXX", "SEGUNDOXX", "TERCEROXX"});
  bytes[4] = static_cast<char>(1003 & 0xFF);
  bytes[5] = static_cast<char>(1003 >> 8);
  write_file("Quenador.dbf", bytes);
  answer_alert();
  expect_record(1, "PRIMEROXX");
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 14, 45, "3", grey));
    EXPECT_TRUE(blanks_at(s, 14, 46, 11));
  });
  console.keys({keys::end});
  expect_record(3, "TERCEROXX");
  console.keys({keys::enter});
  Problem p{};
  ASSERT_TRUE(choose_saved_problem("Quenador.dbf", state.problem_position, p));
  EXPECT_EQ(text_of(p), "TERCEROXX");
  EXPECT_EQ(alerts, std::vector<std::string>{"El fichero \"Quenador.dbf\" no tiene formato correcto"});
  EXPECT_EQ(file_bytes("Quenador.dbf"), bytes);

  // No record there at all: that one alert, and no browser.
  fresh();
  write_file("Quenador.dbf", bytes.substr(0, 65));
  answer_alert();
  EXPECT_FALSE(choose_saved_problem("Quenador.dbf", state.problem_position, p));
  EXPECT_EQ(alerts, std::vector<std::string>{"El fichero \"Quenador.dbf\" no tiene formato correcto"});
}

// A table of a thousand million records of one character (a sparse file of
// 2 GB): going back from the last, ten digits long, to the one before
// leaves no digit of the longer number behind.
TEST_F(Browse, ATenDigitRecordNumberLeavesNoDigitBehind) {
  constexpr std::int64_t count = 1000000000;
  std::string header = problems_table_bytes({}, 1);
  for (int i = 0; i < 4; ++i) header[static_cast<std::size_t>(4 + i)] = static_cast<char>((count >> (8 * i)) & 0xFF);
  write_file("Enorme.dbf", header);
  const int fd = open("Enorme.dbf", O_RDWR);
  ASSERT_GE(fd, 0);
  const off_t last = 65 + 2 * (count - 1);
  ASSERT_EQ(pwrite(fd, " Y Z", 4, last - 2), 4);
  close(fd);
  ASSERT_EQ(std::filesystem::file_size("Enorme.dbf"), static_cast<std::uintmax_t>(last + 2));

  console.keys({keys::end});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 13, 45, "1000000000", grey));
    EXPECT_TRUE(cells_are(s, 14, 45, "1000000000", grey));
    EXPECT_TRUE(problem_row_is(s, "Z        "));
  });
  console.keys({keys::up});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 13, 45, "999999999 ", grey));
    EXPECT_TRUE(problem_row_is(s, "Y        "));
  });
  console.keys({keys::esc});
  Problem p{};
  EXPECT_FALSE(choose_saved_problem("Enorme.dbf", state.problem_position, p));
  EXPECT_TRUE(alerts.empty());
}

// Problems tables of other programs in their own code page, as the header's
// byte 29 tells it: browsed with their letters as they are, Ñ included, and
// saved into in the table's code page, never in the program's own.
TEST_F(ProblemsTable, TablesInOtherCodePagesAreBrowsedAndSavedInTheirOwn) {
  struct Case {
    std::uint8_t language_driver;
    const char* what;
    char n_tilde;  // Ñ in that code page
  };
  const Case cases[] = {
      {0x00, "none", '\xA5'},          {0x01, "US MS-DOS", '\xA5'},     {0x18, "Spanish OEM", '\xA5'},
      {0x02, "International MS-DOS", '\xA5'}, {0x14, "Spanish OEM, secondary", '\xA5'},
      {0x03, "Windows ANSI", '\xD1'},  {0x57, "ANSI, as GDAL writes it", '\xD1'}, {0x59, "Spanish ANSI", '\xD1'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    std::string bytes = problems_table_bytes({std::string("CA") + c.n_tilde + "ONERAS", "QUENADORS"});
    bytes[29] = static_cast<char>(c.language_driver);
    write_file("Suya.dbf", bytes);
    pick_first_and_save("Suya.dbf");
    const std::string after = file_bytes("Suya.dbf");
    ASSERT_EQ(after.size(), bytes.size() + 10);
    EXPECT_EQ(after.substr(bytes.size()), std::string(" ") + c.n_tilde + "O" + c.n_tilde + "ERIASX");
    EXPECT_EQ(static_cast<std::uint8_t>(after[29]), c.language_driver);
  }
}

// A table in a code page the program has no table for (Russian MS-DOS,
// the Macintosh's, Eastern European Windows) is browsed as it is stored,
// but never written: the save says why, naming the byte.
TEST_F(ProblemsTable, ATableInACodePageThatCannotBeWrittenIsNotSavedInto) {
  for (const std::uint8_t language_driver : {0x65, 0x04, 0xC8}) {
    SCOPED_TRACE(int{language_driver});
    fresh();
    std::string bytes = problems_table_bytes({"CAMIONERO"});
    bytes[29] = static_cast<char>(language_driver);
    write_file("Suya.dbf", bytes);
    expect_record(1, "CAMIONERO");
    console.keys({keys::esc});
    Problem p{};
    EXPECT_FALSE(choose_saved_problem("Suya.dbf", state.problem_position, p));
    state.problem_position = 4;
    answer_alert();
    save_problem("Suya.dbf", problem_of("QUENADORS"), state.problem_position);
    const char hex[] = "0123456789ABCDEF";
    EXPECT_EQ(alerts, std::vector<std::string>{std::string("En el fichero \"Suya.dbf\" no se puede grabar ") +
                                               "(p\xA0gina de c\xA2" "digos 0x" + hex[language_driver >> 4] +
                                               hex[language_driver & 0x0F] + ")"});
    EXPECT_EQ(file_bytes("Suya.dbf"), bytes);
    EXPECT_EQ(state.problem_position, 4);
  }
}

TEST_F(ProblemsTable, NoProblemComesFromAnEmptyMissingOrForeignFile) {
  struct FileCase {
    std::string name;
    std::optional<std::string> content;
    std::string alert;
  };
  const FileCase cases[] = {
      {"Vacia.dbf", problems_table_bytes({}), "El fichero \"Vacia.dbf\" no tiene problemas."},
      {"Falta.dbf", std::nullopt, "El fichero \"Falta.dbf\" no se puede leer"},
      {"Texto.dbf", std::string("PROBLEMAS\r\nCAÑONERAS\r\n"), "El fichero \"Texto.dbf\" no tiene formato correcto"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    if (c.content) write_file(c.name, *c.content);
    state.problem_position = 4;
    answer_alert();
    Problem p = problem_of("SINCAMBIO");
    EXPECT_FALSE(choose_saved_problem(c.name, state.problem_position, p));
    EXPECT_EQ(alerts, std::vector<std::string>{c.alert});
    EXPECT_EQ(text_of(p), "SINCAMBIO");
    EXPECT_EQ(state.problem_position, 4);
  }
}

TEST_F(ProblemsTable, AFirstFieldOfAnotherLengthGivesAtMostNineLettersBothWays) {
  struct LayoutCase {
    int field_length;
    std::string stored;  // the field of the first record
    std::string read;    // the problem it gives
    std::string saved;   // the field of the record appended for CAÑONERAS
  };
  const std::string canoneras = "CAÑONERAS"_cp.data();
  const LayoutCase cases[] = {
      {1, "Q", "Q        ", "C"},
      {5, "ABCDE", "ABCDE    ", "CAÑON"_cp.data()},
      {9, "ABCDEFGHI", "ABCDEFGHI", canoneras},
      {12, "ABCDEFGHIJKL", "ABCDEFGHI", canoneras + "   "},
      {40, std::string(40, 'Z'), "ZZZZZZZZZ", canoneras + std::string(31, ' ')},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.field_length);
    fresh();
    write_problems("Otro.dbf", {c.stored}, c.field_length);
    const std::string before = file_bytes("Otro.dbf");
    expect_record(1, c.read);
    console.keys({keys::enter});
    Problem p;
    p.fill('x');
    ASSERT_TRUE(choose_saved_problem("Otro.dbf", state.problem_position, p));
    EXPECT_EQ(text_of(p), c.read);
    EXPECT_EQ(p[9], '\0');

    save_problem("Otro.dbf", problem_of(canoneras), state.problem_position);
    EXPECT_TRUE(alerts.empty());
    const std::string after = file_bytes("Otro.dbf");
    ASSERT_EQ(after.size(), before.size() + 1 + static_cast<std::size_t>(c.field_length));
    EXPECT_EQ(after.substr(before.size()), " " + c.saved);
    EXPECT_EQ(after.substr(65, before.size() - 65), before.substr(65));
    EXPECT_EQ(header_count(after), 2u);
    EXPECT_EQ(state.problem_position, 1);
  }
}

TEST_F(Save, AMissingTableIsCreatedWhenTheUserAgrees) {
  console.set_today({2024, 5, 17});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 22, 0, "El fichero \"Quenador.dbf\" no existe. ¿Lo creo? "_cp, grey));
    EXPECT_TRUE(cells_are(s, 23, 0, "ENTER, s: Sí.  ESC, n: No"_cp, green));
  });
  console.keys({'s'});
  state.problem_position = 6;
  WaitRecorder waits;
  save_problem("Quenador.dbf", problem_of("CAÑONERAS"_cp), state.problem_position);
  EXPECT_EQ(waits.messages, (std::vector<std::string>{"Creando base de datos...", "Grabando problema..."}));
  for (const ScreenImage& s : waits.screens) {
    EXPECT_TRUE(cells_are(s, 23, 0, "Espera un momento, por favor.", green));
  }
  EXPECT_EQ(file_bytes("Quenador.dbf"), problems_header(2024, 5, 17, 1) + " CAÑONERAS"_cp.data());
  EXPECT_EQ(state.problem_position, 0);
  EXPECT_TRUE(alerts.empty());
}

TEST_F(Save, ANewProblemsTableHoldsItsHeaderAndNothingElse) {
  console.set_today({2000, 1, 31});
  WaitRecorder waits;
  TablePtr table = create_problems_table("Nuevo.dbf");
  ASSERT_TRUE(table);
  EXPECT_EQ(waits.messages, std::vector<std::string>{"Creando base de datos..."});
  ASSERT_TRUE(close_table(std::move(table)));
  EXPECT_EQ(file_bytes("Nuevo.dbf"), problems_header(2000, 1, 31, 0) + '\0');
}

TEST_F(Save, NoToTheQuestionSavesNothing) {
  console.keys({'n'});
  state.problem_position = 5;
  WaitRecorder waits;
  save_problem("Quenador.dbf", problem_of("CAÑONERAS"_cp), state.problem_position);
  EXPECT_FALSE(file_exists("Quenador.dbf"));
  EXPECT_TRUE(waits.messages.empty());
  EXPECT_EQ(state.problem_position, 5);
  EXPECT_TRUE(blank_on(shown(), 22, 0));
}

TEST_F(Save, ProblemsAreAppendedToAnExistingTable) {
  console.set_today({2024, 12, 1});
  write_problems("Quenador.dbf", {"PRIMEROXX", "SEGUNDOXX"});
  const std::string before = file_bytes("Quenador.dbf");
  WaitRecorder waits;
  save_problem("Quenador.dbf", problem_of("CAÑONERAS"_cp), state.problem_position);
  EXPECT_EQ(state.problem_position, 2);
  save_problem("Quenador.dbf", problem_of("QUENADORS"), state.problem_position);
  EXPECT_EQ(state.problem_position, 3);
  EXPECT_EQ(waits.messages, (std::vector<std::string>{"Grabando problema...", "Grabando problema..."}));
  EXPECT_EQ(file_bytes("Quenador.dbf"),
            problems_header(2024, 12, 1, 4) + before.substr(65) + " CAÑONERAS"_cp.data() + " QUENADORS");
  // The next browser opens on the problem saved last.
  expect_record(4, "QUENADORS");
  console.keys({keys::esc});
  Problem p{};
  EXPECT_FALSE(choose_saved_problem("Quenador.dbf", state.problem_position, p));
}

// An empty Quenador.dbf is a table whose making was cut short by an earlier
// version of the program: no problems in it, and taken for no table when
// saving, so the user is offered to create it, without a second question
// about writing over it.
TEST_F(Save, AnEmptyFileIsTakenForNoTable) {
  write_file("Quenador.dbf", "");
  answer_alert();
  Problem p = problem_of("SINCAMBIO");
  EXPECT_FALSE(choose_saved_problem("Quenador.dbf", state.problem_position, p));
  EXPECT_EQ(alerts, std::vector<std::string>{"El fichero \"Quenador.dbf\" no tiene problemas."});

  fresh();
  console.set_today({2024, 5, 17});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 22, 0, "El fichero \"Quenador.dbf\" no existe. ¿Lo creo? "_cp, grey));
  });
  console.keys({'s'});
  save_problem("Quenador.dbf", problem_of("CAÑONERAS"_cp), state.problem_position);
  EXPECT_TRUE(alerts.empty());
  EXPECT_EQ(file_bytes("Quenador.dbf"), problems_header(2024, 5, 17, 1) + " CAÑONERAS"_cp.data());
}

// The table made in place of an empty file takes its permissions (a
// table kept from other users stays so) and, where the system lets the
// program give a file away, its owner and group.
TEST_F(Save, ATableMadeInPlaceOfAnEmptyFileKeepsItsPermissionsAndOwner) {
  const mode_t umask_before = umask(022);
  write_file("Quenador.dbf", "");
  ASSERT_EQ(chmod("Quenador.dbf", 0640), 0);
  const bool as_root = geteuid() == 0;
  if (as_root) {
    ASSERT_EQ(chown("Quenador.dbf", 4321, 4322), 0);
  }
  console.keys({'s'});
  save_problem("Quenador.dbf", problem_of("CAÑONERAS"_cp), state.problem_position);
  umask(umask_before);
  EXPECT_TRUE(alerts.empty());
  struct stat st {};
  ASSERT_EQ(stat("Quenador.dbf", &st), 0);
  EXPECT_EQ(st.st_size, 75);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (as_root) {
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
  }
}

// An empty file that the user may not write is not written over by a
// rename either: the save says it cannot write there, and the file stays.
TEST_F(Save, AnEmptyFileThatCannotBeWrittenIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  write_file("Quenador.dbf", "");
  ASSERT_EQ(chmod("Quenador.dbf", 0444), 0);
  console.keys({'s'});
  answer_alert();
  save_problem("Quenador.dbf", problem_of("CAÑONERAS"_cp), state.problem_position);
  EXPECT_EQ(alerts, std::vector<std::string>{"En el fichero \"Quenador.dbf\" no se puede grabar"});
  EXPECT_EQ(std::filesystem::file_size("Quenador.dbf"), 0u);
  chmod("Quenador.dbf", 0644);
}

// A name that is there but cannot be opened is never offered to be
// created: a yes would write over what is there. Saving says it cannot be
// updated, browsing that it cannot be read, and the name is left alone; a
// link to nothing is told as such, both ways, and nothing is made through
// it or in its place.
TEST_F(Save, ANameThatIsThereButCannotBeOpenedIsNotCreatedOver) {
  struct NameCase {
    const char* what;
    int (*make)();  // a descriptor to close after the case, or -1
  };
  const NameCase cases[] = {
      {"a link round in a loop", [] { std::filesystem::create_symlink("Quenador.dbf", "Quenador.dbf"); return -1; }},
      {"a link to nothing", [] { std::filesystem::create_symlink("falta/Problemas.dbf", "Quenador.dbf"); return -1; }},
      {"a folder", [] { std::filesystem::create_directory("Quenador.dbf"); return -1; }},
      // With a writer and bytes in it, so that an open that waits for a
      // writer would come back rather than hang.
      {"a FIFO", [] {
         EXPECT_EQ(mkfifo("Quenador.dbf", 0644), 0);
         const int writer = open("Quenador.dbf", O_RDWR | O_NONBLOCK);
         EXPECT_EQ(write(writer, std::string(200, 'x').data(), 200), 200);
         return writer;
       }},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    std::filesystem::remove("Quenador.dbf");
    const int held = c.make();
    const auto before = std::filesystem::symlink_status("Quenador.dbf").type();
    answer_alert();
    save_problem("Quenador.dbf", problem_of("CAÑONERAS"_cp), state.problem_position);
    answer_alert();
    Problem p = problem_of("SINCAMBIO");
    EXPECT_FALSE(choose_saved_problem("Quenador.dbf", state.problem_position, p));
    const std::string dangling = "El fichero \"Quenador.dbf\" es un enlace a un fichero que no existe";
    const std::vector<std::string> expected =
        std::string(c.what) == "a link to nothing"
            ? std::vector<std::string>{dangling, dangling}
            : std::vector<std::string>{"El fichero \"Quenador.dbf\" no se puede actualizar",
                                       "El fichero \"Quenador.dbf\" no se puede leer"};
    EXPECT_EQ(alerts, expected);
    EXPECT_EQ(std::filesystem::symlink_status("Quenador.dbf").type(), before);
    EXPECT_FALSE(std::filesystem::exists("falta"));
    if (held >= 0) close(held);
  }
}

// A header that counts far more records than the file holds: the save
// fails with its alert, and the file is left as it was (a count of 100
// million once made one save write a file of a gigabyte).
TEST_F(Save, ATableShorterThanItsCountIsNotAppendedTo) {
  for (const std::uint32_t count : {2u, 100000000u}) {
    SCOPED_TRACE(count);
    fresh();
    write_problems("Quenador.dbf", {"PRIMEROXX"});
    std::string bytes = file_bytes("Quenador.dbf");
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(4 + i)] = static_cast<char>((count >> (8 * i)) & 0xFF);
    write_file("Quenador.dbf", bytes);
    state.problem_position = 3;
    answer_alert();
    save_problem("Quenador.dbf", problem_of("CAÑONERAS"_cp), state.problem_position);
    EXPECT_EQ(alerts, std::vector<std::string>{cannot_save("Quenador.dbf")});
    ASSERT_EQ(std::filesystem::file_size("Quenador.dbf"), bytes.size());
    EXPECT_EQ(file_bytes("Quenador.dbf"), bytes);
    EXPECT_EQ(state.problem_position, 3);
  }
}

// A header that counts fewer records than the file holds is no header of
// this file: the save is told as a table of the wrong format and writes
// nothing over the records it does not count. The one record that a save
// cut short between its record and its header leaves was never counted,
// nor told saved, and the next save takes its place.
TEST_F(Save, AHeaderCountingFewerRecordsThanTheFileHoldsIsNeverWrittenOver) {
  struct Case {
    std::int32_t count;  // of the ten records the file holds
    bool saved;
  };
  for (const Case& c : {Case{3, false}, Case{8, false}, Case{9, true}, Case{10, true}}) {
    SCOPED_TRACE(c.count);
    fresh();
    DbaseImage image;
    image.fields = {{"PROBLEMA", 9}};
    for (int i = 0; i < 10; ++i) image.records.push_back(dbase_record(image.fields, {std::string(9, 'A' + i)}));
    image.record_count = c.count;
    const std::string bytes = dbase_bytes(image);
    write_file("Quenador.dbf", bytes);
    state.problem_position = 0;
    if (!c.saved) answer_alert();
    save_problem("Quenador.dbf", problem_of("CAÑONERAS"_cp), state.problem_position);
    if (c.saved) {
      EXPECT_TRUE(alerts.empty());
      EXPECT_EQ(state.problem_position, c.count);
      EXPECT_EQ(header_count(file_bytes("Quenador.dbf")), static_cast<std::uint32_t>(c.count + 1));
    } else {
      EXPECT_EQ(alerts, std::vector<std::string>{"El fichero \"Quenador.dbf\" no tiene formato correcto"});
      EXPECT_EQ(file_bytes("Quenador.dbf"), bytes);
      EXPECT_EQ(state.problem_position, 0);
    }
  }
}

// A save whose last step, putting the table on the disk, fails: the problem
// and its count are in the table, and the alert says just that.
TEST_F(Save, ASyncThatFailsSaysTheProblemIsInTheTableButNotConfirmed) {
  write_problems("Quenador.dbf", {"PRIMEROXX"});
  FileCalls calls({"Quenador.dbf"});
  calls.fail(FileCall::sync, 1);
  answer_alert();
  save_problem("Quenador.dbf", problem_of("CAÑONERAS"_cp), state.problem_position);
  EXPECT_EQ(alerts, std::vector<std::string>{"El problema está en \"Quenador.dbf\", pero el disco no lo ha confirmado"_cp.data()});
  EXPECT_EQ(state.problem_position, 1);
  EXPECT_EQ(header_count(file_bytes("Quenador.dbf")), 2u);
}

TEST_F(Save, ATableThatCannotBeUpdatedIsReportedOnce) {
  write_problems("Quenador.dbf", {"PRIMEROXX"});
  const std::string before = file_bytes("Quenador.dbf");
  // The save and the open for update look the name up; the one open is
  // refused.
  FileCalls calls({"Quenador.dbf"});
  calls.fail(FileCall::open, 1);
  state.problem_position = 8;
  answer_alert();
  save_problem("Quenador.dbf", problem_of("CAÑONERAS"_cp), state.problem_position);
  EXPECT_EQ(alerts, std::vector<std::string>{"El fichero \"Quenador.dbf\" no se puede actualizar"});
  EXPECT_EQ(file_bytes("Quenador.dbf"), before);
  EXPECT_EQ(state.problem_position, 8);
}

// Problems tables written here read in python-dbf, and theirs here.

class ProblemsTableInterop : public WithPythonDbf<ProblemsTableTest> {
 public:
  // The PROBLEMA field of every record, one a line, in UTF-8.
  std::optional<std::string> problems_read_by_python(const std::string& name) { return python_->records(name); }

  bool write_with_python(const std::string& name, const std::vector<std::string>& problems) {
    return python_->write(name, "PROBLEMA C(9)", problems);
  }
};

TEST_F(ProblemsTableInterop, EveryProblemSavedHereReadsInPythonDbf) {
  console.keys({'s'});
  for (std::string_view p : {"CAÑONERAS"_cp, "QUENADORS"_cp, "ÑÑÑÑÑÑÑÑÑ"_cp}) {
    save_problem("Quenador.dbf", problem_of(p), state.problem_position);
  }
  EXPECT_TRUE(alerts.empty());
  EXPECT_EQ(problems_read_by_python("Quenador.dbf"), "CAÑONERAS\nQUENADORS\nÑÑÑÑÑÑÑÑÑ\n");
}

TEST_F(ProblemsTableInterop, ATableWrittenByPythonDbfIsBrowsedAndAppendedToHere) {
  ASSERT_TRUE(write_with_python("Suya.dbf", {"CAÑONERAS", "ABCDEFGHI", "ZZZZZZZZZ"}));
  expect_record(1, "CAÑONERAS"_cp);
  at_wait([](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 14, 45, "3", grey)); });
  console.keys({keys::end});
  expect_record(3, "ZZZZZZZZZ");
  console.keys({keys::up});
  expect_record(2, "ABCDEFGHI");
  console.keys({keys::enter});
  Problem p{};
  ASSERT_TRUE(choose_saved_problem("Suya.dbf", state.problem_position, p));
  EXPECT_EQ(text_of(p), "ABCDEFGHI");

  save_problem("Suya.dbf", problem_of("QUENADORS"), state.problem_position);
  EXPECT_TRUE(alerts.empty());
  EXPECT_EQ(state.problem_position, 3);
  EXPECT_EQ(problems_read_by_python("Suya.dbf"), "CAÑONERAS\nABCDEFGHI\nZZZZZZZZZ\nQUENADORS\n");
}

// python-dbf's table in Windows-1252 (byte 29 0x03) is browsed with its Ñ
// and appended to in its own code page: python-dbf reads every problem
// back, in the code page the header names, without being told one.
TEST_F(ProblemsTableInterop, ATableOfPythonDbfInWindows1252StaysInIt) {
  ASSERT_TRUE(python_->write("Suya.dbf", "PROBLEMA C(9)", {"CAÑONERAS", "QUENADORS"}, "cp1252"));
  ASSERT_EQ(file_bytes("Suya.dbf")[29], '\x03');
  pick_first_and_save("Suya.dbf");
  EXPECT_EQ(python_->records("Suya.dbf", PythonDbf::own_code_page), "CAÑONERAS\nQUENADORS\nÑOÑERIASX\n");
}

// What GDAL reads of a table: the value of each record's PROBLEMA field, one
// a line, as ogrinfo lists them.
std::optional<std::string> read_with_ogrinfo(const std::string& options, const std::string& name) {
  const std::optional<std::string> listed = output_of("ogrinfo -al -q " + options + " " + name + " 2>/dev/null");
  if (!listed) return std::nullopt;
  constexpr std::string_view mark = "PROBLEMA (String) = ";
  std::string out;
  for (std::size_t at = listed->find(mark); at != std::string::npos; at = listed->find(mark, at)) {
    at += mark.size();
    out += listed->substr(at, listed->find('\n', at) - at) + "\n";
  }
  return out;
}

// GDAL's table (ogr2ogr writes byte 29 0x57, ISO-8859-1) is browsed with
// its Ñ and appended to in its own code page, which ogrinfo then reads
// without being told one.
TEST_F(ProblemsTableTest, ATableOfGdalStaysInItsCodePage) {
  if (!command_succeeds("command -v ogr2ogr >/dev/null && command -v ogrinfo")) GTEST_SKIP() << "GDAL (gdal-bin) is not installed";
  // GDAL's CSV reader wants two columns at least; the table gets only the
  // problem's.
  write_file("Suya.csv", "N,PROBLEMA\n1,CAÑONERAS\n2,QUENADORS\n");
  write_file("Suya.csvt", "\"Integer\",\"String(9)\"\n");
  ASSERT_TRUE(command_succeeds("ogr2ogr -f 'ESRI Shapefile' -select PROBLEMA Suya.dbf Suya.csv"));
  ASSERT_EQ(file_bytes("Suya.dbf")[29], '\x57');
  pick_first_and_save("Suya.dbf");
  EXPECT_EQ(read_with_ogrinfo("", "Suya.dbf"), "CAÑONERAS\nQUENADORS\nÑOÑERIASX\n");
}

// The README's ways of reading a problems table of this program with other
// tools, run as it gives them, each where it is installed.
TEST_F(ProblemsTableTest, TheReadersTheReadmeNamesReadOurTable) {
  console.keys({'s'});
  for (std::string_view p : {"CAÑONERAS"_cp, "QUENADORS"_cp}) {
    save_problem("Quenador.dbf", problem_of(p), state.problem_position);
  }
  ASSERT_TRUE(alerts.empty());
  const std::string want = "CAÑONERAS\nQUENADORS\n";
  int readers = 0;
  if (command_succeeds("command -v ogrinfo")) {
    ++readers;
    EXPECT_EQ(read_with_ogrinfo("-oo ENCODING=CP437", "Quenador.dbf"), want);
  }
  if (command_succeeds("command -v dbview >/dev/null && command -v iconv")) {
    ++readers;
    // dbview ends each field with a colon.
    EXPECT_EQ(output_of("dbview -b -t Quenador.dbf | iconv -f CP437 -t UTF-8"), "CAÑONERAS:\nQUENADORS:\n");
  }
  if (const std::optional<PythonDbf> python = PythonDbf::find()) {
    ++readers;
    const std::string program =
        "import dbf\n"
        "table = dbf.Table('Quenador.dbf', codepage='cp437')\n"
        "table.open(dbf.READ_ONLY)\n"
        "for record in table:\n"
        "    print(record.problema)\n";
    EXPECT_EQ(output_of("PYTHONIOENCODING=utf-8 " + python->interpreter() + " -c " + quoted(program)), want);
  }
  if (readers == 0) GTEST_SKIP() << "none of GDAL, dbview and python-dbf is installed";
}

}  // namespace
}  // namespace quenador
