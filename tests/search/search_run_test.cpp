// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/search_run.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/console_test.hpp"
#include "tests/common/dbase_bytes.hpp"
#include "tests/common/dictionary_tables.hpp"
#include "tests/common/file_calls.hpp"
#include "tests/common/half_switch.hpp"
#include "tests/common/temporary_folder.hpp"
#include "tests/search/dictionary_fixture.hpp"
#include "tests/search/result_screen_image.hpp"
#include "text/cp437_literal.hpp"
#include "text/letter_order.hpp"
#include "ui/keyboard.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace search_test;
using namespace test_support;


// Words in the order of their keys, as a dictionary table holds them.
std::vector<std::string> sorted_by_key(std::vector<std::string> words) {
  std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return compare_words(key_of(a).c_str(), key_of(b).c_str()) < 0;
  });
  return words;
}

class SearchRun : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    write_fixture_tables();
  }
  void TearDown() override {
    close_search_tables();
    ConsoleTest::TearDown();
  }

  void write_fixture_tables() {
    for (int length = 9; length >= 5; --length) {
      write_dictionary(dictionary_name(length), fixture_words[static_cast<std::size_t>(9 - length)], length, length);
    }
  }

  InTemporaryFolder folder;
};

TEST_F(SearchRun, ResultScreenShowsTheWordsOfEveryLength) {
  const std::string problem = cp("CAÑONERAS"_cp);
  search_words(problem);
  EXPECT_EQ(problem, cp("CAÑONERAS"_cp));
  const ScreenImage& screen = shown();
  EXPECT_TRUE(rows_match(screen, result_screen(canoneras_words), 0, 24));
  EXPECT_FALSE(screen.cursor_visible);
  EXPECT_TRUE(console.tones().empty());
}

TEST_F(SearchRun, ProblemThatMakesNoWordShowsNingunaEverywhere) {
  search_words("XXXXXXXXX");
  EXPECT_TRUE(rows_match(shown(), result_screen({}), 0, 24));
}

// The alert for the missing table comes while the search runs, after the
// columns before it have been filled; the search then writes "Ninguna" in
// its column and leaves "Buscando" on the status area.
TEST_F(SearchRun, MissingTableIsReportedAfterTheColumnsBeforeIt) {
  std::filesystem::remove(dictionary_name(5));
  std::array<std::vector<std::string>, 5> before_alert = canoneras_words;
  before_alert[4].clear();
  bool alert_seen = false;
  console.then(ScriptStep::expect([&](const ScreenImage& screen) {
    alert_seen = true;
    ScreenImage want = result_screen(before_alert);
    put(want, 12, 66, "       ", green);  // no "Ninguna" yet
    EXPECT_TRUE(rows_match(screen, want, 0, 21));
    EXPECT_TRUE(cells_are(screen, 22, 0, "El fichero \"Palabra5.dbf\" no se puede leer", 0x47));
    EXPECT_TRUE(cells_are(screen, 23, 0, "Pulsa ESPACIO para continuar: ", 0x47));
  }));
  console.keys({keys::space});

  search_words(cp("CAÑONERAS"_cp));
  EXPECT_TRUE(alert_seen);
  EXPECT_TRUE(console.script_done());
  const ScreenImage& screen = shown();
  EXPECT_TRUE(rows_match(screen, result_screen(before_alert), 0, 21));
  EXPECT_TRUE(cells_are(screen, 22, 0, "Buscando", 0x20));
  EXPECT_TRUE(blank_on(screen, 22, 2, 8));
  EXPECT_TRUE(cells_are(screen, 23, 0, "Espera un momento, por favor.", 0x20));
  EXPECT_TRUE(blank_on(screen, 23, 2, 29));
}

