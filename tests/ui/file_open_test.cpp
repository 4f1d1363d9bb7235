// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_open.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/console_test.hpp"
#include "tests/common/file_calls.hpp"
#include "tests/common/file_contents.hpp"
#include "tests/common/temporary_folder.hpp"
#include "text/cp437.hpp"
#include "text/cp437_literal.hpp"
#include "ui/keyboard.hpp"
#include "ui/strings.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace test_support;

namespace fs = std::filesystem;

class FileOpen : public ConsoleTest {
 public:
  // A CP437 name inside the test's folder.
  std::string name(std::string_view cp437_leaf) const { return concat_strings(dir.string(), "/", cp437_leaf); }
  static fs::path path_of(std::string_view cp437_name) { return fs::path(cp437_to_utf8(cp437_name)); }

  static void write_file(std::string_view cp437_name, std::string_view content) {
    test_support::write_file(path_of(cp437_name), content);
  }
  static std::string contents(std::string_view cp437_name) { return file_bytes(path_of(cp437_name)); }

  // Expects an alert with that text, answered with the space bar.
  void expect_alert(const std::string& text) {
    console.then(ScriptStep::expect([text](const ScreenImage& s) {
      EXPECT_TRUE(cells_are(s, 22, 0, text.substr(0, 80), alert_attr));
      EXPECT_EQ(text_at(s, 23, 0, 30), "Pulsa ESPACIO para continuar: ");
    }));
    console.keys({' '});
  }

  const TemporaryFolder folder{"quenador-file-open"};
  const fs::path& dir = folder.path();
};

TEST_F(FileOpen, MakeFileName) {
  struct Case { std::string_view base, extension, name; };
  for (const Case& c : std::vector<Case>{{"Palabra9", "dbf", "Palabra9.dbf"},
                                         {"Quenador", "cnf", "Quenador.cnf"},
                                         {"Palabra9", "", "Palabra9"},
                                         {"datos.old", "dbf", "datos.old.dbf"},
                                         {"", "dbf", ".dbf"},
                                         {"Año"_cp, "dbf", "Año.dbf"_cp}}) {
    EXPECT_EQ(make_file_name(c.base, c.extension), c.name);
  }
}

TEST_F(FileOpen, OpenFileKeepsTheNameAndShowsNoMessage) {
  const std::string present = name("Año.dbf"_cp);
  write_file(present, "abc");
  std::optional<FileHandle> file = open_file(present, "rb");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->name, present);
  char buffer[4] = {};
  EXPECT_EQ(read_bytes(*file->stream, buffer, 3), 3u);
  EXPECT_EQ(std::string(buffer), "abc");
  EXPECT_TRUE(close_file(*file));
  EXPECT_FALSE(file->stream);
  EXPECT_TRUE(file->name.empty());
  EXPECT_FALSE(close_file(*file));  // nothing left to close

  EXPECT_FALSE(open_file(name("falta"), "r"));
  EXPECT_TRUE(console.script_done());
  EXPECT_TRUE(row_blank(shown(), 22, 0x07));
}

TEST_F(FileOpen, CloseReportsAFailedClose) {
  write_file(name("f"), "x");
  std::optional<FileHandle> file = open_file(name("f"), "r");
  ASSERT_TRUE(file);
  FileCalls calls;
  calls.watch(*file->stream);
  calls.fail(FileCall::close, 1);
  EXPECT_FALSE(close_file(*file));
  EXPECT_FALSE(file->stream);
}

