// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/key_input.hpp"

#include <unistd.h>

#include <cerrno>

namespace quenador {
namespace {
constexpr std::size_t read_size = 4096;
}

KeyInput::KeyInput(int fd, std::vector<KeySequence> terminal_keys, std::vector<KeyCode> byte_keys)
    : fd_(fd), terminal_keys_(std::move(terminal_keys)), byte_keys_(std::move(byte_keys)) {}

bool KeyInput::beginning_stands_alone(Clock::time_point now) const {
  return now >= pending_since_ + std::chrono::milliseconds(escape_wait_ms);
}

bool KeyInput::key_ready(Clock::time_point now) const {
  if (pending_.empty()) return false;
  return !decode_key(pending_, true, terminal_keys_, byte_keys_).incomplete() || beginning_stands_alone(now);
}

std::optional<KeyInput::Clock::time_point> KeyInput::ready_at() const {
  if (pending_.empty() || !decode_key(pending_, true, terminal_keys_, byte_keys_).incomplete()) return std::nullopt;
  return pending_since_ + std::chrono::milliseconds(escape_wait_ms);
}

ssize_t KeyInput::read_some(char* buffer, std::size_t size) const {
  for (;;) {
    const ssize_t n = read(fd_, buffer, size);
    if (n < 0 && (errno == EINTR)) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    return n > 0 ? n : -1;
  }
}

bool KeyInput::read_available(Clock::time_point now) {
  char buffer[read_size];
  const ssize_t n = read_some(buffer, sizeof buffer);
  if (n < 0) return false;
  if (n == 0) return true;
  if (pending_.empty()) pending_since_ = now;
  pending_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool KeyInput::drop_available() {
  char buffer[read_size];
  return read_some(buffer, sizeof buffer) >= 0;
}

KeyCode KeyInput::take_key(Clock::time_point now) {
  if (pending_.empty()) return unknown_key;
  DecodedKey d = decode_key(pending_, !beginning_stands_alone(now), terminal_keys_, byte_keys_);
  if (d.incomplete()) d = decode_key(pending_, false, terminal_keys_, byte_keys_);
  pending_.erase(0, d.length);
  // What follows has waited only from now on.
  pending_since_ = now;
  return d.key;
}

}  // namespace quenador
