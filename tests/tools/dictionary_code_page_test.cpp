// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionary tables say what code page their words are in (byte 29 of
// the header, 0x01: code page 437), so that other readers of dBASE tables
// show their accents right without being told.
#include <gtest/gtest.h>

#include <string>

#include "platform/host.hpp"
#include "tests/common/file_contents.hpp"
#include "tests/common/python_dbf.hpp"
#include "tests/common/scripted_console.hpp"
#include "tests/common/temporary_folder.hpp"
#include "tests/common/tool_run.hpp"
#include "tools/common/tool_host.hpp"
#include "tools/quenador-dict/dictionary_writer.hpp"
#include "ui/status.hpp"

namespace quenador {
namespace {

using namespace test_support;

TEST(DictionaryCodePage, TheTablesCarryCodePage437) {
  tools::start_tool("quenador-dict");
  set_message_path(quiet_message_path());
  const TemporaryFolder folder("quenador-dict-code-page");
  dict::WordList list;
  list.by_length = {{{"\xA4" "and\xA3"}, {"cami\xA2n"}, {"caminos"}, {"caminito"}, {"caminante"}}};  // ñandú, camión
  std::string error;
  ASSERT_TRUE(dict::write_dictionaries(folder.path().string(), list, error)) << error;
  set_message_path(screen_message_path());
  set_host(nullptr);
  for (int length = 5; length <= 9; ++length) {
    const std::string bytes = file_bytes(folder.path() / ("Palabra" + std::to_string(length) + ".dbf"));
    ASSERT_GT(bytes.size(), 29u);
    EXPECT_EQ(bytes[29], '\x01') << length;
  }
  if (const std::optional<PythonDbf> python = PythonDbf::find()) {
    EXPECT_EQ(python->records((folder.path() / "Palabra5.dbf").string(), PythonDbf::own_code_page),
              "adnñú\tñandú\n");
    EXPECT_EQ(python->records((folder.path() / "Palabra6.dbf").string(), PythonDbf::own_code_page),
              "acimnó\tcamión\n");
  }
}

// The tables of a list with weights carry them in a third field, a number,
// which other readers of dBASE tables read as one: python-dbf, dbview and
// GDAL, where they are installed.
TEST(DictionaryCodePage, WeightsReadInOtherReaders) {
  tools::start_tool("quenador-dict");
  set_message_path(quiet_message_path());
  const TemporaryFolder folder("quenador-dict-weights");
  dict::WordList list;
  list.by_length[0] = {"\xA4" "and\xA3", "rosca", "arcos"};  // ñandú
  list.weights[0] = {1132, 5, 44396};
  list.weighted = true;
  std::string error;
  ASSERT_TRUE(dict::write_dictionaries(folder.path().string(), list, error)) << error;
  set_message_path(screen_message_path());
  set_host(nullptr);
  const std::string table = (folder.path() / "Palabra5.dbf").string();
  // Of arcos and rosca, the heavier goes where the lookup meets their key.
  if (const std::optional<PythonDbf> python = PythonDbf::find()) {
    EXPECT_EQ(python->dump(table, PythonDbf::own_code_page),
              "field\tCLAVE\tC\t5\t0\n"
              "field\tPALABRA\tC\t5\t0\n"
              "field\tUSO\tN\t9\t0\n"
              "record\tacors\trosca\t5\n"
              "record\tacors\tarcos\t44396\n"
              "record\tadnñú\tñandú\t1132\n");
  }
  if (command_succeeds("command -v dbview > /dev/null")) {
    EXPECT_EQ(output_of("dbview -b -t -d '|' '" + table + "'"),
              "acors|rosca|5|\nacors|arcos|44396|\nadn\xA4\xA3|\xA4" "and\xA3|1132|\n");
  }
  if (command_succeeds("command -v ogrinfo > /dev/null")) {
    const std::optional<std::string> shown = output_of("ogrinfo -q -al '" + table + "'");
    ASSERT_TRUE(shown);
    EXPECT_NE(shown->find("  USO (Integer) = 5\n"), std::string::npos) << *shown;
    EXPECT_NE(shown->find("  PALABRA (String) = arcos\n  USO (Integer) = 44396\n"), std::string::npos) << *shown;
    EXPECT_NE(shown->find("  PALABRA (String) = ñandú\n  USO (Integer) = 1132\n"), std::string::npos) << *shown;
  }
}

}  // namespace
}  // namespace quenador
