// SPDX-License-Identifier: GPL-3.0-or-later
// The history of the rounds: its table (made on the first round, appended
// to, locked, refused when it is no history), its figures, its screen cell
// by cell, a week of rounds played with the fake clock, the tally a run
// starts from, and a problem of the problems table played as a round.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/analyse_command.hpp"
#include "app/history_screen.hpp"
#include "app/history_table.hpp"
#include "app/main_loop.hpp"
#include "app/practice_round.hpp"
#include "platform/file_hooks.hpp"
#include "tests/app/app_fixture.hpp"
#include "tests/common/python_dbf_fixture.hpp"
#include "text/cp437_literal.hpp"
#include "ui/keyboard.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace app_test;
using namespace test_support;

std::string cp(std::string_view s) { return std::string(s); }

constexpr std::uint8_t bright_green = 0x0A;
constexpr std::uint8_t red = 0x04;

const std::vector<FieldLayout> history_fields{{"FECHA", 8},      {"TIPO", 6},   {"PROBLEMA", 30},
                                              {"RESPUESTA", 60}, {"PUNTOS", 3}, {"MEJORES", 3}};

// One record as the test writes it: its fields' text, numbers right-aligned.
struct Row {
  std::string date;  // YYYYMMDD
  std::string kind;
  std::string problem;
  std::string answer;
  int points;
  int best;
  char flag = ' ';
};

std::string right_aligned(int n) {
  std::string digits = std::to_string(n);
  return std::string(3 - digits.size(), ' ') + digits;
}

std::string history_bytes(const std::vector<Row>& rows, const std::vector<FieldLayout>& fields = history_fields) {
  DbaseImage image;
  image.fields = fields;
  for (const Row& r : rows) {
    image.records.push_back(dbase_record(
        fields, {r.date, r.kind, r.problem, r.answer, right_aligned(r.points), right_aligned(r.best)}, r.flag));
  }
  return dbase_bytes(image);
}

// The record as the program must write it, the flag first.
std::string record_text(const Row& r) { return history_bytes({r}).substr(32 * 7 + 1); }

const std::string canoneras = cp("CAÑONERAS"_cp);

class History : public AppTest {
 public:
  void SetUp() override {
    AppTest::SetUp();
    console.set_today({2027, 1, 4});
  }
};

TEST_F(History, TheFirstRoundMakesTheTableAndEachRoundIsAppended) {
  WaitRecorder waits;
  ASSERT_TRUE(append_history("Historial.dbf", history_record(RoundKind::letters, canoneras, "canoa", 5, 9)));
  console.set_today({2027, 1, 5});
  ASSERT_TRUE(append_history("Historial.dbf",
                             history_record(RoundKind::numbers, "25 50 75 100 3 6: 952", "(100+6)*(75-3)/8", 7, 10)));
  EXPECT_EQ(waits.messages, std::vector<std::string>{"Creando base de datos..."});
  EXPECT_TRUE(alerts.empty());

  const std::string bytes = file_bytes("Historial.dbf");
  const int header_length = 32 * 7 + 1;
  const int record_length = 1 + 8 + 6 + 30 + 60 + 3 + 3;
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(header_length + 2 * record_length));
  // Version, the date of the last append, two records, the lengths.
  EXPECT_EQ(bytes.substr(0, 12), std::string("\x03\x7F\x01\x05\x02\0\0\0\xE1\0\x6F\0", 12));
  struct Descriptor {
    std::string name;
    char type;
    int length;
  };
  const std::vector<Descriptor> descriptors{{"FECHA", 'D', 8},      {"TIPO", 'C', 6},   {"PROBLEMA", 'C', 30},
                                            {"RESPUESTA", 'C', 60}, {"PUNTOS", 'N', 3}, {"MEJORES", 'N', 3}};
  for (std::size_t i = 0; i < descriptors.size(); ++i) {
    const std::string d = bytes.substr(32 * (i + 1), 32);
    const Descriptor& want = descriptors[i];
    EXPECT_EQ(d.substr(0, 11), want.name + std::string(11 - want.name.size(), '\0')) << want.name;
    EXPECT_EQ(d[11], want.type) << want.name;
    EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(d[16])), want.length) << want.name;
    EXPECT_EQ(d[17], '\0') << want.name;
  }
  EXPECT_EQ(bytes[header_length - 1], '\x0D');
  EXPECT_EQ(bytes.substr(header_length, record_length), record_text({"20270104", "LETRAS", canoneras, "canoa", 5, 9}));
  EXPECT_EQ(bytes.substr(header_length + record_length),
            record_text({"20270105", "CIFRAS", "25 50 75 100 3 6: 952", "(100+6)*(75-3)/8", 7, 10}));

  const std::optional<std::vector<HistoryRecord>> read = read_history("Historial.dbf");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[1].kind, RoundKind::numbers);
  EXPECT_EQ((*read)[1].answer, "(100+6)*(75-3)/8");
  EXPECT_EQ((*read)[0].problem, canoneras);
  EXPECT_EQ((*read)[0].date.day, 4);
  EXPECT_EQ(tally_of(*read).rounds, 2);
  EXPECT_EQ(tally_of(*read).points, 12);
  EXPECT_EQ(tally_of(*read).best_points, 19);
}

