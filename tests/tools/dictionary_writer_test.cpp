// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the dictionary tables when a file call fails on the way: the
// tables that were there before stay, all five, or the message says which
// one could not be put back and where it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.hpp"
#include "search/dictionary_switch.hpp"
#include "tests/common/file_calls.hpp"
#include "tests/common/file_contents.hpp"
#include "tests/common/scripted_console.hpp"
#include "tests/common/temporary_folder.hpp"
#include "tests/common/tool_run.hpp"
#include "tools/common/tool_host.hpp"
#include "table/table_file.hpp"
#include "tools/quenador-dict/dictionary_writer.hpp"
#include "tools/quenador-dict/record_order.hpp"
#include "ui/status.hpp"

namespace quenador {
namespace {

using namespace test_support;

// What a folder holds: each file's name and its bytes.
using FolderContents = std::map<std::string, std::string>;

FolderContents contents_of(const std::filesystem::path& folder) {
  FolderContents c;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    c[entry.path().filename().string()] = file_bytes(entry.path());
  }
  return c;
}

std::string table_name(int length) { return "Palabra" + std::to_string(length) + ".dbf"; }

class DictionaryWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    tools::start_tool("quenador-dict");
    set_message_path(quiet_message_path());
    list.by_length = {{{"casas", "perro"}, {"perros"}, {"camisas"}, {"caminito"}, {"caminante"}}};
  }
  void TearDown() override {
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

  // A file of the folder, as the writer names it (ASCII, so CP437 as well).
  std::string at(const std::string& name) const { return (folder.path() / name).string(); }
  std::string shown(const std::string& name) const { return "\"" + at(name) + "\""; }

  // The tables of every length under these names: "" the tables, ".part"
  // the new ones as they are written, ".old" the old ones while they are
  // aside.
  std::vector<std::string> every_table(std::initializer_list<const char*> endings) const {
    std::vector<std::string> names;
    for (int length = 5; length <= 9; ++length) {
      for (const char* ending : endings) names.push_back(at(table_name(length) + ending));
    }
    return names;
  }

  bool write(std::string& error) { return dict::write_dictionaries(folder.path().string(), list, error); }

  TemporaryFolder folder;
  dict::WordList list;
};

constexpr std::string_view kept = "; las tablas anteriores siguen como estaban";

// Five old tables: the first rename of each table sets its old one aside
// and the second puts the new one in its place; each in turn fails.
TEST_F(DictionaryWriter, AFailedRenamePutsEveryOldTableBack) {
  for (int length = 5; length <= 9; ++length) {
    for (const int n : {1, 2}) {
      const std::string name = table_name(length);
      SCOPED_TRACE(name + ", rename " + std::to_string(n));
      const FolderContents before = old_tables({5, 6, 7, 8, 9});
      FileCalls calls({at(name)});
      calls.fail(FileCall::rename, n);
      std::string error;
      EXPECT_FALSE(write(error));
      const std::string expected = n == 1 ? "no se puede apartar la tabla anterior " + shown(name) +
                                                ": error de entrada o salida" + std::string(kept)
                                          : "no se puede poner " + shown(name + ".part") + " en lugar de " +
                                                shown(name) + ": error de entrada o salida" + std::string(kept);
      EXPECT_EQ(error, expected);
      EXPECT_EQ(contents_of(folder.path()), before);
    }
  }
}

// Tables that were missing before are missing again.
TEST_F(DictionaryWriter, ANewTableWithNoOldOneIsTakenAwayAgain) {
  const FolderContents before = old_tables({5, 7});
  // Palabra8.dbf had none to set aside: its first rename puts the new one in.
  FileCalls calls({at("Palabra8.dbf")});
  calls.fail(FileCall::rename, 1);
  std::string error;
  EXPECT_FALSE(write(error));
  EXPECT_EQ(error, "no se puede poner " + shown("Palabra8.dbf.part") + " en lugar de " + shown("Palabra8.dbf") +
                       ": error de entrada o salida" + std::string(kept));
  EXPECT_EQ(contents_of(folder.path()), before);
}

