// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a player's steps reach the target of a numbers problem, and the
// first that is wrong; with the best the numbers make and the points. The
// practice round shows it and quenador-cifras --check prints it.
//
// A step is written «a op b» (+, -, x, * or ÷, /, :), and may end in
// «= c», which must then be its result. Each step takes two numbers still
// unused: given, or made by an earlier step. The value reached is the last
// step's result. A player may give a number alone instead of the steps:
// it counts when the numbers can make it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/numbers_solver.hpp"

namespace quenador {

// One reason for each case of a step, in the order they are looked at.
enum class StepFault : std::uint8_t {
  none,
  badly_written,  // not «a op b» with whole numbers
  not_available,  // a number that is not given, or was used already
  not_positive,   // a difference of zero or less
  not_exact,      // a division with a remainder
  wrong_result,   // «= c» with a c that is not the result
};

// A step as written: its operands and operation, and the result written
// after «=» (0 when none).
struct WrittenStep {
  int left = 0;
  Operation op = Operation::add;
  int right = 0;
  int written_result = 0;
};

// A line of the player's: a step, or a number alone; nothing when it is
// neither. CP437.
struct WrittenLine {
  bool is_step = false;
  WrittenStep step;
  int number = 0;  // a number alone
};
std::optional<WrittenLine> read_written_line(std::string_view text);

enum class NumbersVerdict : std::uint8_t {
  no_answer,     // nothing given
  wrong_step,    // a step is wrong: fault and step say which and why
  not_made,      // a number alone that the numbers cannot make
  reached,       // the value was reached
};

struct NumbersJudgement {
  NumbersVerdict verdict = NumbersVerdict::no_answer;
  StepFault fault = StepFault::none;
  int step = 0;           // the wrong step's number, from 1
  std::string step_text;  // the wrong line as given, without the blanks around it
  int number = 0;         // the number not available, or the number alone not made
  std::vector<NumbersStep> steps;  // the player's steps, with their results, up to the first wrong one
  std::vector<int> left;           // the numbers still unused after them, the results last
  int target = 0;
  int value = 0;          // the value reached
  NumbersNearest best;    // the best the numbers make
  int points = 0;
  int best_points = 0;
};

inline constexpr int exact_points = 10;
inline constexpr int nearest_points = 7;

// The steps or the number, a line each as given (blank lines are passed
// over). Pre: reach is reach_numbers of problem.numbers.
NumbersJudgement judge_numbers(const NumbersProblem& problem, const std::vector<std::string>& lines,
                               const NumbersReach& reach);

// The texts of a judgement, CP437, lower case, no full stop, as the tools
// print them (as_sentence makes them the screen's).
// "sale exacto: 300" or "no sale exacto: 954 queda a 1 (955)", or why not.
std::string numbers_reason(const NumbersJudgement& j);
// "lo mejor: 300 exacto, con 3 números" or "lo mejor: 955, a 1, con 6 números"
std::string numbers_best_text(const NumbersJudgement& j);
// "puntos: 7 de 7"
std::string numbers_points_text(const NumbersJudgement& j);

// How a value stands against the target: «sale exacto: 300», or «no sale
// exacto: 954 queda a 1 (955)».
std::string value_against_target(int target, int value);

// The operation's sign on the screen, in CP437: x for the product (the
// code page has no ×), ÷ (0xF6) for the quotient.
char operation_sign(Operation op);
// "75 + 25 = 100", CP437.
std::string step_text(const NumbersStep& step);

}  // namespace quenador
