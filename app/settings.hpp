// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of the run: one record from start-up to the end, never
// written to a file. The defaults come first, the configuration file
// overrides them, the options menu changes them for the run.
#pragma once

#include <cstdint>
#include <string>

namespace quenador {

// Which typed or generated problems are saved after their search.
enum class RecordingMode : std::uint8_t {
  automatic = 1,  // "Automática": save without asking
  manual = 2,     // "Manual": ask "¿Quieres grabar este problema?"
  never = 3,      // "Nunca"
};

inline constexpr std::size_t problems_file_max = 36;

// The practice round's clock, in seconds: "Reloj" of the configuration file
// takes these, or 0 for a round without a clock.
inline constexpr std::uint16_t clock_seconds_least = 10;
inline constexpr std::uint16_t clock_seconds_most = 300;

// The numbers round's clock, in seconds: "RelojCifras" of the configuration
// file takes clock_seconds_least to clock_seconds_most, or 0 for no clock.
inline constexpr std::uint16_t numbers_clock_default = 45;

// Which words count: the classic round's (no plurals, no personal verb
// forms) or today's (plurals and every verb form as well).
enum class RuleSet : std::uint8_t {
  classic = 1,  // "Clásicas"
  current = 2,  // "Actuales"
};

// The order of the words the result shows for each length.
enum class WordOrder : std::uint8_t {
  best_known = 1,  // "Conocidas": the best-known words, from any keys
  keys = 2,        // "Claves": one word a key, in the candidate keys' order
};

struct Settings {
  RecordingMode recording_mode = RecordingMode::manual;
  std::string problems_file = "Quenador.dbf";  // at most problems_file_max characters
  // 0 off, anything else on; the toolkit's tones obey it (use_sound_switch).
  std::uint8_t sound_on = 0;
  std::uint16_t clock_seconds = 30;  // 0: no clock
  std::uint16_t numbers_clock_seconds = numbers_clock_default;  // 0: no clock
  RuleSet rules = RuleSet::classic;
  WordOrder order = WordOrder::best_known;
};

}  // namespace quenador