// When undoing fails too, everything stays for the next run to finish: the
// journal, the new tables not yet in, the old one aside.
TEST_F(DictionaryWriter, AnOldTableThatCannotBePutBackIsNamedWithWhereItIs) {
  FolderContents before = old_tables({5, 6, 7, 8, 9});
  // Palabra6.dbf: aside, in (fails), back; Palabra5.dbf: aside, in, out
  // again (fails).
  FileCalls six({at("Palabra6.dbf")});
  six.fail(FileCall::rename, 2);
  FileCalls five({at("Palabra5.dbf")});
  five.fail(FileCall::rename, 3);
  std::string error;
  EXPECT_FALSE(write(error));
  EXPECT_EQ(error, "no se puede poner " + shown("Palabra6.dbf.part") + " en lugar de " + shown("Palabra6.dbf") +
                       ": error de entrada o salida; no se ha podido devolver a su sitio " + shown("Palabra5.dbf") +
                       " (la anterior está en " + shown("Palabra5.dbf.old") + "); el cambio lo termina o lo deshace "
                       "el siguiente programa que lea las tablas");
  FolderContents after = contents_of(folder.path());
  EXPECT_EQ(after["Palabra5.dbf.old"], "an older table 5");
  EXPECT_EQ(after["Palabra5.dbf"].substr(0, 1), "\x03");
  for (int length = 6; length <= 9; ++length) {
    EXPECT_EQ(after[table_name(length)], before[table_name(length)]);
    EXPECT_EQ(after.count(table_name(length) + ".part"), 1u);
  }
  EXPECT_EQ(after.count("Palabras.cambio"), 1u);
  // The next reader finishes the switch.
  five.reset();
  six.reset();
  set_message_path(stderr_message_path());
  EXPECT_TRUE(settle_dictionary_switch(folder.path().string() + "/"));
  after = contents_of(folder.path());
  ASSERT_EQ(after.size(), 5u);
  for (int length = 5; length <= 9; ++length) EXPECT_EQ(after[table_name(length)].substr(0, 1), "\x03");
}

// A table that fails on the way, at its first write, a record, the flush or
// the close, leaves nothing new, and no table is replaced.
TEST_F(DictionaryWriter, ATableThatCannotBeWrittenReplacesNothing) {
  struct Case {
    int length;  // of the table that fails
    FileCall call;
    int n;
  };
  // A table is made aside (one open) and written: its header, descriptors
  // and terminator, synced before it is put at its name; then its records
  // in blocks, each a seek and a write; on close the header again, a seek,
  // a write and a sync.
  for (const Case& c : std::vector<Case>{{5, FileCall::open, 1},
                                         {5, FileCall::write, 1},
                                         {6, FileCall::write, 3},
                                         {6, FileCall::seek, 1},
                                         {7, FileCall::sync, 2},
                                         {9, FileCall::close, 1}}) {
    SCOPED_TRACE(std::to_string(c.length) + ", call " + std::to_string(static_cast<int>(c.call)) + " " +
                 std::to_string(c.n));
    const FolderContents before = old_tables({5, 6, 7, 8, 9});
    const FileCalls renames(every_table({""}));
    FileCalls calls({at(table_name(c.length) + ".part")});
    calls.fail(c.call, c.n);
    std::string error;
    EXPECT_FALSE(write(error));
    EXPECT_EQ(error, "no se puede escribir " + shown(table_name(c.length) + ".part") + std::string(kept));
    EXPECT_EQ(renames.count(FileCall::rename), 0);
    EXPECT_EQ(contents_of(folder.path()), before);
  }
}

// A reader of another process that opens the journal while the writer
// makes it and waits for its lock: once it has the lock, the journal and
// every new table must be gone, or it could take the switch for one cut
// short and move the tables while the writer still removes them.
class LockWaiter {
 public:
  LockWaiter(const std::string& journal, std::vector<std::string> parts) {
    int ready[2];
    if (pipe(ready) != 0) return;
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      // The writer's own descriptor of the journal, inherited, would hold
      // its lock here for ever.
      for (int fd = 3; fd < 1024; ++fd) {
        if (fd != ready[1]) close(fd);
      }
      const int fd = open(journal.c_str(), O_RDONLY);
      if (fd < 0 || write_byte(ready[1]) != 1 || flock(fd, LOCK_EX) != 0) _exit(2);
      struct stat st {};
      bool gone = lstat(journal.c_str(), &st) != 0;
      for (const std::string& part : parts) gone = gone && lstat(part.c_str(), &st) != 0;
      _exit(gone ? 0 : 1);
    }
    close(ready[1]);
    char x = 0;
    started_ = read(ready[0], &x, 1) == 1;
    close(ready[0]);
  }
  // 0: all gone when the lock came; 1: something was left; else no waiter.
  int result() {
    int status = -1;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_ || !started_) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  static ssize_t write_byte(int fd) { return ::write(fd, "x", 1); }
  pid_t pid_ = -1;
  bool started_ = false;
};

