#include "tools/quenador-solve/input_lines.hpp"

#include <unistd.h>

#include <cerrno>

namespace quenador::solve {

namespace {
constexpr std::size_t piece = 64 * 1024;
}

std::optional<std::string_view> InputLines::next(const std::function<void()>& before_reading) {
  for (;;) {
    const std::size_t newline = buffer_.find('\n', start_);
    if (newline != std::string::npos || (ended_ && start_ < buffer_.size())) {
      const std::size_t end = newline != std::string::npos ? newline + 1 : buffer_.size();
      const std::string_view line(buffer_.data() + start_, end - start_);
      start_ = end;
      return line;
    }
    if (ended_) return std::nullopt;
    buffer_.erase(0, start_);
    start_ = 0;
    before_reading();
    const std::size_t had = buffer_.size();
    buffer_.resize(had + piece);
    ssize_t n = 0;
    do {
      n = read(fd_, buffer_.data() + had, piece);
    } while (n < 0 && errno == EINTR);
    buffer_.resize(had + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n <= 0) ended_ = true;
  }
}

}  // namespace quenador::solve
