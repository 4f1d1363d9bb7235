// Tables on disk for the table tests: each test works in a fresh folder of
// its own (so that file names, and the messages that quote them, stay
// short), with a virtual console to answer the alerts.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "table/table_file.hpp"
#include "tests/common/file_calls.hpp"
#include "tests/ui/console_fixture.hpp"
#include "ui/strings.hpp"

namespace quenador::table_test {

using Bytes = std::vector<std::uint8_t>;
using test_support::FileCalls;

// A dBASE III file as the tests want it, well formed unless told otherwise.
struct TableImage {
  std::uint8_t version = 0x03;
  std::vector<std::pair<std::string, std::uint8_t>> fields;  // name and length of C fields
  std::vector<std::string> records;                          // whole records, deletion flag included
  std::optional<std::int32_t> record_count;                  // the header's; else records.size()
  std::optional<std::uint16_t> header_length;                // else 32 + 32 n + 1 + padding
  std::optional<std::uint16_t> record_length;                // else 1 + the field lengths
  std::size_t padding = 0;                                   // bytes between the terminator and record 0
};

inline void put_le(Bytes& b, std::size_t at, std::uint32_t v, int size) {
  for (int i = 0; i < size; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline Bytes table_bytes(const TableImage& t) {
  Bytes b(32, 0);
  b[0] = t.version;
  b[1] = 98;
  b[2] = 2;
  b[3] = 14;
  unsigned sum = 0;
  for (const auto& f : t.fields) sum += f.second;
  put_le(b, 4, static_cast<std::uint32_t>(t.record_count.value_or(static_cast<std::int32_t>(t.records.size()))), 4);
  put_le(b, 8, t.header_length.value_or(static_cast<std::uint16_t>(32 + 32 * t.fields.size() + 1 + t.padding)), 2);
  put_le(b, 10, t.record_length.value_or(static_cast<std::uint16_t>(1 + sum)), 2);
  for (const auto& [name, length] : t.fields) {
    Bytes d(32, 0);
    std::copy(name.begin(), name.end(), d.begin());
    d[11] = 'C';
    d[16] = length;
    b.insert(b.end(), d.begin(), d.end());
  }
  b.push_back(0x0D);
  b.insert(b.end(), t.padding, 0x00);
  for (const std::string& r : t.records) b.insert(b.end(), r.begin(), r.end());
  return b;
}

// A live record of the image: the flag blank, each value padded with blanks.
inline std::string record_of(const TableImage& t, const std::vector<std::string>& values) {
  std::string r = " ";
  for (std::size_t i = 0; i < t.fields.size(); ++i) {
    std::string v = i < values.size() ? values[i] : "";
    v.resize(t.fields[i].second, ' ');
    r += v;
  }
  return r;
}

inline std::string bad_format_message(std::string_view name) {
  return concat_strings("El fichero \"", name, "\" no tiene formato correcto");
}

class TableTest : public ui_test::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    console.on_script_exhausted = [] { throw std::runtime_error("the program waits for a key the test did not plan"); };
    std::string pattern = (std::filesystem::temp_directory_path() / "quenador-table-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }

  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
    EXPECT_TRUE(console.script_done()) << "an alert the test planned for was not shown";
    ConsoleTest::TearDown();
  }

  static void write_file(const std::string& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  static Bytes read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // The next alert must show message on row 22 and the space prompt on row
  // 23, red, and is then answered with the space bar.
  void expect_alert(const std::string& message) {
    console.then(ScriptStep::expect([message](const ScreenImage& s) {
      std::string row22 = message;
      row22.resize(screen_cols, ' ');
      std::string row23 = "Pulsa ESPACIO para continuar: ";
      row23.resize(screen_cols, ' ');
      EXPECT_TRUE(ui_test::cells_are(s, 22, 0, row22, 0x47));
      EXPECT_TRUE(ui_test::cells_are(s, 23, 0, row23, 0x47));
    }));
    console.keys({' '});
  }

  std::filesystem::path folder_;
  std::filesystem::path previous_;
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
