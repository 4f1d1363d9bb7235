// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenador {
namespace {

struct Case {
  std::string bytes;
  KeyCode key;
  std::size_t length;  // bytes the key takes
};

void expect_keys(const std::vector<Case>& cases, std::span<const KeySequence> terminal_keys = {}) {
  for (const Case& c : cases) {
    // A complete form decodes at once, even while more input may follow,
    // and takes only its own bytes.
    const std::string input = c.bytes + "x";
    const DecodedKey d = decode_key(input, true, terminal_keys);
    EXPECT_EQ(d.key, c.key) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(d.length, c.length) << ::testing::PrintToString(c.bytes);
  }
}

// Every key of input in turn, as the terminal reader takes them once no
// more input comes.
std::vector<KeyCode> decode_all(std::string_view input, std::span<const KeySequence> terminal_keys = {}) {
  std::vector<KeyCode> keys;
  while (!input.empty()) {
    const DecodedKey d = decode_key(input, false, terminal_keys);
    EXPECT_FALSE(d.incomplete());
    if (d.incomplete()) break;
    keys.push_back(d.key);
    input.remove_prefix(d.length);
  }
  return keys;
}

TEST(KeyDecoder, TypedCharactersAreTheirCp437Bytes) {
  expect_keys({
      {"a", 'a', 1}, {"Z", 'Z', 1}, {"7", '7', 1}, {" ", ' ', 1}, {"~", '~', 1},
      {"\xC3\xB1", 0xA4, 2},      // ñ
      {"\xC3\x91", 0xA5, 2},      // Ñ
      {"\xC3\xA1", 0xA0, 2},      // á
      {"\xC3\xA9", 0x82, 2},      // é
      {"\xC3\xBC", 0x81, 2},      // ü
      {"\xC2\xBF", 0xA8, 2},      // ¿
      {"\xE2\x94\x80", 0xC4, 3},  // ─
  });
}

TEST(KeyDecoder, CharactersWithoutAPlainCp437ByteAreUnknown) {
  expect_keys({
      {"\xE2\x82\xAC", unknown_key, 3},      // € is not in code page 437
      {"\xC3\x81", unknown_key, 2},          // nor is Á
      {"\xF0\x9F\x98\x80", unknown_key, 4},  // nor an emoji
      {"\xE2\x86\x90", unknown_key, 3},      // ← is the glyph of Esc's byte, not Esc
      {"\xE2\x99\xAA", unknown_key, 3},      // ♪ is the glyph of Enter's byte
      {"\xE2\x8C\x82", unknown_key, 3},      // ⌂, the glyph of 0x7F
      {"\x80", unknown_key, 1},              // a stray continuation byte
      {"\xFF", unknown_key, 1},
      {"\xC3(", unknown_key, 1},             // a lead byte without its continuation
  });
}

TEST(KeyDecoder, ControlKeys) {
  expect_keys({
      {"\r", 13, 1}, {"\n", 13, 1},  // Enter, whether the terminal maps it or not
      {"\x7F", 8, 1}, {"\x08", 8, 1},  // Backspace, whichever byte the terminal sends
      {"\t", 9, 1},
      {"\x03", 3, 1},    // Ctrl+C is a key like any other
      {"\x1A", 26, 1},   // and so is Ctrl+Z, where the terminal does not take it to suspend
      {"\x11", 0x11, 1}, // Ctrl+Q: no flow control
      {std::string(1, '\0'), 0x103, 1},  // Ctrl+@
  });
}

TEST(KeyDecoder, EditingKeysInEveryCommonForm) {
  expect_keys({
      // CSI, as terminals send them in normal cursor mode
      {"\x1b[A", 0x148, 3}, {"\x1b[B", 0x150, 3}, {"\x1b[C", 0x14D, 3}, {"\x1b[D", 0x14B, 3},
      {"\x1b[H", 0x147, 3}, {"\x1b[F", 0x14F, 3},
      // SS3, in application cursor mode
      {"\x1bOA", 0x148, 3}, {"\x1bOB", 0x150, 3}, {"\x1bOC", 0x14D, 3}, {"\x1bOD", 0x14B, 3},
      {"\x1bOH", 0x147, 3}, {"\x1bOF", 0x14F, 3},
      // the VT220 editing keypad; 1 and 4 from the Linux console and tmux, 7 and 8 from rxvt
      {"\x1b[1~", 0x147, 4}, {"\x1b[2~", 0x152, 4}, {"\x1b[3~", 0x153, 4}, {"\x1b[4~", 0x14F, 4},
      {"\x1b[5~", 0x149, 4}, {"\x1b[6~", 0x151, 4}, {"\x1b[7~", 0x147, 4}, {"\x1b[8~", 0x14F, 4},
  });
}

TEST(KeyDecoder, FunctionKeysInEveryCommonForm) {
  expect_keys({
      {"\x1bOP", 0x13B, 3}, {"\x1bOQ", 0x13C, 3}, {"\x1bOR", 0x13D, 3}, {"\x1bOS", 0x13E, 3},
      {"\x1b[11~", 0x13B, 5}, {"\x1b[12~", 0x13C, 5}, {"\x1b[13~", 0x13D, 5}, {"\x1b[14~", 0x13E, 5},
      {"\x1b[15~", 0x13F, 5}, {"\x1b[17~", 0x140, 5}, {"\x1b[18~", 0x141, 5}, {"\x1b[19~", 0x142, 5},
      {"\x1b[20~", 0x143, 5}, {"\x1b[21~", 0x144, 5}, {"\x1b[23~", 0x185, 5}, {"\x1b[24~", 0x186, 5},
      // the Linux console's F1 to F5
      {"\x1b[[A", 0x13B, 4}, {"\x1b[[B", 0x13C, 4}, {"\x1b[[C", 0x13D, 4}, {"\x1b[[D", 0x13E, 4},
      {"\x1b[[E", 0x13F, 4},
  });
}

// The names every layer waits for are the PC codes, and the decoder gives
// them: a name that strayed from its code would leave a wait that no key
// ends.
TEST(KeyDecoder, TheNamedKeysAreThePcCodesTheDecoderGives) {
  struct Named {
    KeyCode name;
    KeyCode pc_code;
    std::string bytes;
  };
  const Named cases[] = {
      {keys::backspace, 8, "\x7F"}, {keys::tab, 9, "\t"},          {keys::enter, 13, "\r"},
      {keys::esc, 27, "\x1b"},      {keys::space, 32, " "},          {keys::shift_tab, 0x10F, "\x1b[Z"},
      {keys::home, 0x147, "\x1b[H"}, {keys::up, 0x148, "\x1b[A"},    {keys::pgup, 0x149, "\x1b[5~"},
      {keys::left, 0x14B, "\x1b[D"}, {keys::right, 0x14D, "\x1b[C"}, {keys::end, 0x14F, "\x1b[F"},
      {keys::down, 0x150, "\x1b[B"}, {keys::pgdn, 0x151, "\x1b[6~"}, {keys::ins, 0x152, "\x1b[2~"},
      {keys::del, 0x153, "\x1b[3~"}, {keys::f1, 0x13B, "\x1bOP"},    {keys::f2, 0x13C, "\x1bOQ"},
      {keys::f3, 0x13D, "\x1bOR"},   {keys::f4, 0x13E, "\x1bOS"},    {keys::f5, 0x13F, "\x1b[15~"},
      {keys::f6, 0x140, "\x1b[17~"}, {keys::f7, 0x141, "\x1b[18~"},  {keys::f8, 0x142, "\x1b[19~"},
      {keys::f9, 0x143, "\x1b[20~"}, {keys::f10, 0x144, "\x1b[21~"}, {keys::f11, 0x185, "\x1b[23~"},
      {keys::f12, 0x186, "\x1b[24~"},
  };
  for (const Named& c : cases) {
    EXPECT_EQ(c.name, c.pc_code) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(decode_key(c.bytes, false).key, c.name) << ::testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoder, ModifiersGiveThePcCodesOfTheModifiedKeys) {
  expect_keys({
      {"\x1b[1;5D", 0x173, 6},   // Ctrl+Left
      {"\x1b[1;5C", 0x174, 6},   // Ctrl+Right
      {"\x1b[1;5H", 0x177, 6},   // Ctrl+Home
      {"\x1b[5;5~", 0x184, 6},   // Ctrl+PgUp
      {"\x1b[3;5~", 0x193, 6},   // Ctrl+Del
      {"\x1b[1;2A", 0x148, 6},   // Shift leaves the grey keys as they are
      {"\x1b[1;3A", 0x198, 6},   // Alt+Up
      {"\x1b[1;7A", 0x198, 6},   // Ctrl+Alt+Up: Alt wins
      {"\x1b[1;9B", 0x1A0, 6},   // Meta counts as Alt
      {"\x1b[1;2P", 0x154, 6},   // Shift+F1
      {"\x1b[1;5Q", 0x15F, 6},   // Ctrl+F2
      {"\x1b[15;5~", 0x162, 7},  // Ctrl+F5
      {"\x1b[21;3~", 0x171, 7},  // Alt+F10
      {"\x1b[24;2~", 0x188, 7},  // Shift+F12
      {"\x1bO5D", 0x173, 4},     // older xterms: the modifier alone
      {"\x1bO2P", 0x154, 4},
      {"\x1b[2^", 0x192, 4},     // rxvt: Ctrl+Ins
      {"\x1b[7$", 0x147, 4},     // rxvt: Shift+Home
      {"\x1b[3@", 0x193, 4},     // rxvt: Ctrl+Shift+Del
      {"\x1b[a", 0x148, 3},      // rxvt: Shift+Up
      {"\x1bOd", 0x173, 3},      // rxvt: Ctrl+Left
      {"\x1b[Z", 0x10F, 3},      // Shift+Tab
  });
}

TEST(KeyDecoder, ApplicationKeypad) {
  expect_keys({
      {"\x1bOM", 13, 3}, {"\x1bOp", '0', 3}, {"\x1bOy", '9', 3}, {"\x1bOk", '+', 3},
      {"\x1bOm", '-', 3}, {"\x1bOj", '*', 3}, {"\x1bOo", '/', 3}, {"\x1bOn", '.', 3},
      {"\x1bOX", '=', 3},
  });
}

TEST(KeyDecoder, SequencesOfNoPcKeyAreUnknownAndTakenWhole) {
  expect_keys({
      {"\x1b[E", unknown_key, 3},      // the keypad's middle key
      {"\x1bOE", unknown_key, 3},
      {"\x1b[99~", unknown_key, 5},
      {"\x1b[200~", unknown_key, 6},   // a paste mark
      {"\x1b[[Z", unknown_key, 4},
      {"\x1b[1;\x03", unknown_key, 4}, // broken by a control byte, which stays a key
  });
}

// A terminal sends Alt held with a key as Esc and that key in one go; no
// list of the program accepts the PC codes it gives, so it is never an Esc
// and then the key (Alt+S at the main menu would quit).
TEST(KeyDecoder, EscTogetherWithAKeyIsAltHeldWithIt) {
  expect_keys({
      {"\x1bs", 0x11F, 2}, {"\x1bS", 0x11F, 2},  // Alt+S, either case
      {"\x1b" "e", 0x112, 2}, {"\x1b" "a", 0x11E, 2}, {"\x1b" "z", 0x12C, 2}, {"\x1b" "m", 0x132, 2},
      {"\x1b" "1", 0x178, 2}, {"\x1b" "0", 0x181, 2},
      {"\x1b\r", 0x11C, 2},    // Alt+Enter
      {"\x1b\x7F", 0x10E, 2},  // Alt+Backspace
      {"\x1b\t", 0x1A5, 2},    // Alt+Tab
      {"\x1b\x1b", 0x101, 2},  // Alt+Esc
      {"\x1b\x1b[A", 0x198, 4},   // Alt+Up as rxvt sends it
      {"\x1b\x1b[1;5D", 0x19B, 7},  // Alt+Ctrl+Left: Alt wins
      {"\x1b\x1bOP", 0x168, 4},   // Alt+F1
      {"\x1b\xC3\xB1", unknown_key, 3},  // Alt+ñ: the PC has no code for it
      {"\x1b,", unknown_key, 2},
      {"\x1b\x03", unknown_key, 2},
      {"\x1b\xE2\x82\xAC", unknown_key, 4},
  });
  // A run of Esc bytes is taken two by two.
  EXPECT_EQ(decode_all("\x1b\x1b\x1b"), (std::vector<KeyCode>{0x101, 27}));
  EXPECT_EQ(decode_all("\x1b\x1b\x1b\x1b"), (std::vector<KeyCode>{0x101, 0x101}));
}

TEST(KeyDecoder, BeginningsWaitForTheRestThenStandAlone) {
  struct Beginning {
    std::string bytes;
    KeyCode key;  // once no more input comes
    std::size_t length;
  };
  for (const Beginning& b : std::vector<Beginning>{
           {"\x1b", 27, 1},  // Esc alone: Esc
           {"\x1b[", unknown_key, 2},
           {"\x1bO", unknown_key, 2},
           {"\x1b[1;5", unknown_key, 5},
           {"\x1b[[", unknown_key, 3},
           {"\xC3", unknown_key, 1},
           {"\xE2\x82", unknown_key, 2},
           {"\x1b\x1b", 0x101, 2},  // maybe Alt+Up to come; else Alt+Esc
           {"\x1b\x1b[", unknown_key, 3},
           {"\x1b\xC3", unknown_key, 2},
       }) {
    EXPECT_TRUE(decode_key(b.bytes, true).incomplete()) << ::testing::PrintToString(b.bytes);
    const DecodedKey d = decode_key(b.bytes, false);
    EXPECT_EQ(d.key, b.key) << ::testing::PrintToString(b.bytes);
    EXPECT_EQ(d.length, b.length) << ::testing::PrintToString(b.bytes);
  }
}

TEST(KeyDecoder, RunawaySequenceDoesNotHoldTheInput) {
  const std::string runaway = "\x1b[" + std::string(100, '1');
  const DecodedKey d = decode_key(runaway, true);
  ASSERT_FALSE(d.incomplete());
  EXPECT_EQ(d.key, unknown_key);
}

TEST(KeyDecoder, StreamOfMixedInput) {
  EXPECT_EQ(decode_all("a\x1b[A\xC3\xB1\r\x1b\x1b[3~\x7F\x1bOS\x1b"),
            (std::vector<KeyCode>{'a', 0x148, 0xA4, 13, 0x1A3, 8, 0x13E, 27}));
}

TEST(KeyDecoder, TerminalDescriptionNamesWholeSequences) {
  const std::vector<KeySequence> terminal{
      {"\x1bOx", 0x144},   // a VT100's keypad key named F10
      {"\x1b" "A", 0x148},  // a VT52's Up
      {"\x1bXYZ", 0x13B},
      {"\x1b[1", 0x147},   // only the start of longer sequences
      {"\x08", 0x153},     // single bytes keep their meaning
  };
  expect_keys({{"\x1bOx", 0x144, 3}, {"\x1b" "A", 0x148, 2}, {"\x1bXYZ", 0x13B, 4}, {"\x08", 8, 1},
               {"\x1bOA", 0x148, 3}, {"\x1b[15~", 0x13F, 5}, {"\x1b[1;5D", 0x173, 6}},
              terminal);
  EXPECT_TRUE(decode_key("\x1bXY", true, terminal).incomplete());
  EXPECT_EQ(decode_all("\x1bXY", terminal), (std::vector<KeyCode>{0x12D, 'Y'}));  // Alt+X, Y
  EXPECT_EQ(decode_all("\x1bOx"), (std::vector<KeyCode>{'8'}));  // the same bytes without it
}

}  // namespace
}  // namespace quenador
