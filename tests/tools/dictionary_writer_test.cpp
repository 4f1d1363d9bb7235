// Writing the dictionary tables when a file call fails on the way: the
// tables that were there before stay, all five, or the message says which
// one could not be put back and where it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_stream.hpp"
#include "platform/host.hpp"
#include "tests/search/dictionary_fixture.hpp"
#include "tests/search/tool_run.hpp"
#include "tools/common/tool_host.hpp"
#include "tools/quenador-dict/dictionary_writer.hpp"
#include "ui/status.hpp"

namespace quenador {
namespace {

using search_test::file_text;

bool no(std::string_view) { return false; }
void nothing(std::string_view) {}
constexpr MessagePath quiet{no, nothing, nothing, nothing};

// What a folder holds: each file's name and its bytes.
using FolderContents = std::map<std::string, std::string>;

FolderContents contents_of(const std::filesystem::path& folder) {
  FolderContents c;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    c[entry.path().filename().string()] = file_text(entry.path());
  }
  return c;
}

std::string table_name(int length) { return "Palabra" + std::to_string(length) + ".dbf"; }

class DictionaryWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    tools::start_tool("quenador-dict");
    set_message_path(quiet);
    list.by_length = {{{"casas", "perro"}, {"perros"}, {"camisas"}, {"caminito"}, {"caminante"}}};
  }
  void TearDown() override {
    reset_file_calls();
    set_message_path(screen_message_path());
    set_host(nullptr);
  }

  // Old tables, each its own text, for the lengths given.
  FolderContents old_tables(const std::vector<int>& lengths) {
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directory(folder.path());
    for (int length : lengths) {
      std::ofstream(folder.path() / table_name(length)) << "an older table " << length;
    }
    return contents_of(folder.path());
  }

  std::string shown(const std::string& name) const { return "\"" + (folder.path() / name).string() + "\""; }

  bool write(std::string& error) {
    reset_file_calls();
    return dict::write_dictionaries(folder.path().string(), list, error);
  }

  search_test::TemporaryFolder folder;
  dict::WordList list;
};

constexpr std::string_view kept = "; las tablas anteriores siguen como estaban";

// Five old tables: rename 2k-1 sets the old table of length 4 + k aside and
// rename 2k puts the new one in its place; each in turn fails.
TEST_F(DictionaryWriter, AFailedRenamePutsEveryOldTableBack) {
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE("rename " + std::to_string(n));
    const FolderContents before = old_tables({5, 6, 7, 8, 9});
    fail_file_call(FileCall::rename, n);
    std::string error;
    EXPECT_FALSE(dict::write_dictionaries(folder.path().string(), list, error));
    const int length = 4 + (n + 1) / 2;
    const std::string name = table_name(length);
    const std::string expected = n % 2 == 1 ? "no se puede apartar la tabla anterior " + shown(name) +
                                                  ": error de entrada o salida" + std::string(kept)
                                            : "no se puede poner " + shown(name + ".part") + " en lugar de " +
                                                  shown(name) + ": error de entrada o salida" + std::string(kept);
    EXPECT_EQ(error, expected);
    EXPECT_EQ(contents_of(folder.path()), before);
    reset_file_calls();
  }
}

// Tables that were missing before are missing again.
TEST_F(DictionaryWriter, ANewTableWithNoOldOneIsTakenAwayAgain) {
  const FolderContents before = old_tables({5, 7});
  // aside 5, place 5, place 6, aside 7, place 7, place 8
  fail_file_call(FileCall::rename, 6);
  std::string error;
  EXPECT_FALSE(dict::write_dictionaries(folder.path().string(), list, error));
  EXPECT_EQ(error, "no se puede poner " + shown("Palabra8.dbf.part") + " en lugar de " + shown("Palabra8.dbf") +
                       ": error de entrada o salida" + std::string(kept));
  EXPECT_EQ(contents_of(folder.path()), before);
}

