// SPDX-License-Identifier: GPL-3.0-or-later
// The tables that a save appends one record to, the history and the
// numbers table, against an instance that dies (kill -9) or meets a
// failing disk at each file call that appending a record makes, in turn:
// with no table yet, an empty file where it should be, and a table of
// three records. Whenever it dies, the next save (another run) goes in
// without a word and finds the table whole, the earlier records all there;
// whenever a call fails, the user is told unless the record went in, and
// the table stays whole. And a header that counts fewer records than the
// file holds, or a save the disk does not confirm, are told as they are.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/history_table.hpp"
#include "app/numbers_table.hpp"
#include "platform/virtual_console.hpp"
#include "table/table_file.hpp"
#include "tests/common/file_calls.hpp"
#include "tests/common/file_contents.hpp"
#include "tests/common/temporary_folder.hpp"
#include "tests/robustness/answering_path.hpp"
#include "text/cp437_literal.hpp"
#include "ui/status.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace test_support;
using namespace robustness_test;

// A table that a save appends to, as these tests see it: record n saved
// through the program's own save, and the numbers n of the records it
// holds, in order.
struct SavedTable {
  const char* name;
  // True when the program holds record n saved.
  bool (*save)(int n);
  // Nothing when the table cannot be read.
  std::optional<std::vector<int>> (*numbers)();
  // The alert of a record in the table that the disk did not confirm.
  std::string unconfirmed;
};

// gtest names the table by its file.
void PrintTo(const SavedTable& table, std::ostream* out) { *out << table.name; }

// Round n of the history: its answer tells it apart.
HistoryRecord round_number(int n) {
  return {{2027, 1, 4}, RoundKind::letters, "CANOERASX", "ronda" + std::to_string(n), n % 10, 9};
}

bool save_round(int n) { return append_history("Historial.dbf", round_number(n)); }

std::optional<std::vector<int>> rounds_held() {
  const std::optional<std::vector<HistoryRecord>> read = read_history("Historial.dbf");
  if (!read) return std::nullopt;
  std::vector<int> numbers;
  for (const HistoryRecord& r : *read) numbers.push_back(std::stoi(r.answer.substr(5)));
  return numbers;
}

// Numbers problem n: its target tells it apart. Saved when the position
// moved to it.
bool save_numbers(int n) {
  std::int32_t position = -1;
  save_numbers_problem("Cifras.dbf", {{100, 75, 50, 25, 3, 7}, 101 + n}, position);
  return position >= 0;
}

std::optional<std::vector<int>> numbers_held() {
  TablePtr table = open_table("Cifras.dbf", false);
  if (!table) return std::nullopt;
  std::vector<int> numbers;
  for (std::int32_t r = 0; r < table->record_count; ++r) {
    if (!read_record(*table, r)) return std::nullopt;
    const std::optional<NumbersProblem> p = numbers_problem_from_record(*table);
    if (!p) return std::nullopt;
    numbers.push_back(p->target - 101);
  }
  close_table(std::move(table));
  return numbers;
}

const SavedTable history{"Historial.dbf", save_round, rounds_held,
                         "La ronda está en \"Historial.dbf\", pero el disco no lo ha confirmado"_cp.data()};
const SavedTable numbers_table{"Cifras.dbf", save_numbers, numbers_held,
                               "El problema está en \"Cifras.dbf\", pero el disco no lo ha confirmado"_cp.data()};

std::uint32_t header_count(const std::string& bytes) {
  std::uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = n * 256 + static_cast<unsigned char>(bytes[static_cast<std::size_t>(4 + i)]);
  return n;
}

// The header counts exactly the records the file holds, with nothing after
// them: no record counted that was never written, none written and lost.
// Right after a failure the file may hold more than its header counts (a
// record written but never counted, the byte after a new header), which
// the next append writes over: then only that it counts none too many.
::testing::AssertionResult table_is_whole(const std::string& name, bool exactly = true) {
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

enum class Start { none, empty_file, three_records };

class SavedTableCrash : public ::testing::TestWithParam<SavedTable> {
 public:
  void SetUp() override {
    set_host(&console_);
    set_message_path(answering);
    alerts_shown = questions_asked = 0;
    last_alert.clear();
  }
  void TearDown() override {
    set_message_path(screen_message_path());
    set_host(nullptr);
  }

  // The starting point, and the records it holds.
  static std::vector<int> start(Start s) {
    const SavedTable& t = GetParam();
    std::filesystem::remove(t.name);
    std::vector<int> held;
    if (s == Start::empty_file) write_file(t.name, "");
    if (s == Start::three_records) {
      for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(t.save(n));
        held.push_back(n);
      }
    }
    return held;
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
  SavedTableCrash::start(s);
  calls.reset();
  EXPECT_TRUE(SavedTableCrash::GetParam().save(9));
  std::vector<CallCount> counts{
      {FileCall::open, "open", 0},     {FileCall::read, "read", 0}, {FileCall::write, "write", 0},
      {FileCall::seek, "seek", 0},     {FileCall::sync, "sync", 0}, {FileCall::close, "close", 0},
      {FileCall::rename, "rename", 0}, {FileCall::lock, "lock", 0}, {FileCall::place, "place", 0}};
  for (CallCount& c : counts) c.n = calls.count(c.call);
  EXPECT_GT(calls.count(FileCall::write), 0) << "the hooks did not see the append";
  return counts;
}

void die() { raise(SIGKILL); }

// Record 8 goes in after whatever befell record 7: without a word, the
// table whole, the records before there, and record 7 there when it may
// have made it (kept, or in all the same: one told as not kept may be in
// when the call that failed or killed came after the header was on the
// disk).
void expect_next_record_whole(const std::vector<int>& before, bool kept) {
  const SavedTable& t = SavedTableCrash::GetParam();
  alerts_shown = questions_asked = 0;
  EXPECT_TRUE(t.save(8));
  EXPECT_EQ(alerts_shown, 0) << last_alert;
  EXPECT_EQ(questions_asked, 0);
  EXPECT_TRUE(table_is_whole(t.name));
  const std::optional<std::vector<int>> read = t.numbers();
  ASSERT_TRUE(read);
  std::vector<int> want = before;
  if (kept || read->size() == before.size() + 2) want.push_back(7);
  want.push_back(8);
  EXPECT_EQ(*read, want);
  // Nothing that an instance cut short left is left after the next.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    EXPECT_EQ(entry.path().filename().string(), t.name) << "left in the folder";
  }
}

