// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mapped_file.hpp"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <utility>

#include "platform/map_cuts.hpp"

namespace quenador {

namespace map_cuts_detail {
std::atomic<std::uint32_t> count{0};
}  // namespace map_cuts_detail

namespace {

// What the handler needs of a map, in memory that it may read at any
// moment: lock-free atomics, written by the one thread that maps files.
struct Guarded {
  std::atomic<std::uintptr_t> start{0};  // 0: a free place
  std::atomic<std::size_t> length{0};    // whole pages, as mapped
  std::atomic<std::size_t> held{0};      // bytes from the start that the file still holds
};

// Five dictionary tables, open one after another or side by side, and those
// of the tests.
constexpr int guarded_count = 64;

std::array<Guarded, guarded_count> guarded{};
std::size_t page_size = 0;
struct sigaction before {};  // SIGBUS's handling before the guard's
bool installed = false;

static_assert(std::atomic<std::uintptr_t>::is_always_lock_free && std::atomic<std::size_t>::is_always_lock_free &&
              std::atomic<std::uint32_t>::is_always_lock_free);

void lower_held(Guarded& g, std::size_t bytes) noexcept {
  std::size_t now = g.held.load(std::memory_order_relaxed);
  if (bytes >= now) return;
  g.held.store(bytes, std::memory_order_relaxed);
  map_cuts_detail::count.fetch_add(1, std::memory_order_relaxed);
}

// A SIGBUS that is no guarded map's goes to the handling of before, as if
// the guard had never been there: put back, it meets a fault again as the
// faulting instruction runs again, and a signal sent by someone once this
// handler returns.
void on_bus(int sig, siginfo_t* info, void*) {
  if (mend_map_fault(info)) return;
  sigaction(SIGBUS, &before, nullptr);
  if (info == nullptr || info->si_code <= 0) raise(sig);
}

void install_guard() {
  if (installed) return;
  installed = true;
  page_size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  struct sigaction action {};
  action.sa_sigaction = on_bus;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, &before);
}

std::size_t whole_pages(std::size_t size) { return (size + page_size - 1) / page_size * page_size; }

}  // namespace

bool mend_map_fault(const siginfo_t* info) noexcept {
  // Only a fault of the processor is a page's; a signal sent is not.
  if (info == nullptr || info->si_code <= 0 || page_size == 0) return false;
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (Guarded& g : guarded) {
    const std::uintptr_t start = g.start.load(std::memory_order_acquire);
    const std::size_t length = g.length.load(std::memory_order_relaxed);
    if (start == 0 || address < start || address - start >= length) continue;
    const std::uintptr_t page = address & ~(std::uintptr_t{page_size} - 1);
    void* zeros = mmap(reinterpret_cast<void*>(page), start + length - page, PROT_READ,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (zeros == MAP_FAILED) return false;
    lower_held(g, page - start);
    return true;
  }
  return false;
}

std::optional<FileMap> map_file(int fd, std::size_t size) {
  if (size == 0) return std::nullopt;
  install_guard();
  Guarded* place = nullptr;
  int slot = 0;
  for (; slot < guarded_count; ++slot) {
    if (guarded[static_cast<std::size_t>(slot)].start.load(std::memory_order_relaxed) == 0) {
      place = &guarded[static_cast<std::size_t>(slot)];
      break;
    }
  }
  if (place == nullptr) return std::nullopt;
  void* bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (bytes == MAP_FAILED) return std::nullopt;
  place->length.store(whole_pages(size), std::memory_order_relaxed);
  place->held.store(size, std::memory_order_relaxed);
  place->start.store(reinterpret_cast<std::uintptr_t>(bytes), std::memory_order_release);
  FileMap map;
  map.bytes_ = static_cast<const unsigned char*>(bytes);
  map.size_ = size;
  map.slot_ = slot;
  return map;
}

void FileMap::release() noexcept {
  if (bytes_ == nullptr) return;
  Guarded& g = guarded[static_cast<std::size_t>(slot_)];
  // No longer the handler's before the pages go.
  g.start.store(0, std::memory_order_release);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  munmap(const_cast<unsigned char*>(bytes_), whole_pages(size_));
  bytes_ = nullptr;
  size_ = 0;
  slot_ = -1;
}

FileMap::~FileMap() { release(); }

FileMap::FileMap(FileMap&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)),
      slot_(std::exchange(other.slot_, -1)) {}

FileMap& FileMap::operator=(FileMap&& other) noexcept {
  if (this != &other) {
    release();
    bytes_ = std::exchange(other.bytes_, nullptr);
    size_ = std::exchange(other.size_, 0);
    slot_ = std::exchange(other.slot_, -1);
  }
  return *this;
}

std::size_t map_bytes_held(const FileMap& map) {
  if (map.bytes_ == nullptr) return 0;
  return std::min(map.size_, guarded[static_cast<std::size_t>(map.slot_)].held.load(std::memory_order_relaxed));
}

bool confirm_map_holds(const FileMap& map, int fd, std::size_t end) {
  if (map.bytes_ == nullptr) return false;
  struct stat st {};
  // No telling: as held as the reading found it.
  if (fstat(fd, &st) != 0 || st.st_size < 0) return true;
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  if (size >= end) return true;
  lower_held(guarded[static_cast<std::size_t>(map.slot_)], static_cast<std::size_t>(size));
  return false;
}

}  // namespace quenador
