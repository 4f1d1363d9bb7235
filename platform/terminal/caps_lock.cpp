// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/caps_lock.hpp"

#include <fcntl.h>
#include <glob.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#ifdef __linux__
#include <linux/kd.h>
#endif

namespace quenador {
namespace {

bool console_caps([[maybe_unused]] int fd, [[maybe_unused]] bool& on) {
#ifdef __linux__
  char flags = 0;
  // The keyboard's lock flags, not its lights: right even when a program
  // has set the lights otherwise.
  if (ioctl(fd, KDGKBLED, &flags) != 0) return false;
  on = (flags & K_CAPSLOCK) != 0;
  return true;
#else
  return false;  // only the Linux console tells its lock state
#endif
}

// The brightness of one light: "0" off, anything else on. Nothing when it
// cannot be read.
int read_light(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char text[16];
  const ssize_t n = read(fd, text, sizeof text);
  close(fd);
  if (n <= 0) return -1;
  return text[0] != '0' ? 1 : 0;
}

}  // namespace

bool remote_session(const char* ssh_connection, const char* ssh_tty) {
  return ssh_connection != nullptr || ssh_tty != nullptr;
}

CapsLockSources session_caps_lock_sources() {
  CapsLockSources sources;
  sources.remote = remote_session(std::getenv("SSH_CONNECTION"), std::getenv("SSH_TTY"));
  return sources;
}

CapsLockReader::CapsLockReader(int tty_fd, const CapsLockSources& sources) {
  bool on = false;
  // A terminal that answers for its keyboard is a console of this machine,
  // whoever logged in to it.
  if (console_caps(tty_fd, on)) {
    console_fd_ = tty_fd;
    return;
  }
  if (sources.remote) return;
  glob_t found{};
  if (glob(sources.lights_pattern.c_str(), 0, nullptr, &found) == 0) {
    for (std::size_t i = 0; i < found.gl_pathc; ++i) {
      std::string path = found.gl_pathv[i];
      if (read_light(path) >= 0) lights_.push_back(std::move(path));
    }
  }
  globfree(&found);
}

bool CapsLockReader::on() const {
  bool on = false;
  if (console_fd_ >= 0 && console_caps(console_fd_, on)) return on;
  for (const std::string& light : lights_) {
    if (read_light(light) > 0) return true;
  }
  return false;
}

}  // namespace quenador