// The journal fails at each call that makes it, under its name aside (made,
// locked, written, synced) or at its own (taken, the folder synced): the
// run says the old tables are as they were, and they are, with no journal
// and no new table left. Once the journal is at its name, a reader may wait
// for its lock: it gets the lock only when all that the run made is gone.
TEST_F(DictionaryWriter, AJournalThatCannotBeWrittenGoesWithTheNewTablesUnderItsLock) {
  struct Case {
    const char* what;
    bool aside;  // the call is on the journal's name aside
    FileCall call;
    bool waited;  // a reader waits on the lock meanwhile
  };
  for (const Case& c : {Case{"its making", true, FileCall::open, false}, Case{"its lock", true, FileCall::lock, false},
                        Case{"its writing", true, FileCall::write, false}, Case{"its sync", true, FileCall::sync, false},
                        Case{"taking its name", false, FileCall::place, false},
                        Case{"the folder's sync", false, FileCall::sync, true}}) {
    SCOPED_TRACE(c.what);
    const FolderContents before = old_tables({5, 6, 7, 8, 9});
    const std::string aside = at("Palabras.cambio") + ".nuevo-" + std::to_string(getpid()) + "-0";
    FileCalls calls({c.aside ? aside : at("Palabras.cambio")});
    calls.fail(c.call, 1);
    std::unique_ptr<LockWaiter> waiter;
    if (c.waited) {
      calls.before(c.call, 1, [&] { waiter = std::make_unique<LockWaiter>(at("Palabras.cambio"), every_table({".part"})); });
    }
    std::string error;
    EXPECT_FALSE(write(error));
    EXPECT_EQ(error, "no se puede escribir " + shown("Palabras.cambio") + ": error de entrada o salida" +
                         std::string(kept));
    EXPECT_EQ(contents_of(folder.path()), before);
    if (c.waited) {
      ASSERT_NE(waiter, nullptr);
      EXPECT_EQ(waiter->result(), 0) << "the reader had the lock while the journal or a new table was there";
    }
  }
}

// Something that is no file at the journal's name is left as it is, and
// never written through: the switch is made with the spare journal, and
// the run says how to remove what is in the way.
TEST_F(DictionaryWriter, AJournalsNameHeldByWhatIsNoFileIsLeftAloneAndTheTablesAreMade) {
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& journal);
  };
  for (const Case& c : {
           Case{"a folder", [](const std::filesystem::path& j) { std::filesystem::create_directory(j); }},
           Case{"a link to nowhere",
                [](const std::filesystem::path& j) { std::filesystem::create_symlink(j.string() + ".destino", j); }},
           Case{"a FIFO", [](const std::filesystem::path& j) { mkfifo(j.c_str(), 0600); }},
       }) {
    SCOPED_TRACE(c.what);
    old_tables({5, 6, 7, 8, 9});
    const std::filesystem::path journal = folder.path() / "Palabras.cambio";
    c.make(journal);
    std::string error;
    ::testing::internal::CaptureStderr();
    const bool written = write(error);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(written) << error;
    EXPECT_NE(told.find(shown("Palabras.cambio") + " no es un fichero normal"), std::string::npos) << told;
    EXPECT_NE(told.find("rm -r -- '" + at("Palabras.cambio") + "'"), std::string::npos) << told;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(journal)));
    EXPECT_FALSE(std::filesystem::exists(journal.string() + ".destino"));
    EXPECT_FALSE(std::filesystem::exists(journal.string() + ".1"));
    for (int length = 5; length <= 9; ++length) {
      EXPECT_EQ(file_bytes(folder.path() / table_name(length)).substr(0, 1), "\x03");
    }
    std::filesystem::remove_all(journal);
  }
}

// What a run killed while it made a new table left beside it is removed by
// the next run, once the process that made it has ended.
TEST_F(DictionaryWriter, WhatARunKilledWhileItMadeATableLeftIsRemoved) {
  old_tables({5, 6, 7, 8, 9});
  std::fflush(nullptr);
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string of_ended = "Palabra7.dbf.part.nuevo-" + std::to_string(ended) + "-0";
  const std::string of_running = "Palabra8.dbf.part.nuevo-" + std::to_string(getppid()) + "-3";
  for (const std::string& left : {of_ended, of_running}) std::ofstream(folder.path() / left) << "half a table";
  std::string error;
  EXPECT_TRUE(write(error)) << error;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / of_ended));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / of_running));
}

