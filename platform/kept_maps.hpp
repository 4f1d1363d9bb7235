// Memory maps of files read with "rb", kept after the stream that made them
// is closed, for the file streams of this folder.
//
// A search opens and closes the same five dictionary tables every time; a
// new map of each would cost more system time than the whole lookup. A kept
// map is handed out again only while the file is the one it was made of: the
// same device, inode, size, change and modification times, checked by the
// fstat of every open. The maps are shared, so they show what the file holds
// now even should it change without its times moving.
//
// Not thread-safe: the program and its tools read files from one thread.
#pragma once

#include <sys/stat.h>

#include <cstddef>

namespace quenador {

struct KeptMap {
  const unsigned char* bytes = nullptr;
  std::size_t size = 0;
  int slot = -1;  // -1: a map of its own, unmapped when given back
};

// A read-only map of the whole of the open regular file fd, whose fstat is
// st; nothing (bytes null) when it cannot be mapped or is empty.
KeptMap take_map(int fd, const struct stat& st);
// The map is no longer used by the stream that took it.
void give_back_map(const KeptMap& map);

}  // namespace quenador
