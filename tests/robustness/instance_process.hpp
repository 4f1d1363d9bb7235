// SPDX-License-Identifier: GPL-3.0-or-later
// An instance of the program as a child process of the test: it runs the
// work given, saving through the program's own functions with the
// answering message path, and ends with the number of alerts it met.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "tests/robustness/answering_path.hpp"

namespace quenador::robustness_test {

// Runs work in a child process; the child's exit status is the number of
// alerts it met (up to 254).
template <typename Work>
pid_t start_instance(Work work) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    alerts_shown = 0;
    work();
    std::fflush(nullptr);
    _exit(alerts_shown > 254 ? 254 : alerts_shown);
  }
  return pid;
}

// The exit status of the instance; 255 when it died of a signal, -1 when
// it was no child to wait for.
inline int wait_for(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

}  // namespace quenador::robustness_test