// A long answer keeps the steps that fit whole, for the screen's column and
// for the table's field alike.
TEST(HistoryAnswer, ALongAnswerKeepsItsWholeSteps) {
  struct Case {
    std::string answer;
    std::size_t width;
    std::string kept;
  };
  const std::string five_steps = "100 x 75 = 7500, 7500 - 50, 7450 ÷ 10, 745 + 250, 995 - 4, 991"_cp.data();
  const std::vector<Case> cases{
      {"canoa", 17, "canoa"},
      {"100 x 9, 900 - 16", 17, "100 x 9, 900 - 16"},
      {"100 x 9, 6 + 5, 900 - 11", 17, "100 x 9, 6 + 5..."},
      {"100 x 9, 60 + 5, 1", 17, "100 x 9..."},
      {"100x9-6-5-7-9+11+1", 17, "100x9-6-5-7-9+..."},
      {", 100 x 9, 6 + 5, 1", 10, ", 100 x..."},
      {"100 x 9, 6", 3, "100"},
      {five_steps, history_answer_length, "100 x 75 = 7500, 7500 - 50, 7450 \xF6 10, 745 + 250, 995 - 4..."},
      {five_steps.substr(0, 60), history_answer_length, five_steps.substr(0, 60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::string kept = steps_within(c.answer, c.width);
    EXPECT_EQ(kept, c.kept);
    EXPECT_LE(kept.size(), c.width);
  }
}

TEST_F(History, ItLiesInTheFolderOfTheProblemsTable) {
  EXPECT_EQ(history_file("Quenador.dbf"), "Historial.dbf");
  EXPECT_EQ(history_file("datos/Mios.dbf"), "datos/Historial.dbf");
  EXPECT_EQ(history_file("/var/tmp/x/Quenador.dbf"), "/var/tmp/x/Historial.dbf");
}

// A file at the name that is no history the program can append to is
// told, and left exactly as it was; an empty one (a making cut short) is
// made anew.
TEST_F(History, AFileThatIsNoHistoryIsToldAndLeftAlone) {
  const std::string bad_format = "El fichero \"Historial.dbf\" no tiene formato correcto";
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> append_alerts;
    std::optional<std::size_t> rounds_read;  // nothing: refused with bad_format
  };
  std::vector<FieldLayout> reordered{{"TIPO", 6},      {"FECHA", 8},  {"PROBLEMA", 9},
                                     {"RESPUESTA", 9}, {"PUNTOS", 3}, {"MEJORES", 3}};
  // Its own order, but best points of two digits: a round of numbers' 10 would be cut.
  std::vector<FieldLayout> narrow = history_fields;
  narrow[5].length = 2;
  DbaseImage cut;
  cut.fields = history_fields;
  cut.records = {record_text({"20270101", "LETRAS", canoneras, "canoa", 5, 9})};
  cut.record_count = 3;
  const std::vector<Case> cases{
      {"text", "no es una tabla", {bad_format}, std::nullopt},
      {"a problems table", problems_table_bytes({"CANOAXXXX"}), {bad_format}, std::nullopt},
      // Read by the fields' names, never written in a layout of another's.
      {"fields in another order",
       history_bytes({{"LETRAS", "20270101", "CANOAXXXX", "canoa", 5, 9}}, reordered),
       {bad_format},
       1},
      {"best points of two digits",
       history_bytes({{"20270101", "LETRAS", canoneras, "canoa", 5, 9}}, narrow),
       {bad_format},
       1},
      // The header counts records the file does not hold: a round written
      // after them would count records never written.
      {"cut short", dbase_bytes(cut), {"No se ha podido grabar la ronda en el fichero \"Historial.dbf\""}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    write_file("Historial.dbf", c.bytes);
    for (std::size_t i = 0; i < c.append_alerts.size(); ++i) answer_alert();
    EXPECT_FALSE(append_history("Historial.dbf", history_record(RoundKind::letters, canoneras, "canoa", 5, 9)));
    EXPECT_EQ(alerts, c.append_alerts);
    EXPECT_EQ(file_bytes("Historial.dbf"), c.bytes);
    if (!c.rounds_read) answer_alert();
    const std::optional<std::vector<HistoryRecord>> read = read_history("Historial.dbf");
    ASSERT_EQ(read.has_value(), c.rounds_read.has_value());
    if (read) {
      EXPECT_EQ(read->size(), *c.rounds_read);
      EXPECT_EQ(read->front().answer, "canoa");
      EXPECT_EQ(read->front().points, 5);
    } else {
      EXPECT_EQ(alerts.back(), bad_format);
    }
  }

  fresh();
  write_file("Historial.dbf", "");
  ASSERT_TRUE(read_history("Historial.dbf"));
  EXPECT_TRUE(read_history("Historial.dbf")->empty());
  EXPECT_TRUE(append_history("Historial.dbf", history_record(RoundKind::letters, canoneras, "", 0, 9)));
  EXPECT_EQ(read_history("Historial.dbf")->size(), 1u);
  EXPECT_TRUE(alerts.empty());
}

// Another instance holding the table, appending to it, makes this one wait
// a while and then say that it is in use; the table is untouched.
TEST_F(History, ATableHeldByAnotherInstanceIsToldAsInUse) {
  ASSERT_TRUE(append_history("Historial.dbf", history_record(RoundKind::letters, canoneras, "canoa", 5, 9)));
  const std::string before = file_bytes("Historial.dbf");
  const int held = open("Historial.dbf", O_RDWR);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  const int patience = set_lock_patience(300);
  answer_alert();
  EXPECT_FALSE(append_history("Historial.dbf", history_record(RoundKind::letters, canoneras, "arenas", 6, 9)));
  EXPECT_EQ(alerts, std::vector<std::string>{cp("El fichero \"Historial.dbf\" está en uso por otro programa"_cp)});
  EXPECT_EQ(file_bytes("Historial.dbf"), before);
  close(held);
  EXPECT_TRUE(append_history("Historial.dbf", history_record(RoundKind::letters, canoneras, "arenas", 6, 9)));
  set_lock_patience(patience);
  EXPECT_EQ(read_history("Historial.dbf")->size(), 2u);
}

// Records another program marked deleted do not count; what does not read
// as a number counts 0, and a day that is no date is no day.
TEST_F(History, ReadingLeavesOutDeletedRoundsAndTakesWhatItCannotRead) {
  write_file("Historial.dbf", history_bytes({{"20270101", "LETRAS", canoneras, "canoa", 5, 9},
                                             {"20270102", "LETRAS", canoneras, "arenas", 6, 9, '*'},
                                             {"2027-1-3", "LETRAS", canoneras, "cosa", 0, 9},
                                             {"00000101", "LETRAS", canoneras, "nada", 0, 9},
                                             {"20271340", "cifras", "1 2 3", "1+2", 0, 10}}));
  std::string bytes = file_bytes("Historial.dbf");
  // The last record's points as letters.
  const std::size_t last_points = bytes.size() - 6;
  bytes.replace(last_points, 3, "abc");
  write_file("Historial.dbf", bytes);
  const std::optional<std::vector<HistoryRecord>> read = read_history("Historial.dbf");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 4u);
  EXPECT_EQ((*read)[0].answer, "canoa");
  EXPECT_EQ((*read)[1].date.year, 0);
  EXPECT_EQ((*read)[2].date.month, 0) << "year 0";
  EXPECT_EQ((*read)[3].date.year, 0) << "month 13";
  // A kind other than "CIFRAS" is taken for letters.
  EXPECT_EQ((*read)[3].kind, RoundKind::letters);
  EXPECT_EQ((*read)[3].points, 0);
  EXPECT_EQ((*read)[3].best_points, 10);
  EXPECT_TRUE(alerts.empty());
  ASSERT_TRUE(read_history("Ninguno.dbf"));
  EXPECT_TRUE(read_history("Ninguno.dbf")->empty());
}

TEST(HistoryFigures, AveragesSharesAndDays) {
  struct Case {
    RoundFigures f;
    std::string average;
    std::string share;
  };
  const std::vector<Case> cases{
      {{0, 0, 0}, "-", "-"},      {{3, 20, 27}, "6,7", "74 %"},   {{2, 9, 18}, "4,5", "50 %"},
      {{8, 1, 8}, "0,1", "13 %"}, {{1, 9, 9}, "9,0", "100 %"},    {{4, 0, 36}, "0,0", "0 %"},
      {{2, 0, 0}, "0,0", "-"},    {{20, 99, 180}, "5,0", "55 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.f.rounds << " " << c.f.points << " " << c.f.best_points);
    EXPECT_EQ(average_text(c.f), c.average);
    EXPECT_EQ(share_text(c.f), c.share);
  }
  const std::vector<std::pair<CalendarDate, std::string>> days{
      {{2027, 1, 4}, "lunes 04/01/2027"},         {{2024, 2, 29}, "jueves 29/02/2024"},
      {{2000, 1, 1}, cp("sábado 01/01/2000"_cp)}, {{2027, 1, 6}, cp("miércoles 06/01/2027"_cp)},
      {{2027, 1, 10}, "domingo 10/01/2027"},      {{0, 0, 0}, "sin fecha"},
  };
  for (const auto& [date, text] : days) EXPECT_EQ(day_text(date), text);
}

TEST(HistoryFigures, KindsLongestWordAndDaysComeFromTheRecords) {
  auto letters = [](CalendarDate d, std::string answer, int points) {
    return HistoryRecord{d, RoundKind::letters, "CANOERASX", std::move(answer), points, 9};
  };
  const CalendarDate mon{2027, 1, 4};
  const CalendarDate tue{2027, 1, 5};
  const std::vector<HistoryRecord> rounds{
      letters(tue, "canoa", 5),
      letters(mon, "cañonera"_cp.data(), 8),
      // Longer, but it did not count.
      letters(mon, "cañonerax"_cp.data(), 0),
      letters(tue, "arenosa", 8),
      HistoryRecord{tue, RoundKind::numbers, "1 2 3 4 5 6: 100", "((1+2)*3+4+5+6)*4-0", 10, 10},
      letters({0, 0, 0}, "", 0),
  };
  const HistoryFigures f = history_figures(rounds);
  EXPECT_EQ(f.letters, (RoundFigures{5, 21, 45}));
  EXPECT_EQ(f.numbers, (RoundFigures{1, 10, 10}));
  // cañonera and arenosa are as long: the first found.
  ASSERT_TRUE(f.longest);
  EXPECT_EQ(*f.longest, 1u);
  ASSERT_EQ(f.days.size(), 3u);
  EXPECT_EQ(f.days[0].date.day, 5);
  EXPECT_EQ(f.days[0].all, (RoundFigures{3, 23, 28}));
  EXPECT_EQ(f.days[1].date.day, 4);
  EXPECT_EQ(f.days[1].all, (RoundFigures{2, 8, 18}));
  EXPECT_EQ(f.days[2].date.year, 0);
  EXPECT_FALSE(history_figures({letters(mon, "casa", 0)}).longest);
}

// The screen, rows 4 to 21: its frame, title and page, the figures, the
// line under them, the headings and the lines of the list.
void expect_frame(const ScreenImage& s) {
  EXPECT_TRUE(cells_are(s, 4, 2, "\xC9" + std::string(74, '\xCD') + "\xBB", green));
  EXPECT_TRUE(cells_are(s, 21, 2, "\xC8" + std::string(74, '\xCD') + "\xBC", green));
  for (int row = 5; row <= 20; ++row) {
    EXPECT_TRUE(cells_are(s, row, 2, "\xBA", green)) << row;
    EXPECT_TRUE(cells_are(s, row, 77, "\xBA", green)) << row;
    EXPECT_TRUE(blanks_at(s, row, 0, 2)) << row;
    EXPECT_TRUE(blanks_at(s, row, 78, 2)) << row;
  }
  EXPECT_TRUE(cells_are(s, 9, 3, std::string(74, '\xC4'), green));
}

// The text of a row inside the frame, columns 3 to 76.
std::string inside(const ScreenImage& s, int row) { return text_at(s, row, 3, 74); }

std::string padded(std::string text, std::size_t width = 74) {
  text.resize(width, ' ');
  return text;
}

// A row inside the frame with each piece at its screen column, or, for a
// negative one, ending at that column.
std::string row_of(const std::vector<std::pair<int, std::string>>& pieces) {
  std::string row(74, ' ');
  for (const auto& [col, text] : pieces) {
    const int first = col >= 0 ? col - 3 : -col - 3 + 1 - static_cast<int>(text.size());
    row.replace(static_cast<std::size_t>(first), text.size(), text);
  }
  return row;
}

// A line of the last rounds: day, kind, problem, answer (cut to 17) and
// points ending at column 74.
std::string round_row(const std::string& date, const std::string& kind, const std::string& problem,
                      const std::string& answer, const std::string& points) {
  return row_of({{5, date}, {17, kind}, {25, problem.substr(0, 23)}, {49, answer.substr(0, 17)}, {-74, points}});
}

std::string day_row(const std::string& day, int rounds, int points, int best, const std::string& share,
                    const std::string& average) {
  return row_of({{5, day},
                 {-32, std::to_string(rounds)},
                 {-41, std::to_string(points)},
                 {-51, std::to_string(best)},
                 {-59, share},
                 {-67, average}});
}

// Every cell inside the frame on row, columns from to to: a blank on black,
// or a character in the attribute that colour_at gives its column.
template <typename ColourAt>
::testing::AssertionResult row_colours(const ScreenImage& s, int row, ColourAt colour_at, int from = 3, int to = 76) {
  for (int col = from; col <= to; ++col) {
    const Cell& c = s.at(row, col);
    const bool right = c.ch == ' ' ? (c.attr & 0x70) == 0 : c.attr == colour_at(col);
    if (!right) {
      return ::testing::AssertionFailure() << "row " << row << ", column " << col << ": char " << hex_byte(c.ch)
                                           << " attr " << hex_byte(c.attr);
    }
  }
  return ::testing::AssertionSuccess();
}

void expect_keys(const ScreenImage& s, bool days) {
  EXPECT_TRUE(
      cells_are(s, 22, 0, "RE PAG: página anterior. AV PAG: siguiente. INICIO: primera. FIN: última."_cp, help_attr));
  EXPECT_TRUE(cells_are(
      s, 23, 0, days ? "D: últimas rondas. ENTER, ESC: vuelve."_cp : "D: rondas de cada día. ENTER, ESC: vuelve."_cp,
      help_attr));
}

// Twelve rounds: eleven of letters over three days and one of numbers.
std::vector<Row> twelve_rounds() {
  std::vector<Row> rows;
  const std::vector<std::pair<std::string, int>> words{{"canoa", 5}, {"arenas", 6}, {"", 0}, {"casa", 0}};
  for (int i = 0; i < 11; ++i) {
    const auto& [word, points] = words[static_cast<std::size_t>(i) % words.size()];
    rows.push_back({"2027010" + std::to_string(4 + i / 4), "LETRAS", canoneras, word, points, 9});
  }
  rows.push_back({"20270106", "CIFRAS", "25 50 75 100 3 6: 952 y algo largo", "100*9+50+2", 10, 10});
  return rows;
}

TEST_F(History, TheScreenShowsTheFiguresAndTheLastRoundsInPages) {
  state.settings.sound_on = 1;
  write_file("Historial.dbf", history_bytes(twelve_rounds()));
  // Letters: 11 rounds, 5+6+0+0 three times less the last 0: 33 of 99.
  at_wait([](const ScreenImage& s) {
    expect_frame(s);
    EXPECT_TRUE(cells_are(s, 5, 5, "Historial: últimas rondas"_cp, bright_green));
    EXPECT_TRUE(cells_are(s, 5, 62, "Página 1 de 2"_cp, green));
    EXPECT_TRUE(cells_are(s, 6, 5, "Letras:", green));
    EXPECT_EQ(inside(s, 6), padded("  Letras: 11 rondas. 33 de 99 puntos (33 %). Media: 3,0 puntos."));
    EXPECT_TRUE(cells_are(s, 6, 13, "11 rondas.", grey));
    EXPECT_EQ(inside(s, 7), padded("  Cifras: 1 ronda. 10 de 10 puntos (100 %). Media: 10,0 puntos."));
    EXPECT_TRUE(cells_are(s, 8, 5, "Palabra más larga:"_cp, green));
    EXPECT_TRUE(cells_are(s, 8, 23, " arenas, 6 letras, el 04/01/2027.", grey));
    EXPECT_EQ(inside(s, 10),
              row_of({{5, "Fecha"}, {17, "Prueba"}, {25, "Letras o cifras"}, {49, "Respuesta"}, {-74, "Puntos"}}));
    for (int col : {5, 17, 25, 49, 69}) EXPECT_EQ(s.at(10, col).attr, green) << col;
    // The latest first: the numbers round, its problem cut to 23.
    EXPECT_EQ(inside(s, 11),
              round_row("06/01/2027", "Cifras", "25 50 75 100 3 6: 952 y algo largo", "100*9+50+2", "10 de 10"));
    EXPECT_EQ(inside(s, 12), round_row("06/01/2027", "Letras", canoneras, "(ninguna)", "0 de 9"));
    EXPECT_TRUE(cells_are(s, 12, 49, "(ninguna)", red));
    EXPECT_EQ(inside(s, 13), round_row("06/01/2027", "Letras", canoneras, "arenas", "6 de 9"));
    EXPECT_EQ(inside(s, 14), round_row("06/01/2027", "Letras", canoneras, "canoa", "5 de 9"));
    EXPECT_EQ(inside(s, 15), round_row("05/01/2027", "Letras", canoneras, "casa", "0 de 9"));
    EXPECT_EQ(inside(s, 20), round_row("04/01/2027", "Letras", canoneras, "(ninguna)", "0 de 9"));
    // The labels green, the figures grey; the headings green; each line
    // grey but for an answer of none, in red.
    for (int row : {6, 7, 8}) {
      const int label_end = row == 8 ? 22 : 11;
      EXPECT_TRUE(row_colours(s, row, [&](int col) { return col <= label_end ? green : grey; }));
    }
    EXPECT_TRUE(row_colours(s, 5, [](int col) { return col < 40 ? bright_green : green; }));
    EXPECT_TRUE(row_colours(s, 10, [](int) { return green; }));
    for (int row = 11; row <= 20; ++row) {
      const bool none = text_at(s, row, 49, 9) == "(ninguna)";
      EXPECT_TRUE(row_colours(s, row, [&](int col) { return none && col >= 49 && col < 58 ? red : grey; }));
    }
    expect_keys(s, false);
    EXPECT_FALSE(s.cursor_visible);
  });
  console.keys({keys::pgdn});
  at_wait([](const ScreenImage& s) {
    expect_frame(s);
    EXPECT_TRUE(cells_are(s, 5, 62, "Página 2 de 2"_cp, green));
    EXPECT_EQ(inside(s, 11), round_row("04/01/2027", "Letras", canoneras, "arenas", "6 de 9"));
    EXPECT_EQ(inside(s, 12), round_row("04/01/2027", "Letras", canoneras, "canoa", "5 de 9"));
    for (int row = 13; row <= 20; ++row) EXPECT_EQ(inside(s, row), padded("")) << row;
  });
  // Beyond the last page and before the first: the error beep.
  console.keys({keys::pgdn, keys::home, keys::pgup, keys::end});
  at_wait([this](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 5, 62, "Página 2 de 2"_cp, green));
    EXPECT_EQ(console.tones(), std::vector<RecordedTone>(2, error_tone));
  });
  console.keys({'d'});
  at_wait([](const ScreenImage& s) {
    expect_frame(s);
    EXPECT_TRUE(cells_are(s, 5, 5, "Historial: rondas de cada día"_cp, bright_green));
    EXPECT_TRUE(cells_are(s, 5, 62, "Página 1 de 1"_cp, green));
    EXPECT_EQ(inside(s, 6), padded("  Letras: 11 rondas. 33 de 99 puntos (33 %). Media: 3,0 puntos."));
    EXPECT_EQ(
        inside(s, 10),
        row_of(
            {{5, cp("Día"_cp)}, {-32, "Rondas"}, {-41, "Puntos"}, {-51, "Mejores"}, {-59, "Parte"}, {-67, "Media"}}));
    EXPECT_EQ(inside(s, 11), day_row(cp("miércoles 06/01/2027"_cp), 4, 21, 37, "57 %", "5,3"));
    EXPECT_EQ(inside(s, 12), day_row("martes 05/01/2027", 4, 11, 36, "31 %", "2,8"));
    EXPECT_EQ(inside(s, 13), day_row("lunes 04/01/2027", 4, 11, 36, "31 %", "2,8"));
    for (int row = 14; row <= 20; ++row) EXPECT_EQ(inside(s, row), padded("")) << row;
    EXPECT_TRUE(row_colours(s, 10, [](int) { return green; }));
    for (int row = 11; row <= 13; ++row) EXPECT_TRUE(row_colours(s, row, [](int) { return grey; }));
    expect_keys(s, true);
  });
  console.keys({keys::pgdn, 'D'});
  at_wait([this](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 5, 5, "Historial: últimas rondas"_cp, bright_green));
    EXPECT_TRUE(cells_are(s, 5, 62, "Página 1 de 2"_cp, green));
    EXPECT_EQ(console.tones(), std::vector<RecordedTone>(3, error_tone));
  });
  // Any other key is refused.
  console.keys({'x', keys::esc});
  show_history("Historial.dbf");
  EXPECT_EQ(console.tones(), std::vector<RecordedTone>(4, error_tone));
  EXPECT_TRUE(blank_on(shown(), 22, 0));
  EXPECT_TRUE(blank_on(shown(), 23, 0));
  EXPECT_TRUE(alerts.empty());
}