// A name is there whether or not it can be opened: nothing may be created
// over it. Only a name that leads to nothing is missing.
TEST_F(FileOpen, FileExistsWhenTheNameIsThere) {
  write_file(name("hay"), "x");
  write_file(name("vacio"), "");
  fs::create_directory(path_of(name("carpeta")));
  ASSERT_EQ(mkfifo(path_of(name("tuberia")).c_str(), 0644), 0);
  fs::create_symlink(path_of(name("bucle")), path_of(name("bucle")));
  fs::create_symlink(path_of(name("falta")), path_of(name("a_nada")));
  fs::create_symlink(path_of(name("vacio")), path_of(name("a_vacio")));
  struct Case {
    const char* leaf;
    bool exists;
    bool empty;
  };
  const std::vector<Case> cases{{"hay", true, false},        {"vacio", true, true},   {"a_vacio", true, true},
                                {"carpeta", true, false},    {"tuberia", true, false}, {"bucle", true, false},
                                {"a_nada", true, false},     {"falta", false, false},  {"falta/dentro", false, false},
                                {"hay/dentro", false, false}};
  std::vector<std::string> names;
  for (const Case& c : cases) names.push_back(name(c.leaf));
  const FileCalls calls(names);
  for (const Case& c : cases) {
    EXPECT_EQ(file_exists(name(c.leaf)), c.exists) << c.leaf;
    EXPECT_EQ(file_is_empty(name(c.leaf)), c.empty) << c.leaf;
  }
  EXPECT_EQ(calls.count(FileCall::open), 0);  // nothing was opened to find out
  EXPECT_TRUE(console.script_done());
}

TEST_F(FileOpen, UnreadableFileIsThere) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop the superuser from reading";
  write_file(name("cerrado"), "secreto");
  fs::permissions(path_of(name("cerrado")), fs::perms::owner_write, fs::perm_options::replace);
  EXPECT_TRUE(file_exists(name("cerrado")));
}

TEST_F(FileOpen, ReadingAMissingFileShowsTheReadingMessage) {
  const std::string missing = name("Añadido.dbf"_cp);
  const FileCalls calls({missing});
  expect_alert(concat_strings("El fichero \"", missing, "\" no se puede leer"));
  EXPECT_FALSE(open_for_reading(missing, 1));
  EXPECT_TRUE(console.script_done());
  EXPECT_EQ(calls.count(FileCall::open), 1);
}

TEST_F(FileOpen, ReadingAnExistingFileInEitherMode) {
  write_file(name("texto.cnf"), "Sonido 1\n");
  for (std::uint8_t binary : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{0x80}}) {
    std::optional<FileHandle> file = open_for_reading(name("texto.cnf"), binary);
    ASSERT_TRUE(file);
    EXPECT_EQ(read_stream_line(*file->stream, 80), "Sonido 1");
    EXPECT_TRUE(close_file(*file));
  }
  EXPECT_TRUE(console.script_done());
}

TEST_F(FileOpen, WritingAMissingFileAsksNothing) {
  const std::string fresh = name("nuevo.dbf");
  std::optional<FileHandle> file = open_for_writing(fresh, 1);
  ASSERT_TRUE(file);
  EXPECT_TRUE(console.script_done());
  EXPECT_EQ(write_bytes(*file->stream, "hola", 4), 4u);
  rewind_stream(*file->stream);
  char buffer[5] = {};
  EXPECT_EQ(read_bytes(*file->stream, buffer, 4), 4u);  // opened for reading too
  EXPECT_EQ(std::string(buffer), "hola");
  EXPECT_TRUE(close_file(*file));
  EXPECT_EQ(contents(fresh), "hola");
}

TEST_F(FileOpen, OverwriteQuestion) {
  struct Case { KeyCode key; bool overwrite; };
  for (Case c : std::vector<Case>{{keys::esc, false},
                                  {'n', false},
                                  {'N', false},
                                  {keys::enter, true},
                                  {'s', true},
                                  {'S', true}}) {
    restart();
    const std::string existing = name("Quenador.dbf");
    const FileCalls calls({existing});
    write_file(existing, "contenido");
    const std::string question = concat_strings("El fichero \"", existing, "\" ya existe. ¿Grabo sobre él?"_cp);
    console.then(ScriptStep::expect([&](const ScreenImage& s) {
      EXPECT_TRUE(cells_are(s, 22, 0, question.substr(0, 80), 0x07));
      EXPECT_TRUE(cells_are(s, 23, 0, "ENTER, s: Sí.  ESC, n: No"_cp, 0x02));
    }));
    console.keys({c.key});
    std::optional<FileHandle> file = open_for_writing(existing, 0);
    EXPECT_TRUE(console.script_done()) << c.key;  // and no alert after a no
    EXPECT_EQ(file.has_value(), c.overwrite) << c.key;
    if (file) {
      EXPECT_TRUE(close_file(*file));
    }
    EXPECT_EQ(contents(existing), c.overwrite ? "" : "contenido") << c.key;
    EXPECT_EQ(calls.count(FileCall::open), c.overwrite ? 1 : 0) << c.key;
  }
}