// The tables left part way through their switch to a new set: the search
// finishes the switch first and shows the new words; when it cannot be
// finished or undone, it says so once and reads none of the mixed tables.
TEST_F(SearchRun, TablesLeftHalfSwitchedAreSettledBeforeTheSearchOrNotRead) {
  const FolderFiles new_set = files_of(folder.path());
  FolderFiles old_set;
  {
    const InTemporaryFolder old_tables;
    for (int length = 5; length <= 9; ++length) write_dictionary(dictionary_name(length), {"zzzzzzzzz"}, length, 9);
    old_set = files_of(old_tables.path());
  }
  for (const bool renames_fail : {false, true}) {
    SCOPED_TRACE(renames_fail ? "renames fail" : "renames work");
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove(entry);
    make_half_switch(folder.path(), old_set, new_set, 5);
    FileCalls calls({"Palabra5.dbf", "Palabra6.dbf", "Palabra7.dbf", "Palabra8.dbf", "Palabra9.dbf"});
    for (int n = 1; renames_fail && n <= 20; ++n) calls.fail(FileCall::rename, n);
    bool alert_seen = false;
    if (renames_fail) {
      console.then(ScriptStep::expect([&](const ScreenImage& screen) {
        alert_seen = true;
        EXPECT_TRUE(rows_match(screen, result_screen({}), 7, 9));
        EXPECT_EQ(text_at(screen, 12, 6, 7), "       ") << "no column read before the alert";
        EXPECT_TRUE(cells_are(screen, 22, 0, "Las tablas del diccionario de la carpeta actual están a medio cambiar"_cp,
                              0x47));
      }));
      console.keys({keys::space});
    }
    ASSERT_TRUE(start_screen());
    search_words(cp("CAÑONERAS"_cp));
    EXPECT_EQ(alert_seen, renames_fail);
    EXPECT_TRUE(console.script_done());
    const ScreenImage& screen = shown();
    EXPECT_TRUE(rows_match(screen, result_screen(renames_fail ? decltype(canoneras_words){} : canoneras_words), 0, 21));
    if (renames_fail) {
      EXPECT_TRUE(cells_are(screen, 22, 0, "Buscando", 0x20));
      EXPECT_EQ(files_of(folder.path()).count("Palabras.cambio"), 1u);
    } else {
      EXPECT_EQ(files_of(folder.path()), new_set);
    }
    // The tables the search keeps open carry the hooks of calls.
    close_search_tables();
  }
}

// A switch that has not yet moved any of the tables a search keeps open
// leaves them the whole set they were: the next search reads them as they
// are, without a look at the switch. Once a table has moved, the search
// settles the switch first, and shows the new set.
TEST_F(SearchRun, AKeptSetThatNoSwitchHasMovedIsReadAsItIs) {
  const FolderFiles new_set = files_of(folder.path());
  for (int length = 5; length <= 9; ++length) write_dictionary(dictionary_name(length), {"zzzzzzzzz"}, length, 9);
  const FolderFiles old_set = files_of(folder.path());
  usleep(4100 * 1000);  // tables written just now are opened afresh for every search
  search_words(cp("CAÑONERAS"_cp));
  EXPECT_TRUE(rows_match(shown(), result_screen({}), 0, 21));

  // The journal and the new tables beside the old ones: killed before its
  // first rename, or about to make it.
  for (const auto& [name, bytes] : new_set) {
    std::ofstream(folder.path() / (name + ".part"), std::ios::binary) << bytes;
  }
  std::ofstream(folder.path() / "Palabras.cambio", std::ios::binary) << journal_of(new_set);
  search_words(cp("CAÑONERAS"_cp));
  EXPECT_TRUE(rows_match(shown(), result_screen({}), 0, 21));
  EXPECT_EQ(files_of(folder.path()).count("Palabras.cambio"), 1u);

  make_half_switch(folder.path(), old_set, new_set, 1);
  search_words(cp("CAÑONERAS"_cp));
  EXPECT_TRUE(rows_match(shown(), result_screen(canoneras_words), 0, 21));
  EXPECT_EQ(files_of(folder.path()), new_set);
}

// A problem read from the problems table may hold a NUL. Every key that
// holds it is, up to its NUL, the empty key, and a table with a blank key
// matches that key: it is one key, looked up once, so its word shows once.
TEST_F(SearchRun, AProblemWithANulShowsEachWordOnceAColumn) {
  std::vector<RawRecord> records{{{"", "hueco"}}};
  const std::vector<std::string> words = sorted_by_key(fixture_words[4]);
  for (const std::string& w : words) records.push_back({{key_of(w), w}});
  write_table(dictionary_name(5), {{"CLAVE", 5}, {"PALABRA", 5}}, records);

  for (const std::string& problem : {std::string("CA\xA5\0NERAS", 9), std::string("\0CA\xA5ONERA", 9)}) {
    SCOPED_TRACE(::testing::PrintToString(problem));
    ASSERT_TRUE(start_screen());
    search_words(problem);
    const ScreenImage& screen = shown();
    for (int col : word_cols) {
      std::vector<std::string> shown_words;
      for (int row = 12; row < 20; ++row) {
        std::string w = text_at(screen, row, col, 9);
        w.erase(w.find_last_not_of(' ') + 1);
        if (!w.empty()) shown_words.push_back(w);
      }
      std::vector<std::string> distinct = shown_words;
      std::sort(distinct.begin(), distinct.end());
      distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
      EXPECT_EQ(distinct.size(), shown_words.size()) << "column " << col << ": " << ::testing::PrintToString(shown_words);
      if (col == 66) {
        EXPECT_EQ(std::count(shown_words.begin(), shown_words.end(), "hueco"), 1);
      }
    }
  }
}