// A numbers round's problem shows whole, the longest one too; an answer too
// long for its column keeps the steps that fit whole, and "..." says that
// more follows: a step cut short would read as another one.
TEST_F(History, ANumbersRoundShowsItsProblemWholeAndItsAnswerCutAfterAStep) {
  struct Case {
    std::string problem;
    std::string answer;
    std::string problem_shown;
    std::string answer_shown;
  };
  const std::string drawn = "50 100 9 6 7 5: 884";
  const std::vector<Case> cases{
      {"100 75 50 25 10 10: 954", "954", "100 75 50 25 10 10: 954", "954"},
      {drawn, "100 x 9, 900 - 16", drawn, "100 x 9, 900 - 16"},
      {drawn, "100 x 9, 6 + 5, 900 - 11", drawn, "100 x 9, 6 + 5..."},
      {drawn, "100 x 9, 60 + 5, 1", drawn, "100 x 9..."},
      {drawn, "100x9-6-5-7-9+11+1", drawn, "100x9-6-5-7-9+..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    write_file("Historial.dbf", history_bytes({{"20270104", "CIFRAS", c.problem, c.answer, 0, 10}}));
    at_wait([&c](const ScreenImage& s) {
      EXPECT_EQ(inside(s, 11),
                row_of({{5, "04/01/2027"}, {17, "Cifras"}, {25, c.problem_shown}, {49, c.answer_shown}, {-74, "0 de 10"}}));
      EXPECT_TRUE(cells_are(s, 11, 49, c.answer_shown, grey));
    });
    console.keys({keys::esc});
    show_history("Historial.dbf");
  }
}

TEST_F(History, WithoutRoundsTheScreenSaysSo) {
  for (const bool empty_file : {false, true}) {
    SCOPED_TRACE(empty_file);
    fresh();
    state.settings.sound_on = 1;
    if (empty_file) write_file("Historial.dbf", "");
    at_wait([](const ScreenImage& s) {
      expect_frame(s);
      EXPECT_TRUE(cells_are(s, 5, 62, "Página 1 de 1"_cp, green));
      EXPECT_EQ(inside(s, 6), padded("  Letras: ninguna ronda."));
      EXPECT_EQ(inside(s, 7), padded("  Cifras: ninguna ronda."));
      EXPECT_EQ(inside(s, 8), padded(cp("  Palabra más larga: ninguna todavía."_cp)));
      EXPECT_TRUE(cells_are(s, 11, 5, "Ninguna", red));
      EXPECT_EQ(inside(s, 12), padded(""));
    });
    console.keys({keys::pgdn, 'd'});
    at_wait([](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 11, 5, "Ninguna", red)); });
    console.keys({keys::enter});
    show_history("Historial.dbf");
    EXPECT_EQ(console.tones(), std::vector<RecordedTone>{error_tone});
    EXPECT_FALSE(std::filesystem::exists("Historial.dbf") && !empty_file) << "reading made no table";
  }
}

