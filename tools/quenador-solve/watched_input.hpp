// SPDX-License-Identifier: GPL-3.0-or-later
// Standard input as a stream that tells its owner before it reads more from
// the system: that read may have to wait (a pipe that a person or a script
// feeds), and the solver prints its answers first and, after the wait,
// looks at its tables afresh. Lines are read from it as from any stream.
#pragma once

#include <cstdio>
#include <functional>

namespace quenador::solve {

class WatchedInput {
 public:
  // Pre: before_reading outlives the stream.
  WatchedInput(int fd, const std::function<void()>& before_reading);
  ~WatchedInput();
  WatchedInput(const WatchedInput&) = delete;
  WatchedInput& operator=(const WatchedInput&) = delete;

  // The stream; plain standard input where the system offers no stream of
  // one's own (it then tells nobody).
  std::FILE* file() const { return file_; }

 private:
  struct Source {
    int fd;
    const std::function<void()>* before_reading;
  };
  Source source_;
  std::FILE* file_ = nullptr;
  bool own_ = false;
};

}  // namespace quenador::solve
