// SPDX-License-Identifier: GPL-3.0-or-later
// The speed of the word search on the shipped tables, run by hand on a
// Release build:
//
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DQUENADOR_BENCH=ON
//   cmake --build build-rel --target search_bench dictionary
//   build-rel/bench/search_bench
//
// The problems are drawn as the program's generator draws them, from a
// fixed seed, and written to problems-1000.txt beside the benchmark so that
// the solver can be timed over the same problems from the shell.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/problem_entry.hpp"
#include "platform/random.hpp"
#include "platform/virtual_console.hpp"
#include "search/search_run.hpp"
#include "text/cp437.hpp"
#include "ui/screen.hpp"

extern char** environ;

namespace quenador {
namespace {

constexpr int problem_count = 1000;

const std::vector<std::string>& problems() {
  static const std::vector<std::string> all = [] {
    seed_random(1998);
    std::vector<std::string> out;
    for (int n = 0; n < problem_count; ++n) {
      Problem p{};
      generate_problem(p);
      out.emplace_back(letters_of(p));
    }
    return out;
  }();
  return all;
}

const std::string& problems_file() {
  static const std::string path = [] {
    const std::string p = QUENADOR_BENCH_DIR "/problems-1000.txt";
    std::ofstream out(p, std::ios::binary);
    for (const std::string& problem : problems()) out << cp437_to_utf8(problem) << '\n';
    return p;
  }();
  return path;
}

// Changes to the folder of the shipped tables for the length of a benchmark.
class InRunFolder {
 public:
  InRunFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(QUENADOR_RUN_DIR); }
  ~InRunFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// One search as the program runs it: the five tables opened and closed, the
// lookups, the result screen drawn (on the virtual console). Each iteration
// takes the next problem; median_us is the median over the problems of the
// last pass.
void BM_SearchWords(benchmark::State& state) {
  InRunFolder in_run_folder;
  VirtualConsole console;
  set_host(&console);
  start_screen();
  const std::vector<std::string>& all = problems();
  std::vector<double> times(all.size(), 0.0);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    search_words(all[i]);
    const auto end = std::chrono::steady_clock::now();
    times[i] = std::chrono::duration<double, std::micro>(end - start).count();
    benchmark::ClobberMemory();
    i = (i + 1) % all.size();
  }
  if (state.iterations() >= static_cast<benchmark::IterationCount>(all.size())) {
    state.counters["median_us"] = median(times);
  }
  set_host(nullptr);
}
BENCHMARK(BM_SearchWords)->Iterations(3 * problem_count)->Unit(benchmark::kMicrosecond);

// The solver as a whole process, its problems on standard input or as one
// argument, its output thrown away.
int run_solver(const std::vector<std::string>& args, const std::string& input) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  std::string tool = QUENADOR_SOLVE_TOOL;
  argv.push_back(tool.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

void BM_SolverThousandProblems(benchmark::State& state) {
  const std::string input = problems_file();
  for (auto _ : state) {
    if (run_solver({"--dir", QUENADOR_RUN_DIR}, input) != 0) state.SkipWithError("the solver failed");
  }
}
BENCHMARK(BM_SolverThousandProblems)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_SolverOneProblem(benchmark::State& state) {
  const std::string argument = cp437_to_utf8(problems()[0]);
  for (auto _ : state) {
    if (run_solver({"--dir", QUENADOR_RUN_DIR, argument}, "/dev/null") != 0) state.SkipWithError("the solver failed");
  }
}
BENCHMARK(BM_SolverOneProblem)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quenador

BENCHMARK_MAIN();
