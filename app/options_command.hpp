// SPDX-License-Identifier: GPL-3.0-or-later
// The options command behind ">Opciones": the sound switch, the recording
// mode, the problems table's file name, the rules of the words, their
// order and the two rounds' clocks, changed for the rest of the run and
// never written anywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/settings.hpp"

namespace quenador {

void options_command(Settings& settings);
// The mode chosen from a small menu that opens on the current one; the
// current one again after ESC.
RecordingMode choose_recording_mode(RecordingMode mode);
// Edits the name in place, taken exactly as typed; ESC keeps it.
void choose_problems_file(std::string& name);
// Edits a clock's seconds, asked with the heading: a number from
// clock_seconds_least to clock_seconds_most, or 0 for no clock; another
// is refused with the error beep and the reason on the status area, and
// edited again. ESC keeps the seconds.
std::uint16_t choose_clock_seconds(std::uint16_t seconds, std::string_view heading);

// The values shown beside the menu, padded to the longest of their set so
// that a shorter one covers a longer one.
std::string_view sound_value_text(bool on);
std::string_view recording_mode_text(RecordingMode mode);
std::string_view rules_text(RuleSet rules);
std::string_view order_text(WordOrder order);
// "30 s     ", or "Sin reloj" for 0.
std::string clock_text(std::uint16_t seconds);

}  // namespace quenador
