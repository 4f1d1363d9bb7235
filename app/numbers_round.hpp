// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers round against the clock, ">Práctica con reloj" of the Cifras
// submenu: the six numbers and the target drawn as the player asks (how
// many large ones), then the clock; the player writes the steps, «a op b»
// a line, and the program fills in each result and offers it among the
// numbers left for the later steps. UP and DOWN go back to a step to
// correct it while the time lasts. ENTER on an empty line, or the end of
// the time, takes what is there; the judgement names the first wrong step,
// gives the points and shows the best solution.
#pragma once

#include <string>
#include <vector>

#include "app/run_state.hpp"
#include "search/numbers_judgement.hpp"

namespace quenador {

// The lines of the steps: rows 16 to 20, the field from column 14; the
// numbers left on row 21.
inline constexpr std::uint8_t first_step_row = 16;
inline constexpr std::uint8_t step_field_col = 14;
inline constexpr std::int16_t step_field_length = 16;
inline constexpr int most_step_lines = numbers_in_draw - 1;

// True when the round was played to its judgement (problem holds it);
// false when the player gave up with ESC: before the clock, or while it
// ran and then agreed to «¿Abandonas la ronda?», after which the best
// solution is shown all the same, with no score.
bool numbers_round(RunState& state, NumbersProblem& problem);
// The same on a problem of the caller's (one read from Cifras.dbf).
bool play_numbers_round(RunState& state, const NumbersProblem& problem);

// The clock and the player's lines on a problem drawn; nothing when the
// player gave up (ESC, and yes to the question).
std::optional<std::vector<std::string>> play_numbers_problem(RunState& state, const NumbersProblem& problem);

// Where a judged round ends: the history keeps it (the player's lines
// joined by commas as its answer), the tally counts it, and the judgement
// is shown with the best solution.
void end_numbers_round(RunState& state, const NumbersProblem& problem, const std::vector<std::string>& lines,
                       const NumbersJudgement& judgement, const NumbersReach& reach);

// The round's problem as the history writes it: "25 50 75 100 3 6: 952".
std::string history_problem_text(const NumbersProblem& problem);
// The player's lines, without blank ones, joined by ", ".
std::string answer_text(const std::vector<std::string>& lines);

// What each line gives as the judgement sees the lines so far: its step's
// result, the mark of the first wrong line, or nothing (a blank line, a
// number alone, a line after the wrong one).
struct LineResult {
  enum Kind : std::uint8_t { none, made, wrong } kind;
  int result;
};
std::vector<LineResult> line_results(const NumbersProblem& problem, const std::vector<std::string>& lines,
                                     const NumbersReach& reach);

}  // namespace quenador
