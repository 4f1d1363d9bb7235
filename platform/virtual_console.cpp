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

void VirtualConsole::pass(std::uint64_t ms) {
  clock_ms_ += ms;
  if (!window_fits()) paused_ms_ += ms;
}

bool VirtualConsole::take_steps_to_key(int waited) {
  for (;;) {
    run_checks();
    if (script_.empty()) {
      on_script_exhausted();
      return false;
    }
    if (script_.front().kind == ScriptStep::Kind::key) {
      if (window_fits()) return true;
      script_.pop_front();
      ++keys_dropped_;
      continue;
    }
    ScriptStep step = std::move(script_.front());
    script_.pop_front();
    switch (step.kind) {
      case ScriptStep::Kind::caps_lock:
        caps_ = step.caps;
        pass(static_cast<std::uint64_t>(waited > 0 ? waited : 0));
        break;
      case ScriptStep::Kind::idle:
        pass(static_cast<std::uint64_t>(waited > 0 ? waited : 0));
        break;
      case ScriptStep::Kind::suspend:
        clock_ms_ += step.ms;
        paused_ms_ += step.ms;
        break;
      case ScriptStep::Kind::resize:
        rows_ = step.rows;
        cols_ = step.cols;
        break;
      case ScriptStep::Kind::key:
      case ScriptStep::Kind::check:
        break;
    }
    // A wait wakes once for each step, but not while the window is too
    // small: the terminal's wait goes on until it fits.
    if (window_fits()) return false;
  }
}

KeyCode VirtualConsole::read_key() {
  for (;;) {
    if (take_steps_to_key(0)) {
      const KeyCode key = script_.front().key;
      script_.pop_front();
      return key;
    }
    if (script_.empty()) return 27;  // only reached when the handler returns: Esc unwinds most waits
  }
}

bool VirtualConsole::key_waiting(int max_wait_ms) {
  ++key_waits_;
  return take_steps_to_key(max_wait_ms);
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
