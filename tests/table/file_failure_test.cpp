#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_stream.hpp"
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
    reset_file_calls();
    fail_file_call(c.call, c.n);
    std::fill(t->record.begin(), t->record.end(), ' ');
    ASSERT_TRUE(put_field(*t, 0, "STUVWXYZA"));
    std::int32_t number = -7;
    EXPECT_EQ(append_record(*t, number), c.append_ok);
    EXPECT_EQ(number, c.append_ok ? 2 : -7);
    EXPECT_EQ(t->record_count, c.append_ok ? 3 : 2);
    EXPECT_EQ(t->changed, c.append_ok);
    EXPECT_EQ(close_table(std::move(t)), c.close_ok);
    reset_file_calls();
    if (!c.append_ok) {
      EXPECT_EQ(read_file("Quenador.dbf"), original);
    }
    expect_earlier_records_readable();
  }
}

TEST_F(TableFileFailures, FailedWriteOfANewTableIsToldOnClose) {
  for (int n = 1; n <= 3; ++n) {  // header, descriptors, terminator
    SCOPED_TRACE(n);
    std::filesystem::remove("Nuevo.dbf");
    reset_file_calls();
    fail_file_call(FileCall::write, n);
    TablePtr t = create_table("Nuevo.dbf", {"PROBLEMA"}, "C", {9}, {0});
    ASSERT_TRUE(t);
    EXPECT_FALSE(close_table(std::move(t)));
  }
}

TEST_F(TableFileFailures, UnchangedTableIsNotSynced) {
  TablePtr t = open_table("Quenador.dbf", true);
  ASSERT_TRUE(t);
  reset_file_calls();
  fail_file_call(FileCall::sync, 1);
  EXPECT_TRUE(close_table(std::move(t)));
  EXPECT_EQ(file_call_count(FileCall::sync), 0);
}

}  // namespace
}  // namespace quenador::table_test
