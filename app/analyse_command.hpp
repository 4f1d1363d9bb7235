// The command behind ">Búsqueda": a submenu of the three ways to obtain a
// problem (typed in, generated, read from the problems table), then the
// search of that problem and, for a typed or generated one, its saving as
// the recording mode says; over and over until ESC on the submenu.
#pragma once

#include <cstdint>

namespace quenador {

// The submenu item the command opens on: the way chosen last, 1 at start-up.
extern std::int32_t analyse_choice;

void analyse_command();

}  // namespace quenador
