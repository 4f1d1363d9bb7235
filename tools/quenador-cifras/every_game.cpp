// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/quenador-cifras/every_game.hpp"

#include <atomic>
#include <cstdlib>
#include <thread>

namespace quenador::cifras {

std::string detail_line(const NumbersDraw& numbers, const EveryTarget& answers) {
  std::string line = numbers_text(numbers) + ":";
  for (int t = least_target; t <= most_target; ++t) {
    const NumbersNearest& a = answers[static_cast<std::size_t>(t - least_target)];
    line += ' ';
    line += std::to_string(std::abs(a.value - t));
    line += '/';
    line += std::to_string(a.numbers_used);
  }
  line += '\n';
  return line;
}

EveryGameCount solve_every_game(unsigned threads, std::vector<std::string>* detail) {
  const std::vector<NumbersDraw> draws = every_pool_draw();
  if (detail) detail->assign(draws.size(), {});
  std::atomic<std::size_t> next{0};
  std::vector<EveryGameCount> counts(threads);
  auto work = [&](unsigned me) {
    // Draws are taken a few at a time: the large ones cost more.
    constexpr std::size_t batch = 16;
    for (std::size_t first = next.fetch_add(batch); first < draws.size(); first = next.fetch_add(batch)) {
      for (std::size_t d = first; d < std::min(draws.size(), first + batch); ++d) {
        const EveryTarget answers = answer_every_target(reach_numbers(draws[d]));
        for (int t = least_target; t <= most_target; ++t) {
          counts[me].exact += answers[static_cast<std::size_t>(t - least_target)].value == t ? 1 : 0;
        }
        counts[me].games += answers.size();
        if (detail) (*detail)[d] = detail_line(draws[d], answers);
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work, i);
  work(0);
  for (std::thread& t : pool) t.join();
  EveryGameCount total;
  for (const EveryGameCount& c : counts) {
    total.games += c.games;
    total.exact += c.exact;
  }
  return total;
}

}  // namespace quenador::cifras
