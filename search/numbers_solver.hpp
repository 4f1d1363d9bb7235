// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers round solved: what six numbers make with +, -, x and /, each
// number used at most once, every result a positive whole number and every
// division exact. The values of every subset of the numbers are built from
// the values of its two halves, keeping only valid steps and one order of
// the commuting operations (the larger number first); the screen, the
// practice round's judge and the tool all ask this one reach.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <vector>

#include "search/numbers_draw.hpp"

namespace quenador {

enum class Operation : std::uint8_t { add, subtract, multiply, divide };

// left op right = result; left is never the smaller for + and x.
struct NumbersStep {
  int left = 0;
  Operation op = Operation::add;
  int right = 0;
  int result = 0;
  friend auto operator<=>(const NumbersStep&, const NumbersStep&) = default;
};

// The value of a step, or 0 when the step is not valid: a result that is
// not a positive whole number, a division that is not exact.
int step_result(int left, Operation op, int right);

// A way to a value: its steps in order, the last one making the value (none
// when the value is one of the numbers), and how many numbers it uses.
struct NumbersWay {
  int value = 0;
  int numbers_used = 0;
  std::vector<NumbersStep> steps;
};

// The best a draw makes for one target: the target itself with the fewest
// numbers, or else the nearest value with the fewest numbers (the smaller
// of two values as near).
struct NumbersNearest {
  int value = 0;
  int numbers_used = 0;
};

// Values beyond this never come nearer a target than one of the numbers
// does: a number is at most 100, a target at least 101 and at most 999.
inline constexpr std::uint32_t reach_limit = 2 * most_target;

// What one draw's numbers make. Every subset is named by a mask over the
// numbers, which are kept largest first; subsets of equal numbers share the
// values of the first of them.
struct NumbersReach {
  NumbersDraw numbers{};
  static constexpr int subsets = 1 << numbers_in_draw;
  std::array<std::uint8_t, subsets> same_as{};  // the first subset of the same numbers
  // The values each subset makes using all its numbers, ascending. The
  // whole draw's are not kept, and those of five numbers only as far as the
  // sixth can bring them back under reach_limit.
  std::array<std::vector<std::uint32_t>, subsets> values;
  // How few numbers make each value up to reach_limit; 0 for none.
  std::array<std::uint8_t, reach_limit + 1> fewest{};
};

// The one pass over a draw that every answer below reads.
NumbersReach reach_numbers(const NumbersDraw& numbers);

NumbersNearest nearest_value(const NumbersReach& reach, int target);
// A way to the value with that many numbers. Pre: fewest[value] says it
// can be made so (nearest_value gives such pairs).
NumbersWay way_to(const NumbersReach& reach, int value, int numbers_used);
// The best for the target, with its way.
NumbersWay best_way(const NumbersReach& reach, int target);
// Every distinct way to the value, with any count of numbers, the fewest
// numbers first. Two ways are the same when they make the same intermediate
// results from the same numbers (2 + 2 and 2 x 2 are one way to 4).
std::vector<NumbersWay> every_way(const NumbersReach& reach, int value);

// The best for each target 101 to 999, in order.
using EveryTarget = std::array<NumbersNearest, target_count>;
EveryTarget answer_every_target(const NumbersReach& reach);

// For one game: reach_numbers then best_way.
NumbersWay solve_numbers(const NumbersProblem& problem);

}  // namespace quenador
