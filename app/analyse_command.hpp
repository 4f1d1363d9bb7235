// SPDX-License-Identifier: GPL-3.0-or-later
// The command behind ">Búsqueda": a submenu of the three ways to obtain a
// problem (typed in, generated, read from the problems table), then the
// search of that problem and, for a typed or generated one, its saving as
// the recording mode says; over and over until ESC on the submenu.
#pragma once

#include "app/run_state.hpp"

namespace quenador {

// The submenu opens on state.analyse_choice and keeps the way chosen there;
// the picker, the browser and the save keep theirs in state too.
void analyse_command(RunState& state);

}  // namespace quenador
