// SPDX-License-Identifier: GPL-3.0-or-later
// Tables this layer writes must read in another dBASE implementation, and
// tables that one writes must read here: python-dbf and dbview from the
// distribution. The test is skipped where they are not installed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "table/table_file.hpp"
#include "tests/common/python_dbf_fixture.hpp"
#include "tests/common/tool_run.hpp"
#include "tests/table/table_fixture.hpp"
#include "text/cp437_literal.hpp"

namespace quenador::table_test {
namespace {

using namespace literals;

using test_support::command_succeeds;
using test_support::output_of;

class TableInterop : public test_support::WithPythonDbf<TableTest> {
 protected:
  std::optional<std::string> dump(const std::string& name) { return python_->dump(name); }
};

TEST_F(TableInterop, OurTablesReadInPythonDbf) {
  TablePtr t = create_table("Nuestra.dbf", {"PROBLEMA", "VECES", "NOMBRELARG"}, "CNC", {9, 4, 10}, {0, 0, 0});
  ASSERT_TRUE(t);
  ASSERT_GE(append_values(*t, {"ABCDEFGHI", "  12", "Ñandú"_cp}), 0);
  ASSERT_GE(append_values(*t, {"XY", "  -3", ""}), 0);
  ASSERT_TRUE(close_table(std::move(t)));
  // python-dbf gives the text in UTF-8 and character fields unstripped.
  EXPECT_EQ(dump("Nuestra.dbf"),
            "field\tPROBLEMA\tC\t9\t0\n"
            "field\tVECES\tN\t4\t0\n"
            "field\tNOMBRELARG\tC\t10\t0\n"
            "record\tABCDEFGHI\t12\tÑandú     \n"
            "record\tXY       \t-3\t          \n");

  ASSERT_TRUE(close_table(create_table("Vacia.dbf", {"PROBLEMA"}, "C", {9}, {0})));
  EXPECT_EQ(dump("Vacia.dbf"), "field\tPROBLEMA\tC\t9\t0\n");
}

TEST_F(TableInterop, OurHeaderReadsInDbview) {
  if (!command_succeeds("command -v dbview")) GTEST_SKIP() << "dbview is not installed";
  console.set_today({2000, 3, 5});
  TablePtr t = create_table("Nuestra.dbf", {"PROBLEMA"}, "C", {9}, {0});
  ASSERT_TRUE(t);
  ASSERT_GE(append_values(*t, {"ABCDEFGHI"}), 0);
  ASSERT_GE(append_values(*t, {"JKLMNOPQR"}), 0);
  ASSERT_GE(append_values(*t, {"STUVWXYZA"}), 0);
  ASSERT_TRUE(close_table(std::move(t)));
  EXPECT_EQ(output_of("dbview -i -o Nuestra.dbf"),
            "File version  : 3\n"
            "Last update   : 03/05/2000\n"
            "Number of recs: 3\n"
            "Header length : 65\n"
            "Record length : 10\n");
  EXPECT_EQ(output_of("dbview -b -t -d '|' Nuestra.dbf"), "ABCDEFGHI|\nJKLMNOPQR|\nSTUVWXYZA|\n");
}

// python-dbf writes its own header (field offsets in the reserved bytes, a
// code page byte) and an end-of-file mark; a record appended here goes over
// that mark and python-dbf then reads all three.
TEST_F(TableInterop, PythonDbfTablesReadAndAppendHere) {
  // The values of a record go as one argument, separated by a tab.
  ASSERT_TRUE(python_->write("Suya.dbf", "PALABRA C(9); VECES N(4,0)", {"ñu\t3", "casa\t-12"}));
  TablePtr t = open_table("Suya.dbf", true);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->field_count, 2);
  EXPECT_EQ(t->record_count, 2);
  EXPECT_EQ(field_length(*t, 0), 9);
  EXPECT_EQ(field_length(*t, 1), 4);
  const std::string want[2][2] = {{std::string("ñu       "_cp), "   3"}, {"casa     ", " -12"}};
  for (std::int32_t n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(read_record(*t, n));
    EXPECT_EQ(t->record[0], ' ');
    for (std::int16_t f = 0; f < 2; ++f) {
      std::string value;
      ASSERT_TRUE(get_field(*t, f, value));
      EXPECT_EQ(value, want[n][f]);
    }
  }
  ASSERT_GE(append_values(*t, {"perro", "  40"}), 0);
  ASSERT_TRUE(close_table(std::move(t)));
  EXPECT_EQ(dump("Suya.dbf"),
            "field\tPALABRA\tC\t9\t0\n"
            "field\tVECES\tN\t4\t0\n"
            "record\tñu       \t3\n"
            "record\tcasa     \t-12\n"
            "record\tperro    \t40\n");
}

}  // namespace
}  // namespace quenador::table_test
