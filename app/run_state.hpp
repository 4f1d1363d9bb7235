// SPDX-License-Identifier: GPL-3.0-or-later
// What the program keeps from start-up to the end of one run: the settings
// and what the commands remember from one use to the next. The run owns it
// and hands each command the part it needs; a new RunState is the state of
// a program start, and nothing of it is saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/problem.hpp"
#include "app/settings.hpp"
#include "search/letter_counts.hpp"

namespace quenador {

// The practice rounds of the run that were judged, and their points.
struct PracticeTally {
  int rounds = 0;
  int points = 0;
  int best_points = 0;  // what the best word of each round would have given
};

// What the numbers round's commands remember from one use to the next.
struct NumbersRunState {
  std::int32_t choice = 1;  // the Cifras submenu's item to open on
  std::string last_typed;   // the numbers and target the editor accepted last
  std::int32_t position = 0;  // Cifras.dbf's record the browser starts on
};

struct RunState {
  Settings settings;
  // The analyse submenu's item to open on: the way chosen last.
  std::int32_t analyse_choice = 1;
  // The problem the letter picker starts from: the one it accepted last.
  Problem last_typed_problem = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', '\0'};
  // The problems table's record the browser starts on, from 0: the one
  // shown last, or the one saved last.
  std::int32_t problem_position = 0;
  PracticeTally practice;
  NumbersRunState numbers;
  // The weights of the practice round's letters, counted in the dictionary
  // tables when the first round of the run begins.
  std::optional<LetterCounts> letter_counts;
};

}  // namespace quenador
