// Keys and sound: key codes, waits that accept only the keys of a list and
// answer every other key with the error beep, and the tones of the speaker.
#pragma once

#include <cstdint>

#include "platform/host.hpp"

namespace quenador {

namespace keys {
inline constexpr KeyCode backspace = 8;
inline constexpr KeyCode enter = 13;
inline constexpr KeyCode esc = 27;
inline constexpr KeyCode space = 32;
inline constexpr KeyCode f1 = 0x13B;
inline constexpr KeyCode f4 = 0x13E;
inline constexpr KeyCode f5 = 0x13F;
inline constexpr KeyCode f10 = 0x144;
inline constexpr KeyCode home = 0x147;
inline constexpr KeyCode up = 0x148;
inline constexpr KeyCode pgup = 0x149;
inline constexpr KeyCode left = 0x14B;
inline constexpr KeyCode right = 0x14D;
inline constexpr KeyCode end = 0x14F;
inline constexpr KeyCode down = 0x150;
inline constexpr KeyCode pgdn = 0x151;
inline constexpr KeyCode ins = 0x152;
inline constexpr KeyCode del = 0x153;
}  // namespace keys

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