TEST_F(FileOpen, WritingThatFailsShowsTheWritingMessage) {
  // In a folder that is missing, nothing is asked.
  expect_alert(concat_strings("En el fichero \"", name("falta/nuevo"), "\" no se puede grabar"));
  EXPECT_FALSE(open_for_writing(name("falta/nuevo"), 1));
  EXPECT_TRUE(console.script_done());
  // A folder is there: the question, and then the writing message.
  fs::create_directory(path_of(name("carpeta")));
  console.keys({'s'});
  expect_alert(concat_strings("En el fichero \"", name("carpeta"), "\" no se puede grabar"));
  EXPECT_FALSE(open_for_writing(name("carpeta"), 1));
  EXPECT_TRUE(console.script_done());
}

TEST_F(FileOpen, QuestionsOnTheStderrPathAreAnsweredNo) {
  set_message_path(stderr_message_path());
  write_file(name("guardado"), "datos");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(open_for_writing(name("guardado"), 1));
  EXPECT_FALSE(open_for_update(name("falta"), 1));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            concat_strings("El fichero \"", cp437_to_utf8(name("falta")), "\" no existe\n"));
  EXPECT_EQ(contents(name("guardado")), "datos");
}

TEST_F(FileOpen, UpdatingAMissingFileShowsOnlyTheMissingMessage) {
  const std::string missing = name("Quenador.dbf");
  const FileCalls calls({missing});
  expect_alert(concat_strings("El fichero \"", missing, "\" no existe"));
  EXPECT_FALSE(open_for_update(missing, 1));
  EXPECT_TRUE(console.script_done());
  EXPECT_EQ(calls.count(FileCall::open), 0);  // the name looked up, no attempt to open it
  EXPECT_FALSE(fs::exists(path_of(missing)));
}

TEST_F(FileOpen, UpdateStartsAtTheBeginningAndKeepsTheRest) {
  const std::string existing = name("tabla.dbf");
  write_file(existing, "abcdef");
  for (std::uint8_t binary : {std::uint8_t{1}, std::uint8_t{0}}) {
    std::optional<FileHandle> file = open_for_update(existing, binary);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->name, existing);
    char first = 0;
    EXPECT_EQ(read_bytes(*file->stream, &first, 1), 1u);
    EXPECT_EQ(first, binary ? 'a' : 'X');
    ASSERT_TRUE(seek_to(*file->stream, 0));
    EXPECT_EQ(write_bytes(*file->stream, "X", 1), 1u);
    EXPECT_TRUE(close_file(*file));
  }
  EXPECT_EQ(contents(existing), "Xbcdef");
  EXPECT_TRUE(console.script_done());
}

TEST_F(FileOpen, UpdateThatCannotOpenShowsTheUpdateMessage) {
  const std::string existing = name("tabla.dbf");
  write_file(existing, "abc");
  FileCalls calls({existing});
  calls.fail(FileCall::open, 1);  // the file is there, the opening fails
  expect_alert(concat_strings("El fichero \"", existing, "\" no se puede actualizar"));
  EXPECT_FALSE(open_for_update(existing, 1));
  EXPECT_TRUE(console.script_done());
  EXPECT_EQ(contents(existing), "abc");
}

TEST_F(FileOpen, ReadOnlyFileCannotBeUpdated) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop the superuser from writing";
  const std::string existing = name("solo-lectura.dbf");
  write_file(existing, "abc");
  fs::permissions(path_of(existing), fs::perms::owner_read, fs::perm_options::replace);
  expect_alert(concat_strings("El fichero \"", existing, "\" no se puede actualizar"));
  EXPECT_FALSE(open_for_update(existing, 1));
  EXPECT_TRUE(console.script_done());
}

}  // namespace
}  // namespace quenador
