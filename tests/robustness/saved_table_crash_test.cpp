// SPDX-License-Identifier: GPL-3.0-or-later
// The history against an instance that dies (kill -9) or meets a failing
// disk at each file call that appending a round makes, in turn: with no
// history yet, an empty file where it should be, and a history of three
// rounds. Whenever it dies, the next round (another run) goes in without a
// word and finds the table whole, the earlier rounds all there; whenever a
// call fails, the user is told unless the round went in, and the table
// stays whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/history_table.hpp"
#include "platform/virtual_console.hpp"
#include "tests/common/file_calls.hpp"
#include "tests/common/file_contents.hpp"
#include "tests/common/temporary_folder.hpp"
#include "tests/robustness/answering_path.hpp"
#include "ui/status.hpp"

namespace quenador {
namespace {

using namespace test_support;

using namespace robustness_test;

const std::string name = "Historial.dbf";

// Round n: its answer tells it apart.
HistoryRecord round_number(int n) {
  return {{2027, 1, 4}, RoundKind::letters, "CANOERASX", "ronda" + std::to_string(n), n % 10, 9};
}

std::vector<std::string> answers_in(const std::vector<HistoryRecord>& rounds) {
  std::vector<std::string> answers;
  for (const HistoryRecord& r : rounds) answers.push_back(r.answer);
  return answers;
}

// The header counts exactly the records the file holds, with nothing after
// them: no round counted that was never written, none written and lost.
// Right after a failure the file may hold more than its header counts (a
// round written but never counted, the byte after a new header), which the
// next append writes over: then only that it counts none too many.
::testing::AssertionResult table_is_whole(bool exactly = true) {
  const std::string bytes = file_bytes(name);
  if (bytes.size() < 32) return ::testing::AssertionFailure() << "a file of " << bytes.size() << " bytes";
  auto number = [&](std::size_t at, int size) {
    long n = 0;
    for (int i = size - 1; i >= 0; --i)
      n = n * 256 + static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return n;
  };
  const long count = number(4, 4);
  const long header = number(8, 2);
  const long record = number(10, 2);
  const long held = (static_cast<long>(bytes.size()) - header) / record;
  const bool whole =
      exactly ? held == count && header + count * record == static_cast<long>(bytes.size()) : held >= count;
  if (!whole) {
    return ::testing::AssertionFailure() << "header counts " << count << ", the file holds " << held << " and "
                                         << (static_cast<long>(bytes.size()) - header) % record << " bytes more";
  }
  return ::testing::AssertionSuccess();
}

enum class Start { none, empty_file, three_rounds };

class HistoryCrash : public ::testing::Test {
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

  // The starting point, and the answers it holds.
  static std::vector<std::string> start(Start s) {
    std::filesystem::remove(name);
    std::vector<std::string> answers;
    if (s == Start::empty_file) write_file(name, "");
    if (s == Start::three_rounds) {
      for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(append_history(name, round_number(n)));
        answers.push_back(round_number(n).answer);
      }
    }
    return answers;
  }

 private:
  VirtualConsole console_;
  InTemporaryFolder folder_;
};

struct CallCount {
  FileCall call;
  const char* what;
  int n;
};

// The calls that a clean append makes from this starting point.
std::vector<CallCount> calls_of_an_append(Start s, FileCalls& calls) {
  HistoryCrash::start(s);
  calls.reset();
  EXPECT_TRUE(append_history(name, round_number(9)));
  std::vector<CallCount> counts{
      {FileCall::open, "open", 0},     {FileCall::read, "read", 0}, {FileCall::write, "write", 0},
      {FileCall::seek, "seek", 0},     {FileCall::sync, "sync", 0}, {FileCall::close, "close", 0},
      {FileCall::rename, "rename", 0}, {FileCall::lock, "lock", 0}, {FileCall::place, "place", 0}};
  for (CallCount& c : counts) c.n = calls.count(c.call);
  EXPECT_GT(calls.count(FileCall::write), 0) << "the hooks did not see the append";
  return counts;
}

void die() { raise(SIGKILL); }

// Round 8 goes in after whatever befell round 7: without a word, the table
// whole, the rounds before there, and round 7 there when it may have made
// it (kept, or in all the same: one told as not kept may be in when the
// call that failed or killed came after the header was on the disk).
void expect_next_round_whole(const std::vector<std::string>& before, bool kept) {
  alerts_shown = questions_asked = 0;
  EXPECT_TRUE(append_history(name, round_number(8)));
  EXPECT_EQ(alerts_shown, 0);
  EXPECT_EQ(questions_asked, 0);
  EXPECT_TRUE(table_is_whole());
  const std::optional<std::vector<HistoryRecord>> read = read_history(name);
  ASSERT_TRUE(read);
  std::vector<std::string> want = before;
  if (kept || read->size() == before.size() + 2) want.push_back(round_number(7).answer);
  want.push_back(round_number(8).answer);
  EXPECT_EQ(answers_in(*read), want);
  // Nothing that an instance cut short left is left after the next.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    EXPECT_EQ(entry.path().filename().string(), name) << "left in the folder";
  }
}

// trial(start, call, n) for the n-th call of each kind that an append makes
// from each starting point; the number of trials.
template <typename Trial>
int each_call_of_an_append(FileCalls& calls, Trial trial) {
  int trials = 0;
  for (const Start s : {Start::none, Start::empty_file, Start::three_rounds}) {
    SCOPED_TRACE(static_cast<int>(s));
    for (const CallCount& c : calls_of_an_append(s, calls)) {
      for (int n = 1; n <= c.n; ++n) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(n));
        trial(s, c.call, n);
        ++trials;
      }
    }
  }
  return trials;
}

TEST_F(HistoryCrash, AnInstanceKilledWhileAppendingLeavesTheHistoryWhole) {
  FileCalls calls({name});
  const int trials = each_call_of_an_append(calls, [&](Start s, FileCall call, int n) {
    const std::vector<std::string> before = start(s);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      calls.reset();
      calls.before(call, n, die);
      append_history(name, round_number(7));
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the instance did not die there";
    calls.reset();
    expect_next_round_whole(before, false);
  });
  std::printf("kills: %d, one at each file call of an append from three starting points\n", trials);
}

TEST_F(HistoryCrash, AFailingCallIsToldOrTheRoundIsInAndTheHistoryStaysWhole) {
  FileCalls calls({name});
  int told = 0;
  const int trials = each_call_of_an_append(calls, [&](Start s, FileCall call, int n) {
    const std::vector<std::string> before = start(s);
    alerts_shown = 0;
    calls.reset();
    calls.fail(call, n);
    const bool kept = append_history(name, round_number(7));
    calls.reset();
    EXPECT_EQ(alerts_shown > 0, !kept) << "told " << alerts_shown << " times";
    told += kept ? 0 : 1;
    if (std::filesystem::exists(name) && !std::filesystem::is_empty(name)) {
      EXPECT_TRUE(table_is_whole(false));
    }
    expect_next_round_whole(before, kept);
  });
  std::printf("failed calls: %d, told in %d\n", trials, told);
}

}  // namespace
}  // namespace quenador
