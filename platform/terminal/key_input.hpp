// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard side of the terminal: the bytes read so far and the keys
// decoded from them, with the short wait that tells Esc alone from the
// start of a key sequence.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_decoder.hpp"

namespace quenador {

class KeyInput {
 public:
  using Clock = std::chrono::steady_clock;

  KeyInput() = default;
  // byte_keys: the keys of the bytes from 0x80 on in a single-byte
  // character set (terminal_charset.hpp); empty for UTF-8.
  KeyInput(int fd, std::vector<KeySequence> terminal_keys, std::vector<KeyCode> byte_keys = {});
  int fd() const { return fd_; }

  // Whether a key can be taken now: a whole key is buffered, or the
  // beginning of a sequence has waited long enough to stand alone.
  bool key_ready(Clock::time_point now) const;
  // When the beginning in the buffer will stand alone; nothing when no
  // beginning waits.
  std::optional<Clock::time_point> ready_at() const;
  // Reads what the terminal has for us. Pre: poll said fd is readable.
  // False at the end of input: the terminal is gone.
  bool read_available(Clock::time_point now);
  // Reads what the terminal has for us and forgets it: keys typed while the
  // program cannot be seen. Pre and result as read_available.
  bool drop_available();
  // Pre: key_ready(now).
  KeyCode take_key(Clock::time_point now);

 private:
  bool beginning_stands_alone(Clock::time_point now) const;
  // Reads once, past interruptions: the count, 0 when nothing is there now,
  // -1 at the end of input.
  ssize_t read_some(char* buffer, std::size_t size) const;

  int fd_ = -1;
  std::vector<KeySequence> terminal_keys_;
  std::vector<KeyCode> byte_keys_;
  std::string pending_;
  Clock::time_point pending_since_{};  // when the first pending byte came
};

}  // namespace quenador
