// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/numbers_solver.hpp"

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace quenador {

namespace {

constexpr unsigned whole_draw = NumbersReach::subsets - 1;

int numbers_in(unsigned mask) { return std::popcount(mask); }

// The subsets of equal numbers are those taking as many of each run of
// equal numbers; the first of them takes the first ones of each run.
std::array<std::uint8_t, NumbersReach::subsets> same_subsets(const NumbersDraw& numbers) {
  std::array<std::uint8_t, NumbersReach::subsets> same{};
  for (unsigned mask = 0; mask < NumbersReach::subsets; ++mask) {
    unsigned first = 0;
    for (int start = 0; start < numbers_in_draw;) {
      int end = start;
      while (end < numbers_in_draw && numbers[static_cast<std::size_t>(end)] == numbers[static_cast<std::size_t>(start)]) ++end;
      int taken = 0;
      for (int i = start; i < end; ++i) taken += (mask >> i) & 1u;
      for (int i = start; i < start + taken; ++i) first |= 1u << i;
      start = end;
    }
    same[mask] = static_cast<std::uint8_t>(first);
  }
  return same;
}

// Every way to split a subset into two halves, each pair once, and only
// one pair of halves of the same numbers as another.
std::vector<std::pair<unsigned, unsigned>> halves_of(const NumbersReach& r, unsigned mask) {
  std::vector<std::pair<unsigned, unsigned>> halves;
  for (unsigned part = (mask - 1) & mask; part != 0; part = (part - 1) & mask) {
    const unsigned rest = mask ^ part;
    if (part < rest) continue;
    std::pair<unsigned, unsigned> same{r.same_as[part], r.same_as[rest]};
    if (std::find(halves.begin(), halves.end(), same) == halves.end()) halves.push_back(same);
  }
  return halves;
}

// Every valid step between a value of one half and one of the other, to
// the sink: the larger first, a difference only when positive, a quotient
// only when exact (and not by 1, which gives what the product by 1 does).
template <typename Sink>
void combine(const std::vector<std::uint32_t>& xs, const std::vector<std::uint32_t>& ys, Sink&& sink) {
  for (const std::uint32_t x : xs) {
    for (const std::uint32_t y : ys) {
      const std::uint32_t hi = x < y ? y : x;
      const std::uint32_t lo = x < y ? x : y;
      sink(hi + lo);
      sink(hi * lo);
      if (hi != lo) sink(hi - lo);
      if (lo > 1 && hi % lo == 0) sink(hi / lo);
    }
  }
}

bool makes(const NumbersReach& r, unsigned mask, std::uint32_t value) {
  const std::vector<std::uint32_t>& values = r.values[r.same_as[mask]];
  return std::binary_search(values.begin(), values.end(), value);
}

// The value that, with x, makes value, for each operation; 0 for none.
struct Partner {
  std::uint32_t other;
  Operation op;
};

std::array<Partner, 6> partners(std::uint32_t x, std::uint32_t value) {
  const std::uint64_t times = std::uint64_t{x} * value;
  return {{
      {value > x ? value - x : 0, Operation::add},
      {x > value ? x - value : 0, Operation::subtract},       // x - other
      {value + x, Operation::subtract},                         // other - x
      {value % x == 0 ? value / x : 0, Operation::multiply},
      {x % value == 0 ? x / value : 0, Operation::divide},      // x / other
      {times <= std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(times) : 0,
       Operation::divide},                                      // other / x
  }};
}

// The step from two values, the larger first, when it makes value.
bool step_making(std::uint32_t x, std::uint32_t y, Operation op, std::uint32_t value, NumbersStep& step) {
  const auto hi = static_cast<int>(std::max(x, y));
  const auto lo = static_cast<int>(std::min(x, y));
  if (step_result(hi, op, lo) != static_cast<int>(value)) return false;
  step = {hi, op, lo, static_cast<int>(value)};
  return true;
}

int number_of(const NumbersReach& r, unsigned single) {
  return r.numbers[static_cast<std::size_t>(std::countr_zero(single))];
}

bool build_way(const NumbersReach& r, unsigned mask, std::uint32_t value, std::vector<NumbersStep>& steps) {
  if (numbers_in(mask) == 1) return number_of(r, mask) == static_cast<int>(value);
  for (const auto& [part, rest] : halves_of(r, mask)) {
    for (const std::uint32_t x : r.values[part]) {
      for (const Partner& p : partners(x, value)) {
        NumbersStep step;
        if (p.other == 0 || !makes(r, rest, p.other) || !step_making(x, p.other, p.op, value, step)) continue;
        const bool x_first = x >= p.other;
        build_way(r, x_first ? part : rest, x_first ? x : p.other, steps);
        build_way(r, x_first ? rest : part, x_first ? p.other : x, steps);
        steps.push_back(step);
        return true;
      }
    }
  }
  return false;
}

// A way as its steps and what tells it from another: the numbers and value
// of each of its results, sorted.
struct Tree {
  std::vector<NumbersStep> steps;
  std::vector<std::uint64_t> results;
};

std::uint64_t result_code(unsigned mask, std::uint32_t value) { return (std::uint64_t{mask} << 32) | value; }

class WayFinder {
 public:
  explicit WayFinder(const NumbersReach& r) : r_(r) {}

  const std::vector<Tree>& trees(unsigned mask, std::uint32_t value) {
    const auto key = std::pair{mask, value};
    if (const auto found = memo_.find(key); found != memo_.end()) return found->second;
    std::vector<Tree> out;
    if (numbers_in(mask) == 1) {
      if (number_of(r_, mask) == static_cast<int>(value)) out.push_back({{}, {result_code(mask, value)}});
      return memo_[key] = std::move(out);
    }
    std::set<std::vector<std::uint64_t>> seen;
    for (const auto& [part, rest] : halves_of(r_, mask)) {
      for (const std::uint32_t x : r_.values[part]) {
        for (const Partner& p : partners(x, value)) {
          NumbersStep step;
          if (p.other == 0 || !makes(r_, rest, p.other) || !step_making(x, p.other, p.op, value, step)) continue;
          const bool x_first = x >= p.other;
          // Copies: the lists may move as the memo grows.
          const std::vector<Tree> firsts = trees(x_first ? part : rest, x_first ? x : p.other);
          const std::vector<Tree> seconds = trees(x_first ? rest : part, x_first ? p.other : x);
          for (const Tree& a : firsts) {
            for (const Tree& b : seconds) {
              Tree t;
              t.results = a.results;
              t.results.insert(t.results.end(), b.results.begin(), b.results.end());
              t.results.push_back(result_code(mask, value));
              std::sort(t.results.begin(), t.results.end());
              if (!seen.insert(t.results).second) continue;
              t.steps = a.steps;
              t.steps.insert(t.steps.end(), b.steps.begin(), b.steps.end());
              t.steps.push_back(step);
              out.push_back(std::move(t));
            }
          }
        }
      }
    }
    return memo_[key] = std::move(out);
  }

 private:
  const NumbersReach& r_;
  std::map<std::pair<unsigned, std::uint32_t>, std::vector<Tree>> memo_;
};

// Which values below a bound have come already; every bit set is reset
// again before the next subset.
class SeenValues {
 public:
  static constexpr std::uint32_t bits() { return 1u << 18; }
  // True when v had come already.
  bool test_and_set(std::uint32_t v) {
    std::uint64_t& word = words_[v >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (v & 63);
    const bool was = (word & bit) != 0;
    word |= bit;
    return was;
  }
  void reset(std::uint32_t v) { words_[v >> 6] &= ~(std::uint64_t{1} << (v & 63)); }

 private:
  std::vector<std::uint64_t> words_ = std::vector<std::uint64_t>(bits() / 64);
};

}  // namespace

int step_result(int left, Operation op, int right) {
  if (left <= 0 || right <= 0) return 0;
  std::int64_t result = 0;
  switch (op) {
    case Operation::add:
      result = std::int64_t{left} + right;
      break;
    case Operation::subtract:
      result = left > right ? left - right : 0;
      break;
    case Operation::multiply:
      result = std::int64_t{left} * right;
      break;
    case Operation::divide:
      result = left % right == 0 ? left / right : 0;
      break;
  }
  return result <= std::numeric_limits<int>::max() ? static_cast<int>(result) : 0;
}

namespace {

// The values of the subsets of count numbers, from those of fewer.
void reach_subsets_of(NumbersReach& r, int count, SeenValues& seen) {
  for (unsigned mask = 1; mask <= whole_draw; ++mask) {
    if (numbers_in(mask) != count || r.same_as[mask] != mask) continue;
    auto mark = [&](std::uint32_t v) {
      if (v <= reach_limit && r.fewest[v] == 0) r.fewest[v] = static_cast<std::uint8_t>(count);
    };
    if (count == 1) {
      r.values[mask] = {static_cast<std::uint32_t>(number_of(r, mask))};
      mark(r.values[mask][0]);
      continue;
    }
    if (count == numbers_in_draw) {
      for (const auto& [part, rest] : halves_of(r, mask)) combine(r.values[part], r.values[rest], mark);
      continue;
    }
    std::vector<std::uint32_t> made;
    // Small values are told apart as they come, so that only the few
    // large ones are sorted twice over.
    auto keep = [&](std::uint32_t v) {
      if (v < seen.bits()) {
        if (seen.test_and_set(v)) return;
      }
      made.push_back(v);
    };
    if (count == numbers_in_draw - 1) {
      // Only the number left out is still to come: what it cannot bring
      // back under the limit is of no use.
      const auto last = static_cast<std::uint32_t>(number_of(r, whole_draw ^ mask));
      const std::uint64_t top = std::uint64_t{reach_limit} * last;
      for (const auto& [part, rest] : halves_of(r, mask)) {
        combine(r.values[part], r.values[rest], [&](std::uint32_t v) {
          if (v <= reach_limit || (v <= top && v % last == 0)) keep(v);
        });
      }
    } else {
      for (const auto& [part, rest] : halves_of(r, mask)) combine(r.values[part], r.values[rest], keep);
    }
    for (const std::uint32_t v : made) {
      if (v < seen.bits()) seen.reset(v);
    }
    std::sort(made.begin(), made.end());
    made.erase(std::unique(made.begin(), made.end()), made.end());
    for (const std::uint32_t v : made) {
      if (v > reach_limit) break;
      mark(v);
    }
    r.values[mask] = std::move(made);
}
}

NumbersReach first_subsets(const NumbersDraw& numbers) {
  NumbersReach r;
  r.numbers = numbers;
  std::sort(r.numbers.begin(), r.numbers.end(), std::greater<>());
  r.same_as = same_subsets(r.numbers);
  return r;
}

}  // namespace

NumbersReach reach_numbers(const NumbersDraw& numbers) {
  NumbersReach r = first_subsets(numbers);
  SeenValues seen;
  for (int count = 1; count <= numbers_in_draw; ++count) reach_subsets_of(r, count, seen);
  return r;
}

NumbersNearest nearest_value(const NumbersReach& reach, int target) {
  for (int d = 0; d <= static_cast<int>(reach_limit); ++d) {
    const int below = target - d;
    const int above = target + d;
    const int fewest_below = below >= 1 ? reach.fewest[static_cast<std::size_t>(below)] : 0;
    const int fewest_above = above <= static_cast<int>(reach_limit) ? reach.fewest[static_cast<std::size_t>(above)] : 0;
    if (fewest_below != 0 && (fewest_above == 0 || fewest_below <= fewest_above)) return {below, fewest_below};
    if (fewest_above != 0) return {above, fewest_above};
  }
  return {};
}

NumbersWay way_to(const NumbersReach& reach, int value, int numbers_used) {
  NumbersWay way{value, numbers_used, {}};
  const auto v = static_cast<std::uint32_t>(value);
  for (unsigned mask = 1; mask <= whole_draw; ++mask) {
    if (numbers_in(mask) != numbers_used || reach.same_as[mask] != mask) continue;
    if (mask != whole_draw && !makes(reach, mask, v)) continue;
    if (build_way(reach, mask, v, way.steps)) return way;
    way.steps.clear();
  }
  return way;
}

NumbersWay best_way(const NumbersReach& reach, int target) {
  const NumbersNearest best = nearest_value(reach, target);
  return way_to(reach, best.value, best.numbers_used);
}

std::vector<NumbersWay> every_way(const NumbersReach& reach, int value) {
  std::vector<NumbersWay> ways;
  if (value <= 0) return ways;
  const auto v = static_cast<std::uint32_t>(value);
  WayFinder finder(reach);
  for (int count = 1; count <= numbers_in_draw; ++count) {
    for (unsigned mask = 1; mask <= whole_draw; ++mask) {
      if (numbers_in(mask) != count || reach.same_as[mask] != mask) continue;
      if (mask != whole_draw && !makes(reach, mask, v)) continue;
      for (const Tree& t : finder.trees(mask, v)) ways.push_back({value, count, t.steps});
    }
  }
  return ways;
}

EveryTarget answer_every_target(const NumbersReach& reach) {
  EveryTarget answers{};
  for (int t = least_target; t <= most_target; ++t) answers[static_cast<std::size_t>(t - least_target)] = nearest_value(reach, t);
  return answers;
}

NumbersWay solve_numbers(const NumbersProblem& problem) {
  // Once the subsets of some count make the target, no more numbers are
  // needed: its way is among theirs.
  NumbersReach r = first_subsets(problem.numbers);
  SeenValues seen;
  const bool on_the_board = problem.target > 0 && static_cast<std::uint32_t>(problem.target) <= reach_limit;
  for (int count = 1; count <= numbers_in_draw; ++count) {
    reach_subsets_of(r, count, seen);
    if (on_the_board && r.fewest[static_cast<std::size_t>(problem.target)] != 0) break;
  }
  return best_way(r, problem.target);
}

}  // namespace quenador