// Words of length letters, as many as asked, all different: the letters
// of their numbers in base 26.
std::vector<std::string> numbered_words(int length, int count) {
  std::vector<std::string> words;
  for (int n = 0; n < count; ++n) {
    std::string w(static_cast<std::size_t>(length), 'a');
    for (int i = 0, rest = n; i < length; ++i, rest /= 26) w[static_cast<std::size_t>(i)] = static_cast<char>('a' + rest % 26);
    words.push_back(w);
  }
  return words;
}

// The records go out in blocks, each with one seek and one write, never a
// seek between one record and the next; and each table is, byte for byte,
// the one that appending its records one by one makes.
TEST_F(DictionaryWriter, TablesWrittenInBlocksAreThoseOfRecordsAppendedOneByOne) {
  for (int length = 5; length <= 9; ++length) {
    list.by_length[static_cast<std::size_t>(length - 5)] = numbered_words(length, length == 9 ? 120000 : 3000 * length);
  }
  list.by_length[0].push_back("\x84rbol");  // a letter past ASCII: ärbol
  std::vector<std::unique_ptr<FileCalls>> calls;
  for (int length = 5; length <= 9; ++length) calls.push_back(std::make_unique<FileCalls>(std::vector{at(table_name(length) + ".part")}));
  std::string error;
  ASSERT_TRUE(write(error)) << error;
  for (int length = 5; length <= 9; ++length) {
    SCOPED_TRACE(length);
    const std::string made = file_bytes(folder.path() / table_name(length));
    const FileCalls& c = *calls[static_cast<std::size_t>(length - 5)];
    // The header made and the header brought up to date, and a block of
    // about a mebibyte.
    const auto blocks = static_cast<int>(made.size() >> 20) + 1;
    EXPECT_EQ(c.count(FileCall::seek), blocks + 1);
    EXPECT_EQ(c.count(FileCall::write), 3 + blocks + 1);

    const std::string one_by_one = at("one-by-one.dbf");
    std::filesystem::remove(one_by_one);
    const auto width = static_cast<std::int16_t>(length);
    TablePtr table = create_table(one_by_one, {"CLAVE", "PALABRA"}, "CC", {width, width}, {0, 0});
    ASSERT_TRUE(table);
    set_language_driver(*table, 0x01);
    for (const dict::DictionaryRecord& r : dict::table_records(list, static_cast<std::size_t>(length - 5))) {
      std::fill(table->record.begin(), table->record.end(), static_cast<std::uint8_t>(' '));
      std::int32_t number = 0;
      ASSERT_TRUE(put_field(*table, 0, r.key) && put_field(*table, 1, r.word) && append_record(*table, number));
    }
    ASSERT_TRUE(close_table(std::move(table)));
    const std::string want = file_bytes(one_by_one);
    ASSERT_EQ(made.size(), want.size());
    EXPECT_TRUE(made == want) << "the tables differ";
  }
}

// A name that a table cannot take is found before any table is written.
TEST_F(DictionaryWriter, EveryNameIsCheckedBeforeTheFirstTableIsWritten) {
  for (const std::string blocker : {"Palabra9.dbf", "Palabra5.dbf.old"}) {
    SCOPED_TRACE(blocker);
    old_tables({5, 6, 7, 8});
    std::filesystem::create_directories(folder.path() / blocker / "inside");
    const FolderContents before = contents_of(folder.path());
    const FileCalls calls(every_table({"", ".part", ".old"}));
    std::string error;
    EXPECT_FALSE(write(error));
    EXPECT_EQ(error, shown(blocker) + " no es un fichero" + std::string(kept));
    EXPECT_EQ(calls.count(FileCall::open), 0);
    EXPECT_EQ(calls.count(FileCall::rename), 0);
    EXPECT_EQ(contents_of(folder.path()), before);
  }
}

// A table's bytes but its date of last change (header bytes 1 to 3).
std::string undated(std::string bytes) { return bytes.size() < 4 ? bytes : bytes.erase(1, 3); }

FolderContents undated(FolderContents contents) {
  for (auto& [name, bytes] : contents) bytes = undated(bytes);
  return contents;
}

