// SPDX-License-Identifier: GPL-3.0-or-later
// The command behind ">Búsqueda": a submenu of the ways to obtain a problem
// (typed in, generated, read from the problems table, or drawn for a
// practice round against the clock), then the search of that problem and,
// for any but one read from the table, its saving as the recording mode
// says; over and over until ESC on the submenu. Its fifth item, ">Cifras",
// opens the numbers round's own submenu.
#pragma once

#include "app/run_state.hpp"

namespace quenador {

// The submenu opens on state.analyse_choice and keeps the way chosen there;
// the picker, the browser and the save keep theirs in state too.
void analyse_command(RunState& state);

}  // namespace quenador