TEST_F(DictionaryWriter, AnOldTableThatCannotBePutBackIsNamedWithWhereItIs) {
  FolderContents before = old_tables({5, 6, 7, 8, 9});
  // aside 5, place 5, aside 6, place 6 (fails); back 6, back 5 (fails)
  fail_file_call(FileCall::rename, 4);
  fail_file_call(FileCall::rename, 6);
  std::string error;
  EXPECT_FALSE(dict::write_dictionaries(folder.path().string(), list, error));
  EXPECT_EQ(error, "no se puede poner " + shown("Palabra6.dbf.part") + " en lugar de " + shown("Palabra6.dbf") +
                       ": error de entrada o salida; no se ha podido devolver a su sitio " + shown("Palabra5.dbf") +
                       " (la anterior está en " + shown("Palabra5.dbf.old") + ")");
  FolderContents after = contents_of(folder.path());
  EXPECT_EQ(after["Palabra5.dbf.old"], "an older table 5");
  EXPECT_NE(after["Palabra5.dbf"], "an older table 5");
  after.erase("Palabra5.dbf.old");
  after.erase("Palabra5.dbf");
  before.erase("Palabra5.dbf");
  EXPECT_EQ(after, before);
}

// A table that fails on the way, at its first write, a record, the flush or
// the close, leaves nothing new, and no table is replaced.
TEST_F(DictionaryWriter, ATableThatCannotBeWrittenReplacesNothing) {
  struct Case {
    FileCall call;
    int n;
    int length;  // of the table that fails
  };
  // Each table is one open (it is made aside) and two syncs (its header
  // before it is put at its name, then the whole on close).
  for (const Case& c : std::vector<Case>{{FileCall::open, 1, 5},
                                         {FileCall::write, 1, 5},
                                         {FileCall::write, 9, 6},
                                         {FileCall::seek, 4, 6},
                                         {FileCall::sync, 6, 7},
                                         {FileCall::close, 5, 9}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.call)) + " " + std::to_string(c.n));
    const FolderContents before = old_tables({5, 6, 7, 8, 9});
    reset_file_calls();
    fail_file_call(c.call, c.n);
    std::string error;
    EXPECT_FALSE(dict::write_dictionaries(folder.path().string(), list, error));
    EXPECT_EQ(error, "no se puede escribir " + shown(table_name(c.length) + ".part") + std::string(kept));
    EXPECT_EQ(file_call_count(FileCall::rename), 0);
    EXPECT_EQ(contents_of(folder.path()), before);
  }
}

// A name that a table cannot take is found before any table is written.
TEST_F(DictionaryWriter, EveryNameIsCheckedBeforeTheFirstTableIsWritten) {
  for (const std::string blocker : {"Palabra9.dbf", "Palabra5.dbf.old"}) {
    SCOPED_TRACE(blocker);
    old_tables({5, 6, 7, 8});
    std::filesystem::create_directories(folder.path() / blocker / "inside");
    const FolderContents before = contents_of(folder.path());
    std::string error;
    EXPECT_FALSE(write(error));
    EXPECT_EQ(error, shown(blocker) + " no es un fichero" + std::string(kept));
    EXPECT_EQ(file_call_count(FileCall::open), 0);
    EXPECT_EQ(file_call_count(FileCall::rename), 0);
    EXPECT_EQ(contents_of(folder.path()), before);
  }
}

TEST_F(DictionaryWriter, TheOldTablesGoOnceTheNewOnesAreIn) {
  old_tables({5, 6, 7, 8, 9});
  std::string error;
  EXPECT_TRUE(write(error)) << error;
  EXPECT_EQ(file_call_count(FileCall::rename), 10);
  const FolderContents after = contents_of(folder.path());
  ASSERT_EQ(after.size(), 5u);
  for (int length = 5; length <= 9; ++length) {
    ASSERT_EQ(after.count(table_name(length)), 1u);
    EXPECT_EQ(after.at(table_name(length)).substr(0, 1), "\x03");
  }
}

}  // namespace
}  // namespace quenador
