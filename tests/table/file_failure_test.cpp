// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "table/table_file.hpp"
#include "tests/table/table_fixture.hpp"

namespace quenador::table_test {
namespace {

// A table of two records is opened for update and one record appended,
// with one file call made to fail; the outcome must be told, and the two
// records must still be there afterwards.
class TableFileFailures : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    image.fields = {{"PROBLEMA", 9}};
    image.records = {record_of(image, {"ABCDEFGHI"}), record_of(image, {"JKLMNOPQR"})};
    write_file("Quenador.dbf", table_bytes(image));
  }

  void expect_earlier_records_readable() {
    TablePtr t = open_table("Quenador.dbf", false);
    ASSERT_TRUE(t);
    ASSERT_GE(t->record_count, 2);
    for (std::int32_t n = 0; n < 2; ++n) {
      ASSERT_TRUE(read_record(*t, n));
      EXPECT_EQ(record_text(*t), image.records[static_cast<std::size_t>(n)]);
    }
    EXPECT_TRUE(close_table(std::move(t)));
  }

  TableImage image;
};

TEST_F(TableFileFailures, EachFailedCallIsAnsweredAndSparesTheRecords) {
  // The calls after the open: the append seeks and writes (1st of each),
  // the close seeks and writes the header (2nd), syncs and closes.
  struct Case { const char* what; FileCall call; int n; bool append_ok; bool close_ok; };
  const Case cases[] = {
      {"seek of the append", FileCall::seek, 1, false, true},
      {"write of the append", FileCall::write, 1, false, true},
      {"seek to the header", FileCall::seek, 2, true, false},
      {"write of the header", FileCall::write, 2, true, false},
      {"sync", FileCall::sync, 1, true, false},
      {"close", FileCall::close, 1, true, false},
  };
  const Bytes original = read_file("Quenador.dbf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file("Quenador.dbf", original);
    TablePtr t = open_table("Quenador.dbf", true);
    ASSERT_TRUE(t);
    FileCalls calls;
    calls.watch(*t->file.stream);
    calls.fail(c.call, c.n);
    std::fill(t->record.begin(), t->record.end(), ' ');
    ASSERT_TRUE(put_field(*t, 0, "STUVWXYZA"));
    std::int32_t number = -7;
    EXPECT_EQ(append_record(*t, number), c.append_ok);
    EXPECT_EQ(number, c.append_ok ? 2 : -7);
    EXPECT_EQ(t->record_count, c.append_ok ? 3 : 2);
    EXPECT_EQ(t->changed, c.append_ok);
    EXPECT_EQ(close_table(std::move(t)), c.close_ok);
    if (!c.append_ok) {
      EXPECT_EQ(read_file("Quenador.dbf"), original);
    }
    expect_earlier_records_readable();
  }
}

// Whatever fails while a new table is made, before it is whole on the disk,
// is told, and nothing is left: not at the name, not aside.
TEST_F(TableFileFailures, ANewTableThatCannotBeMadeWholeLeavesNothing) {
  struct Case { const char* what; FileCall call; int n; };
  const Case cases[] = {
      {"the file made aside", FileCall::open, 1}, {"its lock", FileCall::lock, 1},
      {"the header", FileCall::write, 1},         {"the descriptors", FileCall::write, 2},
      {"the terminator", FileCall::write, 3},     {"the sync", FileCall::sync, 1},
      {"putting it at its name", FileCall::place, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileCalls calls({"Nuevo.dbf"});
    calls.fail(c.call, c.n);
    expect_alert("En el fichero \"Nuevo.dbf\" no se puede grabar");
    EXPECT_FALSE(create_table("Nuevo.dbf", {"PROBLEMA"}, "C", {9}, {0}));
    EXPECT_TRUE(console.script_done());
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(".")) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"Quenador.dbf"});
  }
}

// A header that counts more records than the file holds: the append is
// refused, and the file is left byte for byte as it was (no hole of
// made-up records up to where the count points).
TEST_F(TableFileFailures, ATableShorterThanItsCountIsNotAppendedTo) {
  for (const std::int32_t count : {3, 1000, 100000000}) {
    SCOPED_TRACE(count);
    image.record_count = count;
    write_file("Quenador.dbf", table_bytes(image));
    const Bytes original = read_file("Quenador.dbf");
    TablePtr t = open_table("Quenador.dbf", true);
    ASSERT_TRUE(t);
    std::int32_t number = -7;
    std::fill(t->record.begin(), t->record.end(), ' ');
    EXPECT_FALSE(append_record(*t, number));
    EXPECT_EQ(number, -7);
    EXPECT_EQ(t->record_count, count);
    EXPECT_TRUE(close_table(std::move(t)));
    ASSERT_EQ(std::filesystem::file_size("Quenador.dbf"), original.size());
    EXPECT_EQ(read_file("Quenador.dbf"), original);
  }
  // A file that holds more than its count (an end-of-file mark) is
  // appended to at the end of the records it counts.
  image.record_count = std::nullopt;
  Bytes bytes = table_bytes(image);
  bytes.push_back(0x1A);
  write_file("Quenador.dbf", bytes);
  TablePtr t = open_table("Quenador.dbf", true);
  ASSERT_TRUE(t);
  EXPECT_EQ(append_values(*t, {"STUVWXYZA"}), 2);
  EXPECT_TRUE(close_table(std::move(t)));
  EXPECT_EQ(read_file("Quenador.dbf").size(), bytes.size() - 1 + 10);
}

TEST_F(TableFileFailures, UnchangedTableIsNotSynced) {
  TablePtr t = open_table("Quenador.dbf", true);
  ASSERT_TRUE(t);
  FileCalls calls;
  calls.watch(*t->file.stream);
  calls.fail(FileCall::sync, 1);
  EXPECT_TRUE(close_table(std::move(t)));
  EXPECT_EQ(calls.count(FileCall::sync), 0);
}

}  // namespace
}  // namespace quenador::table_test
