// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/resize_signal.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace quenador {
namespace {

int wake_pipe[2] = {-1, -1};
struct sigaction old_action {};

void on_resize(int) { wake_for_redraw(); }

// Close-on-exec, and non-blocking: a wake-up never waits for a full pipe
// to be read, nor a drain for a byte to come. (pipe2 would do it at once,
// but macOS has none.)
bool set_wake_flags(int fd) {
  const int fd_flags = fcntl(fd, F_GETFD);
  const int status_flags = fcntl(fd, F_GETFL);
  return fd_flags >= 0 && status_flags >= 0 && fcntl(fd, F_SETFD, fd_flags | FD_CLOEXEC) == 0 &&
         fcntl(fd, F_SETFL, status_flags | O_NONBLOCK) == 0;
}

}  // namespace

void wake_for_redraw() noexcept {
  if (wake_pipe[1] < 0) return;
  const int saved_errno = errno;
  const char byte = 'w';
  // Non-blocking: when the pipe is full a wake-up is already waiting.
  [[maybe_unused]] const ssize_t n = write(wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

bool watch_resizes() {
  if (wake_pipe[0] >= 0) return true;
  int ends[2];
  if (pipe(ends) != 0) return false;
  if (!set_wake_flags(ends[0]) || !set_wake_flags(ends[1])) {
    close(ends[0]);
    close(ends[1]);
    return false;
  }
  wake_pipe[0] = ends[0];
  wake_pipe[1] = ends[1];
  struct sigaction action {};
  action.sa_handler = on_resize;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, &old_action);
  return true;
}

void stop_watching_resizes() {
  if (wake_pipe[0] < 0) return;
  // A handler that someone put in place of ours meanwhile stays.
  struct sigaction now {};
  if (sigaction(SIGWINCH, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == on_resize) {
    sigaction(SIGWINCH, &old_action, nullptr);
  }
  close(wake_pipe[0]);
  close(wake_pipe[1]);
  wake_pipe[0] = wake_pipe[1] = -1;
}

int resize_fd() { return wake_pipe[0]; }

void drain_resizes() {
  char buffer[64];
  while (read(wake_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

}  // namespace quenador
