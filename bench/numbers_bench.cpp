// SPDX-License-Identifier: GPL-3.0-or-later
// What the numbers round's solver costs, run by hand on a Release build:
//
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DQUENADOR_BENCH=ON
//   cmake --build build-rel --target numbers_bench numbers-yardstick quenador-cifras
//   build-rel/bench/numbers_bench
//
// One draw answered for every target (the pass the tools make), one game
// as the screen and the judge ask it, every way to a target, and the tool
// as a whole process against /bin/true. The whole pool, on every core, is
// timed by running the tool and the yardstick themselves:
//
//   time build-rel/tools/quenador-cifras/quenador-cifras --todos-los-juegos
//   time build-rel/bench/numbers-yardstick
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "search/numbers_solver.hpp"

extern char** environ;

namespace quenador {
namespace {

const std::vector<NumbersDraw>& pool_draws() {
  static const std::vector<NumbersDraw> draws = every_pool_draw();
  return draws;
}

// Every target of one draw after the other, each draw of the pool in turn;
// the median over the draws is the figure asked for.
void BM_EveryTargetOfOneDraw(benchmark::State& state) {
  const std::vector<NumbersDraw>& draws = pool_draws();
  std::vector<double> times;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(answer_every_target(reach_numbers(draws[i])));
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    i = (i + 1) % draws.size();
  }
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2];
  state.counters["max_us"] = times.back();
}
BENCHMARK(BM_EveryTargetOfOneDraw)->Iterations(13243)->Unit(benchmark::kMicrosecond);

// The draw of the most values, every target.
void BM_EveryTargetOfTheLargeDraw(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(answer_every_target(reach_numbers({100, 75, 50, 25, 10, 9})));
}
BENCHMARK(BM_EveryTargetOfTheLargeDraw)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// One game with its way: what the screen shows at once.
void BM_OneGame(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(solve_numbers({{100, 75, 50, 25, 6, 3}, 952}));
}
BENCHMARK(BM_OneGame)->Unit(benchmark::kMicrosecond);

void BM_EveryWayOfOneGame(benchmark::State& state) {
  const NumbersReach reach = reach_numbers({75, 25, 3, 1, 1, 2});
  for (auto _ : state) benchmark::DoNotOptimize(every_way(reach, 300));
}
BENCHMARK(BM_EveryWayOfOneGame)->Unit(benchmark::kMillisecond);

int run_process(const std::vector<std::string>& command) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> copies = command;
  std::vector<char*> argv;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

void time_process(benchmark::State& state, const std::vector<std::string>& command) {
  for (auto _ : state) {
    if (run_process(command) != 0) state.SkipWithError("the process failed");
  }
}

void BM_TrueProcess(benchmark::State& state) { time_process(state, {"/bin/true"}); }
BENCHMARK(BM_TrueProcess)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_ToolOneGame(benchmark::State& state) {
  time_process(state, {QUENADOR_CIFRAS_TOOL, "100", "75", "50", "25", "6", "3", "952"});
}
BENCHMARK(BM_ToolOneGame)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quenador

BENCHMARK_MAIN();