// A table shorter than its header promises: its column shows the words of
// the records the file holds, as a table of just those records would; once
// the column is drawn the bad-format alert tells the user, and the search
// goes on with the next length.
TEST_F(SearchRun, ATableCutShortShowsTheWordsItHoldsThenTheAlert) {
  const std::vector<std::string> sevens = sorted_by_key(fixture_words[2]);
  const std::string name = dictionary_name(7);
  for (const std::size_t held : {3u, 2u, 0u}) {
    SCOPED_TRACE(held);
    ASSERT_TRUE(start_screen());
    write_fixture_tables();
    write_dictionary(name, std::vector<std::string>(sevens.begin(), sevens.begin() + static_cast<std::ptrdiff_t>(held)), 7, 7);
    search_words(cp("CAÑONERAS"_cp));
    const ScreenImage want = shown();

    ASSERT_TRUE(start_screen());
    write_dictionary(name, sevens, 7, 7);
    std::filesystem::resize_file(name, 32 + 2 * 32 + 1 + held * 15 + 3);
    bool alert_seen = false;
    console.then(ScriptStep::expect([&](const ScreenImage& screen) {
      alert_seen = true;
      EXPECT_TRUE(cells_are(screen, 22, 0, "El fichero \"Palabra7.dbf\" no tiene formato correcto", 0x47));
      EXPECT_TRUE(rows_match(screen, want, 0, 11));
      for (int row = 12; row <= 20; ++row) {
        for (int col = 2; col <= 47; ++col) EXPECT_EQ(screen.at(row, col), want.at(row, col)) << row << "," << col;
        EXPECT_EQ(screen.at(row, 51).ch, ' ') << "the six-letter column is not drawn yet";
      }
    }));
    console.keys({keys::space});
    search_words(cp("CAÑONERAS"_cp));
    EXPECT_TRUE(alert_seen);
    EXPECT_TRUE(console.script_done());
    EXPECT_TRUE(rows_match(shown(), want, 0, 21));
    EXPECT_TRUE(cells_are(shown(), 22, 0, "Buscando", 0x20));
  }
}

// The seven-letter words of the fixture and, after them in key order, 792
// words of none of its letters, so that the table fills three pages.
std::vector<std::string> sevens_over_pages() {
  std::vector<std::string> words = fixture_words[2];
  const std::string letters = "uvwxyz";
  std::string word(7, 'u');
  const auto fill = [&](auto&& self, std::size_t at, std::size_t from) -> void {
    if (at == word.size()) {
      words.push_back(word);
      return;
    }
    for (std::size_t i = from; i < letters.size(); ++i) {
      word[at] = letters[i];
      self(self, at + 1, i);
    }
  };
  fill(fill, 0, 0);
  return words;
}

// Another program cuts the seven-letter table short while the search looks
// at it, at its first page's end, after its header and fields are read: the
// search goes on with the records the file still holds (all the words of
// the problem), shows them, then the bad-format alert, as for a table that
// was short before it was opened.
TEST_F(SearchRun, ATableCutWhileTheSearchReadsItShowsTheWordsItHoldsThenTheAlert) {
  const std::string name = dictionary_name(7);
  write_dictionary(name, sevens_over_pages(), 7, 7);
  ASSERT_GT(std::filesystem::file_size(name), 2u * 4096);
  FileCalls calls({name});
  calls.before(FileCall::read, 2, [&] { std::filesystem::resize_file(name, 4096); });
  bool alert_seen = false;
  console.then(ScriptStep::expect([&](const ScreenImage& screen) {
    alert_seen = true;
    EXPECT_TRUE(cells_are(screen, 22, 0, "El fichero \"Palabra7.dbf\" no tiene formato correcto", 0x47));
    EXPECT_TRUE(rows_match(screen, result_screen(canoneras_words), 0, 11));
  }));
  console.keys({keys::space});
  search_words(cp("CAÑONERAS"_cp));
  EXPECT_TRUE(alert_seen);
  EXPECT_TRUE(console.script_done());
  EXPECT_TRUE(rows_match(shown(), result_screen(canoneras_words), 0, 21));
  close_search_tables();
}

