// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/entries.hpp"
#include "fuzz/expect.hpp"
#include "text/cp437.hpp"
#include "text/utf8.hpp"

namespace quenador::fuzz {

namespace {

// The well-formed UTF-8 sequences as the Unicode standard lists them (its
// table of byte ranges), written out independently of the decoder.
struct Reference {
  enum class Kind { ok, prefix, invalid } kind;
  char32_t code_point = 0;
  std::size_t length = 0;
};

Reference reference_decode(std::string_view s) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = b(0);
  if (lead < 0x80) return {Reference::Kind::ok, lead, 1};
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead == 0xE0) {
    length = 3, low = 0xA0;
  } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
    length = 3;
  } else if (lead == 0xED) {
    length = 3, high = 0x9F;
  } else if (lead == 0xF0) {
    length = 4, low = 0x90;
  } else if (lead >= 0xF1 && lead <= 0xF3) {
    length = 4;
  } else if (lead == 0xF4) {
    length = 4, high = 0x8F;
  } else {
    return {Reference::Kind::invalid};
  }
  char32_t value = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= s.size()) return {Reference::Kind::prefix};
    const unsigned char lo = i == 1 ? low : 0x80, hi = i == 1 ? high : 0xBF;
    if (b(i) < lo || b(i) > hi) return {Reference::Kind::invalid};
    value = (value << 6) | (b(i) & 0x3F);
  }
  return {Reference::Kind::ok, value, length};
}

// The byte of a code point found by walking the table, not by the search
// of the conversion.
std::optional<std::uint8_t> reference_byte(char32_t cp) {
  if (cp < 0x80) return static_cast<std::uint8_t>(cp);
  for (int byte = 0; byte < 256; ++byte) {
    if ((byte < 0x20 || byte >= 0x7F) && cp437_to_unicode_table[static_cast<std::size_t>(byte)] == cp) {
      return static_cast<std::uint8_t>(byte);
    }
  }
  return std::nullopt;
}

void check_as_utf8(std::string_view s) {
  std::string expected;
  bool convertible = true;
  for (std::string_view rest = s; !rest.empty();) {
    const Reference ref = reference_decode(rest);
    const Utf8Result got = decode_utf8(rest);
    if (ref.kind == Reference::Kind::ok) {
      FUZZ_EXPECT(got.status == Utf8Status::ok);
      FUZZ_EXPECT(got.decoded.code_point == ref.code_point && got.decoded.length == ref.length);
      std::string again;
      append_utf8(again, ref.code_point);
      FUZZ_EXPECT(again == rest.substr(0, ref.length));
      const std::optional<std::uint8_t> byte = reference_byte(ref.code_point);
      FUZZ_EXPECT(unicode_to_cp437(ref.code_point) == byte);
      if (byte) expected.push_back(static_cast<char>(*byte));
      convertible = convertible && byte.has_value();
      rest.remove_prefix(ref.length);
      continue;
    }
    FUZZ_EXPECT(got.status != Utf8Status::ok);
    if (ref.kind == Reference::Kind::prefix) FUZZ_EXPECT(got.status == Utf8Status::incomplete);
    convertible = false;
    rest.remove_prefix(1);
  }
  const std::optional<std::string> cp437 = utf8_to_cp437(s);
  FUZZ_EXPECT(cp437.has_value() == convertible);
  if (cp437) FUZZ_EXPECT(*cp437 == expected);
}

// Every CP437 byte has a glyph that comes back as the same byte.
void check_as_cp437(std::string_view s) {
  const std::string utf8 = cp437_to_utf8(s);
  const std::optional<std::string> back = utf8_to_cp437(utf8);
  FUZZ_EXPECT(back.has_value() && *back == s);
}

}  // namespace

int run_text_input(const std::uint8_t* data, std::size_t size) {
  const std::string_view s(reinterpret_cast<const char*>(data), size);
  check_as_cp437(s);
  check_as_utf8(s);
  return 0;
}

}  // namespace quenador::fuzz
