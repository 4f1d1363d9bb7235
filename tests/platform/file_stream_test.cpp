// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_stream.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "tests/common/file_calls.hpp"
#include "tests/common/file_contents.hpp"
#include "tests/common/temporary_folder.hpp"

namespace quenador {
namespace {

using test_support::FileCalls;

// Each test in a directory of its own.
class FileStreamTest : public ::testing::Test {
 protected:
  // A name in the directory; the directory's own part is ASCII, so the
  // whole name is CP437 as well.
  std::string path(const std::string& cp437_name) const { return dir_ + "/" + cp437_name; }

  FileStreamPtr make_file(const std::string& name, const std::string& bytes) {
    FileStreamPtr s = open_stream(path(name), "wb+");
    EXPECT_TRUE(s);
    if (s) {
      EXPECT_EQ(write_bytes(*s, bytes.data(), bytes.size()), bytes.size());
    }
    return s;
  }

  // The bytes of a file of the directory, read past this layer.
  std::string file_bytes(const std::string& name) const { return test_support::file_bytes(path(name)); }

  const test_support::TemporaryFolder folder_{"quenador-file-stream"};
  const std::string dir_ = folder_.path().string();
};

TEST_F(FileStreamTest, Cp437NamesAreUtf8OnDisk) {
  FileStreamPtr s = make_file("Espa\xA4" "a \xA5" "and\xA3.dbf", "x");  // España Ñandú.dbf
  ASSERT_TRUE(close_stream(std::move(s)));
  struct stat st {};
  EXPECT_EQ(stat((dir_ + "/Espa\xC3\xB1" "a \xC3\x91" "and\xC3\xBA.dbf").c_str(), &st), 0);
  EXPECT_TRUE(open_stream(path("Espa\xA4" "a \xA5" "and\xA3.dbf"), "rb"));
}

TEST_F(FileStreamTest, WhatIsNoFileDoesNotOpen) {
  EXPECT_FALSE(open_stream(path("missing.dbf"), "rb"));
  EXPECT_FALSE(open_stream(dir_, "rb"));                      // a directory
  EXPECT_FALSE(open_stream(path(std::string("a\0b", 3)), "wb+"));  // a NUL inside the name
  EXPECT_FALSE(open_stream(path("no_dir/x.dbf"), "wb+"));
}

// Only regular files open, links followed, and nothing else makes the open
// wait: a FIFO with a writer and bytes waiting in it (so that a blocking
// open would come back with a stream rather than hang), a device, links to
// them. A link to a regular file is that file.
TEST_F(FileStreamTest, OnlyRegularFilesOpenAndNothingWaits) {
  const std::string fifo = path("tuberia.dbf");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const int holder = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(holder, 0);
  const std::string waiting(100, 'x');
  ASSERT_EQ(write(holder, waiting.data(), waiting.size()), static_cast<ssize_t>(waiting.size()));
  ASSERT_EQ(symlink(fifo.c_str(), path("a_tuberia.dbf").c_str()), 0);
  ASSERT_EQ(symlink("/dev/zero", path("a_cero.cnf").c_str()), 0);
  FileStreamPtr made = make_file("tabla.dbf", "abc");
  ASSERT_TRUE(close_stream(std::move(made)));
  ASSERT_EQ(symlink(path("tabla.dbf").c_str(), path("a_tabla.dbf").c_str()), 0);

  struct Case {
    std::string name;
    bool opens;
  };
  const std::vector<Case> cases{{fifo, false},          {path("a_tuberia.dbf"), false}, {"/dev/zero", false},
                                {"/dev/null", false},   {path("a_cero.cnf"), false},    {path("tabla.dbf"), true},
                                {path("a_tabla.dbf"), true}};
  for (const Case& c : cases) {
    for (const char* mode : {"r", "rb", "r+", "r+b", "w+", "wb+"}) {
      FileStreamPtr s = open_stream(c.name, mode);
      EXPECT_EQ(static_cast<bool>(s), c.opens) << c.name << " " << mode;
    }
  }
  // Nothing was read from the FIFO or written into it, and the link to the
  // table still is one.
  char buffer[200];
  EXPECT_EQ(read(holder, buffer, sizeof buffer), static_cast<ssize_t>(waiting.size()));
  close(holder);
  struct stat st {};
  ASSERT_EQ(lstat(path("a_tabla.dbf").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(FileStreamTest, ReadSeekAndLines) {
  FileStreamPtr s = make_file("lines.txt", "Sonido 1\nGrabar 2\nlast");
  ASSERT_TRUE(seek_to(*s, 7));
  char c = 0;
  ASSERT_EQ(read_bytes(*s, &c, 1), 1u);
  EXPECT_EQ(c, '1');
  rewind_stream(*s);
  EXPECT_EQ(read_stream_line(*s, 80), "Sonido 1");
  EXPECT_EQ(read_stream_line(*s, 3), "Gra");  // cut at max_chars; the rest is the next line
  EXPECT_EQ(read_stream_line(*s, 80), "bar 2");
  EXPECT_EQ(read_stream_line(*s, 80), "last");
  EXPECT_EQ(read_stream_line(*s, 80), std::nullopt);
  char buffer[8];
  EXPECT_EQ(read_bytes(*s, buffer, sizeof buffer), 0u);
}

// A file opened with "rb" is read from a copy in memory; it must read, seek
// and give lines exactly as the plain stream of "r" does, fail through its
// hooks alike, and an empty file, of which no copy is made, must still open.
TEST_F(FileStreamTest, ReadingFromMemoryGivesWhatPlainReadingGives) {
  for (const std::string& bytes : {std::string("Sonido 1\nGrabar 2\nlast"), std::string()}) {
    ASSERT_TRUE(close_stream(make_file("both.bin", bytes)));
    std::vector<std::string> transcripts;
    for (const char* mode : {"rb", "r"}) {
      FileCalls calls({path("both.bin")});
      calls.fail(FileCall::read, 3);
      FileStreamPtr s = open_stream(path("both.bin"), mode);
      ASSERT_TRUE(s) << mode;
      std::string t;
      char buffer[16];
      const auto read = [&](std::size_t n) {
        const std::size_t got = read_bytes(*s, buffer, n);
        t += std::to_string(got) + ":" + std::string(buffer, got) + "|";
      };
      read(4);
      t += std::to_string(seek_to(*s, 7));
      read(1);
      read(3);  // the planned failure
      t += std::to_string(seek_to(*s, 20));
      read(16);  // runs into the end
      t += std::to_string(seek_to(*s, 1000));
      read(2);  // past the end
      rewind_stream(*s);
      for (int i = 0; i < 5; ++i) t += read_stream_line(*s, 6).value_or("(none)") + "|";
      t += std::to_string(calls.count(FileCall::read)) + std::to_string(calls.count(FileCall::seek));
      EXPECT_TRUE(close_stream(std::move(s)));
      transcripts.push_back(t);
    }
    EXPECT_EQ(transcripts[0], transcripts[1]);
  }
}

// The copy of a file read with "rb" may be kept for the next open of the
// same file. Whatever becomes of the file in between (rewritten in place at
// the same size, grown, cut, replaced by another), the next open must read
// what the file holds then, and a stream still open must keep reading.
TEST_F(FileStreamTest, KeptCopiesFollowTheFile) {
  const auto contents = [this](const std::string& name) {
    FileStreamPtr s = open_stream(path(name), "rb");
    if (!s) return std::string("(no file)");
    const std::span<const unsigned char> bytes = contents_in_memory(*s);
    std::string read(64, '\0');
    read.resize(read_bytes(*s, read.data(), read.size()));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), read) << "the copy and the reads disagree";
    EXPECT_EQ(stream_size(*s), read.size());
    EXPECT_TRUE(close_stream(std::move(s)));
    return read;
  };
  const auto rewrite = [this](const std::string& name, const char* mode, const std::string& bytes) {
    FileStreamPtr s = open_stream(path(name), mode);
    ASSERT_TRUE(s);
    ASSERT_EQ(write_bytes(*s, bytes.data(), bytes.size()), bytes.size());
    ASSERT_TRUE(close_stream(std::move(s)));
  };

  ASSERT_TRUE(close_stream(make_file("kept.bin", "first version")));
  EXPECT_EQ(contents("kept.bin"), "first version");
  rewrite("kept.bin", "r+b", "FIRST");  // in place, same size, quite possibly the same times
  EXPECT_EQ(contents("kept.bin"), "FIRST version");
  rewrite("kept.bin", "wb+", "a longer second version");
  EXPECT_EQ(contents("kept.bin"), "a longer second version");
  rewrite("kept.bin", "wb+", "cut");
  EXPECT_EQ(contents("kept.bin"), "cut");
  ASSERT_TRUE(close_stream(make_file("other.bin", "another file")));
  ASSERT_EQ(std::rename(path("other.bin").c_str(), path("kept.bin").c_str()), 0);
  EXPECT_EQ(contents("kept.bin"), "another file");
  ASSERT_EQ(unlink(path("kept.bin").c_str()), 0);
  EXPECT_EQ(contents("kept.bin"), "(no file)");

  // More files open at once than copies are kept, each opened twice; all of
  // them read right while open and after some are closed.
  std::vector<FileStreamPtr> open;
  for (int i = 0; i < 12; ++i) {
    const std::string name = "many" + std::to_string(i);
    ASSERT_TRUE(close_stream(make_file(name, "file " + std::to_string(i))));
    for (int twice = 0; twice < 2; ++twice) open.push_back(open_stream(path(name), "rb"));
  }
  for (std::size_t k = 0; k < open.size(); k += 3) open[k].reset();
  for (std::size_t k = 0; k < open.size(); ++k) {
    if (!open[k]) continue;
    ASSERT_TRUE(seek_to(*open[k], 0));
    char buffer[16];
    const std::size_t got = read_bytes(*open[k], buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, got), "file " + std::to_string(k / 2)) << k;
  }
  open.clear();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(contents("many" + std::to_string(i)), "file " + std::to_string(i));
}

// Another program may cut a file short, rewrite or replace it, while a
// stream reads it. A stream of "rb" reads the file as it was when it was
// opened, and never stops the program (a shared map of the file would: a
// read past its new end is SIGBUS). The file's state tells that it changed.
TEST_F(FileStreamTest, AFileChangedUnderAnOpenStreamIsReadAsItWas) {
  const std::string original(20000, 'k');  // more than a page
  struct Change {
    const char* what;
    std::function<void(const std::string& file)> change;
    std::string after;  // what the next open reads
  };
  for (const Change& c : std::vector<Change>{
           {"cut to nothing", [](const std::string& f) { ASSERT_EQ(truncate(f.c_str(), 0), 0); }, ""},
           {"cut to a page", [](const std::string& f) { ASSERT_EQ(truncate(f.c_str(), 4096), 0); },
            std::string(4096, 'k')},
           {"rewritten shorter",
            [](const std::string& f) {
              FILE* out = std::fopen(f.c_str(), "wb");
              ASSERT_NE(out, nullptr);
              std::fputs("short", out);
              std::fclose(out);
            },
            "short"},
           {"removed", [](const std::string& f) { ASSERT_EQ(unlink(f.c_str()), 0); }, "(no file)"},
       }) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(close_stream(make_file("cut.bin", original)));
    FileStreamPtr s = open_stream(path("cut.bin"), "rb");
    ASSERT_TRUE(s);
    EXPECT_FALSE(stream_file_changed(*s, path("cut.bin")));
    c.change(path("cut.bin"));
    EXPECT_TRUE(stream_file_changed(*s, path("cut.bin")));
    const std::span<const unsigned char> bytes = contents_in_memory(*s);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), original);
    ASSERT_TRUE(seek_to(*s, 12000));
    std::string read(100, '\0');
    EXPECT_EQ(read_bytes(*s, read.data(), read.size()), read.size());
    EXPECT_EQ(read, original.substr(12000, 100));
    EXPECT_EQ(stream_size(*s), original.size());
    EXPECT_TRUE(close_stream(std::move(s)));

