// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keyboard.hpp"

#include <cmath>
#include <utility>

#include "ui/screen.hpp"

namespace quenador {

namespace {

const std::uint8_t* sound_switch = nullptr;

std::function<void()>& work_when_waiting() {
  static std::function<void()> work;
  return work;
}

// The screen first, then the work: it is taken before it runs, so that a
// wait inside it does not run it again.
void show_screen_then_work() {
  present_screen();
  if (!work_when_waiting()) return;
  const std::function<void()> work = std::exchange(work_when_waiting(), nullptr);
  work();
  present_screen();
}

// The low 16 bits of the duration in whole milliseconds, the product formed
// in single precision as the speaker timing always was. A product too large
// for a 64-bit integer is a multiple of 65536 and so has low bits 0.
std::uint16_t tone_ms(float seconds) {
  const float product = seconds * 1000.0f;
  if (!(std::fabs(product) < 9.0e18f)) return 0;
  return static_cast<std::uint16_t>(static_cast<std::int64_t>(product));
}

}  // namespace

void when_waiting(std::function<void()> work) { work_when_waiting() = std::move(work); }

KeyCode read_key() {
  show_screen_then_work();
  return host().read_key();
}

KeyCode key_in_list(KeyCode key, AcceptedKeys list) {
  if (list == nullptr) return 0;
  for (; *list != 0; ++list) {
    if (*list == key) return key;
  }
  return 0;
}

KeyCode wait_key_in(AcceptedKeys list) {
  for (;;) {
    const KeyCode key = key_in_list(read_key(), list);
    if (key != 0) return key;
    error_beep();
  }
}

KeyCode poll_key_in(AcceptedKeys list) { return poll_key_in(list, poll_wait_ms); }

KeyCode poll_key_in(AcceptedKeys list, int max_wait_ms) {
  show_screen_then_work();
  if (!host().key_waiting(max_wait_ms)) return 0;
  const KeyCode key = key_in_list(read_key(), list);
  if (key == 0) error_beep();
  return key;
}

std::uint64_t clock_ms() { return host().play_ms(); }

bool caps_lock_on() { return host().caps_lock_on(); }

bool caps_lock_can_change() { return host().caps_lock_can_change(); }

const std::uint8_t* use_sound_switch(const std::uint8_t* sound_on) {
  const std::uint8_t* previous = sound_switch;
  sound_switch = sound_on;
  return previous;
}

bool tone(std::uint16_t frequency_hz, float seconds) {
  if (sound_switch == nullptr || *sound_switch == 0) return false;
  present_screen();
  host().play_tone(frequency_hz, tone_ms(seconds));
  return true;
}

void error_beep() { tone(50, 0.1f); }

}  // namespace quenador
