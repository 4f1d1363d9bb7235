// SPDX-License-Identifier: GPL-3.0-or-later
// Files mapped into memory privately and read-only, for a reader that looks
// at a few small pieces of a large file in place (the dictionary lookup
// probes some dozens of records of tables of thousands): only the pages it
// touches are ever read, straight from the system's cache, and nothing is
// copied.
//
// Another program may cut a mapped file short, and a page past the file's
// new end would stop the program with SIGBUS. Every map is guarded: a
// SIGBUS on a page of a map puts zeros in the place of that page and of the
// rest of the map, the map notes that the file ends before that page, and
// the reading goes on. The reader asks afterwards how far the map still
// holds the file (map_bytes_held); the rest of the page that the file now
// ends in reads as zeros without any signal, so a piece of zeros that it
// meets where a cut may have left them is for it to confirm against the
// file's size now (confirm_map_holds).
//
// The guard's handler is put in front of whatever handled SIGBUS before (a
// sanitizer's, the default), which still gets every SIGBUS that is not a
// guarded map's. A handler put in front of it later (the terminal's crash
// handler) calls mend_map_fault first.
//
// Not thread-safe: the program and its tools map files from one thread.
#pragma once

#include <signal.h>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quenador {

class FileMap {
 public:
  FileMap() = default;
  ~FileMap();
  FileMap(FileMap&& other) noexcept;
  FileMap& operator=(FileMap&& other) noexcept;
  FileMap(const FileMap&) = delete;
  FileMap& operator=(const FileMap&) = delete;

  const unsigned char* bytes() const { return bytes_; }
  std::size_t size() const { return size_; }  // as mapped: the file's size then

 private:
  friend std::optional<FileMap> map_file(int fd, std::size_t size);
  friend std::size_t map_bytes_held(const FileMap& map);
  friend bool confirm_map_holds(const FileMap& map, int fd, std::size_t end);
  void release() noexcept;

  const unsigned char* bytes_ = nullptr;
  std::size_t size_ = 0;
  int slot_ = -1;  // its place among the guarded maps
};

// The first size bytes of the open regular file fd (size > 0, at most the
// file's size), mapped and guarded. Nothing when the system maps no such
// file, or when as many maps as can be guarded are in use already.
std::optional<FileMap> map_file(int fd, std::size_t size);

// How many bytes from the start the map still holds: its size, or fewer
// once the file has been seen cut short.
std::size_t map_bytes_held(const FileMap& map);

// Whether the file of fd, mapped by map, still holds its first end bytes,
// by its size now. When it holds fewer, the map holds no more than the file
// from now on (map_cuts_seen, platform/map_cuts.hpp, counts it).
bool confirm_map_holds(const FileMap& map, int fd, std::size_t end);

// For a SIGBUS handler: true when the fault was on a page of a guarded map,
// which now reads as zeros (the handler then just returns); false for any
// other SIGBUS. Safe in a signal handler.
bool mend_map_fault(const siginfo_t* info) noexcept;

}  // namespace quenador