// A search keeps the tables open for the next, and opens again only one
// whose file has changed (here: rewritten with other words, removed). The
// files have to be some seconds old for that: the times of one changed just
// before it was opened cannot tell a later change.
TEST_F(SearchRun, TheNextSearchOpensOnlyTheTablesThatHaveChanged) {
  std::vector<std::string> names;
  for (int length = 5; length <= 9; ++length) names.push_back(dictionary_name(length));
  const FileCalls calls(names);
  const auto opened = [&] { return calls.count(FileCall::open); };
  search_words(cp("CAÑONERAS"_cp));
  EXPECT_EQ(opened(), 5) << "tables just written are opened for every search";
  search_words(cp("CAÑONERAS"_cp));
  EXPECT_EQ(opened(), 10);

  usleep(4100 * 1000);
  search_words(cp("CAÑONERAS"_cp));
  EXPECT_EQ(opened(), 15);
  search_words(cp("CAÑONERAS"_cp));
  EXPECT_EQ(opened(), 15) << "kept";
  EXPECT_TRUE(rows_match(shown(), result_screen(canoneras_words), 0, 21));

  write_dictionary(dictionary_name(7), {"cesaron"}, 7, 7);
  std::filesystem::remove(dictionary_name(6));
  bool alert_seen = false;
  console.then(ScriptStep::expect([&](const ScreenImage& screen) {
    alert_seen = true;
    EXPECT_TRUE(cells_are(screen, 22, 0, "El fichero \"Palabra6.dbf\" no se puede leer", 0x47));
  }));
  console.keys({keys::space});
  search_words(cp("CAÑONERAS"_cp));
  EXPECT_TRUE(alert_seen);
  EXPECT_EQ(opened(), 17) << "the seven-letter table again, and the missing six-letter one tried";
  std::array<std::vector<std::string>, 5> want = canoneras_words;
  want[2] = {"cesaron"};
  want[3].clear();
  EXPECT_TRUE(rows_match(shown(), result_screen(want), 0, 21));
}

// A table the lookup cannot use without overrunning its key or word buffer
// is refused with the bad-format alert, costs only its own column, and the
// search goes on.
TEST_F(SearchRun, MalformedTableCostsOnlyItsColumn) {
  struct Case {
    int length;
    std::vector<FieldLayout> fields;
  };
  for (const Case& c : std::vector<Case>{
           {7, {{"CLAVE", 7}}},
           {6, {{"CLAVE", 10}, {"PALABRA", 6}}},
           {8, {{"CLAVE", 8}, {"PALABRA", 10}}},
       }) {
    SCOPED_TRACE(c.length);
    ASSERT_TRUE(start_screen());
    write_fixture_tables();
    const std::string name = dictionary_name(c.length);
    write_table(name, c.fields, {{{"aacenorsx", "cacenorsx"}}});
    std::array<std::vector<std::string>, 5> want = canoneras_words;
    want[static_cast<std::size_t>(9 - c.length)].clear();
    bool alert_seen = false;
    console.then(ScriptStep::expect([&](const ScreenImage& screen) {
      alert_seen = true;
      EXPECT_TRUE(cells_are(screen, 22, 0, "El fichero \"" + name + "\" no tiene formato correcto", 0x47));
    }));
    console.keys({keys::space});

    search_words(cp("CAÑONERAS"_cp));
    EXPECT_TRUE(alert_seen);
    EXPECT_TRUE(console.script_done());
    EXPECT_TRUE(rows_match(shown(), result_screen(want), 0, 21));
  }
}

// Before the first search the program opens its tables while it waits,
// and says nothing then: a table it cannot open, or finds malformed, is
// left to the search, which tells it as it always has, with the same words.
TEST_F(SearchRun, TablesMadeReadyBeforeTheFirstSearchLeaveEveryAlertToIt) {
  std::filesystem::remove(dictionary_name(5));
  write_table(dictionary_name(7), {{"CLAVE", 7}}, {{{"aacenor"}}});
  const ScreenImage before = shown();
  prepare_search_tables(TableSet::classic);
  EXPECT_TRUE(rows_match(shown(), before, 0, 24));
  EXPECT_TRUE(console.tones().empty());

  std::vector<std::string> alerts;
  for (int i = 0; i < 2; ++i) {
    console.then(ScriptStep::expect([&](const ScreenImage& screen) { alerts.push_back(trimmed_row(screen, 22)); }));
    console.keys({keys::space});
  }
  search_words(cp("CAÑONERAS"_cp));
  EXPECT_TRUE(console.script_done());
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0].rfind("El fichero \"Palabra7.dbf\" no tiene formato correcto", 0), 0u) << alerts[0];
  EXPECT_EQ(alerts[1].rfind("El fichero \"Palabra5.dbf\" no se puede leer", 0), 0u) << alerts[1];
  std::array<std::vector<std::string>, 5> want = canoneras_words;
  want[2].clear();
  want[4].clear();
  EXPECT_TRUE(rows_match(shown(), result_screen(want), 0, 21));
}

}  // namespace
}  // namespace quenador
