// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's character set, as the locale names it, and what the
// screen's CP437 bytes become in it, both ways.
//
// Under UTF-8 every byte is its glyph. Under any other set (ISO-8859-1,
// ISO-8859-15, ..., the C locale's ASCII) a glyph goes as that set's own
// character where the set has it, the box-drawing and shading glyphs
// through the terminal's alternate character set (terminfo's acsc: the
// VT100 line-drawing characters), and '?' where there is neither. The
// double lines have no line-drawing character of their own: they are drawn
// with the single ones. Typed characters come back the other way.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.hpp"

namespace quenador {

// What one byte of the screen sends.
struct Glyph {
  std::string bytes;
  bool line_drawing = false;  // sent in the alternate character set
};

struct TerminalCharset {
  bool utf8 = true;
  std::array<Glyph, 256> glyphs;
  // The alternate character set: enable (sent once at the start), on, off.
  // Empty when no glyph uses it.
  std::string acs_enable;
  std::string acs_on;
  std::string acs_off;
  // For a single-byte set: the key of every byte from 0x80 on (unknown_key
  // where the byte's character is not in CP437); empty otherwise, and the
  // input is then read as UTF-8.
  std::vector<KeyCode> byte_keys;
};

// The description of the terminal's alternate character set, from terminfo.
struct LineDrawing {
  std::string acsc;    // pairs: a VT100 line-drawing character, the terminal's own
  std::string enable;  // enacs
  std::string on;      // smacs
  std::string off;     // rmacs
};

// The character set codeset names (nl_langinfo(CODESET): "UTF-8",
// "ISO-8859-1", "ANSI_X3.4-1968", ...), for a terminal with that line
// drawing. A set the system cannot convert to is taken as ASCII.
TerminalCharset charset_for(std::string_view codeset, const LineDrawing& lines);

// The locale's character set: setlocale(LC_CTYPE, "") is applied first.
std::string locale_codeset();

// The UTF-8 glyphs, as every terminal under a UTF-8 locale gets them.
const std::array<Glyph, 256>& utf8_glyphs();

}  // namespace quenador