// trial(start, call, n) for the n-th call of each kind that an append makes
// from each starting point; the number of trials.
template <typename Trial>
int each_call_of_an_append(FileCalls& calls, Trial trial) {
  int trials = 0;
  for (const Start s : {Start::none, Start::empty_file, Start::three_records}) {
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

TEST_P(SavedTableCrash, AnInstanceKilledWhileAppendingLeavesTheTableWhole) {
  FileCalls calls({GetParam().name});
  const int trials = each_call_of_an_append(calls, [&](Start s, FileCall call, int n) {
    const std::vector<int> before = start(s);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      calls.reset();
      calls.before(call, n, die);
      GetParam().save(7);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the instance did not die there";
    calls.reset();
    expect_next_record_whole(before, false);
  });
  std::printf("%s: kills: %d, one at each file call of an append from three starting points\n", GetParam().name,
              trials);
}

// A record the program holds saved is told nothing, or only that the disk
// did not confirm it.
TEST_P(SavedTableCrash, AFailingCallIsToldOrTheRecordIsInAndTheTableStaysWhole) {
  FileCalls calls({GetParam().name});
  int told = 0;
  int unconfirmed = 0;
  const int trials = each_call_of_an_append(calls, [&](Start s, FileCall call, int n) {
    const std::vector<int> before = start(s);
    alerts_shown = 0;
    last_alert.clear();
    calls.reset();
    calls.fail(call, n);
    const bool kept = GetParam().save(7);
    calls.reset();
    if (kept) {
      EXPECT_LE(alerts_shown, 1);
      if (alerts_shown > 0) {
        EXPECT_EQ(last_alert, GetParam().unconfirmed);
        ++unconfirmed;
      }
    } else {
      EXPECT_GT(alerts_shown, 0) << "a record not kept, and nothing told";
      ++told;
    }
    if (std::filesystem::exists(GetParam().name) && !std::filesystem::is_empty(GetParam().name)) {
      EXPECT_TRUE(table_is_whole(GetParam().name, false));
    }
    expect_next_record_whole(before, kept);
  });
  std::printf("%s: failed calls: %d, told not kept in %d, kept and told unconfirmed in %d\n", GetParam().name,
              trials, told, unconfirmed);
}

// A header that counts fewer records than the file holds is no header of
// this file: the save is told as a table of the wrong format and writes
// nothing over the records it does not count. The one record that a save
// cut short between its record and its header leaves was never counted,
// nor told saved, and the next save takes its place.
TEST_P(SavedTableCrash, AHeaderCountingFewerRecordsThanTheFileHoldsIsNeverWrittenOver) {
  const SavedTable& t = GetParam();
  struct Case {
    std::uint32_t count;  // of the ten records the file holds
    bool saved;
  };
  for (const Case& c : {Case{3, false}, Case{8, false}, Case{9, true}, Case{10, true}}) {
    SCOPED_TRACE(c.count);
    std::filesystem::remove(t.name);
    for (int n = 0; n < 10; ++n) ASSERT_TRUE(t.save(n));
    std::string bytes = file_bytes(t.name);
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(4 + i)] = static_cast<char>((c.count >> (8 * i)) & 0xFF);
    write_file(t.name, bytes);
    alerts_shown = 0;
    last_alert.clear();
    const bool kept = t.save(20);
    EXPECT_EQ(kept, c.saved);
    if (c.saved) {
      EXPECT_EQ(alerts_shown, 0) << last_alert;
      EXPECT_EQ(header_count(file_bytes(t.name)), c.count + 1);
      const std::optional<std::vector<int>> read = t.numbers();
      ASSERT_TRUE(read);
      EXPECT_EQ(read->back(), 20);
    } else {
      EXPECT_EQ(alerts_shown, 1);
      EXPECT_EQ(last_alert, "El fichero \"" + std::string(t.name) + "\" no tiene formato correcto");
      EXPECT_EQ(file_bytes(t.name), bytes);
    }
  }
}

// A save whose last step, putting the table on the disk, fails: the record
// and its count are in the table, and the alert says just that.
TEST_P(SavedTableCrash, ASyncThatFailsSaysTheRecordIsInTheTableButNotConfirmed) {
  const SavedTable& t = GetParam();
  ASSERT_TRUE(t.save(0));
  FileCalls calls({t.name});
  calls.fail(FileCall::sync, 1);
  EXPECT_TRUE(t.save(1));
  EXPECT_EQ(alerts_shown, 1);
  EXPECT_EQ(last_alert, t.unconfirmed);
  EXPECT_EQ(header_count(file_bytes(t.name)), 2u);
  EXPECT_EQ(t.numbers(), (std::vector<int>{0, 1}));
}

INSTANTIATE_TEST_SUITE_P(Tables, SavedTableCrash, ::testing::Values(history, numbers_table),
                         [](const ::testing::TestParamInfo<SavedTable>& info) {
                           return std::string(info.param.name).substr(0, std::string(info.param.name).find('.'));
                         });

}  // namespace
}  // namespace quenador