TEST_F(History, AHistoryThatCannotBeReadIsToldAndNoScreenShown) {
  write_file("Historial.dbf", "no es una tabla");
  answer_alert();
  show_history("Historial.dbf");
  EXPECT_EQ(alerts, std::vector<std::string>{"El fichero \"Historial.dbf\" no tiene formato correcto"});
  for (int row = 4; row <= 21; ++row) EXPECT_TRUE(blank_on(shown(), row, 0)) << row;
}

// The words of a made-up dictionary of CAÑONERAS.
const std::vector<std::string> dictionary_words = {
    cp("cañoneras"_cp), cp("cañonera"_cp), "canoras", "arenas", "canoa", "arcos", "rosca"};

class Rounds : public History {
 public:
  void SetUp() override {
    History::SetUp();
    write_dictionaries(dictionary_words);
    state.settings.clock_seconds = 10;
  }

  // One round on CAÑONERAS: the word given with ENTER, or, for none, the
  // clock left to run out; the judgement and the result screen passed.
  void play(const std::string& word) {
    if (word.empty()) {
      for (int i = 0; i < 10; ++i) console.then(ScriptStep::wait());
    } else {
      console.type(word).keys({keys::enter});
    }
    console.keys({' ', keys::enter});
    EXPECT_TRUE(play_practice_problem(state, problem_of(canoneras)));
  }
};

