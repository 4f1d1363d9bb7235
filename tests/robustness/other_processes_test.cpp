// SPDX-License-Identifier: GPL-3.0-or-later
// The problems table against other processes: instances of the program
// saving into one table at once, an instance that dies while it makes the
// table, one that waits on its user in an alert, one that holds a lock for
// long, and the files an instance that ended left. Each instance is a
// process of its own (fork, or the save_instance program), saving through
// the program's own save_problem with every question answered yes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/problems_table.hpp"
#include "platform/file_hooks.hpp"
#include "platform/virtual_console.hpp"
#include "table/table_file.hpp"
#include "tests/common/dbase_bytes.hpp"
#include "tests/common/file_calls.hpp"
#include "tests/common/file_contents.hpp"
#include "tests/common/scripted_console.hpp"
#include "tests/common/stored_problems.hpp"
#include "tests/common/temporary_folder.hpp"
#include "tests/robustness/answering_path.hpp"
#include "tests/robustness/instance_process.hpp"
#include "tests/common/tool_run.hpp"
#include "text/cp437.hpp"
#include "text/cp437_literal.hpp"
#include "ui/status.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace test_support;

// What an instance met, counted where no screen is.
using namespace robustness_test;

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

 private:
  VirtualConsole console_;
  InTemporaryFolder folder_;
};

// Instances save problems as fast as they can into one table: two, 400
// each, on a table that may not exist yet; and eight, 50 each, on an empty
// file left where the table should be. Every problem is there at the end,
// once, and each instance's in its own order.
TEST_F(OtherProcesses, InstancesSavingAtOnceLoseNoProblem) {
  struct Case {
    int instances;
    int saves;
    bool empty_file_first;
  };
  for (const Case c : {Case{2, 400, false}, Case{8, 50, true}}) {
    SCOPED_TRACE(::testing::Message() << c.instances << " instances");
    const std::string name = "Quenador.dbf";
    std::filesystem::remove(name);
    if (c.empty_file_first) write_file(name, "");
    std::vector<pid_t> instances;
    for (int k = 0; k < c.instances; ++k) {
      instances.push_back(start_instance([k, &name, &c] {
        std::int32_t position = 0;
        for (int n = 0; n < c.saves; ++n) save_problem(name, numbered_problem(k, n), position);
      }));
    }
    for (pid_t pid : instances) EXPECT_EQ(wait_for(pid), 0) << "an instance was told of a failure";

    const std::optional<std::vector<std::string>> stored = stored_problems(name);
    ASSERT_TRUE(stored);
    std::printf("problems saved: %d; found in the table: %zu\n", c.instances * c.saves, stored->size());
    EXPECT_EQ(stored->size(), static_cast<std::size_t>(c.instances * c.saves));
    std::vector<std::vector<std::string>> by_instance(static_cast<std::size_t>(c.instances));
    for (const std::string& p : *stored) {
      const int k = p[0] - 'A';
      if (k >= 0 && k < c.instances) by_instance[static_cast<std::size_t>(k)].push_back(p);
    }
    for (int k = 0; k < c.instances; ++k) {
      std::vector<std::string> expected;
      for (int n = 0; n < c.saves; ++n) expected.push_back(numbered_text(k, n));
      EXPECT_EQ(by_instance[static_cast<std::size_t>(k)], expected) << "instance " << k;
    }
    EXPECT_EQ(alerts_shown, 0);
  }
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

// Runs work in a child process and waits for it at most limit: its exit
// status, or nothing when it had to be killed, still waiting.
template <typename Work>
std::optional<int> finishes_within(std::chrono::milliseconds limit, Work work) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    _exit(work());
  }
  const auto give_up = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > give_up) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// The alerts an instance met, in UTF-8, one a line, in a file that outlives
