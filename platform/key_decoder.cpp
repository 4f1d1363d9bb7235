// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_decoder.hpp"

#include <array>
#include <cstdint>
#include <optional>

#include "text/cp437.hpp"
#include "text/utf8.hpp"

namespace quenador {
namespace {

constexpr char esc = '\x1b';

// A sequence longer than this without its final byte is no key.
constexpr std::size_t longest_sequence = 32;

// The PC scan codes of one key alone and with Shift, Ctrl and Alt.
struct PcKey {
  std::uint8_t plain, shift, ctrl, alt;
};

// Shift does not change the grey editing keys on the PC.
constexpr PcKey grey_key(KeyCode key, std::uint8_t ctrl, std::uint8_t alt) {
  return {scan_code_of(key), scan_code_of(key), ctrl, alt};
}

constexpr PcKey function_key(KeyCode key, std::uint8_t shift, std::uint8_t ctrl, std::uint8_t alt) {
  return {scan_code_of(key), shift, ctrl, alt};
}

constexpr PcKey home = grey_key(keys::home, 0x77, 0x97);
constexpr PcKey up = grey_key(keys::up, 0x8D, 0x98);
constexpr PcKey pgup = grey_key(keys::pgup, 0x84, 0x99);
constexpr PcKey left = grey_key(keys::left, 0x73, 0x9B);
constexpr PcKey right = grey_key(keys::right, 0x74, 0x9D);
constexpr PcKey end = grey_key(keys::end, 0x75, 0x9F);
constexpr PcKey down = grey_key(keys::down, 0x91, 0xA0);
constexpr PcKey pgdn = grey_key(keys::pgdn, 0x76, 0xA1);
constexpr PcKey ins = grey_key(keys::ins, 0x92, 0xA2);
constexpr PcKey del = grey_key(keys::del, 0x93, 0xA3);

constexpr std::array<PcKey, 12> function_keys{{
    function_key(keys::f1, 0x54, 0x5E, 0x68), function_key(keys::f2, 0x55, 0x5F, 0x69),
    function_key(keys::f3, 0x56, 0x60, 0x6A), function_key(keys::f4, 0x57, 0x61, 0x6B),
    function_key(keys::f5, 0x58, 0x62, 0x6C), function_key(keys::f6, 0x59, 0x63, 0x6D),
    function_key(keys::f7, 0x5A, 0x64, 0x6E), function_key(keys::f8, 0x5B, 0x65, 0x6F),
    function_key(keys::f9, 0x5C, 0x66, 0x70), function_key(keys::f10, 0x5D, 0x67, 0x71),
    function_key(keys::f11, 0x87, 0x89, 0x8B), function_key(keys::f12, 0x88, 0x8A, 0x8C),
}};

// The modifier parameter of the xterm forms is 1 plus a bit set: 1 Shift,
// 2 Alt, 4 Ctrl, 8 Meta. Alt wins over Ctrl, Ctrl over Shift, as on the PC.
constexpr int mod_shift = 2;
constexpr int mod_alt = 3;
constexpr int mod_ctrl = 5;
constexpr int mod_ctrl_shift = 6;

KeyCode pc_key(const PcKey& key, int modifier) {
  const int bits = modifier > 1 ? modifier - 1 : 0;
  std::uint8_t scan = key.plain;
  if (bits & (2 | 8)) {
    scan = key.alt;
  } else if (bits & 4) {
    scan = key.ctrl;
  } else if (bits & 1) {
    scan = key.shift;
  }
  return extended_key(scan);
}

// The keys of "CSI n ~": the VT220 editing keypad and function keys.
const PcKey* tilde_key(int n) {
  switch (n) {
    case 1: case 7: return &home;  // 7 and 8: rxvt
    case 2: return &ins;
    case 3: return &del;
    case 4: case 8: return &end;
    case 5: return &pgup;
    case 6: return &pgdn;
    case 11: case 12: case 13: case 14: case 15:
      return &function_keys[static_cast<std::size_t>(n - 11)];
    case 17: case 18: case 19: case 20: case 21:
      return &function_keys[static_cast<std::size_t>(n - 12)];
    case 23: case 24:
      return &function_keys[static_cast<std::size_t>(n - 13)];
    default: return nullptr;
  }
}

// One CSI ("Esc [") or SS3 ("Esc O") sequence: up to two numeric
// parameters and the final byte.
struct Sequence {
  char intro = '[';     // '[' CSI, 'O' SS3, 'L' the Linux console's "Esc [ [" F1-F5
  int params[2]{};
  int param_count = 0;
  char final = 0;
};

enum class Extent { complete, incomplete, broken };

// Finds where the sequence that starts input ends. Pre: input starts with
// Esc followed by '[' or 'O'.
Extent scan_sequence(std::string_view input, Sequence& seq, std::size_t& length) {
  seq.intro = input[1];
  std::size_t i = 2;
  if (seq.intro == '[' && i < input.size() && input[i] == '[') {
    if (i + 1 >= input.size()) return Extent::incomplete;
    seq.intro = 'L';
    seq.final = input[i + 1];
    length = i + 2;
    return Extent::complete;
  }
  // Parameter bytes: digits, ';', ':' and the private markers < = > ?.
  // Only the first two numbers are read.
  int count = 0;
  for (; i < input.size(); ++i) {
    const auto b = static_cast<unsigned char>(input[i]);
    if (b < 0x30 || b > 0x3F) break;
    if (i + 1 >= longest_sequence) {
      length = i + 1;
      return Extent::broken;
    }
    if (b == ';') {
      count = count == 0 ? 2 : count + 1;
    } else if (b >= '0' && b <= '9') {
      if (count == 0) count = 1;
      if (count <= 2 && seq.params[count - 1] < 10000) seq.params[count - 1] = seq.params[count - 1] * 10 + (b - '0');
    }
  }
  seq.param_count = count < 2 ? count : 2;
  if (i >= input.size()) return Extent::incomplete;
  // Any printable byte ends a key sequence; rxvt ends some with '$'.
  const auto b = static_cast<unsigned char>(input[i]);
  if (b < 0x20 || b > 0x7E) {
    length = i;  // the stray byte is read as a key of its own
    return Extent::broken;
  }
  seq.final = static_cast<char>(b);
  length = i + 1;
  return Extent::complete;
}

KeyCode sequence_key(const Sequence& seq) {
  if (seq.intro == 'L') {
    if (seq.final >= 'A' && seq.final <= 'E') return pc_key(function_keys[static_cast<std::size_t>(seq.final - 'A')], 1);
    return unknown_key;
  }
  const bool csi = seq.intro == '[';
  switch (seq.final) {
    case '~': case '^': case '$': case '@': {
      const PcKey* key = csi ? tilde_key(seq.params[0]) : nullptr;
      if (key == nullptr) return unknown_key;
      int modifier = seq.param_count >= 2 ? seq.params[1] : 1;
      if (seq.final == '^') modifier = mod_ctrl;  // rxvt's Ctrl, Shift and Ctrl+Shift forms
      if (seq.final == '$') modifier = mod_shift;
      if (seq.final == '@') modifier = mod_ctrl_shift;
      return pc_key(*key, modifier);
    }
    default:
      break;
  }
  // "CSI 1 ; m A" names the modifier second; older forms give it alone.
  int modifier = 1;
  if (seq.param_count >= 2) {
    modifier = seq.params[1];
  } else if (seq.param_count == 1 && seq.params[0] > 1) {
    modifier = seq.params[0];
  }
  switch (seq.final) {
    case 'A': return pc_key(up, modifier);
    case 'B': return pc_key(down, modifier);
    case 'C': return pc_key(right, modifier);
    case 'D': return pc_key(left, modifier);
    case 'H': return pc_key(home, modifier);
    case 'F': return pc_key(end, modifier);
    case 'P': case 'Q': case 'R': case 'S':
      return pc_key(function_keys[static_cast<std::size_t>(seq.final - 'P')], modifier);
    default:
      break;
  }
  if (csi) {
    if (seq.final == 'Z') return keys::shift_tab;
    switch (seq.final) {  // rxvt's Shift+arrows
      case 'a': return pc_key(up, mod_shift);
      case 'b': return pc_key(down, mod_shift);
      case 'c': return pc_key(right, mod_shift);
      case 'd': return pc_key(left, mod_shift);
      default: return unknown_key;
    }
  }
  switch (seq.final) {  // rxvt's Ctrl+arrows
    case 'a': return pc_key(up, mod_ctrl);
    case 'b': return pc_key(down, mod_ctrl);
    case 'c': return pc_key(right, mod_ctrl);
    case 'd': return pc_key(left, mod_ctrl);
    default: break;
  }
  // The numeric keypad in application mode: SS3 M is Enter, SS3 j to y are
  // * + , - . / and the digits, SS3 X is =.
  if (seq.final == 'M') return keys::enter;
  if (seq.final >= 'j' && seq.final <= 'y') return static_cast<KeyCode>(seq.final - 0x40);
  if (seq.final == 'X') return '=';
  return unknown_key;
}

// The longest terminal sequence at the start of input, or whether input is
// the beginning of one.
struct TerminalMatch {
  const KeySequence* full = nullptr;
  bool partial = false;
};

TerminalMatch match_terminal_keys(std::string_view input, std::span<const KeySequence> terminal_keys) {
  TerminalMatch m;
  for (const KeySequence& k : terminal_keys) {
    if (k.bytes.size() < 2 || k.bytes[0] != esc) continue;
    if (input.starts_with(k.bytes)) {
      if (m.full == nullptr || k.bytes.size() > m.full->bytes.size()) m.full = &k;
    } else if (std::string_view(k.bytes).starts_with(input)) {
      m.partial = true;
    }
  }
  return m;
}

// The scan codes of the letter and digit keys, which Alt gives on the PC.
constexpr std::array<std::uint8_t, 26> alt_letters{
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,  // a to m
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // n to z
};
constexpr std::array<std::uint8_t, 10> alt_digits{0x81, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80};

// The PC's code for Alt held with key; unknown_key where the PC has none.
KeyCode alt_form(KeyCode key) {
  if (key >= 'a' && key <= 'z') return extended_key(alt_letters[key - 'a']);
  if (key >= 'A' && key <= 'Z') return extended_key(alt_letters[key - 'A']);
  if (key >= '0' && key <= '9') return extended_key(alt_digits[key - '0']);
  switch (key) {
    case keys::esc: return extended_key(0x01);
    case keys::backspace: return extended_key(0x0E);
    case keys::enter: return extended_key(0x1C);
    case keys::tab: return extended_key(0xA5);
    default: break;
  }
  if (key > extended_key(0) && key < unknown_key) {
    const auto scan = scan_code_of(key);
    for (const PcKey* k : {&home, &up, &pgup, &left, &right, &end, &down, &pgdn, &ins, &del}) {
      if (scan == k->plain || scan == k->shift || scan == k->ctrl || scan == k->alt) return pc_key(*k, mod_alt);
    }
    for (const PcKey& k : function_keys) {
      if (scan == k.plain || scan == k.shift || scan == k.ctrl || scan == k.alt) return pc_key(k, mod_alt);
    }
  }
  return unknown_key;
}

// alt_prefix: whether an Esc that comes with more bytes may be Alt held with
// the key they make; it may not a second time, so that a run of Esc bytes is
// taken two by two.
DecodedKey decode_escape(std::string_view input, bool more_may_follow,
                         std::span<const KeySequence> terminal_keys, bool alt_prefix = true) {
  if (input.size() == 1) return more_may_follow ? DecodedKey{} : DecodedKey{keys::esc, 1};
  if (input[1] == '[' || input[1] == 'O') {
    Sequence seq;
    std::size_t length = 0;
    switch (scan_sequence(input, seq, length)) {
      case Extent::complete: {
        // The description names what a whole sequence means; one of its
        // sequences that is only the start of this one does not cut it.
        const std::string_view bytes = input.substr(0, length);
        for (const KeySequence& k : terminal_keys) {
          if (k.bytes == bytes) return {k.key, length};
        }
        return {sequence_key(seq), length};
      }
      case Extent::broken:
        return {unknown_key, length};
      case Extent::incomplete:
        if (more_may_follow) return {};
        // Cut short and no more came: no key, and not Esc either.
        return {unknown_key, input.size()};
    }
  }
  // Other forms (a VT52's "Esc A") only as the description names them.
  const TerminalMatch m = match_terminal_keys(input, terminal_keys);
  if (m.full != nullptr) return {m.full->key, m.full->bytes.size()};
  if (more_may_follow && m.partial) return {};
  if (!alt_prefix) return {keys::esc, 1};
  // An Esc that came with the bytes after it is no Esc: a terminal sends Alt
  // held with a key as Esc and that key, in one go. Esc alone is told by the
  // wait after it.
  const std::string_view rest = input.substr(1);
  const DecodedKey held = rest[0] == esc ? decode_escape(rest, more_may_follow, terminal_keys, false)
                                         : decode_key(rest, more_may_follow, terminal_keys);
  if (held.incomplete()) return {};
  return {alt_form(held.key), held.length + 1};
}

DecodedKey decode_character(std::string_view input, bool more_may_follow) {
  const Utf8Result r = decode_utf8(input);
  switch (r.status) {
    case Utf8Status::incomplete:
      if (more_may_follow) return {};
      return {unknown_key, input.size()};
    case Utf8Status::invalid:
      return {unknown_key, 1};
    case Utf8Status::ok:
      break;
  }
  const std::optional<std::uint8_t> byte = unicode_to_cp437(r.decoded.code_point);
  if (!byte || *byte < 0x20 || *byte == 0x7F) return {unknown_key, r.decoded.length};
  return {*byte, r.decoded.length};
}

}  // namespace

DecodedKey decode_key(std::string_view input, bool more_may_follow, std::span<const KeySequence> terminal_keys,
                      std::span<const KeyCode> byte_keys) {
  const auto first = static_cast<unsigned char>(input[0]);
  if (first == 0x1B) return decode_escape(input, more_may_follow, terminal_keys);
  if (first == 0x7F || first == 0x08) return {keys::backspace, 1};  // whichever the terminal sends
  if (first == '\r' || first == '\n') return {keys::enter, 1};
  if (first == 0x00) return {extended_key(0x03), 1};  // Ctrl+@, as the PC gives it
  if (first < 0x80) return {first, 1};   // other control keys are their bytes: Ctrl+C is 3
  if (byte_keys.size() == 0x80) return {byte_keys[first - 0x80], 1};
  return decode_character(input, more_may_follow);
}

}  // namespace quenador
