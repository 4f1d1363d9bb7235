// SPDX-License-Identifier: GPL-3.0-or-later
// The options command behind ">Opciones": the sound switch, the recording
// mode and the problems table's file name, changed for the rest of the run
// and never written anywhere.
#pragma once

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

// The values shown beside the menu, padded to the longest of their set so
// that a shorter one covers a longer one.
std::string_view sound_value_text(bool on);
std::string_view recording_mode_text(RecordingMode mode);

}  // namespace quenador
