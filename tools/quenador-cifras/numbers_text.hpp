// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers round as quenador-cifras reads and writes it: a problem as
// seven whole numbers, the six and the target; steps in UTF-8 with the
// signs × and ÷, which a terminal shows though code page 437 lacks ×.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/numbers_draw.hpp"
#include "search/numbers_solver.hpp"

namespace quenador::cifras {

// The problem of the words, or what is wrong with them (UTF-8) in why.
std::optional<NumbersProblem> problem_from_words(const std::vector<std::string_view>& words, std::string& why);
// The same from a line of blanks between the numbers.
std::optional<NumbersProblem> problem_from_line(std::string_view line, std::string& why);

// "75 + 25 = 100", "100 × 3 = 300"
std::string utf8_step_text(const NumbersStep& step);

// The block of a problem: its line, the steps of each way, the value.
std::string best_block(const NumbersProblem& problem, const NumbersWay& way);
std::string every_way_block(const NumbersProblem& problem, const std::vector<NumbersWay>& ways, const NumbersNearest& best);

// --check: the player's steps, split at commas, semicolons and newlines,
// each in CP437; nothing when a step has characters the code page lacks.
std::optional<std::vector<std::string>> steps_from_utf8(std::string_view text);

}  // namespace quenador::cifras
