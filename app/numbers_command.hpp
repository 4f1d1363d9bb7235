// SPDX-License-Identifier: GPL-3.0-or-later
// ">Cifras" of the Búsqueda submenu: its own submenu of the numbers round's
// ways, a problem typed, drawn, played against the clock or read from
// Cifras.dbf, and its solution; the typed and drawn ones saved as the
// recording mode says. Its fifth item shows the history of rounds, as the
// Búsqueda submenu's sixth does. Over and over until ESC on the submenu.
#pragma once

#include "app/run_state.hpp"

namespace quenador {

void numbers_command(RunState& state);

}  // namespace quenador
