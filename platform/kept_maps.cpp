#include "platform/kept_maps.hpp"

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <ctime>

namespace quenador {

namespace {

// What tells one state of a file from another.
struct FileIdentity {
  dev_t device{};
  ino_t inode{};
  off_t size{};
  std::timespec modified{};
  std::timespec changed{};
};

bool same_time(const std::timespec& a, const std::timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool same_file(const FileIdentity& a, const FileIdentity& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size && same_time(a.modified, b.modified) &&
         same_time(a.changed, b.changed);
}

FileIdentity identity_of(const struct stat& st) {
#ifdef __APPLE__
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtimespec, st.st_ctimespec};
#else
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
#endif
}

struct Slot {
  FileIdentity file;
  const unsigned char* bytes = nullptr;  // null: a free slot
  std::size_t size = 0;
  int users = 0;
  std::uint64_t last_use = 0;
};

// The five dictionary tables and the problems table fit with room to spare.
constexpr std::size_t slot_count = 8;

struct Kept {
  std::array<Slot, slot_count> slots{};
  std::uint64_t uses = 0;
};

constinit Kept kept{};

void unmap(const unsigned char* bytes, std::size_t size) {
  munmap(const_cast<unsigned char*>(bytes), size);
}

void free_slot(Slot& s) {
  unmap(s.bytes, s.size);
  s = Slot{};
}

const unsigned char* map_file(int fd, std::size_t size) {
  void* map = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  return map == MAP_FAILED ? nullptr : static_cast<const unsigned char*>(map);
}

// A slot for a new map: a free one, else the one unused the longest; -1 when
// every slot is in use.
int slot_for_new_map() {
  int chosen = -1;
  for (std::size_t i = 0; i < slot_count; ++i) {
    const Slot& s = kept.slots[i];
    if (s.bytes == nullptr) return static_cast<int>(i);
    if (s.users == 0 && (chosen < 0 || s.last_use < kept.slots[static_cast<std::size_t>(chosen)].last_use)) {
      chosen = static_cast<int>(i);
    }
  }
  return chosen;
}

}  // namespace

KeptMap take_map(int fd, const struct stat& st) {
  if (!S_ISREG(st.st_mode) || st.st_size <= 0) return {};
  const FileIdentity file = identity_of(st);
  const auto size = static_cast<std::size_t>(st.st_size);
  for (std::size_t i = 0; i < slot_count; ++i) {
    Slot& s = kept.slots[i];
    if (s.bytes == nullptr) continue;
    if (same_file(s.file, file)) {
      ++s.users;
      s.last_use = ++kept.uses;
      return {s.bytes, s.size, static_cast<int>(i)};
    }
    // An earlier state of this file is of no more use to anyone.
    if (s.users == 0 && s.file.device == file.device && s.file.inode == file.inode) free_slot(s);
  }
  const unsigned char* bytes = map_file(fd, size);
  if (bytes == nullptr) return {};
  const int chosen = slot_for_new_map();
  if (chosen < 0) return {bytes, size, -1};
  Slot& s = kept.slots[static_cast<std::size_t>(chosen)];
  if (s.bytes != nullptr) free_slot(s);
  s = Slot{file, bytes, size, 1, ++kept.uses};
  return {bytes, size, chosen};
}

void give_back_map(const KeptMap& map) {
  if (map.bytes == nullptr) return;
  if (map.slot < 0) {
    unmap(map.bytes, map.size);
    return;
  }
  Slot& s = kept.slots[static_cast<std::size_t>(map.slot)];
  if (s.users > 0) --s.users;
}

}  // namespace quenador
