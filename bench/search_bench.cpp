// SPDX-License-Identifier: GPL-3.0-or-later
// The speed of the word search and of the tools, run by hand on a Release
// build:
//
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DQUENADOR_BENCH=ON
//   cmake --build build-rel --target search_bench
//   build-rel/bench/search_bench
//
// The problems are drawn as the program's generator draws them, from a
// fixed seed, and written to problems-1000.txt and problems-10000.txt
// beside the benchmark, so that the solvers can be timed over the same
// problems from the shell (search_bench --benchmark_filter=none only
// writes them). The benchmarks that start a process time it by the wall
// clock, from its start to its end; /bin/true started the same way is the
// yardstick of what starting a process costs.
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
#include "ui/keyboard.hpp"
#include "ui/screen.hpp"

extern char** environ;

namespace quenador {
namespace {

constexpr int problem_count = 10000;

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

// The first count problems, one a line, in a file beside the benchmark.
std::string problems_file(int count) {
  const std::string path = QUENADOR_BENCH_DIR "/problems-" + std::to_string(count) + ".txt";
  std::ofstream out(path, std::ios::binary);
  for (int n = 0; n < count; ++n) out << cp437_to_utf8(problems()[static_cast<std::size_t>(n)]) << '\n';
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

// One search as the program runs it: the lookups in the five tables, the
// result screen drawn (on the virtual console), then the wait for a key
// (untimed), in the best-known order
// (the default) or in the order of the keys, from the classic set's tables
// or today's. Each iteration takes the next problem; median_us is the
// median over the problems of the last pass.
void search_words_in(benchmark::State& state, ColumnOrder order, TableSet set = TableSet::classic) {
  InRunFolder in_run_folder;
  VirtualConsole console;
  set_host(&console);
  start_screen();
  const std::vector<std::string>& all = problems();
  constexpr std::size_t pass = 1000;
  std::vector<double> times(pass, 0.0);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    search_words(all[i], order, set);
    const auto end = std::chrono::steady_clock::now();
    times[i] = std::chrono::duration<double, std::micro>(end - start).count();
    benchmark::ClobberMemory();
    // The wait for a key after the result screen, where the program does
    // what it leaves for it (untimed: the user is reading).
    state.PauseTiming();
    console.type(" ");
    read_key();
    state.ResumeTiming();
    i = (i + 1) % pass;
  }
  if (state.iterations() >= static_cast<benchmark::IterationCount>(pass)) state.counters["median_us"] = median(times);
  set_host(nullptr);
}
void BM_SearchWords(benchmark::State& state) { search_words_in(state, ColumnOrder::best_known); }
BENCHMARK(BM_SearchWords)->Iterations(3000)->Unit(benchmark::kMicrosecond);
void BM_SearchWordsInKeyOrder(benchmark::State& state) { search_words_in(state, ColumnOrder::keys); }
BENCHMARK(BM_SearchWordsInKeyOrder)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The same over today's set, the tables of the subfolder actuales/.
void BM_SearchWordsCurrentSet(benchmark::State& state) {
  search_words_in(state, ColumnOrder::best_known, TableSet::current);
}
BENCHMARK(BM_SearchWordsCurrentSet)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// A program as a whole process, its input from a file, its output thrown
// away; the wait status.
int run_process(const std::vector<std::string>& command, const std::string& input) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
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

void time_process(benchmark::State& state, const std::vector<std::string>& command, const std::string& input) {
  for (auto _ : state) {
    if (run_process(command, input) != 0) state.SkipWithError("the process failed");
  }
}

// The benchmarks of whole processes: by the wall clock, ten rounds each.
benchmark::internal::Benchmark* whole_process(benchmark::internal::Benchmark* b) {
  return b->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
}

void BM_TrueProcess(benchmark::State& state) { time_process(state, {"/bin/true"}, "/dev/null"); }
BENCHMARK(BM_TrueProcess)->Apply([](auto* b) { whole_process(b); });

void BM_SolverOneProblem(benchmark::State& state) {
  const std::string argument = cp437_to_utf8(problems()[0]);
  time_process(state, {QUENADOR_SOLVE_TOOL, "--dir", QUENADOR_RUN_DIR, argument}, "/dev/null");
}
BENCHMARK(BM_SolverOneProblem)->Apply([](auto* b) { whole_process(b); });

void BM_SolverThousandProblems(benchmark::State& state) {
  time_process(state, {QUENADOR_SOLVE_TOOL, "--dir", QUENADOR_RUN_DIR}, problems_file(1000));
}
BENCHMARK(BM_SolverThousandProblems)->Apply([](auto* b) { whole_process(b); });

void BM_SolverThousandProblemsCurrentSet(benchmark::State& state) {
  time_process(state, {QUENADOR_SOLVE_TOOL, "--dir", QUENADOR_RUN_DIR, "--reglas", "actuales"}, problems_file(1000));
}
BENCHMARK(BM_SolverThousandProblemsCurrentSet)->Apply([](auto* b) { whole_process(b); });

void BM_SolverOneProblemInKeyOrder(benchmark::State& state) {
  const std::string argument = cp437_to_utf8(problems()[0]);
  time_process(state, {QUENADOR_SOLVE_TOOL, "--dir", QUENADOR_RUN_DIR, "--orden", "claves", argument}, "/dev/null");
}
BENCHMARK(BM_SolverOneProblemInKeyOrder)->Apply([](auto* b) { whole_process(b); });

void BM_SolverThousandProblemsInKeyOrder(benchmark::State& state) {
  time_process(state, {QUENADOR_SOLVE_TOOL, "--dir", QUENADOR_RUN_DIR, "--orden", "claves"}, problems_file(1000));
}
BENCHMARK(BM_SolverThousandProblemsInKeyOrder)->Apply([](auto* b) { whole_process(b); });

void BM_SolverTenThousandProblems(benchmark::State& state) {
  time_process(state, {QUENADOR_SOLVE_TOOL, "--dir", QUENADOR_RUN_DIR}, problems_file(10000));
}
BENCHMARK(BM_SolverTenThousandProblems)->Apply([](auto* b) { whole_process(b); });

// The in-memory solver that the batch is measured against, on the same
// problems; both print the same lines in the order of the keys.
void BM_ReferenceTenThousandProblems(benchmark::State& state) {
  time_process(state, {QUENADOR_REFERENCE_TOOL, "--dir", QUENADOR_RUN_DIR}, problems_file(10000));
}
BENCHMARK(BM_ReferenceTenThousandProblems)->Apply([](auto* b) { whole_process(b); });

// quenador-dict making the five tables from the shipped word list, in a
// folder of its own beside the benchmark.
void BM_DictShippedList(benchmark::State& state) {
  const std::string folder = QUENADOR_BENCH_DIR "/dict-tables";
  std::filesystem::create_directories(folder);
  time_process(state, {QUENADOR_DICT_TOOL, "--dir", folder, QUENADOR_WORD_LIST}, "/dev/null");
}
BENCHMARK(BM_DictShippedList)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same for today's set, written to the folder's subfolder actuales/.
void BM_DictShippedListCurrentSet(benchmark::State& state) {
  const std::string folder = QUENADOR_BENCH_DIR "/dict-tables";
  std::filesystem::create_directories(folder);
  time_process(state, {QUENADOR_DICT_TOOL, "--dir", folder, "--reglas", "actuales", QUENADOR_WORD_LIST}, "/dev/null");
}
BENCHMARK(BM_DictShippedListCurrentSet)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quenador

int main(int argc, char** argv) {
  quenador::problems_file(1000);
  quenador::problems_file(10000);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
