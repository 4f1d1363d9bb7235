// SPDX-License-Identifier: GPL-3.0-or-later
// The countdown of a round against the clock, as both rounds show it: a
// framed box with the heading "Tiempo", the seconds left in large digits
// (red for the last ones) and "segundos" below them, each centred, or "Sin
// reloj" for a round without a clock; and its sounds.
#pragma once

#include "ui/frames.hpp"

namespace quenador {

// The last seconds are red, and each of them ticks.
inline constexpr int ticking_seconds = 5;

// Pre: the box is one cell 7 rows high and wide enough for three digits.
void draw_countdown_box(const Box& box, int seconds);
// The digits alone, in place of those shown.
void show_seconds_left(const Box& box, int seconds);

// A tick of one of the last seconds, and the longer tone of the end.
void tick_tone();
void time_up_tone();

}  // namespace quenador
