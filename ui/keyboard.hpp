// Keys and sound: waits that accept only the keys of a list and answer every
// other key with the error beep, and the tones of the speaker. The keys
// themselves are named in the host interface (keys::enter, keys::up, ...).
#pragma once

#include <cstdint>

#include "platform/host.hpp"

namespace quenador {

// A list of accepted keys ended by a 0 entry.
using AcceptedKeys = const KeyCode*;

extern KeyCode last_key;      // the key read last, accepted or not; 0 at first
extern std::uint8_t sound_on;  // the sound switch; only tone() reads it

// How long poll_key_in waits for a key before it answers that none came.
inline constexpr int poll_wait_ms = 30;

KeyCode read_key();
KeyCode key_in_list(KeyCode key, AcceptedKeys list);
KeyCode wait_key_in(AcceptedKeys list);
KeyCode poll_key_in(AcceptedKeys list);
bool caps_lock_on();
// Whether the Caps Lock state can change at all here (it cannot where
// nothing tells it, as in a terminal over the network).
bool caps_lock_can_change();
// Plays the tone when sound_on is set and returns after it; the result is
// sound_on. Nothing sounds and no time passes when the sound is off.
bool tone(std::uint16_t frequency_hz, float seconds);
void error_beep();  // 50 Hz for 0.1 s

}  // namespace quenador
