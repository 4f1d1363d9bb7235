// The application's tests run on a virtual console, as the toolkit's do, in
// a fresh temporary folder of their own as the current directory, so that
// the files the program looks for there (Quenador.cnf, Quenador.dbf) are
// only those a test writes. The run's state starts as at a program start,
// and the toolkit's tones obey its sound setting.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_state.hpp"
#include "tests/ui/console_fixture.hpp"

namespace quenador::app_test {

using ui_test::blank_on;
using ui_test::cells_are;
using ui_test::cursor_at;
using ui_test::row_blank;
using ui_test::text_at;

// Thrown from the console when the program wants a key the script lacks, so
// that the test fails where it stands instead of waiting for ever.
struct ScriptExhausted {};

// The text of a row without its trailing blanks.
inline std::string trimmed_row(const ScreenImage& s, int row) {
  std::string text = text_at(s, row, 0, screen_cols);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Whether the n cells from (row, col) on are blanks on background back; the
// foreground of a blank cannot be seen and is not looked at.
inline ::testing::AssertionResult blanks_at(const ScreenImage& s, int row, int col, int n, std::uint8_t back = 0) {
  for (int c = col; c < col + n; ++c) {
    const Cell& cell = s.at(row, c);
    if (cell.ch != ' ' || ((cell.attr >> 4) & 0x07) != back) {
      return ::testing::AssertionFailure() << "row " << row << ", column " << c << ": char 0x" << std::hex
                                           << int{cell.ch} << " attr 0x" << int{cell.attr};
    }
  }
  return ::testing::AssertionSuccess();
}

class ProgramTest : public ui_test::ConsoleTest {
 public:
  void SetUp() override {
    ConsoleTest::SetUp();
    fresh_start();
    old_dir_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "quenador-app-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }

  void TearDown() override {
    EXPECT_TRUE(console.script_done()) << "the program never reached some steps of the script";
    std::filesystem::current_path(old_dir_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    ConsoleTest::TearDown();
  }

  // A new console, the run's state new, no alert seen: for each case of a
  // table.
  void fresh_start() {
    EXPECT_TRUE(console.script_done()) << "the program never reached some steps of the script";
    restart();
    console.on_script_exhausted = [] { throw ScriptExhausted{}; };
    state = RunState{};
    use_sound_switch(&state.settings.sound_on);
    alerts.clear();
  }

  static void write_file(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // Checks the screen when the program next waits for a key.
  void at_wait(std::function<void(const ScreenImage&)> check) { console.then(ScriptStep::expect(std::move(check))); }

  // The next wait must be an alert, light grey on red; its text is kept in
  // alerts and the space bar answers it.
  void answer_alert() {
    at_wait([this](const ScreenImage& s) {
      const std::string text = trimmed_row(s, 22);
      alerts.push_back(text);
      EXPECT_TRUE(cells_are(s, 22, 0, text, 0x47));
      EXPECT_TRUE(blank_on(s, 22, 4, static_cast<int>(text.size())));
      EXPECT_TRUE(cells_are(s, 23, 0, "Pulsa ESPACIO para continuar: ", 0x47));
    });
    console.keys({keys::space});
  }

  std::vector<std::string> alerts;
  RunState state;

 private:
  // The sound is state.settings.sound_on here.
  using ConsoleTest::sound_on;

  std::filesystem::path old_dir_;
  std::filesystem::path dir_;
};

}  // namespace quenador::app_test
