// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the numbers round's solver: a plain enumeration that
// passes through every subset of a draw's numbers the simplest way, by
// picking any two of the numbers left, combining them by every valid step
// (a positive difference, an exact quotient) and going on with the result
// among the rest; the fewest numbers that made each value are kept. It
// answers every game of the pool as `quenador-cifras --todos-los-juegos`
// does, on as many threads, and with --detalle prints the same lines, so
// that the two can be compared byte for byte:
//
//   build-rel/bench/numbers-yardstick --detalle > yardstick.txt
//   build-rel/tools/quenador-cifras/quenador-cifras --todos-los-juegos --detalle > tool.txt
//   cmp yardstick.txt tool.txt
//
// It shares nothing with the solver but the list of the pool's draws.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "search/numbers_draw.hpp"

namespace {

using namespace quenador;

// A value this far from every target is never nearer than a number of
// the draw (at most 100, a target at least 101).
constexpr long kept_below = 2000;

struct Fewest {
  std::array<int, kept_below> of{};  // 0: not made
  void made(long value, int numbers) {
    if (value >= kept_below) return;
    int& f = of[static_cast<std::size_t>(value)];
    if (f == 0 || numbers < f) f = numbers;
  }
};

void enumerate(long* left, int count, int numbers_used, Fewest& fewest) {
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      const long a = std::max(left[i], left[j]);
      const long b = std::min(left[i], left[j]);
      long rest[numbers_in_draw];
      int n = 0;
      for (int k = 0; k < count; ++k) {
        if (k != i && k != j) rest[n++] = left[k];
      }
      long made[4];
      int m = 0;
      made[m++] = a + b;
      made[m++] = a * b;
      if (a > b) made[m++] = a - b;
      if (a % b == 0) made[m++] = a / b;
      for (int r = 0; r < m; ++r) {
        fewest.made(made[r], numbers_used + 1);
        rest[n] = made[r];
        enumerate(rest, n + 1, numbers_used + 1, fewest);
      }
    }
  }
}

// Each target's distance to the nearest value made and the fewest numbers
// that make a value so near.
std::string detail_line(const NumbersDraw& numbers, const Fewest& fewest, long& exact) {
  std::string line = numbers_text(numbers) + ":";
  for (int t = least_target; t <= most_target; ++t) {
    for (int d = 0;; ++d) {
      const int below = fewest.of[static_cast<std::size_t>(t - d)];
      const int above = t + d < kept_below ? fewest.of[static_cast<std::size_t>(t + d)] : 0;
      if (below == 0 && above == 0) continue;
      const int count = below == 0 ? above : above == 0 ? below : std::min(below, above);
      line += " " + std::to_string(d) + "/" + std::to_string(count);
      exact += d == 0 ? 1 : 0;
      break;
    }
  }
  return line + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  bool detail = false;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--detalle") {
      detail = true;
    } else if (arg == "--hilos" && i + 1 < argc) {
      threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    } else {
      std::fprintf(stderr, "uso: numbers-yardstick [--detalle] [--hilos H]\n");
      return 2;
    }
  }
  const std::vector<NumbersDraw> draws = every_pool_draw();
  std::vector<std::string> lines(draws.size());
  std::vector<long> exact(threads, 0);
  std::atomic<std::size_t> next{0};
  auto work = [&](unsigned me) {
    for (std::size_t d = next++; d < draws.size(); d = next++) {
      Fewest fewest;
      long left[numbers_in_draw];
      for (int i = 0; i < numbers_in_draw; ++i) {
        left[i] = draws[d][static_cast<std::size_t>(i)];
        fewest.made(left[i], 1);
      }
      enumerate(left, numbers_in_draw, 1, fewest);
      lines[d] = detail_line(draws[d], fewest, exact[me]);
    }
  };
  std::vector<std::thread> pool;
  for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work, i);
  work(0);
  for (std::thread& t : pool) t.join();
  long total_exact = 0;
  for (long e : exact) total_exact += e;
  if (detail) {
    for (const std::string& l : lines) std::fwrite(l.data(), 1, l.size(), stdout);
  }
  std::printf("Juegos: %zu\nExactos: %ld\n", draws.size() * target_count, total_exact);
  return 0;
}