// A week of rounds, a day after the other on the fake clock: each round
// is in the history with its day, and the figures of the screen add up.
TEST_F(Rounds, AWeekOfRoundsGivesTheFiguresOfTheHistory) {
  struct Played {
    std::string word;
    int points;
  };
  const std::vector<Played> words{{"canoa", 5}, {"arenas", 6},         {"", 0}, {"canoras", 7}, {"casa", 0},
                                  {"rosca", 5}, {cp("cañonera"_cp), 8}};
  const std::vector<std::string> weekdays{"lunes",   "martes",        cp("miércoles"_cp), "jueves",
                                          "viernes", cp("sábado"_cp), "domingo"};
  struct Day {
    int rounds = 0;
    int points = 0;
  };
  std::vector<Day> days(7);
  std::size_t next = 0;
  int total = 0;
  for (int d = 0; d < 7; ++d) {
    console.set_today({2027, 1, 4 + d});
    // One to three rounds a day.
    for (int k = 0; k <= d % 3; ++k) {
      const Played& p = words[next++ % words.size()];
      play(p.word);
      ++days[static_cast<std::size_t>(d)].rounds;
      days[static_cast<std::size_t>(d)].points += p.points;
      total += p.points;
    }
  }
  const int rounds = static_cast<int>(next);
  ASSERT_EQ(rounds, 13);
  EXPECT_GE(console.clock_ms(), 10'000u) << "the clock ran out in the rounds given no word";

  const std::optional<std::vector<HistoryRecord>> read = read_history("Historial.dbf");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 13u);
  std::size_t r = 0;
  for (int d = 0; d < 7; ++d) {
    for (int k = 0; k <= d % 3; ++k, ++r) {
      const HistoryRecord& h = (*read)[r];
      EXPECT_EQ(h.date.day, 4 + d) << r;
      EXPECT_EQ(h.date.month, 1) << r;
      EXPECT_EQ(h.answer, words[r % words.size()].word) << r;
      EXPECT_EQ(h.points, words[r % words.size()].points) << r;
      EXPECT_EQ(h.best_points, 9) << r;
      EXPECT_EQ(h.problem, canoneras) << r;
    }
  }
  EXPECT_EQ(state.practice.rounds, 13);
  EXPECT_EQ(state.practice.points, total);
  EXPECT_EQ(state.practice.best_points, 9 * 13);

  const RoundFigures all{rounds, total, 9 * rounds};
  at_wait([&](const ScreenImage& s) {
    EXPECT_EQ(inside(s, 6), padded("  Letras: 13 rondas. " + std::to_string(total) + " de 117 puntos (" +
                                   share_text(all) + "). Media: " + average_text(all) + " puntos."));
    EXPECT_EQ(inside(s, 8), padded(cp("  Palabra más larga: cañonera, 8 letras, el 07/01/2027."_cp)));
    // Sunday's round first.
    EXPECT_EQ(inside(s, 11).substr(0, 12), "  10/01/2027");
  });
  console.keys({'d'});
  at_wait([&](const ScreenImage& s) {
    for (int d = 0; d < 7; ++d) {
      const Day& day = days[static_cast<std::size_t>(6 - d)];
      const RoundFigures f{day.rounds, day.points, 9 * day.rounds};
      const std::string text = inside(s, 11 + d);
      const std::string date = weekdays[static_cast<std::size_t>(6 - d)] + " " + (10 - d < 10 ? "0" : "") +
                               std::to_string(10 - d) + "/01/2027";
      EXPECT_EQ(text.substr(2, date.size()), date) << d;
      EXPECT_EQ(text.substr(24, 6), std::string(5, ' ') + std::to_string(day.rounds)) << d;
      const std::string points = std::to_string(day.points);
      EXPECT_EQ(text.substr(39 - points.size(), points.size()), points) << d;
      const std::string share = share_text(f);
      EXPECT_EQ(text.substr(57 - share.size(), share.size()), share) << d;
      const std::string average = average_text(f);
      EXPECT_EQ(text.substr(65 - average.size(), average.size()), average) << d;
    }
  });
  console.keys({keys::esc});
  show_history("Historial.dbf");
  // The totals check the week's figures by hand: 5 6 0 7 0 5 8 5 6 0 7 0 5.
  EXPECT_EQ(total, 54);
  EXPECT_EQ(share_text(all), "46 %");
  EXPECT_EQ(average_text(all), "4,2");
}

