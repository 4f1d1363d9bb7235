// SPDX-License-Identifier: GPL-3.0-or-later
// The keys in a terminal's input bytes. A pure function, so that every
// form a terminal sends can be checked from a table of raw bytes.
//
// Typed characters arrive as UTF-8 and come out as their CP437 bytes; the
// editing and function keys arrive as escape sequences in the xterm, VT and
// Linux console forms (CSI, SS3, with or without a modifier parameter) and
// come out as 0x100 plus their PC scan code, with the PC's own codes for the
// Shift, Ctrl and Alt forms (Ctrl+Left 0x173, Shift+F1 0x154, ...). An Esc
// that comes together with the bytes of another key is Alt held with that
// key (Esc s is Alt+S, 0x11F), which no list of the program accepts.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/host.hpp"

namespace quenador {

// A key that no list of the program accepts, so that the program answers it
// with the error beep as it does any key it does not want: a character that
// code page 437 lacks, a glyph of its control range (typed ← is no Esc), a
// malformed byte or an escape sequence that stands for no PC key. 0xFF is no
// PC scan code.
inline constexpr KeyCode unknown_key = extended_key(0xFF);

// How long to wait for the rest of a sequence before taking Esc alone.
inline constexpr int escape_wait_ms = 50;

// A sequence named by the terminal's own description (terminfo), tried
// before the common forms. Only sequences that begin with Esc are used:
// single bytes keep their fixed meaning (0x7F and 0x08 are both Backspace).
struct KeySequence {
  std::string bytes;
  KeyCode key;
};

struct DecodedKey {
  KeyCode key = 0;          // 0 while incomplete
  std::size_t length = 0;   // bytes taken from the input; 0 while incomplete
  bool incomplete() const { return length == 0; }
};

// The key at the start of input. While more input may follow, the
// beginning of a longer form (Esc alone, half a UTF-8 character, a sequence
// cut short) is incomplete: the caller waits up to escape_wait_ms for the
// rest, then decodes again with more_may_follow false, which always gives a
// key (Esc alone is then Esc).
// byte_keys, when given (128 keys), is a single-byte character set: each
// byte from 0x80 on is a key of its own, byte_keys[byte - 0x80], instead of
// part of a UTF-8 character.
// Pre: input is not empty.
DecodedKey decode_key(std::string_view input, bool more_may_follow,
                      std::span<const KeySequence> terminal_keys = {}, std::span<const KeyCode> byte_keys = {});

}  // namespace quenador
