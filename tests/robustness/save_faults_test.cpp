// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a problem when the disk fails: the whole program on the virtual
// console, a typed problem searched and saved automatically, with one call
// on the problems table made to fail (each read, write, seek, sync, close
// and open that a clean save makes on it, in turn), and then a table that
// cannot be written, a folder that cannot be written and a full disk.
//
// Whatever fails, the user is told, the program goes on to its menus and
// ends normally, and the problems saved before are all still there.
#include <fcntl.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#endif

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/analyse_command.hpp"
#include "app/main_loop.hpp"
#include "app/problems_table.hpp"
#include "table/table_file.hpp"
#include "tests/common/dictionary_tables.hpp"
#include "tests/common/file_calls.hpp"
#include "tests/common/file_contents.hpp"
#include "tests/common/scripted_console.hpp"
#include "tests/common/stored_problems.hpp"
#include "tests/common/temporary_folder.hpp"
#include "tests/robustness/answering_console.hpp"
#include "text/cp437.hpp"
#include "text/cp437_literal.hpp"
#include "ui/keyboard.hpp"
#include "ui/screen.hpp"
#include "ui/status.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace test_support;
using robustness_test::AnsweringConsole;

constexpr std::array<FileCall, file_call_kinds> all_calls{FileCall::open, FileCall::read,  FileCall::write,
                                                          FileCall::seek, FileCall::sync,  FileCall::close,
                                                          FileCall::rename, FileCall::lock, FileCall::place,
                                                          FileCall::remove};

const char* call_name(FileCall c) {
  switch (c) {
    case FileCall::open: return "open";
    case FileCall::read: return "read";
    case FileCall::write: return "write";
    case FileCall::seek: return "seek";
    case FileCall::sync: return "sync";
    case FileCall::close: return "close";
    case FileCall::rename: return "rename";
    case FileCall::lock: return "lock";
    case FileCall::place: return "place";
    case FileCall::remove: return "remove";
  }
  return "?";
}

// The problems of a table as the program would browse them, read without
// the screen; nothing when the table does not open.
std::optional<std::vector<std::string>> problems_in(std::string_view name) {
  const MessagePath& previous = set_message_path(quiet_message_path());
  std::optional<std::vector<std::string>> problems = stored_problems(name);
  set_message_path(previous);
  return problems;
}

struct Planned {
  FileCall call = FileCall::open;
  int n = 0;  // 0: nothing fails
};

struct RunOutcome {
  int status = -1;
  bool ended = false;                 // the program came back to its menus and ended
  std::vector<std::string> alerts;    // after the search
  std::vector<std::string> questions;
  std::vector<std::string> declined;
  std::array<int, file_call_kinds> calls{};  // of the save
};

// The alert that tells a save that failed at that call: a new table that
// is not at its name could not be written; an existing table that could
// not be opened, locked or read is told so; a problem that could not be
// added to a whole table was not saved.
// The last sync of a save, when the problem and its count are written,
// tells just that the disk did not confirm them.
std::string alert_for(bool new_table, FileCall failed, bool table_there, bool last_sync) {
  const std::string name = "\"Quenador.dbf\"";
  if (failed == FileCall::sync && last_sync && table_there) {
    return "El problema está en "_cp.data() + name + ", pero el disco no lo ha confirmado";
  }
  if (new_table) {
    return table_there ? "No se ha podido grabar el problema en el fichero " + name
                       : "En el fichero " + name + " no se puede grabar";
  }
  switch (failed) {
    case FileCall::open:
    case FileCall::lock: return "El fichero " + name + " no se puede actualizar";
    case FileCall::read: return "El fichero " + name + " no tiene formato correcto";
    default: return "No se ha podido grabar el problema en el fichero " + name;
  }
}

std::string describe(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += (out.empty() ? "" : " | ") + cp437_to_utf8(t);
  return out.empty() ? "none" : out;
}

