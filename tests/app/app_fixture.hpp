// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of problem entry, the problems table and the analyse
// command share: the problem row checked cell by cell, problems tables and dictionary tables
// written into the test's own folder, and a record of the wait messages.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/analyse_command.hpp"
#include "app/problem_entry.hpp"
#include "app/problems_table.hpp"
#include "tests/app/program_fixture.hpp"
#include "tests/common/dbase_bytes.hpp"
#include "tests/common/dictionary_tables.hpp"
#include "tests/common/file_contents.hpp"
#include "tests/common/screen_checks.hpp"
#include "ui/status.hpp"

namespace quenador::app_test {

inline Problem problem_of(std::string_view letters) {
  Problem p{};
  std::copy_n(letters.begin(), std::min<std::size_t>(letters.size(), problem_length), p.begin());
  return p;
}

inline std::string text_of(const Problem& p) { return std::string(letters_of(p)); }

// One cell as a test wants it. The foreground of a blank cannot be seen,
// so a blank may be checked by its background alone.
struct WantedCell {
  std::uint8_t ch;
  std::uint8_t attr;
  bool background_only = false;
  bool matches(const Cell& c) const {
    return c.ch == ch && (background_only ? (c.attr & 0x70) == (attr & 0x70) : c.attr == attr);
  }
};

// Whether the cells from (row, col) on are these.
inline ::testing::AssertionResult cells_match(const ScreenImage& s, int row, int col,
                                              const std::vector<WantedCell>& want) {
  for (std::size_t i = 0; i < want.size(); ++i) {
    const int c = col + static_cast<int>(i);
    const Cell& got = s.at(row, c);
    if (!want[i].matches(got)) {
      using test_support::hex_byte;
      return ::testing::AssertionFailure() << "row " << row << ", column " << c << ": char " << hex_byte(got.ch)
                                           << " attr " << hex_byte(got.attr) << ", wanted char " << hex_byte(want[i].ch)
                                           << " attr " << hex_byte(want[i].attr)
                                           << (want[i].background_only ? " (background)" : "");
    }
  }
  return ::testing::AssertionSuccess();
}

// The problem row, rows 4 to 6: nine framed cells from column 13 to 67,
// each letter on a tile three columns wide, black but for the highlighted
// position, which is red. Everything else of rows 4 to 6 from column 1 to
// 78 is blank on black.
inline ::testing::AssertionResult problem_row_is(const ScreenImage& s, std::string_view letters,
                                                 int highlighted = -1) {
  using test_support::green;
  auto line = [](std::uint8_t left, std::uint8_t fill, std::uint8_t junction, std::uint8_t right) {
    std::vector<WantedCell> cells{{left, green}};
    for (int i = 0; i < 9; ++i) {
      cells.insert(cells.end(), 5, WantedCell{fill, green});
      cells.push_back({i == 8 ? right : junction, green});
    }
    return cells;
  };
  std::vector<WantedCell> middle{{0xB3, green}};
  for (int i = 0; i < 9; ++i) {
    const auto tile = static_cast<std::uint8_t>(i == highlighted ? 0x47 : 0x07);
    const auto letter = static_cast<std::uint8_t>(letters[static_cast<std::size_t>(i)]);
    const WantedCell tile_edge{' ', tile, true};
    middle.insert(middle.end(), {{' ', green}, tile_edge, {letter, tile}, tile_edge, {' ', green}, {0xB3, green}});
  }
  for (auto [row, cells] : {std::pair{4, line(0xDA, 0xC4, 0xC2, 0xBF)}, std::pair{5, middle},
                            std::pair{6, line(0xC0, 0xC4, 0xC1, 0xD9)}}) {
    if (auto r = cells_match(s, row, 13, cells); !r) return r;
    if (auto r = test_support::blanks_at(s, row, 1, 12); !r) return r;
    if (auto r = test_support::blanks_at(s, row, 68, 11); !r) return r;
  }
  return ::testing::AssertionSuccess();
}

// Problems tables as another program may have written them: one character
// field of any length (the problem's own is nine), a deletion flag per
// record.
struct StoredProblem {
  StoredProblem(const char* t) : text(t) {}
  StoredProblem(std::string t, char f = ' ') : text(std::move(t)), flag(f) {}
  std::string text;
  char flag = ' ';
};

inline std::string problems_table_bytes(const std::vector<StoredProblem>& records, int field_length = 9) {
  test_support::DbaseImage image;
  image.fields = {{"PROBLEMA", field_length}};
  for (const StoredProblem& r : records) {
    image.records.push_back(test_support::dbase_record(image.fields, {r.text}, r.flag));
  }
  return test_support::dbase_bytes(image);
}

inline void write_problems(const std::string& name, const std::vector<StoredProblem>& records, int field_length = 9) {
  test_support::write_file(name, problems_table_bytes(records, field_length));
}

// "PROBLEMA" and a letter from A on: a different problem for each record.
inline std::vector<StoredProblem> numbered_problems(int n) {
  std::vector<StoredProblem> out;
  for (int i = 0; i < n; ++i) out.emplace_back(std::string("PROBLEMA") + static_cast<char>('A' + i));
  return out;
}

// The five dictionary tables Palabra5.dbf to Palabra9.dbf, holding the
// given words (CP437, lower case) under their keys in key order; a length
// without words gets an empty table, so that the search finds nothing there
// without an alert.
inline void write_dictionaries(const std::vector<std::string>& words) {
  for (int length = 5; length <= 9; ++length) {
    std::vector<std::string> of_length;
    for (const std::string& w : words) {
      if (static_cast<int>(w.size()) == length) of_length.push_back(w);
    }
    test_support::write_dictionary("Palabra" + std::to_string(length) + ".dbf", of_length, length, length);
  }
}

// The same with each word's weight, as quenador-dict writes the tables of a
// list with weights.
inline void write_weighted_dictionaries(const std::vector<test_support::WeighedWord>& words) {
  for (int length = 5; length <= 9; ++length) {
    std::vector<test_support::WeighedWord> of_length;
    for (const test_support::WeighedWord& w : words) {
      if (static_cast<int>(w.word.size()) == length) of_length.push_back(w);
    }
    test_support::write_weighted_dictionary("Palabra" + std::to_string(length) + ".dbf", of_length, length);
  }
}

// The status area's message row at every wait message, as it was shown:
// wait messages do not wait for a key, so a script step cannot see them.
class WaitRecorder {
 public:
  WaitRecorder() : previous_(&set_message_path(path())) { current() = this; }
  ~WaitRecorder() {
    set_message_path(*previous_);
    current() = nullptr;
  }
  WaitRecorder(const WaitRecorder&) = delete;
  WaitRecorder& operator=(const WaitRecorder&) = delete;

  std::vector<std::string> messages;  // row 22 without its trailing blanks
  std::vector<ScreenImage> screens;

 private:
  static WaitRecorder*& current() {
    static WaitRecorder* recorder = nullptr;
    return recorder;
  }
  static const MessagePath& path() {
    static const MessagePath recording{
        [](std::string_view q) { return screen_message_path().ask_yes_no(q); },
        [](std::string_view m) {
          screen_message_path().show_wait(m);
          if (WaitRecorder* r = current()) {
            r->messages.push_back(test_support::trimmed_row(screen_image(), 22));
            r->screens.push_back(screen_image());
          }
        },
        [](std::string_view m) { screen_message_path().show_alert(m); },
        [](std::string_view m) { screen_message_path().show_notice(m); }};
    return recording;
  }
  const MessagePath* previous_;
};

// Each case of a table starts afresh with fresh().
class AppTest : public ProgramTest {
 public:
  void fresh() { fresh_start(); }
};

}  // namespace quenador::app_test
