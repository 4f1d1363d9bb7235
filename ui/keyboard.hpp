// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and sound: waits that accept only the keys of a list and answer every
// other key with the error beep, and the tones of the speaker. The keys
// themselves are named in the host interface (keys::enter, keys::up, ...).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/host.hpp"

namespace quenador {

// A list of accepted keys ended by a 0 entry.
using AcceptedKeys = const KeyCode*;

// How long poll_key_in waits for a key before it answers that none came.
inline constexpr int poll_wait_ms = 30;

// Work that can wait until the program next waits for a key (the tables of
// a search made ready for the next one): done once, right after the screen
// is shown there, so that no one looking at the screen waits for it. A
// second call before that wait replaces the first.
void when_waiting(std::function<void()> work);

// Each returns the key it read, so that its caller learns which key ended
// the wait.
KeyCode read_key();
KeyCode key_in_list(KeyCode key, AcceptedKeys list);
KeyCode wait_key_in(AcceptedKeys list);
// 0 when no key came, and for a key read but refused (with the error beep).
KeyCode poll_key_in(AcceptedKeys list);
// The same with a wait of the caller's: it sleeps until a key comes or
// max_wait_ms have passed, whichever is first.
KeyCode poll_key_in(AcceptedKeys list, int max_wait_ms);
// The host's clock of play in milliseconds, which such waits are measured
// by: it stands still while the program is suspended or its window too
// small (Host::play_ms).
std::uint64_t clock_ms();
bool caps_lock_on();
// Whether the Caps Lock state can change at all here (it cannot where
// nothing tells it, as in a terminal over the network).
bool caps_lock_can_change();

// The sound switch that tones obey: a flag of the program's settings (0 off,
// anything else on), which the toolkit reads at every tone and never owns.
// No tone sounds while there is none. Returns the one in force before.
// Pre: the flag outlives its use, or another is given first.
const std::uint8_t* use_sound_switch(const std::uint8_t* sound_on);

// Gives the toolkit a sound switch for as long as it lives, and the one in
// force before back afterwards, however the scope is left.
class SoundSwitchInUse {
 public:
  explicit SoundSwitchInUse(const std::uint8_t& sound_on) : previous_(use_sound_switch(&sound_on)) {}
  ~SoundSwitchInUse() { use_sound_switch(previous_); }
  SoundSwitchInUse(const SoundSwitchInUse&) = delete;
  SoundSwitchInUse& operator=(const SoundSwitchInUse&) = delete;

 private:
  const std::uint8_t* previous_;
};

// Plays the tone when the sound switch is on and returns after it; true
// when it played. Nothing sounds and no time passes when the sound is off.
bool tone(std::uint16_t frequency_hz, float seconds);
void error_beep();  // 50 Hz for 0.1 s

}  // namespace quenador