class SaveFaults : public ::testing::Test {
 public:
  void SetUp() override {
    write_dictionary("Palabra9.dbf", {"cañoneras"_cp.data()}, 9, 9);
    write_dictionary("Palabra8.dbf", {"cañonera"_cp.data()}, 9, 9);
    write_dictionary("Palabra7.dbf", {"cañones"_cp.data(), "canoras"}, 9, 9);
    write_dictionary("Palabra6.dbf", {"señora"_cp.data(), "cantos"}, 9, 9);
    write_dictionary("Palabra5.dbf", {"notas", "canto", "costa"}, 9, 9);
  }

  void TearDown() override {
    set_message_path(screen_message_path());
    set_host(nullptr);
  }

  // The configuration: every problem saved without asking, into name.
  static void configure(std::string_view problems_base) {
    write_file("Quenador.cnf", "Grabar Automática\nFichero "_cp.data() + std::string(problems_base) + "\n");
    problems_table = std::string(problems_base) + ".dbf";
  }

  // One run of the program: the problem typed in and searched, the failure
  // planned as the result screen waits, then whatever follows answered as
  // the console's user would, until the program ends.
  static RunOutcome run(std::string_view letters, Planned fault) {
    AnsweringConsole console;
    set_host(&console);
    set_message_path(screen_message_path());
    FileCalls calls({problems_table});
    console.keys({keys::enter, keys::enter});  // Búsqueda, then Introducción de problema
    console.type(letters);
    console.keys({keys::enter});
    bool reached = false;
    console.then(ScriptStep::expect([&](const ScreenImage& s) {
      std::string row22;
      for (int c = 0; c < screen_cols; ++c) row22.push_back(static_cast<char>(s.at(22, c).ch));
      EXPECT_TRUE(row22.starts_with("Búsqueda concluida"_cp)) << cp437_to_utf8(row22);
      reached = true;
      calls.reset();
      if (fault.n > 0) calls.fail(fault.call, fault.n);
    }));
    console.keys({keys::space});

    RunOutcome out;
    char program[] = "quenador";
    char* argv[] = {program, nullptr};
    try {
      out.status = run_program(1, argv);
      out.ended = reached && console.saw_menu;
    } catch (const ScriptExhausted&) {
      out.ended = false;
    }
    for (std::size_t k = 0; k < all_calls.size(); ++k) out.calls[k] = calls.count(all_calls[k]);
    out.alerts = console.alerts;
    out.questions = console.questions;
    out.declined = console.declined;
    set_host(nullptr);
    return out;
  }

 private:
  static inline std::string problems_table = "Quenador.dbf";
  InTemporaryFolder folder_;
};

