// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways to a numbers problem of one's own: typed in the line editor
// as seven numbers (the six and the target), refused with the reason until
// they are one of the round's; or drawn as on television, as many large
// numbers as the player asks for (0 to 4), the rest small, the target
// uniform from 101 to 999.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "search/numbers_draw.hpp"

namespace quenador {

// Where the numbers are typed: row 16, from column 33.
inline constexpr std::uint8_t numbers_field_row = 16;
inline constexpr std::uint8_t numbers_field_col = 33;
inline constexpr std::int16_t numbers_field_length = 30;

// The problem of a line "N N N N N N OBJETIVO"; nothing when the line is
// not seven whole numbers (why is then empty) or they are no problem of the
// round (why holds the reason, CP437, a sentence).
std::optional<NumbersProblem> numbers_problem_from_text(std::string_view text, std::string& why);

// The editor starts from last_typed and keeps what it accepted there. True
// with the problem; false on ESC.
bool type_numbers_problem(NumbersProblem& problem, std::string& last_typed);

// Pre: large_count 0 to 4. A draw of the pool, numbers in the order drawn.
NumbersProblem draw_numbers_problem(int large_count);
// Asks how many large numbers: a key 0 to 4, or ESC (false).
bool generate_numbers_problem(NumbersProblem& problem);

}  // namespace quenador