// A round given up (its answers shown, nothing scored) is no round of the
// history.
TEST_F(Rounds, ARoundGivenUpIsNotKept) {
  console.type("cano").keys({keys::esc, 's', keys::enter});
  EXPECT_FALSE(play_practice_problem(state, problem_of(canoneras)));
  EXPECT_FALSE(std::filesystem::exists("Historial.dbf"));
  play("arenas");
  EXPECT_EQ(read_history("Historial.dbf")->size(), 1u);
}

// A run's tally starts from the history of its problems table's folder,
// the one the configuration names; and goes on from there.
TEST_F(Rounds, ARunStartsItsTallyFromTheHistory) {
  std::filesystem::create_directory("datos");
  write_file("Historial.dbf", history_bytes({{"20270101", "LETRAS", canoneras, "canoa", 5, 9}}));
  write_file("datos/Historial.dbf", history_bytes({{"20270101", "LETRAS", canoneras, "canoa", 5, 9},
                                                   {"20270102", "CIFRAS", "1 2 3 4 5 6: 100", "", 0, 10},
                                                   {"20270103", "LETRAS", canoneras, "arenas", 6, 9}}));
  write_file("Quenador.cnf", "Fichero datos/Mios\n");
  write_problems("datos/Mios.dbf", {StoredProblem(canoneras)});
  // The practice round's session line, after one more round.
  console.keys({'b', 'l', 'p'}).type("canoras").keys({keys::enter});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 17, 8, "Rondas: 4. Tus puntos: 18 de 37.", green));
    EXPECT_TRUE(blanks_at(s, 17, 40, 34));
  });
  console.keys({' ', keys::enter, keys::esc, keys::esc, keys::enter});
  state.settings.recording_mode = RecordingMode::never;
  char program[] = "quenador";
  char* argv[] = {program, nullptr};
  EXPECT_EQ(run_program(1, argv, state), 0);
  EXPECT_EQ(state.practice.rounds, 4);
  EXPECT_EQ(read_history("datos/Historial.dbf")->size(), 4u);
  EXPECT_EQ(read_history("Historial.dbf")->size(), 1u);
  EXPECT_TRUE(alerts.empty());

  // A history that cannot be read starts the tally at nothing, and says
  // nothing at the start.
  fresh();
  std::filesystem::remove("Quenador.cnf");
  write_file("Historial.dbf", "no es una tabla");
  console.keys({keys::esc, keys::enter});
  EXPECT_EQ(run_program(1, argv, state), 0);
  EXPECT_EQ(state.practice.rounds, 0);
}