    FileStreamPtr again = open_stream(path("cut.bin"), "rb");
    std::string now = "(no file)";
    if (again) {
      now.assign(30000, '\0');
      now.resize(read_bytes(*again, now.data(), now.size()));
    }
    EXPECT_EQ(now, c.after);
  }
}

// The hooks of one file fail the chosen call on it as the system would, and
// only that one: the calls of another file made in between are neither
// failed nor counted.
TEST_F(FileStreamTest, ChosenCallFailsAsTheSystemWouldAndOnlyThatOne) {
  struct Case {
    FileCall call;
    int n;
  };
  for (const Case& c : std::vector<Case>{{FileCall::write, 1}, {FileCall::write, 3}, {FileCall::read, 2},
                                         {FileCall::seek, 2}, {FileCall::sync, 1}, {FileCall::close, 1},
                                         {FileCall::open, 2}}) {
    FileCalls calls({path("seam.bin")});
    calls.fail(c.call, c.n);
    const std::string label = "call " + std::to_string(static_cast<int>(c.call)) + " #" + std::to_string(c.n);
    FileStreamPtr other = open_stream(path("otro.bin"), "wb+");
    ASSERT_TRUE(other) << label;
    bool other_ok = true;
    const auto meanwhile = [&] {
      char byte = 0;
      other_ok = other_ok && write_bytes(*other, "x", 1) == 1 && sync_stream(*other) && seek_to(*other, 0) &&
                 read_bytes(*other, &byte, 1) == 1;
    };
    // A fixed piece of work: open, write three times, sync, seek twice,
    // read twice, close, open again.
    FileStreamPtr s = open_stream(path("seam.bin"), "wb+");
    ASSERT_TRUE(s) << label;
    std::vector<bool> ok;
    for (const char* part : {"ab", "cd", "ef"}) {
      ok.push_back(write_bytes(*s, part, 2) == 2);
      meanwhile();
    }
    ok.push_back(sync_stream(*s));
    meanwhile();
    ok.push_back(seek_to(*s, 0));
    ok.push_back(seek_to(*s, 1));
    char one = 0;  // any single failed write still leaves four bytes
    ok.push_back(read_bytes(*s, &one, 1) == 1);
    meanwhile();
    ok.push_back(read_bytes(*s, &one, 1) == 1);
    ok.push_back(close_stream(std::move(s)));
    meanwhile();
    ok.push_back(static_cast<bool>(open_stream(path("seam.bin"), "rb")));
    EXPECT_TRUE(other_ok) << label;
    EXPECT_TRUE(close_stream(std::move(other))) << label;

    // Which of the calls above is the n-th of its kind.
    std::vector<FileCall> kinds{FileCall::write, FileCall::write, FileCall::write, FileCall::sync,
                                FileCall::seek,  FileCall::seek,  FileCall::read,  FileCall::read,
                                FileCall::close, FileCall::open};
    std::vector<int> nth(file_call_kinds, 0);
    nth[static_cast<std::size_t>(FileCall::open)] = 1;  // the first open came before
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      const int which = ++nth[static_cast<std::size_t>(kinds[i])];
      EXPECT_EQ(ok[i], !(kinds[i] == c.call && which == c.n)) << label << ", step " << i;
    }
    EXPECT_EQ(calls.count(FileCall::write), 3) << label;
    EXPECT_EQ(calls.count(FileCall::read), 2) << label;
    EXPECT_EQ(calls.count(FileCall::seek), 2) << label;
    EXPECT_EQ(calls.count(FileCall::open), 2) << label;
  }
}

