// SPDX-License-Identifier: GPL-3.0-or-later
// The real terminal as the program's host: the screen model shown on a
// terminal in UTF-8 with the PC's colours, keys decoded from what the
// terminal sends, tones on the ALSA output (device from the environment
// variable QUENADOR_AUDIO_DEVICE, else "default"), the terminal's bell
// where no sound device opens.
//
// start() fails, saying why on standard error and touching nothing, when
// standard input or output is not a terminal or the terminal is unknown.
// Only one terminal host may be started at a time.
#pragma once

#include <memory>

#include "platform/host.hpp"

namespace quenador {

std::unique_ptr<Host> make_terminal_host();

}  // namespace quenador
