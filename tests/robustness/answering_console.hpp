// SPDX-License-Identifier: GPL-3.0-or-later
// A virtual console that, once its script has no keys left, answers the
// program as a careful user would, from what the screen shows: the space
// bar for an alert, yes to creating a missing problems table, no to writing
// over an existing file, ESC on the menus and yes to ending the program.
// So a test can script the way to a point and let the program go on from
// there whatever it meets, and then see what it met.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/virtual_console.hpp"
#include "tests/common/screen_checks.hpp"
#include "tests/common/scripted_console.hpp"
#include "text/cp437_literal.hpp"
#include "ui/keyboard.hpp"

namespace quenador::robustness_test {

// When the program keeps waiting for something the console does not know
// how to answer, ScriptExhausted ends the run where it stands.
class AnsweringConsole : public VirtualConsole {
 public:
  AnsweringConsole() { test_support::throw_when_script_runs_out(*this); }

  KeyCode read_key() override {
    answer_if_unscripted();
    return VirtualConsole::read_key();
  }
  bool key_waiting(int max_wait_ms) override {
    answer_if_unscripted();
    return VirtualConsole::key_waiting(max_wait_ms);
  }

  std::vector<std::string> alerts;     // row 22 of every alert answered, CP437
  std::vector<std::string> questions;  // and of every question
  std::vector<std::string> declined;   // the questions answered no
  bool saw_menu = false;               // a menu has been left with ESC

 private:
  static constexpr int answers_max = 40;

  std::string row(int r) const { return test_support::trimmed_row(screen(), r); }

  void answer_if_unscripted() {
    if (keys_left() > 0) return;
    if (++answers_ > answers_max) {
      ADD_FAILURE() << "the program keeps waiting; row 22: " << row(22);
      throw test_support::ScriptExhausted{};
    }
    using namespace literals;
    const std::string help = row(23);
    if (help.starts_with("Pulsa ESPACIO para continuar")) {
      alerts.push_back(row(22));
      keys({keys::space});
    } else if (help.starts_with("ENTER, s: Sí.  ESC, n: No"_cp)) {
      const std::string question = row(22);
      questions.push_back(question);
      const bool yes = question.ends_with("¿Lo creo?"_cp) || question == "¿Quieres terminar el programa?"_cp ||
                       question == "¿Quieres grabar este problema?"_cp;
      if (!yes) declined.push_back(question);
      keys({static_cast<KeyCode>(yes ? 's' : 'n')});
    } else if (help.starts_with("ENTER: acepta. ESC: anula.")) {
      saw_menu = true;
      keys({keys::esc});
    } else {
      ADD_FAILURE() << "an unexpected wait; row 22: " << row(22) << "; row 23: " << help;
      throw test_support::ScriptExhausted{};
    }
  }

  int answers_ = 0;
};

}  // namespace quenador::robustness_test
