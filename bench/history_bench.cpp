// SPDX-License-Identifier: GPL-3.0-or-later
// What the history costs as it grows, run by hand on a Release build:
//
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DQUENADOR_BENCH=ON
//   cmake --build build-rel --target history_bench
//   build-rel/bench/history_bench
//
// A run reads the whole history at its start for its tally, the screen
// Historial reads it and works out its figures each time it opens, and each
// judged round appends one record (and puts it on the disk before it is
// counted). Histories of 1 000, 10 000 and 100 000 rounds, made in a
// folder of their own under the system's temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/history_screen.hpp"
#include "app/history_table.hpp"
#include "platform/virtual_console.hpp"
#include "table/table_file.hpp"

namespace quenador {
namespace {

// A history of n rounds at name: the first appended as a round is, the
// others copies of it put after it in one write.
void make_history(const std::string& name, int n) {
  std::filesystem::remove(name);
  append_history(name, history_record(RoundKind::letters, "CANOERASX", "cantores", 8, 9));
  TablePtr table = open_table(name, true);
  read_record(*table, 0);
  std::vector<std::uint8_t> bytes;
  for (int i = 1; i < n; ++i) bytes.insert(bytes.end(), table->record.begin(), table->record.end());
  std::int32_t first = 0;
  append_records(*table, bytes, first);
  close_table(std::move(table));
}

class History : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State& state) override {
    set_host(&console_);
    folder_ = std::filesystem::temp_directory_path() / "quenador-history-bench";
    std::filesystem::create_directories(folder_);
    name_ = (folder_ / "Historial.dbf").string();
    make_history(name_, static_cast<int>(state.range(0)));
  }
  void TearDown(const benchmark::State&) override {
    std::filesystem::remove_all(folder_);
    set_host(nullptr);
  }

 protected:
  std::string name_;

 private:
  VirtualConsole console_;
  std::filesystem::path folder_;
};

BENCHMARK_DEFINE_F(History, TallyAtStart)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tally_of_history(name_));
}
BENCHMARK_REGISTER_F(History, TallyAtStart)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(History, FiguresOfTheScreen)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(history_figures(*read_history(name_)));
}
BENCHMARK_REGISTER_F(History, FiguresOfTheScreen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(History, AppendARound)(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(append_history(name_, history_record(RoundKind::letters, "CANOERASX", "canoa", 5, 9)));
  }
}
BENCHMARK_REGISTER_F(History, AppendARound)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenador

BENCHMARK_MAIN();
