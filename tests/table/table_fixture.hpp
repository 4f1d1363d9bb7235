// SPDX-License-Identifier: GPL-3.0-or-later
// Tables on disk for the table tests: each test works in a fresh folder of
// its own (so that file names, and the messages that quote them, stay
// short), with a virtual console to answer the alerts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "table/table_file.hpp"
#include "tests/common/console_test.hpp"
#include "tests/common/dbase_bytes.hpp"
#include "tests/common/file_calls.hpp"
#include "tests/common/file_contents.hpp"
#include "tests/common/temporary_folder.hpp"
#include "ui/strings.hpp"

namespace quenador::table_test {

using Bytes = std::vector<std::uint8_t>;
using test_support::FileCalls;

// A dBASE III file as the tests want it, well formed unless told otherwise.
using TableImage = test_support::DbaseImage;

inline Bytes table_bytes(const TableImage& t) {
  const std::string bytes = test_support::dbase_bytes(t);
  return Bytes(bytes.begin(), bytes.end());
}

// A live record of the image: the flag blank, each value padded with blanks.
inline std::string record_of(const TableImage& t, const std::vector<std::string>& values) {
  return test_support::dbase_record(t.fields, values);
}

inline std::string bad_format_message(std::string_view name) {
  return concat_strings("El fichero \"", name, "\" no tiene formato correcto");
}

class TableTest : public test_support::ConsoleTest {
 protected:
  void TearDown() override {
    EXPECT_TRUE(console.script_done()) << "an alert the test planned for was not shown";
    ConsoleTest::TearDown();
  }

  static void write_file(const std::string& name, const Bytes& bytes) { test_support::write_file(name, bytes); }

  static Bytes read_file(const std::string& name) {
    const std::string bytes = test_support::file_bytes(name);
    return Bytes(bytes.begin(), bytes.end());
  }

  // The next alert must show message on row 22 and the space prompt on row
  // 23, red, and is then answered with the space bar.
  void expect_alert(const std::string& message) {
    console.then(ScriptStep::expect([message](const ScreenImage& s) {
      std::string row22 = message;
      row22.resize(screen_cols, ' ');
      std::string row23 = "Pulsa ESPACIO para continuar: ";
      row23.resize(screen_cols, ' ');
      EXPECT_TRUE(test_support::cells_are(s, 22, 0, row22, test_support::alert_attr));
      EXPECT_TRUE(test_support::cells_are(s, 23, 0, row23, test_support::alert_attr));
    }));
    console.keys({' '});
  }

  const test_support::InTemporaryFolder folder_{"quenador-table"};
};

// Appends a record of values the way the problem saver builds one: blanks
// first, then each field. The new record's number, or -1 when the append
// failed.
inline std::int32_t append_values(TableFile& t, const std::vector<std::string_view>& values) {
  std::fill(t.record.begin(), t.record.end(), ' ');
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_TRUE(put_field(t, static_cast<std::int16_t>(i), values[i])) << "field " << i;
  }
  std::int32_t number = -1;
  return append_record(t, number) ? number : -1;
}

// The record buffer as text, for readable comparisons.
inline std::string record_text(const TableFile& t) { return std::string(t.record.begin(), t.record.end()); }

}  // namespace quenador::table_test
