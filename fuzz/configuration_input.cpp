// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <optional>
#include <string>

#include "app/configuration.hpp"
#include "app/settings.hpp"
#include "fuzz/entries.hpp"
#include "fuzz/expect.hpp"
#include "tests/common/scratch_folder.hpp"
#include "tests/common/scripted_console.hpp"

namespace quenador::fuzz {

namespace {

using test_support::ScriptedConsole;
using test_support::ScriptExhausted;
using test_support::write_scratch_file;

// Alerts answered at most; a file with more lines in error ends the input.
constexpr int alerts_max = 256;

struct Outcome {
  RecordingMode mode;
  std::string problems_file;
  std::uint8_t sound;
  RuleSet rules;
  WordOrder order;
  std::uint16_t clock_seconds;
  std::uint16_t numbers_clock_seconds;
  int alerts;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome outcome(const Settings& settings, int alerts) {
  return {settings.recording_mode, settings.problems_file, settings.sound_on,
          settings.rules,          settings.order,         settings.clock_seconds,
          settings.numbers_clock_seconds, alerts};
}

bool trailing_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Every line handed on holds something (or is one too long, handed on
// empty): no comment, no trailing white space, no longer than a line may
// be. (A line of a vertical tab or a form
// feed alone is handed on empty, to be reported, since only blanks, tabs and
// line ends make a line blank.) Applied in turn, the lines give what the
// whole reading gave.
Outcome apply_line_by_line(const std::string& path) {
  Settings settings;
  std::optional<LineReader> reader = open_line_reader(path);
  FUZZ_EXPECT(reader.has_value());
  int alerts = 0;
  std::int16_t last_count = 0;
  while (std::optional<ConfigLine> setting = next_config_line(*reader)) {
    const std::string* line = &setting->text;
    FUZZ_EXPECT(line->size() <= config_line_max);
    FUZZ_EXPECT(line->find('\0') == std::string::npos);
    FUZZ_EXPECT(line->empty() || !trailing_space(line->back()));
    const std::int16_t first = first_non_blank(*line);
    FUZZ_EXPECT(first != 0 || line->empty());
    FUZZ_EXPECT(first == 0 || (*line)[static_cast<std::size_t>(first - 1)] != '*');
    FUZZ_EXPECT(find_text(*line, "//") == 0);
    FUZZ_EXPECT(reader->line_count != last_count);
    last_count = reader->line_count;
    FUZZ_EXPECT(!setting->too_long || line->empty());
    if (apply_setting(settings, *setting)) ++alerts;
  }
  close_line_reader(*reader);
  return outcome(settings, alerts);
}

}  // namespace

int run_configuration_input(const std::uint8_t* data, std::size_t size) {
  const std::string path = write_scratch_file("Quenador.cnf", data, size);
  ScriptedConsole session(alerts_max, false);
  Settings s;
  try {
    read_configuration(s, path);
  } catch (const ScriptExhausted&) {
    return 0;
  }
  FUZZ_EXPECT(s.recording_mode >= RecordingMode::automatic && s.recording_mode <= RecordingMode::never);
  FUZZ_EXPECT(s.problems_file.size() <= problems_file_max);
  FUZZ_EXPECT(s.problems_file.ends_with(".dbf"));
  FUZZ_EXPECT(s.problems_file.find('\0') == std::string::npos);
  FUZZ_EXPECT(s.sound_on == 0 || s.sound_on == 1);
  const Outcome read = outcome(s, alerts_max - static_cast<int>(session.console.keys_left()));
  FUZZ_EXPECT(apply_line_by_line(path) == read);
  return 0;
}

}  // namespace quenador::fuzz
