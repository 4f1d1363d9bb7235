// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/quenador-solve/watched_input.hpp"

#include <unistd.h>

#include <cerrno>

namespace quenador::solve {

namespace {

// Large pieces: a batch of problems is read in a few calls.
constexpr std::size_t piece = 64 * 1024;

template <typename Source>
long read_piece(void* cookie, char* buffer, std::size_t size) {
  const auto& source = *static_cast<const Source*>(cookie);
  (*source.before_reading)();
  ssize_t n = 0;
  do {
    n = read(source.fd, buffer, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

}  // namespace

WatchedInput::WatchedInput(int fd, const std::function<void()>& before_reading) : source_{fd, &before_reading} {
#if defined(__GLIBC__)
  cookie_io_functions_t io{};
  io.read = [](void* cookie, char* buffer, std::size_t size) -> ssize_t {
    return read_piece<Source>(cookie, buffer, size);
  };
  file_ = fopencookie(&source_, "r", io);
#elif defined(__APPLE__) || defined(__FreeBSD__) || defined(__NetBSD__) || defined(__OpenBSD__)
  file_ = funopen(
      &source_,
      [](void* cookie, char* buffer, int size) -> int {
        return static_cast<int>(read_piece<Source>(cookie, buffer, static_cast<std::size_t>(size)));
      },
      nullptr, nullptr, nullptr);
#endif
  own_ = file_ != nullptr;
  if (!own_) {
    file_ = stdin;
    return;
  }
  setvbuf(file_, nullptr, _IOFBF, piece);
}

WatchedInput::~WatchedInput() {
  if (own_) std::fclose(file_);
}

}  // namespace quenador::solve