// Every call of every kind that a clean save makes fails in turn, on a new
// table and on one that holds two problems.
TEST_F(SaveFaults, EveryFailedFileCallIsToldAndSparesTheEarlierProblems) {
  configure("Quenador");
  const std::string problem = "CAÑONESRT"_cp.data();

  // The existing table is made by the program itself, two saves.
  ASSERT_TRUE(run("partidose", {}).ended);
  ASSERT_TRUE(run("abcdefghi", {}).ended);
  const std::vector<std::string> earlier{"PARTIDOSE", "ABCDEFGHI"};
  ASSERT_EQ(problems_in("Quenador.dbf"), earlier);
  const std::string existing = file_bytes("Quenador.dbf");

  struct State {
    const char* name;
    std::vector<std::string> earlier;
  };
  for (const State& state : {State{"new table", {}}, State{"existing table", earlier}}) {
    const auto prepare = [&] {
      std::filesystem::remove("Quenador.dbf");
      if (!state.earlier.empty()) write_file("Quenador.dbf", existing);
    };
    prepare();
    const RunOutcome clean = run("cañonesrt"_cp, {});
    ASSERT_TRUE(clean.ended) << state.name;
    ASSERT_TRUE(clean.alerts.empty()) << state.name << ": " << describe(clean.alerts);
    std::vector<std::string> after_clean = state.earlier;
    after_clean.push_back(problem);
    ASSERT_EQ(problems_in("Quenador.dbf"), after_clean) << state.name;
    std::printf("%s, a clean save:", state.name);
    for (std::size_t k = 0; k < all_calls.size(); ++k) std::printf(" %d %s", clean.calls[k], call_name(all_calls[k]));
    std::printf("\n");

    for (std::size_t k = 0; k < all_calls.size(); ++k) {
      for (int n = 1; n <= clean.calls[k]; ++n) {
        const std::string what = std::string(state.name) + ", " + call_name(all_calls[k]) + " " + std::to_string(n) +
                                 " of " + std::to_string(clean.calls[k]);
        SCOPED_TRACE(what);
        prepare();
        const RunOutcome out = run("cañonesrt"_cp, {all_calls[k], n});
        const std::optional<std::vector<std::string>> now = problems_in("Quenador.dbf");
        const bool saved = now == after_clean;
        std::printf("%-40s alerts: %s; declined: %s; table: %s\n", what.c_str(), describe(out.alerts).c_str(),
                    describe(out.declined).c_str(),
                    !now ? (std::filesystem::exists("Quenador.dbf") ? "does not open" : "absent")
                         : saved ? "holds the new problem"
                                 : ("opens with " + std::to_string(now->size()) + " problems").c_str());
        EXPECT_TRUE(out.ended) << "the program did not go on to its menus and end";
        EXPECT_EQ(out.status, 0);
        // Told, or saved: never a problem lost without a word. (A failed
        // look for the file makes it seem missing; the user who then
        // declines to write over it has been told.)
        EXPECT_TRUE(saved || !out.alerts.empty() || !out.declined.empty())
            << "the problem was not saved and nobody said so";
        EXPECT_EQ(out.alerts, std::vector<std::string>{alert_for(state.earlier.empty(), all_calls[k],
                                                                 std::filesystem::exists("Quenador.dbf"),
                                                                 n == clean.calls[k])});
        // What the alert says is so: the problem is in the table.
        if (all_calls[k] == FileCall::sync && n == clean.calls[k]) {
          EXPECT_TRUE(saved);
        }
        if (state.earlier.empty()) {
          // A table made for the problem is put at its name only once it is
          // whole: nothing half made stands in the way of the next save.
          if (!saved) {
            EXPECT_TRUE(!std::filesystem::exists("Quenador.dbf") || (now && now->empty()))
                << "a half-made table is left behind";
            const RunOutcome next = run("cañonesrt"_cp, {});
            EXPECT_TRUE(next.alerts.empty()) << "the next save: " << describe(next.alerts);
            EXPECT_EQ(problems_in("Quenador.dbf"), after_clean) << "the next save";
          }
        } else {
          ASSERT_TRUE(now) << "the table no longer opens";
          ASSERT_GE(now->size(), state.earlier.size());
          EXPECT_EQ(std::vector<std::string>(now->begin(), now->begin() + static_cast<std::ptrdiff_t>(state.earlier.size())),
                    state.earlier);
        }
      }
    }
  }
}

// The immutable flag of a file or folder, which stops writes even by root;
// false when the system, the file system or the process's rights do not
// allow it (only Linux has the flag).
bool set_immutable(const std::filesystem::path& path, bool on) {
#ifndef __linux__
  (void)path;
  (void)on;
  return false;
#else
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return ok;
#endif
}

// Takes the flag off again, whatever the test did, so that the folder can
// be removed.
class Immutable {
 public:
  explicit Immutable(std::filesystem::path path) : path_(std::move(path)), set_(set_immutable(path_, true)) {}
  ~Immutable() {
    if (set_) set_immutable(path_, false);
  }
  Immutable(const Immutable&) = delete;
  Immutable& operator=(const Immutable&) = delete;
  bool set() const { return set_; }

 private:
  std::filesystem::path path_;
  bool set_;
};

// A file system of 64 KiB mounted on an empty folder for the test's time
// (a Linux tmpfs; elsewhere none is mounted).
class SmallDisk {
 public:
  explicit SmallDisk(std::filesystem::path path) : path_(std::move(path)) {
    std::filesystem::create_directory(path_);
#ifdef __linux__
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") == 0;
#endif
  }
  ~SmallDisk() {
#ifdef __linux__
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
#endif
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }

