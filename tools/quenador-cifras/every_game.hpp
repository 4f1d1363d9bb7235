// SPDX-License-Identifier: GPL-3.0-or-later
// --todos-los-juegos: every draw of the pool for every target, the draws
// shared out among threads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "search/numbers_solver.hpp"

namespace quenador::cifras {

struct EveryGameCount {
  std::uint64_t games = 0;
  std::uint64_t exact = 0;
};

// Each draw's answers go to its own place of detail when it is given: a
// line "N N N N N N:" and, for each target, " distance/numbers".
EveryGameCount solve_every_game(unsigned threads, std::vector<std::string>* detail);

// The line of detail of a draw.
std::string detail_line(const NumbersDraw& numbers, const EveryTarget& answers);

}  // namespace quenador::cifras
