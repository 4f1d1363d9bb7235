// SPDX-License-Identifier: GPL-3.0-or-later
// Copies in memory of files read with "rb", kept after the stream that read
// them is closed, for the file streams of this folder.
//
// A file that is not mapped (mapped_file.hpp: the dictionary tables of a
// search are) is read whole with read(2) into a copy, which is what the
// stream reads from, whatever becomes of the file. The copy is kept when
// the stream closes, so that opening the same file again while it is
// unchanged (the problems table, read at each browse; a table that could
// not be mapped) reads nothing.
//
// A kept copy is handed out again only while the file is the one it was
// read from: the same device, inode, size, change and modification times,
// as the fstat of every open tells. File times are coarse (a tick of the
// kernel's clock, whole seconds on some file systems), so a file that had
// changed shortly before it was read could change again without its times
// moving: such a copy serves only the stream that read it, and the next
// open reads the file afresh.
//
// Not thread-safe: the program and its tools read files from one thread.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <ctime>
#include <memory>

namespace quenador {

// What tells one state of a file from another.
struct FileIdentity {
  dev_t device{};
  ino_t inode{};
  off_t size{};
  std::timespec modified{};
  std::timespec changed{};
};

FileIdentity identity_of(const struct stat& st);
bool same_file_state(const FileIdentity& a, const FileIdentity& b);
// Whether the file in that state had not changed for some seconds by now:
// only then will a later change show in its times.
bool settled_by_now(const FileIdentity& file);

// Memory of the system's own for a copy, given back whole.
struct CopyPagesRelease {
  std::size_t length = 0;
  void operator()(unsigned char* pages) const;
};

struct FileCopy {
  FileIdentity file;
  std::unique_ptr<unsigned char, CopyPagesRelease> bytes;
  std::size_t size = 0;  // what was read: less than file.size if the file was cut meanwhile
};

using SharedCopy = std::shared_ptr<const FileCopy>;

// A copy of the whole of the open regular file fd, whose fstat is st: a
// kept one while the file is still the one it was read from, else one read
// now. Nothing when the file is empty, too large to hold in memory, or
// cannot be read.
SharedCopy take_copy(int fd, const struct stat& st);

}  // namespace quenador
