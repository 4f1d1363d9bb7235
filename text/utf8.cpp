// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/utf8.hpp"

#include <array>

namespace quenador {

namespace {

struct Composition {
  char base;
  char32_t accent;  // a combining mark
  char32_t letter;  // what the two make
};

constexpr char32_t grave = 0x300, acute = 0x301, circumflex = 0x302, tilde = 0x303, diaeresis = 0x308,
                   ring = 0x30A, cedilla = 0x327;

// Every letter of Latin-1 that has a canonical decomposition: the capitals
// from U+00C0, and the small letters 0x20 above them.
constexpr std::array<Composition, 26> capital_compositions{{
    {'A', grave, 0xC0},      {'A', acute, 0xC1},     {'A', circumflex, 0xC2}, {'A', tilde, 0xC3},
    {'A', diaeresis, 0xC4},  {'A', ring, 0xC5},      {'C', cedilla, 0xC7},    {'E', grave, 0xC8},
    {'E', acute, 0xC9},      {'E', circumflex, 0xCA}, {'E', diaeresis, 0xCB}, {'I', grave, 0xCC},
    {'I', acute, 0xCD},      {'I', circumflex, 0xCE}, {'I', diaeresis, 0xCF}, {'N', tilde, 0xD1},
    {'O', grave, 0xD2},      {'O', acute, 0xD3},     {'O', circumflex, 0xD4}, {'O', tilde, 0xD5},
    {'O', diaeresis, 0xD6},  {'U', grave, 0xD9},     {'U', acute, 0xDA},      {'U', circumflex, 0xDB},
    {'U', diaeresis, 0xDC},  {'Y', acute, 0xDD},
}};

// The letter that base and accent make; 0 when they make none.
char32_t composed(char base, char32_t accent) {
  if (base == 'y' && accent == diaeresis) return 0xFF;  // its capital is no Latin-1 letter
  const bool small = base >= 'a' && base <= 'z';
  const char capital = small ? static_cast<char>(base - 'a' + 'A') : base;
  for (const Composition& c : capital_compositions) {
    if (c.base == capital && c.accent == accent) return small ? c.letter + 0x20 : c.letter;
  }
  return 0;
}

}  // namespace

void append_utf8(std::string& out, char32_t cp) {
  auto put = [&out](unsigned v) { out.push_back(static_cast<char>(v)); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    put(0xC0 | (cp >> 6)), put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    put(0xE0 | (cp >> 12)), put(0x80 | ((cp >> 6) & 0x3F)), put(0x80 | (cp & 0x3F));
  } else {
    put(0xF0 | (cp >> 18)), put(0x80 | ((cp >> 12) & 0x3F));
    put(0x80 | ((cp >> 6) & 0x3F)), put(0x80 | (cp & 0x3F));
  }
}

std::string compose_latin_letters(std::string_view utf8) {
  // Every accent it joins lies from U+0300 to U+033F, whose first byte is
  // 0xCC: text without one is already composed.
  if (utf8.find('\xCC') == std::string_view::npos) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  // The last character written, while it is a plain letter that an accent
  // after it could join.
  char base = 0;
  while (!utf8.empty()) {
    const Utf8Result r = decode_utf8(utf8);
    const std::size_t length = r.status == Utf8Status::ok ? r.decoded.length : 1;
    const char32_t letter = r.status == Utf8Status::ok && base != 0 ? composed(base, r.decoded.code_point) : 0;
    if (letter != 0) {
      out.pop_back();
      append_utf8(out, letter);
      base = 0;
    } else {
      out.append(utf8.substr(0, length));
      const char c = utf8[0];
      base = length == 1 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) ? c : 0;
    }
    utf8.remove_prefix(length);
  }
  return out;
}

}  // namespace quenador