// Killed at each rename of the switch, by SIGKILL (which cannot wait) or by
// Ctrl+C's SIGINT (which waits until the tables have moved), and then the
// solver run on the folder: it answers from one whole set, and the folder
// holds that set's five tables and nothing else.
TEST_F(DictionaryWriter, KilledAtAnyRenameTheNextReaderFindsOneWholeSet) {
  dict::WordList new_list;
  new_list.by_length = {{{"rosca", "canto"}, {"santos"}, {"cantara"}, {"cantidad"}, {"abundante"}}};
  const TemporaryFolder references;
  const std::filesystem::path old_set = references.path() / "old", new_set = references.path() / "new";
  std::string error;
  for (const auto& [where, words] : {std::pair{old_set, &list}, std::pair{new_set, &new_list}}) {
    std::filesystem::create_directory(where);
    ASSERT_TRUE(dict::write_dictionaries(where.string(), *words, error)) << error;
  }
  const auto solved = [](const std::filesystem::path& tables) {
    return run_tool(QUENADOR_SOLVE_TOOL, {"--dir", tables.string(), "--all", "CAMINANTE", "CANTOSRAD"},
                    std::filesystem::temp_directory_path());
  };
  const ToolRun old_answers = solved(old_set), new_answers = solved(new_set);
  ASSERT_EQ(old_answers.status, 0);
  ASSERT_NE(old_answers.out, new_answers.out);

  for (const int signal : {SIGKILL, SIGINT}) {
    for (int k = 1; k <= 11; ++k) {
      SCOPED_TRACE(std::string(signal == SIGKILL ? "SIGKILL" : "SIGINT") + " at rename " + std::to_string(k));
      std::filesystem::remove_all(folder.path());
      std::filesystem::copy(old_set, folder.path());
      std::fflush(nullptr);
      const pid_t writer = fork();
      if (writer == 0) {
        FileCalls calls(every_table({"", ".part", ".old"}));
        calls.before(FileCall::rename, k, [signal] { raise(signal); });
        std::string child_error;
        _exit(dict::write_dictionaries(folder.path().string(), new_list, child_error) ? 0 : 1);
      }
      int status = -1;
      ASSERT_EQ(waitpid(writer, &status, 0), writer);
      if (k <= 10) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
      } else {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      }

      const ToolRun run = solved(folder.path());
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      const FolderContents left = undated(contents_of(folder.path()));
      const bool is_new = left == undated(contents_of(new_set));
      const bool is_old = left == undated(contents_of(old_set));
      EXPECT_TRUE(is_new || is_old) << "the folder holds " << left.size() << " files";
      EXPECT_EQ(run.out, is_old ? old_answers.out : new_answers.out);
    }
  }
}

// A run killed before its switch began (while it wrote the new tables), or
// an older one, may leave .part and .old files: the next run removes them.
TEST_F(DictionaryWriter, WhatAnEarlierRunLeftIsRemoved) {
  // Palabra7.dbf and Palabra8.dbf have only an old table aside, as a run
  // killed part way through its switch left them.
  old_tables({5, 6, 9});
  for (const char* left : {"Palabra5.dbf.part", "Palabra9.dbf.part", "Palabra7.dbf.old", "Palabra8.dbf.old"}) {
    std::ofstream(folder.path() / left) << "left by a run that was killed";
  }
  std::string error;
  EXPECT_TRUE(write(error)) << error;
  const FolderContents after = contents_of(folder.path());
  ASSERT_EQ(after.size(), 5u);
  for (int length = 5; length <= 9; ++length) EXPECT_EQ(after.count(table_name(length)), 1u);
}

// Two runs on one folder would take each other's new tables away: the
// second is refused before it writes anything.
TEST_F(DictionaryWriter, OneRunAtATimeWritesAFolder) {
  const FolderContents before = old_tables({5, 6, 7, 8, 9});
  const int other_run = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(other_run, 0);
  ASSERT_EQ(flock(other_run, LOCK_EX), 0);
  std::string error;
  EXPECT_FALSE(write(error));
  EXPECT_EQ(error, "otro quenador-dict está escribiendo las tablas de la carpeta \"" + folder.path().string() + "\"" +
                       std::string(kept));
  EXPECT_EQ(contents_of(folder.path()), before);
  close(other_run);
  EXPECT_TRUE(write(error)) << error;
}

TEST_F(DictionaryWriter, TheOldTablesGoOnceTheNewOnesAreIn) {
  old_tables({5, 6, 7, 8, 9});
  const FileCalls calls(every_table({""}));
  std::string error;
  EXPECT_TRUE(write(error)) << error;
  EXPECT_EQ(calls.count(FileCall::rename), 10);
  const FolderContents after = contents_of(folder.path());
  ASSERT_EQ(after.size(), 5u);
  for (int length = 5; length <= 9; ++length) {
    ASSERT_EQ(after.count(table_name(length)), 1u);
    EXPECT_EQ(after.at(table_name(length)).substr(0, 1), "\x03");
  }
}

}  // namespace
}  // namespace quenador
