// SPDX-License-Identifier: GPL-3.0-or-later
// A test on the virtual console: a fresh console installed as the host for
// each test, the toolkit as at a program start with the test's own sound
// switch, off, and a script that throws ScriptExhausted when it runs out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/virtual_console.hpp"
#include "tests/common/screen_checks.hpp"
#include "tests/common/scripted_console.hpp"
#include "ui/screen.hpp"

namespace quenador::test_support {

// Public, so that helpers of a test can reach the console and the screen.
class ConsoleTest : public ::testing::Test {
 public:
  void SetUp() override { restart(); }
  void TearDown() override { stop_toolkit(); }

  // A fresh console and a program start again: for each case of a table.
  void restart() {
    console = VirtualConsole{};
    throw_when_script_runs_out(console);
    sound_on = 0;
    ASSERT_TRUE(start_toolkit(console, &sound_on));
  }

  // The screen as the console shows it once the toolkit has presented it.
  const ScreenImage& shown() {
    present_screen();
    return console.screen();
  }
  std::string shown_text(int row, int col, int length) { return text_at(shown(), row, col, length); }

  VirtualConsole console;
  // The switch the toolkit's tones obey.
  std::uint8_t sound_on = 0;
};

}  // namespace quenador::test_support