// the child process that met them.
void alert_to_file(std::string_view message) {
  ++alerts_shown;
  std::FILE* f = std::fopen("alerts.txt", "a");
  if (f == nullptr) return;
  std::fprintf(f, "%s\n", cp437_to_utf8(message).c_str());
  std::fclose(f);
}
constexpr MessagePath answering_to_file{yes, nothing, alert_to_file, nothing};

std::vector<std::string> alerts_in_file() {
  std::vector<std::string> lines;
  const std::string text = file_bytes("alerts.txt");
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  std::filesystem::remove("alerts.txt");
  return lines;
}

// The other instance, for the test below: its alert tells the test that it
// is there and then waits, as a user who has not pressed the space bar yet,
// until the test lets it go.
int at_alert = -1;
int let_go = -1;
void alert_and_wait(std::string_view) {
  const char c = 'a';
  if (write(at_alert, &c, 1) != 1) return;
  char answer = 0;
  [[maybe_unused]] const ssize_t n = read(let_go, &answer, 1);
}
constexpr MessagePath waiting_at_alert{yes, nothing, alert_and_wait, nothing};

// An instance waits on its user in an alert about the problems table (a
// table of no format it knows, a table in a code page it cannot write),
// met while saving. Meanwhile another instance browses the table and saves
// into it: it meets the same alert at once, never a wait for the first
// user to press the space bar.
TEST_F(OtherProcesses, AnInstanceAtAnAlertKeepsNoOtherWaiting) {
  struct Case {
    const char* what;
    std::string table;
    std::string alert;
    bool browsing_meets_it;  // a table in another code page is browsed all the same
  };
  test_support::DbaseImage foreign;
  foreign.fields = {{"PROBLEMA", 9}};
  foreign.records = {" CAMIONERO"};
  std::string russian = test_support::dbase_bytes(foreign);
  russian[29] = '\x65';
  const Case cases[] = {
      {"no table", "PROBLEMA: CAMIONERO\n", "El fichero \"Quenador.dbf\" no tiene formato correcto", true},
      {"code page 0x65", russian, "En el fichero \"Quenador.dbf\" no se puede grabar (página de códigos 0x65)",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file("Quenador.dbf", c.table);
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t first = start_instance([&] {
      at_alert = ready[1];
      let_go = release[0];
      set_message_path(waiting_at_alert);
      std::int32_t position = 0;
      save_problem("Quenador.dbf", numbered_problem(0, 0), position);
    });
    char c_ready = 0;
    ASSERT_EQ(read(ready[0], &c_ready, 1), 1) << "the first instance met no alert";

    const std::optional<int> second = finishes_within(std::chrono::seconds(10), [&c] {
      set_message_path(answering_to_file);
      std::int32_t position = 0;
      Problem p{};
      if (c.browsing_meets_it) choose_saved_problem("Quenador.dbf", position, p);
      save_problem("Quenador.dbf", numbered_problem(1, 0), position);
      return 0;
    });
    EXPECT_TRUE(second) << "the second instance waited for the first one's user";
    std::vector<std::string> want{c.alert};
    if (c.browsing_meets_it) want.push_back(c.alert);
    EXPECT_EQ(alerts_in_file(), want);
    ASSERT_EQ(write(release[1], "x", 1), 1);
    EXPECT_EQ(wait_for(first), 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
    std::filesystem::remove("alerts.txt");
  }
}

// Another program holds the lock on the table, or on the empty file in its
// place, for longer than a lock is waited for: the browser and the save are
// told that the table is in use, at once, and nothing is written.
TEST_F(OtherProcesses, ALockHeldTooLongIsToldAsInUse) {
  const std::string in_use = "El fichero \"Quenador.dbf\" está en uso por otro programa";
  struct Case {
    const char* what;
    bool empty_file;
  };
  for (const Case c : {Case{"a table", false}, Case{"an empty file", true}}) {
    SCOPED_TRACE(c.what);
    test_support::DbaseImage table;
    table.fields = {{"PROBLEMA", 9}};
    table.records = {" CAMIONERO"};
    const std::string before = c.empty_file ? std::string() : test_support::dbase_bytes(table);
    write_file("Quenador.dbf", before);
    const int held = open("Quenador.dbf", O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const auto started = std::chrono::steady_clock::now();
    const std::optional<int> instance = finishes_within(std::chrono::seconds(10), [&c] {
      set_lock_patience(300);
      set_message_path(answering_to_file);
      std::int32_t position = 0;
      Problem p{};
      // An empty file is no table to browse, lock or not.
      if (!c.empty_file) choose_saved_problem("Quenador.dbf", position, p);
      save_problem("Quenador.dbf", numbered_problem(1, 0), position);
      return 0;
    });
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(instance) << "the instance waited for the lock without end";
    std::vector<std::string> want{in_use};
    if (!c.empty_file) want.push_back(in_use);
    EXPECT_EQ(alerts_in_file(), want);
    EXPECT_LT(took, std::chrono::seconds(3));
    EXPECT_EQ(file_bytes("Quenador.dbf"), before);
    close(held);
  }
}

// Two instances find Quenador.dbf empty and each makes a table to take its
// place; the first one's rename is held back by strace for a second and a
// half, and the second instance saves meanwhile. Both problems are in the
// table at the end: the second waits for the first instead of putting its
// table over the empty file too, or the first over the second's.
TEST_F(OtherProcesses, AnEmptyFileFoundByTwoInstancesKeepsBothProblems) {
  using test_support::command_succeeds;
  using test_support::quoted;
  if (!command_succeeds("strace -f -o /dev/null true")) GTEST_SKIP() << "strace is not installed or cannot trace";
  const std::string instance = QUENADOR_SAVE_INSTANCE;
  write_file("Quenador.dbf", "");
  // The first instance, in the background; the test goes on once it has
  // begun to make its table, and a little more.
  // (LeakSanitizer cannot run under strace.)
  ASSERT_TRUE(command_succeeds("{ (ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null"
                               " -e inject=rename:delay_enter=1500000 " +
                               quoted(instance) + " Quenador.dbf A 0 1 > first.out 2>&1; echo $? > first.status) & }"));
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool making = false;
  while (!making && std::chrono::steady_clock::now() < give_up) {
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      making = making || entry.path().filename().string().starts_with("Quenador.dbf.nuevo-");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(making) << "the first instance never began to make its table";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(command_succeeds("{ " + quoted(instance) + " Quenador.dbf B 0 1 > second.out 2>&1; }"))
      << file_bytes("second.out");
  while (!std::filesystem::exists("first.status") && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(file_bytes("first.status"), "0\n") << file_bytes("first.out");
  EXPECT_EQ(file_bytes("second.out"), "saved " + numbered_text(1, 0) + "\n");
  const std::optional<std::vector<std::string>> stored = stored_problems("Quenador.dbf");
  ASSERT_TRUE(stored);
  EXPECT_EQ(std::set<std::string>(stored->begin(), stored->end()),
            (std::set<std::string>{numbered_text(0, 0), numbered_text(1, 0)}));
}

// How many times one run of the shell command makes each of these system
// calls, as strace counts them.
std::map<std::string, int> calls_made(const std::string& command, const std::vector<std::string>& names) {
  std::map<std::string, int> counts;
  if (!test_support::command_succeeds("strace -f -c -o calls.txt " + command)) return counts;
  std::istringstream lines(file_bytes("calls.txt"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> w{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    // % time, seconds, usecs/call, calls, [errors,] syscall
    if (w.size() < 5 || std::find(names.begin(), names.end(), w.back()) == names.end()) continue;
    counts[w.back()] = std::stoi(w[3]);
  }
  std::filesystem::remove("calls.txt");
  return counts;
}

// An instance makes the table in place of an empty Quenador.dbf while one
// call of the making fails (EIO), each call in turn: it either saves the
// problem or says that it could not, never neither.
TEST_F(OtherProcesses, AFailedCallWhileReplacingAnEmptyFileIsNeverASilentLoss) {
  using test_support::command_succeeds;
  using test_support::quoted;
  if (!command_succeeds("strace -f -o /dev/null true")) GTEST_SKIP() << "strace is not installed or cannot trace";
  const std::string save = "env ASAN_OPTIONS=detect_leaks=0 " + quoted(QUENADOR_SAVE_INSTANCE) + " Quenador.dbf A 0 1";
  write_file("Quenador.dbf", "");
  const std::map<std::string, int> counts =
      calls_made(save, {"newfstatat", "openat", "link", "rename", "flock", "fsync", "unlink"});
  ASSERT_GE(counts.size(), 5u);
  int runs = 0;
  int saved = 0;
  for (const auto& [call, count] : counts) {
    for (int k = 1; k <= count; ++k) {
      SCOPED_TRACE(call + " " + std::to_string(k));
      for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry.path());
      write_file("Quenador.dbf", "");
      command_succeeds("{ strace -f -o /dev/null -e inject=" + call + ":error=EIO:when=" + std::to_string(k) + " " +
                       save + " > a.out 2> a.err; }");
      // The instance says "saved" only when the save met no alert.
      if (file_bytes("a.out") == "saved " + numbered_text(0, 0) + "\n") {
        const MessagePath& previous = set_message_path(quiet_message_path());
        EXPECT_EQ(stored_problems("Quenador.dbf"), std::vector<std::string>{numbered_text(0, 0)})
            << "said saved, and not there";
        set_message_path(previous);
        ++saved;
      }
      ++runs;
    }
  }
  std::printf("runs with one call failed: %d, the problem saved in %d\n", runs, saved);
}

// The files that instances which ended while making or placing the table
// left beside it: a table never placed, and a second name of the live
// table. The next save removes them, and nothing else: not the files of a
// process still running, nor one locked, nor another table's.
TEST_F(OtherProcesses, TheNextSaveRemovesWhatEndedInstancesLeft) {
  std::int32_t position = 0;
  save_problem("Quenador.dbf", numbered_problem(0, 0), position);
  ASSERT_EQ(alerts_shown, 0);
  const pid_t ended = start_instance([] {});
  ASSERT_EQ(wait_for(ended), 0);
  const pid_t running = fork();
  if (running == 0) {
    pause();
    _exit(0);
  }
  const auto aside = [](pid_t pid, int n) {
    return "Quenador.dbf.nuevo-" + std::to_string(pid) + "-" + std::to_string(n);
  };
  write_file(aside(ended, 0), "\x03\x7E");  // cut short while it was made
  std::filesystem::create_hard_link("Quenador.dbf", aside(ended, 1));
  write_file(aside(ended, 2), "locked");
  write_file(aside(running, 0), "running");
  write_file("Otro.dbf.nuevo-" + std::to_string(ended) + "-0", "another table's");
  write_file("Quenador.dbf.nuevo-copia", "no process's");
  const int held = open(aside(ended, 2).c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  save_problem("Quenador.dbf", numbered_problem(0, 1), position);
  EXPECT_EQ(alerts_shown, 0);
  EXPECT_FALSE(std::filesystem::exists(aside(ended, 0)));
  EXPECT_FALSE(std::filesystem::exists(aside(ended, 1)));
  EXPECT_EQ(std::filesystem::hard_link_count("Quenador.dbf"), 1u);
  for (const std::string& stays : {aside(ended, 2), aside(running, 0), "Otro.dbf.nuevo-" + std::to_string(ended) + "-0",
                                   std::string("Quenador.dbf.nuevo-copia")}) {
    EXPECT_TRUE(std::filesystem::exists(stays)) << stays;
  }
  EXPECT_EQ(stored_problems("Quenador.dbf"), (std::vector<std::string>{numbered_text(0, 0), numbered_text(0, 1)}));
  close(held);
  kill(running, SIGKILL);
  waitpid(running, nullptr, 0);
}

}  // namespace
}  // namespace quenador