  // Fills every byte left with a file of its own.
  void fill() const {
    const int fd = open((path_ / "relleno").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, "x", 1) > 0) {
    }
    close(fd);
  }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
};

// The two problems the program saved, and the table's bytes then.
struct SavedTable {
  std::vector<std::string> problems;
  std::string bytes;
};

class SaveRefused : public SaveFaults {
 public:
  SavedTable make_table(std::string_view base) {
    configure(base);
    EXPECT_TRUE(run("partidose", {}).ended);
    EXPECT_TRUE(run("abcdefghi", {}).ended);
    const std::string name = std::string(base) + ".dbf";
    return {{"PARTIDOSE", "ABCDEFGHI"}, file_bytes(name)};
  }

  // The save is told to have failed with exactly this alert, and the
  // program goes on to its menus and ends.
  static void expect_refused(const RunOutcome& out, const std::string& alert) {
    EXPECT_TRUE(out.ended) << "the program did not go on to its menus and end";
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.alerts, std::vector<std::string>{alert}) << describe(out.alerts);
  }
};

TEST_F(SaveRefused, ATableThatCannotBeWrittenIsToldAndKept) {
  const SavedTable table = make_table("Quenador");
  const Immutable locked("Quenador.dbf");
  if (!locked.set()) GTEST_SKIP() << "the immutable flag cannot be set here; the hooks' failed opens stand in";
  const RunOutcome out = run("cañonesrt"_cp, {});
  expect_refused(out, "El fichero \"Quenador.dbf\" no se puede actualizar");
  EXPECT_EQ(file_bytes("Quenador.dbf"), table.bytes);
  EXPECT_EQ(problems_in("Quenador.dbf"), table.problems);
}

TEST_F(SaveRefused, AFolderThatCannotBeWrittenToIsTold) {
  std::filesystem::create_directory("cerrada");
  configure("cerrada/Quenador");
  const Immutable locked("cerrada");
  if (!locked.set()) GTEST_SKIP() << "the immutable flag cannot be set here; the hooks' failed opens stand in";
  const RunOutcome out = run("cañonesrt"_cp, {});
  ASSERT_FALSE(out.questions.empty());
  EXPECT_EQ(out.questions.front(), "El fichero \"cerrada/Quenador.dbf\" no existe. ¿Lo creo?"_cp);
  expect_refused(out, "En el fichero \"cerrada/Quenador.dbf\" no se puede grabar");
  EXPECT_TRUE(std::filesystem::is_empty("cerrada"));
}

TEST_F(SaveRefused, AFullDiskIsToldAndKeepsTheEarlierProblems) {
  const SmallDisk disk("lleno");
  if (!disk.mounted()) GTEST_SKIP() << "no file system can be mounted here; the hooks' failed writes and syncs stand in";
  const std::string cannot_save = "No se ha podido grabar el problema en el fichero \"lleno/Quenador.dbf\"";

  // A new table on a full disk: told, and nothing is left.
  configure("lleno/Quenador");
  disk.fill();
  expect_refused(run("cañonesrt"_cp, {}), "En el fichero \"lleno/Quenador.dbf\" no se puede grabar");
  EXPECT_FALSE(std::filesystem::exists("lleno/Quenador.dbf"));
  std::filesystem::remove("lleno/relleno");

  // A table whose next record needs a new block of the disk: 403 problems
  // end one byte before a 4 KiB boundary.
  const SavedTable saved = make_table("lleno/Quenador");
  std::string bytes = saved.bytes;
  std::vector<std::string> problems = saved.problems;
  const std::string record = bytes.substr(65, 10);
  while (problems.size() < 403) {
    bytes += record;
    problems.push_back(problems.front());
  }
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(4 + i)] = static_cast<char>((problems.size() >> (8 * i)) & 0xFF);
  ASSERT_EQ(bytes.size() % 4096, 4095u);
  write_file("lleno/Quenador.dbf", bytes);
  disk.fill();
  expect_refused(run("cañonesrt"_cp, {}), cannot_save);
  EXPECT_EQ(problems_in("lleno/Quenador.dbf"), problems);
}

}  // namespace
}  // namespace quenador