// ">Historial" opens the screen from the Búsqueda submenu, sixth after
// Cifras, and from the numbers round's own submenu, fifth after Lectura; ESC
// brings that submenu back on it, the rest of the work area blank.
TEST_F(Rounds, EachSubmenuOpensTheHistory) {
  write_file("Historial.dbf", history_bytes({{"20270101", "LETRAS", canoneras, "canoa", 5, 9},
                                             {"20270102", "CIFRAS", "75 25 3 1 1 2: 300", "75 + 25, 100 x 3", 10, 10}}));
  struct Case {
    const char* submenu;
    std::vector<KeyCode> keys;
    int item_row;  // Historial's row, the box's bottom on the next
    std::int32_t analyse_choice;
    std::int32_t numbers_choice;
  };
  const std::vector<Case> cases{
      {"Búsqueda", {'h'}, 10, 6, 1},
      {"Cifras", {'c', 'h'}, 9, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.submenu);
    state.analyse_choice = 1;
    state.numbers.choice = 1;
    for (const KeyCode k : c.keys) console.keys({k});
    at_wait([](const ScreenImage& s) {
      expect_frame(s);
      EXPECT_EQ(inside(s, 11), round_row("02/01/2027", "Cifras", "75 25 3 1 1 2: 300", "75 + 25, 100 x 3", "10 de 10"));
      EXPECT_EQ(inside(s, 12), round_row("01/01/2027", "Letras", canoneras, "canoa", "5 de 9"));
    });
    console.keys({keys::esc});
    at_wait([&c](const ScreenImage& s) {
      EXPECT_TRUE(cells_are(s, c.item_row, 27, " ", highlight));
      EXPECT_TRUE(cells_are(s, c.item_row, 28, "H", 0x7A));
      EXPECT_TRUE(cells_are(s, c.item_row, 29, "istorial ", highlight));
      EXPECT_TRUE(cells_are(s, c.item_row + 1, 25, "\xC0" + std::string(28, '\xC4') + "\xD9", green));
      for (int row = c.item_row + 2; row <= 21; ++row) EXPECT_TRUE(blank_on(s, row, 0)) << row;
    });
    // Out of the numbers submenu, the Búsqueda submenu stands on Cifras.
    if (c.numbers_choice == 5) console.keys({keys::esc});
    console.keys({keys::esc});
    analyse_command(state);
    EXPECT_EQ(state.analyse_choice, c.analyse_choice);
    EXPECT_EQ(state.numbers.choice, c.numbers_choice);
  }
}