TEST_F(FileStreamTest, FailedWriteLeavesTheFileWithoutThoseBytes) {
  FileCalls calls({path("partial.bin")});
  calls.fail(FileCall::write, 2);
  FileStreamPtr s = open_stream(path("partial.bin"), "wb+");
  ASSERT_TRUE(s);
  EXPECT_EQ(write_bytes(*s, "12", 2), 2u);
  EXPECT_EQ(write_bytes(*s, "34", 2), 0u);
  EXPECT_EQ(write_bytes(*s, "56", 2), 2u);
  ASSERT_TRUE(close_stream(std::move(s)));
  struct stat st {};
  ASSERT_EQ(stat((dir_ + "/partial.bin").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 4);
}

// Hooks given to a stream already open see its calls from then on, and
// those of no other stream of the same file; hooks taken off a name leave
// what is opened on it later alone.
TEST_F(FileStreamTest, HooksGoWithTheirStreamOrTheirName) {
  ASSERT_TRUE(close_stream(make_file("h.bin", "abc")));
  FileStreamPtr watched = open_stream(path("h.bin"), "rb");
  FileStreamPtr plain = open_stream(path("h.bin"), "rb");
  ASSERT_TRUE(watched && plain);
  char byte = 0;
  {
    FileCalls calls;
    ASSERT_EQ(read_bytes(*watched, &byte, 1), 1u);
    calls.watch(*watched);
    calls.fail(FileCall::read, 1);
    EXPECT_EQ(read_bytes(*plain, &byte, 1), 1u);
    EXPECT_EQ(read_bytes(*watched, &byte, 1), 0u);
    EXPECT_EQ(read_bytes(*watched, &byte, 1), 1u);
    EXPECT_EQ(byte, 'b');
    EXPECT_EQ(calls.count(FileCall::read), 2);
    set_stream_hooks(*watched, {});
  }
  {
    FileCalls calls({path("h.bin")});
    calls.fail(FileCall::open, 1);
  }
  EXPECT_TRUE(open_stream(path("h.bin"), "rb"));
}

}  // namespace
}  // namespace quenador
