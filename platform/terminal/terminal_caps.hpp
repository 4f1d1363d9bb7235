// SPDX-License-Identifier: GPL-3.0-or-later
// What the terminal can do and the sequences it wants, from its terminfo
// description and the environment. The sequences that every terminal in use
// shares (cursor position, colours, clearing) are written by the screen
// writer as ECMA-48 fixes them; only those that differ come from here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/key_decoder.hpp"
#include "platform/terminal/terminal_charset.hpp"

namespace quenador {

enum class ColourDepth {
  none,     // no colours: bold for bright text, reverse for a coloured ground
  eight,    // 8 colours: bold makes the foreground bright
  sixteen,  // 16 colours
  direct,   // 24-bit colour: the exact VGA palette
};

struct TerminalCaps {
  std::string enter_screen;  // smcup: the alternate screen; empty when there is none
  std::string exit_screen;   // rmcup
  std::string keypad_on;     // smkx: keys send what terminfo names
  std::string keypad_off;    // rmkx
  std::string cursor_hidden;
  std::string cursor_block;   // the toolkit's tall block cursor, shown
  std::string cursor_usual;  // the terminal's own cursor, shown
  ColourDepth colours = ColourDepth::sixteen;
  std::vector<KeySequence> keys;
  LineDrawing line_drawing;  // acsc, enacs, smacs, rmacs
};

// Reads the description of TERM for the terminal on fd. Nothing when TERM
// is unknown or describes a terminal that cannot place its cursor; why then
// says so (UTF-8).
std::optional<TerminalCaps> read_terminal_caps(int fd, std::string& why);

// The colour depth that the environment announces over the description:
// COLORTERM=truecolor or 24bit means 24-bit colour.
ColourDepth colour_depth(const char* colorterm, int terminfo_colours, bool terminfo_rgb);

}  // namespace quenador