// A problem read with Lectura is played on P as a round against the clock:
// its letters, the round judged and kept in the history, the problem never
// saved again. ENTER still searches it.
TEST_F(Rounds, AProblemReadIsPlayedAsARound) {
  state.settings.recording_mode = RecordingMode::automatic;
  write_problems("Quenador.dbf", {"ANTERIORX", StoredProblem(canoneras)});
  const std::string problems_before = file_bytes("Quenador.dbf");
  console.keys({'l'});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 22, 0, "ARRIBA: anterior. ABAJO: siguiente. INICIO: primero. FIN: último"_cp, help_attr));
    EXPECT_TRUE(cells_are(s, 23, 0, "ENTER: comienza la búsqueda. P: práctica con reloj. ESC: anula."_cp, help_attr));
    EXPECT_TRUE(problem_row_is(s, "ANTERIORX"));
  });
  console.keys({keys::down, 'P'});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(problem_row_is(s, canoneras));
    EXPECT_TRUE(cells_are(s, 9, 37, "Tiempo", bright_green));
    EXPECT_TRUE(cells_are(s, 18, 29, "Tu palabra:", green));
    // The browser's box is gone.
    EXPECT_TRUE(blanks_at(s, 10, 22, 6));
  });
  console.type("canoras").keys({keys::enter});
  at_wait([](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 9, 29, "Resultado de la ronda", bright_green));
    EXPECT_TRUE(cells_are(s, 15, 8, "Puntos: 7 de 9.", grey));
  });
  console.keys({' ', keys::enter});
  // Back on the submenu, on Lectura, without a question or a save.
  at_wait([](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 7, 29, "ectura de problema ", highlight)); });
  // The round given up: no round.
  console.keys({'l', 'p'}).type("ca").keys({keys::esc, 's', keys::enter});
  // ENTER: the search, as ever.
  console.keys({'l', keys::enter});
  at_wait([](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 22, 0, "Búsqueda concluida"_cp, grey)); });
  console.keys({' ', keys::esc});
  analyse_command(state);
  EXPECT_EQ(file_bytes("Quenador.dbf"), problems_before);
  const std::optional<std::vector<HistoryRecord>> read = read_history("Historial.dbf");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 1u);
  EXPECT_EQ(read->front().problem, canoneras);
  EXPECT_EQ(read->front().answer, "canoras");
  EXPECT_EQ(read->front().points, 7);
  EXPECT_EQ(state.practice.rounds, 1);
  EXPECT_EQ(state.problem_position, 1);
  EXPECT_TRUE(alerts.empty());
}

// A problem is taken from the table as stored, whatever its bytes: played,
// it is judged against them, and kept in the history as it was read.
TEST_F(Rounds, AProblemStoredInAnyFormIsPlayedAsStored) {
  struct Case {
    std::string stored;
    std::string word;
    int points;
  };
  const std::vector<Case> cases{
      {cp("cañoneras"_cp), "canoa", 5},  // lower case: the letters all the same
      {"CANOA    ", "canoa", 5},
      {"         ", "canoa", 0},
      {"\xFF\x01\x7F" "ABCDEF", "canoa", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    fresh();
    std::filesystem::remove("Historial.dbf");
    write_dictionaries(dictionary_words);
    write_problems("Quenador.dbf", {StoredProblem(c.stored)});
    console.keys({'l', 'p'}).type(c.word).keys({keys::enter});
    at_wait([&](const ScreenImage& s) {
      EXPECT_TRUE(cells_are(s, 15, 8, "Puntos: " + std::to_string(c.points) + " de ", grey));
    });
    console.keys({' ', keys::enter, keys::esc});
    analyse_command(state);
    const std::optional<std::vector<HistoryRecord>> read = read_history("Historial.dbf");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    std::string kept = c.stored;
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    EXPECT_EQ(read->front().problem, kept);
    EXPECT_EQ(read->front().points, c.points);
  }
}

using HistoryInterop = WithPythonDbf<History>;

// python-dbf reads the history the program writes, dates and numbers as
// such; and the program reads one that python-dbf wrote.
TEST_F(HistoryInterop, PythonDbfReadsTheHistoryAndWritesOneThatReads) {
  ASSERT_TRUE(append_history("Historial.dbf", history_record(RoundKind::letters, canoneras, cp("cañón"_cp), 5, 9)));
  ASSERT_TRUE(
      append_history("Historial.dbf", history_record(RoundKind::numbers, "1 2 3 4 5 6: 21", "1+2+3+4+5+6", 10, 10)));
  const std::optional<std::string> dump = python_->dump("Historial.dbf");
  ASSERT_TRUE(dump);
  const std::string pad30(30 - 9, ' ');
  EXPECT_EQ(*dump,
            "field\tFECHA\tD\t8\t0\nfield\tTIPO\tC\t6\t0\nfield\tPROBLEMA\tC\t30\t0\nfield\tRESPUESTA\tC\t60\t0\n"
            "field\tPUNTOS\tN\t3\t0\nfield\tMEJORES\tN\t3\t0\n"
            "record\t2027-01-04\tLETRAS\tCAÑONERAS" +
                pad30 + "\tcañón" + std::string(55, ' ') +
                "\t5\t9\n"
                "record\t2027-01-04\tCIFRAS\t1 2 3 4 5 6: 21" +
                std::string(15, ' ') + "\t1+2+3+4+5+6" + std::string(49, ' ') + "\t10\t10\n");

  ASSERT_TRUE(python_->write("Suya.dbf",
                             "FECHA D; TIPO C(6); PROBLEMA C(30); RESPUESTA C(60); PUNTOS N(3,0); MEJORES N(3,0)",
                             {"20261231\tLETRAS\tCAÑONERAS\tcañonera\t8\t9"}));
  const std::optional<std::vector<HistoryRecord>> read = read_history("Suya.dbf");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 1u);
  EXPECT_EQ(read->front().date.year, 2026);
  EXPECT_EQ(read->front().date.day, 31);
  EXPECT_EQ(read->front().answer, cp("cañonera"_cp));
  EXPECT_EQ(read->front().points, 8);
  EXPECT_EQ(read->front().best_points, 9);
  // Laid out as the program makes it: rounds are appended to it.
  EXPECT_TRUE(append_history("Suya.dbf", history_record(RoundKind::letters, canoneras, "canoa", 5, 9)));
  EXPECT_EQ(read_history("Suya.dbf")->size(), 2u);
  EXPECT_TRUE(alerts.empty());
}

}  // namespace
}  // namespace quenador
