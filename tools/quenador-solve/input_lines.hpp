// The lines of the solver's standard input, read in large pieces.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quenador::solve {

class InputLines {
 public:
  explicit InputLines(int fd) : fd_(fd) {}

  // The next line, its newline included when it has one; nothing at the
  // end of the input. before_reading runs before each read of more input,
  // which may have to wait for it (a pipe that a person or a script feeds).
  // The view is valid until the next call.
  std::optional<std::string_view> next(const std::function<void()>& before_reading);

 private:
  int fd_;
  std::string buffer_;
  std::size_t start_ = 0;  // where the next line begins in buffer_
  bool ended_ = false;
};

}  // namespace quenador::solve
