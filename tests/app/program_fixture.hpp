// SPDX-License-Identifier: GPL-3.0-or-later
// The application's tests run on a virtual console, as the toolkit's do, in
// a fresh temporary folder of their own as the current directory, so that
// the files the program looks for there (Quenador.cnf, Quenador.dbf) are
// only those a test writes. The run's state starts as at a program start,
// and the toolkit's tones obey its sound setting. Files are written and
// read with tests/common/file_contents.hpp.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/run_state.hpp"
#include "tests/common/console_test.hpp"
#include "tests/common/file_contents.hpp"
#include "tests/common/screen_checks.hpp"
#include "tests/common/temporary_folder.hpp"
#include "ui/keyboard.hpp"

namespace quenador::app_test {

class ProgramTest : public test_support::ConsoleTest {
 public:
  void SetUp() override {
    ConsoleTest::SetUp();
    fresh_start();
  }

  void TearDown() override {
    EXPECT_TRUE(console.script_done()) << "the program never reached some steps of the script";
    ConsoleTest::TearDown();
  }

  // A new console, the run's state new, no alert seen: for each case of a
  // table.
  void fresh_start() {
    EXPECT_TRUE(console.script_done()) << "the program never reached some steps of the script";
    restart();
    state = RunState{};
    use_sound_switch(&state.settings.sound_on);
    alerts.clear();
  }

  // Checks the screen when the program next waits for a key.
  void at_wait(std::function<void(const ScreenImage&)> check) { console.then(ScriptStep::expect(std::move(check))); }

  // The next wait must be an alert, light grey on red; its text is kept in
  // alerts and the space bar answers it.
  void answer_alert() {
    at_wait([this](const ScreenImage& s) {
      const std::string text = test_support::trimmed_row(s, 22);
      alerts.push_back(text);
      EXPECT_TRUE(test_support::cells_are(s, 22, 0, text, test_support::alert_attr));
      EXPECT_TRUE(test_support::blank_on(s, 22, 4, static_cast<int>(text.size())));
      EXPECT_TRUE(test_support::cells_are(s, 23, 0, "Pulsa ESPACIO para continuar: ", test_support::alert_attr));
    });
    console.keys({keys::space});
  }

  std::vector<std::string> alerts;
  RunState state;

 private:
  // The sound is state.settings.sound_on here.
  using ConsoleTest::sound_on;

  test_support::InTemporaryFolder folder_{"quenador-app"};
};

}  // namespace quenador::app_test
