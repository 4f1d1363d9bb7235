// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/terminal_charset.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_decoder.hpp"
#include "platform/terminal/screen_writer.hpp"
#include "text/cp437.hpp"

namespace quenador {
namespace {

// tmux's line drawing, as its terminfo entry gives it: the VT100 set in G1,
// switched with SO and SI.
const LineDrawing vt100_lines{"++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1b(B\x1b)0",
                              "\x0e", "\x0f"};
// A terminal whose acsc draws the corners with other characters.
const LineDrawing other_lines{"lAkBmCjDqExF", "", "\x1b(0", "\x1b(B"};
const LineDrawing no_lines{};

struct GlyphCase {
  const char* codeset;
  const LineDrawing* lines;
  std::uint8_t byte;
  std::string bytes;
  bool line_drawing;
};

// Each byte as the set has it, line drawing through the alternate set where
// the terminal has one and in ASCII where it has none, '?' for the rest.
TEST(TerminalCharset, EachGlyphInTheTerminalsSet) {
  const std::vector<GlyphCase> cases{
      // UTF-8: the glyphs themselves.
      {"UTF-8", &vt100_lines, 0xA4, "\xC3\xB1", false},          // ñ
      {"utf8", &vt100_lines, 0xCD, "\xE2\x95\x90", false},       // ═
      {"UTF-8", &no_lines, 0x01, "\xE2\x98\xBA", false},         // ☺
      // Latin-1: its own letters and signs, lines in the VT100 set.
      {"ISO-8859-1", &vt100_lines, 'A', "A", false},
      {"ISO-8859-1", &vt100_lines, 0xA4, "\xF1", false},         // ñ
      {"ISO-8859-1", &vt100_lines, 0xA5, "\xD1", false},         // Ñ
      {"ISO-8859-1", &vt100_lines, 0xA0, "\xE1", false},         // á
      {"ISO-8859-1", &vt100_lines, 0x81, "\xFC", false},         // ü
      {"ISO-8859-1", &vt100_lines, 0xA8, "\xBF", false},         // ¿
      {"ISO-8859-1", &vt100_lines, 0xAB, "\xBD", false},         // ½
      {"ISO-8859-1", &vt100_lines, 0xF8, "\xB0", false},         // °
      {"ISO-8859-1", &vt100_lines, 0xFF, "\xA0", false},         // no-break space
      {"ISO-8859-1", &vt100_lines, 0x00, " ", false},            // NUL shows blank
      {"ISO-8859-1", &vt100_lines, 0xC4, "q", true},             // ─
      {"ISO-8859-1", &vt100_lines, 0xCD, "q", true},             // ═, drawn single
      {"ISO-8859-1", &vt100_lines, 0xBA, "x", true},             // ║
      {"ISO-8859-1", &vt100_lines, 0xC9, "l", true},             // ╔
      {"ISO-8859-1", &vt100_lines, 0xBC, "j", true},             // ╝
      {"ISO-8859-1", &vt100_lines, 0xCB, "w", true},             // ╦
      {"ISO-8859-1", &vt100_lines, 0xC5, "n", true},             // ┼
      {"ISO-8859-1", &vt100_lines, 0xB1, "a", true},             // ▒
      {"ISO-8859-1", &vt100_lines, 0xDB, "0", true},             // █
      {"ISO-8859-1", &vt100_lines, 0x9E, "?", false},            // ₧
      {"ISO-8859-1", &vt100_lines, 0xE0, "?", false},            // α
      {"ISO-8859-1", &vt100_lines, 0x01, "?", false},            // ☺
      {"ISO-8859-1", &vt100_lines, 0xDC, "?", false},            // ▄
      // Latin-9 has ñ, but not ½ (its 0xBD is œ) nor ¤.
      {"ISO-8859-15", &vt100_lines, 0xA4, "\xF1", false},
      {"ISO-8859-15", &vt100_lines, 0xAB, "?", false},
      // The terminal's own line-drawing characters; ASCII where it lacks one.
      {"ISO-8859-1", &other_lines, 0xC9, "A", true},
      {"ISO-8859-1", &other_lines, 0xCD, "E", true},
      {"ISO-8859-1", &other_lines, 0xCB, "+", false},
      {"ISO-8859-1", &other_lines, 0xB0, "#", false},
      {"ISO-8859-1", &no_lines, 0xC9, "+", false},
      {"ISO-8859-1", &no_lines, 0xCD, "-", false},
      {"ISO-8859-1", &no_lines, 0xB3, "|", false},
      // The C locale: ASCII, lines as the VT100 set.
      {"ANSI_X3.4-1968", &vt100_lines, 'z', "z", false},
      {"ANSI_X3.4-1968", &vt100_lines, 0xA4, "?", false},
      {"ANSI_X3.4-1968", &vt100_lines, 0xA0, "?", false},
      {"ANSI_X3.4-1968", &vt100_lines, 0xC4, "q", true},
      // A set the system cannot convert to: ASCII.
      {"NO-SUCH-SET", &vt100_lines, 0xA4, "?", false},
      {"NO-SUCH-SET", &vt100_lines, 'Q', "Q", false},
  };
  for (const GlyphCase& c : cases) {
    const TerminalCharset charset = charset_for(c.codeset, *c.lines);
    const Glyph& g = charset.glyphs[c.byte];
    EXPECT_EQ(g.bytes, c.bytes) << c.codeset << " byte 0x" << std::hex << int{c.byte};
    EXPECT_EQ(g.line_drawing, c.line_drawing) << c.codeset << " byte 0x" << std::hex << int{c.byte};
  }
}

// Whatever the set, no byte of the screen reaches the terminal as a control
// character, and the alternate set is named only where something uses it.
TEST(TerminalCharset, NoByteSendsAControlAndTheLineDrawingIsSwitchedOnlyWhenUsed) {
  for (const char* codeset : {"UTF-8", "ISO-8859-1", "ISO-8859-15", "ANSI_X3.4-1968", "NO-SUCH-SET"}) {
    for (const LineDrawing* lines : {&vt100_lines, &no_lines}) {
      const TerminalCharset charset = charset_for(codeset, *lines);
      for (int b = 0; b < 256; ++b) {
        const Glyph& g = charset.glyphs[static_cast<std::size_t>(b)];
        ASSERT_FALSE(g.bytes.empty()) << codeset << " " << b;
        for (char c : g.bytes) {
          const auto byte = static_cast<unsigned char>(c);
          EXPECT_TRUE(byte >= 0x20 && byte != 0x7F && !(charset.utf8 == false && byte >= 0x80 && byte < 0xA0))
              << codeset << " " << b;
        }
      }
      const bool switched = !charset.utf8 && lines == &vt100_lines;
      EXPECT_EQ(charset.acs_on, switched ? "\x0e" : "") << codeset;
      EXPECT_EQ(charset.acs_enable, switched ? "\x1b(B\x1b)0" : "") << codeset;
    }
  }
}

// Typed in a single-byte set, each byte is a key of its own, the CP437
// byte of its character; under UTF-8 and ASCII, input is read as UTF-8.
TEST(TerminalCharset, TypedBytesOfASingleByteSetAreItsCharacters) {
  struct KeyCase {
    const char* codeset;
    std::string typed;
    std::vector<KeyCode> keys;
  };
  const std::vector<KeyCase> cases{
      {"ISO-8859-1", "\xF1\xD1\xE1n", {0xA4, 0xA5, 0xA0, 'n'}},       // ñ Ñ á n
      {"ISO-8859-1", "\xBD\xA4\xC3\xB1", {0xAB, unknown_key, unknown_key, 0xF1}},  // ½ ¤ Ã ±: no UTF-8 here
      {"ISO-8859-15", "\xA4\xBD\xF1", {unknown_key, unknown_key, 0xA4}},  // € œ ñ
      {"UTF-8", "\xC3\xB1", {0xA4}},
      {"ANSI_X3.4-1968", "\xC3\xB1", {0xA4}},
  };
  for (const KeyCase& c : cases) {
    const TerminalCharset charset = charset_for(c.codeset, vt100_lines);
    std::vector<KeyCode> keys;
    std::string_view input = c.typed;
    while (!input.empty()) {
      const DecodedKey d = decode_key(input, false, {}, charset.byte_keys);
      keys.push_back(d.key);
      input.remove_prefix(d.length);
    }
    EXPECT_EQ(keys, c.keys) << c.codeset << " " << ::testing::PrintToString(c.typed);
  }
}

// The writer switches the line drawing on for a run of lines and off for
// the letters between them, and knows nothing of it after a redraw.
TEST(TerminalCharset, TheWriterSwitchesTheLineDrawingAroundItsGlyphs) {
  const TerminalCharset latin1 = charset_for("ISO-8859-1", vt100_lines);
  ScreenWriter writer({ColourDepth::sixteen, "", "", latin1.glyphs, latin1.acs_on, latin1.acs_off});
  ScreenImage model;
  model.cursor_visible = false;
  const std::string row = "\xC9\xCD\xA4\xCD\xBB";  // ╔═ñ═╗
  for (std::size_t i = 0; i < row.size(); ++i) model.at(0, static_cast<int>(i)).ch = static_cast<std::uint8_t>(row[i]);
  const std::string first = writer.update(model);
  EXPECT_NE(first.find("\x0elq\x0f\xF1\x0eqk\x0f "), std::string::npos) << ::testing::PrintToString(first);
  model.at(0, 2).ch = 0xC4;  // ─
  const std::string change = writer.update(model);
  EXPECT_NE(change.find("\x0eq"), std::string::npos) << ::testing::PrintToString(change);
  EXPECT_EQ(change.find('\x0f'), std::string::npos) << ::testing::PrintToString(change);
  writer.invalidate();
  const std::string again = writer.update(model);
  EXPECT_NE(again.find("\x0elqqqk\x0f "), std::string::npos) << ::testing::PrintToString(again);
}

}  // namespace
}  // namespace quenador
