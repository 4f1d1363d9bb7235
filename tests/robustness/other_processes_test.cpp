// SPDX-License-Identifier: GPL-3.0-or-later
// The problems table against other processes: two instances of the program
// saving into one table at once, and an instance that dies while it makes
// the table. Each instance is a process of its own (fork), saving through
// the program's own save_problem with every question answered yes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/problems_table.hpp"
#include "platform/virtual_console.hpp"
#include "table/table_file.hpp"
#include "tests/common/file_calls.hpp"
#include "tests/common/stored_problems.hpp"
#include "tests/common/temporary_folder.hpp"
#include "text/cp437_literal.hpp"
#include "ui/status.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace test_support;

// What an instance met, counted where no screen is.
int alerts_shown = 0;
int questions_asked = 0;

bool yes(std::string_view) {
  ++questions_asked;
  return true;
}
void nothing(std::string_view) {}
void count_alert(std::string_view message) {
  ++alerts_shown;
  std::fprintf(stderr, "alert: %.*s\n", static_cast<int>(message.size()), message.data());
}
constexpr MessagePath answering{yes, nothing, count_alert, nothing};

// The problem number n of instance k: its letter, then n in letters.
Problem numbered_problem(int instance, int n) {
  Problem p{};
  p[0] = static_cast<char>('A' + instance);
  for (int i = 8; i >= 1; --i, n /= 26) p[static_cast<std::size_t>(i)] = static_cast<char>('A' + n % 26);
  p[9] = '\0';
  return p;
}

std::string numbered_text(int instance, int n) { return std::string(letters_of(numbered_problem(instance, n))); }

class OtherProcesses : public ::testing::Test {
 public:
  void SetUp() override {
    set_host(&console_);
    set_message_path(answering);
    alerts_shown = questions_asked = 0;
  }
  void TearDown() override {
    set_message_path(screen_message_path());
    set_host(nullptr);
  }

  // Runs work in a child process; the child's exit status is the number of
  // alerts it met (255 when it died of a signal).
  template <typename Work>
  static pid_t start_instance(Work work) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      alerts_shown = 0;
      work();
      std::fflush(nullptr);
      _exit(alerts_shown > 254 ? 254 : alerts_shown);
    }
    return pid;
  }
  static int wait_for(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
  }

 private:
  VirtualConsole console_;
  InTemporaryFolder folder_;
};

// Two instances save 400 problems each, as fast as they can, into one
// table; the second starts on a table that may not exist yet. Every
// problem is there at the end, once, and each instance's in its own order.
TEST_F(OtherProcesses, TwoInstancesSavingAtOnceLoseNoProblem) {
  constexpr int saves = 400;
  const std::string name = "Quenador.dbf";
  std::vector<pid_t> instances;
  for (int k = 0; k < 2; ++k) {
    instances.push_back(start_instance([k, &name] {
      std::int32_t position = 0;
      for (int n = 0; n < saves; ++n) save_problem(name, numbered_problem(k, n), position);
    }));
  }
  for (pid_t pid : instances) EXPECT_EQ(wait_for(pid), 0) << "an instance was told of a failure";

  const std::optional<std::vector<std::string>> stored = stored_problems(name);
  ASSERT_TRUE(stored);
  std::printf("problems saved: %d; found in the table: %zu\n", 2 * saves, stored->size());
  EXPECT_EQ(stored->size(), 2u * saves);
  std::vector<std::vector<std::string>> by_instance(2);
  for (const std::string& p : *stored) {
    if (p[0] == 'A' || p[0] == 'B') by_instance[static_cast<std::size_t>(p[0] - 'A')].push_back(p);
  }
  for (int k = 0; k < 2; ++k) {
    std::vector<std::string> expected;
    for (int n = 0; n < saves; ++n) expected.push_back(numbered_text(k, n));
    EXPECT_EQ(by_instance[static_cast<std::size_t>(k)], expected) << "instance " << k;
  }
  EXPECT_EQ(alerts_shown, 0);
}

// The other instance, for the test below: it saves its own problem, making
// the table, at the moment this one has said it makes the table.
bool other_instance_started = false;
void other_instance_saves_when_making(std::string_view message) {
  if (message != "Creando base de datos"_cp || other_instance_started) return;
  other_instance_started = true;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    std::int32_t position = 0;
    save_problem("Quenador.dbf", numbered_problem(1, 0), position);
    _exit(alerts_shown);
  }
  int status = 0;
  waitpid(pid, &status, 0);
}

// Another instance makes the table after this one found none, was told
// yes to "¿Lo creo?" and began to make its own: this one's problem goes
// into that table, with no question of writing over it.
TEST_F(OtherProcesses, ATableMadeByAnotherInstanceMeanwhileGetsTheProblem) {
  const MessagePath racing{yes, other_instance_saves_when_making, count_alert, nothing};
  set_message_path(racing);
  other_instance_started = false;
  std::int32_t position = 0;
  save_problem("Quenador.dbf", numbered_problem(0, 0), position);
  ASSERT_TRUE(other_instance_started);
  EXPECT_EQ(stored_problems("Quenador.dbf"),
            (std::vector<std::string>{numbered_text(1, 0), numbered_text(0, 0)}));
  EXPECT_EQ(questions_asked, 1) << "asked more than whether to create the table";
  EXPECT_EQ(alerts_shown, 0);
  EXPECT_EQ(position, 1);
}

void die() { raise(SIGKILL); }

// An instance dies at each file call that making a new table and saving a
// problem in it takes, in turn. Whenever it dies, the next save (another
// run) is asked only whether to create the table, is told nothing, and
// finds the table whole: never a file that every later save refuses.
TEST_F(OtherProcesses, AnInstanceThatDiesMakingTheTableLeavesNoBrokenTable) {
  const std::string name = "Quenador.dbf";
  FileCalls calls({name});
  std::int32_t position = 0;
  save_problem(name, numbered_problem(0, 0), position);
  ASSERT_EQ(alerts_shown, 0);
  struct Count {
    FileCall call;
    const char* what;
    int n;
  };
  std::vector<Count> counts{{FileCall::open, "open", 0},   {FileCall::write, "write", 0}, {FileCall::sync, "sync", 0},
                            {FileCall::place, "place", 0}, {FileCall::seek, "seek", 0},   {FileCall::lock, "lock", 0},
                            {FileCall::close, "close", 0}};
  for (Count& c : counts) c.n = calls.count(c.call);
  for (const Count& c : counts) {
    for (int n = 1; n <= c.n; ++n) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(n));
      std::filesystem::remove(name);
      const pid_t pid = start_instance([&] {
        calls.reset();
        calls.before(c.call, n, die);
        save_problem(name, numbered_problem(0, 1), position);
      });
      EXPECT_EQ(wait_for(pid), 255) << "the instance did not die there";
      alerts_shown = questions_asked = 0;
      save_problem(name, numbered_problem(1, 0), position);
      EXPECT_EQ(alerts_shown, 0);
      const std::optional<std::vector<std::string>> stored = stored_problems(name);
      ASSERT_TRUE(stored);
      // The dead instance's problem may have made it, if it died late.
      ASSERT_FALSE(stored->empty());
      EXPECT_EQ(stored->back(), numbered_text(1, 0));
      EXPECT_LE(stored->size(), 2u);
      EXPECT_LE(questions_asked, 1);
    }
  }
}

}  // namespace
}  // namespace quenador
