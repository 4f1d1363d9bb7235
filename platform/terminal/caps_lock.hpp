// SPDX-License-Identifier: GPL-3.0-or-later
// The Caps Lock state, where the system tells it: the keyboard flags of a
// Linux virtual console, else a keyboard's Caps Lock light in sysfs. In a
// session over SSH the lights of this machine belong to another keyboard
// than the user's, and are not read. Where nothing tells the state (a
// terminal over the network, a pty without lights) it reads off and cannot
// change.
#pragma once

#include <string>
#include <vector>

namespace quenador {

struct CapsLockSources {
  // The brightness files of the keyboards' Caps Lock lights.
  std::string lights_pattern = "/sys/class/leds/*::capslock/brightness";
  // A session over the network: no light of this machine is the user's.
  bool remote = false;
};

// Whether the session comes over SSH: either variable is set.
bool remote_session(const char* ssh_connection, const char* ssh_tty);
// The sources for this process, from its environment.
CapsLockSources session_caps_lock_sources();

class CapsLockReader {
 public:
  CapsLockReader() = default;
  // Finds out once which way the state can be read for the terminal on fd.
  CapsLockReader(int tty_fd, const CapsLockSources& sources);
  bool on() const;
  // Whether some source follows the key; else on() is always false.
  bool can_change() const { return console_fd_ >= 0 || !lights_.empty(); }

 private:
  int console_fd_ = -1;              // a virtual console that answers KDGKBLED
  std::vector<std::string> lights_;  // readable capslock brightness files
};

}  // namespace quenador
