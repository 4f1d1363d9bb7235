// SPDX-License-Identifier: GPL-3.0-or-later
// "Reloj" and "RelojCifras" in the configuration file: the seconds of the
// clocks of the letters round and of the numbers round.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/configuration.hpp"
#include "app/settings.hpp"
#include "tests/app/program_fixture.hpp"
#include "text/cp437_literal.hpp"
#include "ui/strings.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace app_test;
using namespace test_support;

class ClockSetting : public ProgramTest {};

// A value out of its range, or one that is no number alone, is told with
// the key word, the value as written and the range; the clock stays.
TEST_F(ClockSetting, BothClocksTakeTenToThreeHundredSecondsOrNoneAndABadValueIsToldWithItsRange) {
  const auto out_of_range = [](std::string_view key, std::string_view value, int line) {
    return concat_strings(key, ": ", value, " no está entre 10 y 300 (línea "_cp, std::to_string(line), ")");
  };
  const auto not_a_number = [](std::string_view key, std::string_view value, int line) {
    return concat_strings(key, ": ", value, " no es un número entre 10 y 300 (línea "_cp, std::to_string(line), ")");
  };
  struct Case {
    std::string value;  // after the key word
    std::optional<std::uint16_t> seconds;  // nothing: in error
    bool a_number = true;                  // when in error: out of range rather than no number
  };
  for (const Case& c : std::vector<Case>{
           {"45", 45},
           {"10", 10},
           {"300", 300},
           {"0", 0},
           {"000", 0},
           {"060   // un minuto", 60},
           {"9", std::nullopt},
           {"5", std::nullopt},
           {"301", std::nullopt},
           {"1000000000000000000060", std::nullopt},
           {"0301", std::nullopt},
           {"-20", std::nullopt, false},
           {"20s", std::nullopt, false},
           {"treinta", std::nullopt, false},
           {"45 segundos", std::nullopt, false},
           {"0 nada", std::nullopt, false},
       }) {
    for (std::string_view key : {"Reloj", "RelojCifras"}) {
      SCOPED_TRACE(concat_strings(key, " ", c.value));
      fresh_start();
      // The line in question is the third.
      write_file("ajustes.cnf", concat_strings("* reloj\n\n", key, " ", c.value, "\n"));
      if (!c.seconds) answer_alert();
      ASSERT_NO_THROW(read_configuration(state.settings, "ajustes.cnf"));
      std::vector<std::string> wanted;
      const std::string shown = c.value.substr(0, c.value.find(" //"));
      if (!c.seconds) wanted.push_back(c.a_number ? out_of_range(key, shown, 3) : not_a_number(key, shown, 3));
      EXPECT_EQ(alerts, wanted);
      const bool letters = key == "Reloj";
      EXPECT_EQ(state.settings.clock_seconds, letters && c.seconds ? *c.seconds : 30);
      EXPECT_EQ(state.settings.numbers_clock_seconds, !letters && c.seconds ? *c.seconds : 45);
    }
  }
}

TEST_F(ClockSetting, ALaterLineWinsABadOneChangesNothingAndAKeyWordAloneNeither) {
  struct Case {
    std::string file;
    std::uint16_t letters;
    std::uint16_t numbers;
    std::vector<std::string> alerts;
  };
  for (const Case& c : std::vector<Case>{
           {"", 30, 45, {}},
           {"Reloj\nRelojCifras\n", 30, 45, {}},
           {"Reloj 45\nReloj 0\n", 0, 45, {}},
           {"Reloj 45\nReloj 5\n", 45, 45, {std::string("Reloj: 5 no está entre 10 y 300 (línea 2)"_cp)}},
           {"RelojCifras 60\nReloj 20\nRelojCifras 0\n", 20, 0, {}},
           {"RelojCifras 90\nRelojCifras 400\n", 30, 90, {std::string("RelojCifras: 400 no está entre 10 y 300 (línea 2)"_cp)}},
           // The key words keep their case; a tab makes one unknown word.
           {"reloj 45\nRELOJCIFRAS 60\nReloj\t45\n",
            30,
            45,
            {std::string("Opción no reconocida en la línea 1 del fichero ajustes.cnf"_cp),
             std::string("Opción no reconocida en la línea 2 del fichero ajustes.cnf"_cp),
             std::string("Opción no reconocida en la línea 3 del fichero ajustes.cnf"_cp)}},
       }) {
    SCOPED_TRACE(c.file);
    fresh_start();
    write_file("ajustes.cnf", c.file);
    for (std::size_t i = 0; i < c.alerts.size(); ++i) answer_alert();
    ASSERT_NO_THROW(read_configuration(state.settings, "ajustes.cnf"));
    EXPECT_EQ(alerts, c.alerts);
    EXPECT_EQ(state.settings.clock_seconds, c.letters);
    EXPECT_EQ(state.settings.numbers_clock_seconds, c.numbers);
  }
}

}  // namespace
}  // namespace quenador
