// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/numbers_draw.hpp"

#include <algorithm>
#include <functional>

#include "text/cp437_literal.hpp"

namespace quenador {

using namespace literals;

bool is_small_number(int n) { return n >= 1 && n <= largest_small_number; }

bool is_large_number(int n) { return std::find(large_numbers.begin(), large_numbers.end(), n) != large_numbers.end(); }

DrawCheck check_numbers_problem(const NumbersProblem& problem) {
  const NumbersDraw& numbers = problem.numbers;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int n = numbers[i];
    const auto copies = std::count(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(i) + 1, n);
    if (is_small_number(n)) {
      if (copies > copies_of_small) return {DrawFault::small_repeated, n};
    } else if (is_large_number(n)) {
      if (copies > 1) return {DrawFault::large_repeated, n};
    } else {
      return {DrawFault::outside_pool, n};
    }
  }
  if (problem.target < least_target || problem.target > most_target) return {DrawFault::target_outside, problem.target};
  return {};
}

std::string draw_fault_text(const DrawCheck& check) {
  const std::string n = std::to_string(check.number);
  switch (check.fault) {
    case DrawFault::none:
      return {};
    case DrawFault::outside_pool:
      return std::string("el ") + n + " no está entre los números del juego (1 a 10, 25, 50, 75 y 100)"_cp.data();
    case DrawFault::small_repeated:
      return std::string("el ") + n + " sale más de dos veces: cada número pequeño está dos veces"_cp.data();
    case DrawFault::large_repeated:
      return std::string("el ") + n + " sale más de una vez: cada número grande está una sola vez"_cp.data();
    case DrawFault::target_outside:
      return std::string("el objetivo ") + n + " no está entre 101 y 999"_cp.data();
  }
  return {};
}

std::vector<NumbersDraw> every_pool_draw() {
  // The kinds of number largest first, each with how many of it the pool holds.
  std::vector<std::pair<int, int>> kinds;
  for (auto it = large_numbers.rbegin(); it != large_numbers.rend(); ++it) kinds.emplace_back(*it, 1);
  for (int n = largest_small_number; n >= 1; --n) kinds.emplace_back(n, copies_of_small);
  std::vector<NumbersDraw> draws;
  NumbersDraw chosen{};
  std::function<void(std::size_t, int)> take = [&](std::size_t kind, int count) {
    if (count == numbers_in_draw) {
      draws.push_back(chosen);
      return;
    }
    if (kind == kinds.size()) return;
    const auto [n, most] = kinds[kind];
    for (int k = std::min(most, numbers_in_draw - count); k >= 0; --k) {
      for (int i = 0; i < k; ++i) chosen[static_cast<std::size_t>(count + i)] = n;
      take(kind + 1, count + k);
    }
  };
  take(0, 0);
  return draws;
}

std::string numbers_text(const NumbersDraw& numbers) {
  std::string text;
  for (int n : numbers) {
    if (!text.empty()) text += ' ';
    text += std::to_string(n);
  }
  return text;
}

}  // namespace quenador
