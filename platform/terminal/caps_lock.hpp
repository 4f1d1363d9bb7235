// The Caps Lock state, where the system tells it: the keyboard flags of a
// Linux virtual console, else a keyboard's Caps Lock light in sysfs.
// Elsewhere (a terminal over the network) it cannot be known and reads off.
#pragma once

#include <string>
#include <vector>

namespace quenador {

class CapsLockReader {
 public:
  CapsLockReader() = default;
  // Finds out once which way the state can be read for the terminal on fd.
  explicit CapsLockReader(int tty_fd);
  bool on() const;

 private:
  int console_fd_ = -1;              // a virtual console that answers KDGKBLED
  std::vector<std::string> lights_;  // readable .../*::capslock/brightness files
};

}  // namespace quenador
