// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/virtual_console.hpp"

#include <cstdio>
#include <cstdlib>

namespace quenador {

VirtualConsole::VirtualConsole() {
  on_script_exhausted = [] {
    std::fputs("virtual console: the program wants a key and the test's key script has run out\n", stderr);
    std::abort();
  };
}

VirtualConsole& VirtualConsole::keys(std::initializer_list<KeyCode> ks) {
  for (KeyCode k : ks) script_.push_back(ScriptStep::press(k));
  return *this;
}

VirtualConsole& VirtualConsole::type(std::string_view cp437_text) {
  for (char c : cp437_text) script_.push_back(ScriptStep::press(static_cast<std::uint8_t>(c)));
  return *this;
}

VirtualConsole& VirtualConsole::then(ScriptStep step) {
  script_.push_back(std::move(step));
  return *this;
}

std::size_t VirtualConsole::keys_left() const {
  std::size_t n = 0;
  for (const ScriptStep& s : script_) n += s.kind == ScriptStep::Kind::key;
  return n;
}

std::string VirtualConsole::row_text(int row) const { return text(row, 0, screen_cols); }

std::string VirtualConsole::text(int row, int col, int length) const {
  std::string out;
  for (int c = col; c < col + length && c < screen_cols; ++c) out.push_back(static_cast<char>(presented_.at(row, c).ch));
  return out;
}

bool VirtualConsole::start() {
  started_ = true;
  presented_ = ScreenImage{};
  return true;
}

void VirtualConsole::stop() { started_ = false; }

void VirtualConsole::present(const ScreenImage& screen) {
  presented_ = screen;
  ++presents_;
}

void VirtualConsole::run_checks() {
  while (!script_.empty() && script_.front().kind == ScriptStep::Kind::check) {
    auto check = std::move(script_.front().check);
    script_.pop_front();
    check(presented_);
  }
}

KeyCode VirtualConsole::read_key() {
  for (;;) {
    run_checks();
    if (script_.empty()) {
      on_script_exhausted();
      return 27;  // only reached when the handler returns: Esc unwinds most waits
    }
    ScriptStep step = std::move(script_.front());
    script_.pop_front();
    switch (step.kind) {
      case ScriptStep::Kind::key:
        return step.key;
      case ScriptStep::Kind::caps_lock:
        caps_ = step.caps;
        break;
      case ScriptStep::Kind::idle:
      case ScriptStep::Kind::check:
        break;
    }
  }
}

bool VirtualConsole::key_waiting(int max_wait_ms) {
  ++key_waits_;
  run_checks();
  if (script_.empty()) {
    on_script_exhausted();
    return false;
  }
  ScriptStep& step = script_.front();
  if (step.kind == ScriptStep::Kind::key) return true;
  if (step.kind == ScriptStep::Kind::caps_lock) caps_ = step.caps;
  script_.pop_front();
  clock_ms_ += static_cast<std::uint64_t>(max_wait_ms > 0 ? max_wait_ms : 0);
  return false;
}

void VirtualConsole::play_tone(unsigned frequency_hz, unsigned ms) {
  tones_.push_back({frequency_hz, ms});
  clock_ms_ += ms;
}

std::uint32_t VirtualConsole::ticks_since_midnight() {
  // 18.2 ticks a second: 1,573,040 a day.
  const std::uint64_t ms_today = clock_ms_ % 86'400'000u;
  return static_cast<std::uint32_t>(ms_today * 182 / 10'000);
}

}  // namespace quenador
