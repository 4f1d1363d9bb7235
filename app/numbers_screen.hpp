// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers round on the screen: the six numbers in framed tiles at the
// top of the work area (rows 4 to 6, columns 16 to 64), as the letters
// stand, the target in large digits below them, and a solution as its
// steps in a box of its own (rows 14 to 21).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/numbers_draw.hpp"
#include "search/numbers_solver.hpp"

namespace quenador {

// Where the target's large digits stand: their first row, and the columns
// they are centred in.
struct TargetPlace {
  std::uint8_t top;
  std::uint8_t left;
  std::uint8_t right;
};
// Centred under the tiles, rows 8 to 12, the heading "Objetivo" on row 7.
inline constexpr TargetPlace centred_target{8, 1, 78};

// Pre: position 0 to 5. One tile, the number right-aligned in its middle
// three columns, in plain text colour on the background given.
void draw_number_tile(int position, int number, std::uint8_t back_colour);
// The row of six tiles, all on black; a number 0 is a blank tile.
void show_numbers(const NumbersDraw& numbers);
// The heading and the target's large digits, in place of what stood there.
void show_target(int target, const TargetPlace& place);
void show_numbers_problem(const NumbersProblem& problem);

// The solution box: its heading ("Solución 2 de 7"), how many numbers the
// way uses, its steps and the value reached against the target.
void show_numbers_way(const NumbersProblem& problem, const NumbersWay& way, std::string_view heading);
// The lines of the box, for the tools and the tests: steps, then the value.
std::vector<std::string> way_lines(const NumbersProblem& problem, const NumbersWay& way);

// The best way, then every way on PgDn and PgUp (worked out when first
// asked for), until ENTER or ESC; help_first is the first line of the key
// help.
void browse_numbers_ways(const NumbersProblem& problem, const NumbersReach& reach, std::string_view help_first);

}  // namespace quenador
