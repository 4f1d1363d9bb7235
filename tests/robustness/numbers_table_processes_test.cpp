// SPDX-License-Identifier: GPL-3.0-or-later
// Cifras.dbf against other processes, as the problems table is: instances
// of the program saving numbers problems into it at once, the first of them
// making it, lose none; and an instance killed while it appends leaves a
// table that the next save and Lectura still take.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/numbers_table.hpp"
#include "platform/virtual_console.hpp"
#include "table/table_file.hpp"
#include "tests/common/temporary_folder.hpp"
#include "tests/robustness/answering_path.hpp"
#include "tests/robustness/instance_process.hpp"
#include "ui/status.hpp"

namespace quenador {
namespace {

using namespace test_support;
using namespace robustness_test;

// Problem n of instance k: its numbers say whose it is, its target which.
NumbersProblem numbered_problem(int instance, int n) {
  return {{100, 75, 50, 25, 1 + instance, 10}, 101 + n};
}

// Every record of the table, in order; nothing when it cannot be read.
std::optional<std::vector<NumbersProblem>> stored(const std::string& name) {
  TablePtr table = open_table(name, false);
  if (!table) return std::nullopt;
  std::vector<NumbersProblem> out;
  for (std::int32_t r = 0; r < table->record_count; ++r) {
    if (!read_record(*table, r)) return std::nullopt;
    const std::optional<NumbersProblem> p = numbers_problem_from_record(*table);
    if (!p) return std::nullopt;
    out.push_back(*p);
  }
  close_table(std::move(table));
  return out;
}

class NumbersTableProcesses : public ::testing::Test {
 public:
  void SetUp() override {
    set_host(&console_);
    set_message_path(answering);
    alerts_shown = 0;
  }
  void TearDown() override {
    set_message_path(screen_message_path());
    set_host(nullptr);
  }

 private:
  VirtualConsole console_;
  InTemporaryFolder folder_;
};

TEST_F(NumbersTableProcesses, InstancesSavingAtOnceLoseNoProblem) {
  constexpr int instances = 4;
  constexpr int saves = 100;
  const std::string name = "Cifras.dbf";
  std::vector<pid_t> pids;
  for (int k = 0; k < instances; ++k) {
    pids.push_back(start_instance([k, &name] {
      std::int32_t position = 0;
      for (int n = 0; n < saves; ++n) save_numbers_problem(name, numbered_problem(k, n), position);
    }));
  }
  for (pid_t pid : pids) EXPECT_EQ(wait_for(pid), 0) << "an instance was told of a failure";
  const std::optional<std::vector<NumbersProblem>> all = stored(name);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), static_cast<std::size_t>(instances * saves));
  // Each instance's problems, in its own order.
  std::vector<int> next(instances, 0);
  for (const NumbersProblem& p : *all) {
    const int k = p.numbers[4] - 1;
    ASSERT_TRUE(k >= 0 && k < instances);
    EXPECT_EQ(p.target, 101 + next[static_cast<std::size_t>(k)]++);
  }
}

// An instance saving as fast as it can is killed at moments spread from
// the making of the table to well into its appends: whenever it dies, the
// next save is told nothing and the table reads whole, ending on it.
TEST_F(NumbersTableProcesses, AnInstanceKilledWhileSavingLeavesATableTheNextOneTakes) {
  const std::string name = "Cifras.dbf";
  for (int delay_us : {0, 200, 1000, 3000, 10000}) {
    const pid_t pid = start_instance([&name] {
      std::int32_t position = 0;
      for (int n = 0;; n = (n + 1) % 800) save_numbers_problem(name, numbered_problem(0, n), position);
    });
    usleep(static_cast<useconds_t>(delay_us));
    kill(pid, SIGKILL);
    wait_for(pid);
    std::int32_t position = 0;
    save_numbers_problem(name, numbered_problem(1, 0), position);
    EXPECT_EQ(alerts_shown, 0) << "after a kill at " << delay_us << " us";
    const std::optional<std::vector<NumbersProblem>> all = stored(name);
    ASSERT_TRUE(all) << "after a kill at " << delay_us << " us";
    ASSERT_FALSE(all->empty());
    EXPECT_EQ(all->back().numbers[4], 2) << "the last save is the last record";
    EXPECT_EQ(static_cast<std::size_t>(position) + 1, all->size());
  }
}

}  // namespace
}  // namespace quenador
