// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/cp437.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/cp437_literal.hpp"
#include "text/utf8.hpp"

namespace quenador {
namespace {

using namespace literals;

TEST(Cp437, EveryByteRoundTripsThroughUnicodeAndUtf8) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(byte)), byte) << b;

    std::string glyph;
    append_utf8(glyph, cp437_to_unicode(byte));
    EXPECT_EQ(utf8_to_cp437(glyph), std::string(1, static_cast<char>(b))) << b;

    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(one)), one) << b;
  }
}

TEST(Cp437, KnownGlyphs) {
  struct Case { std::uint8_t byte; char32_t code_point; };
  for (const Case& c : std::vector<Case>{
           {0x01, U'☺'}, {0x07, U'•'}, {0x1B, U'←'}, {0x1F, U'▼'}, {0x7F, U'⌂'},
           {0x81, U'ü'}, {0x9B, U'¢'}, {0x9E, U'₧'}, {0xA0, U'á'}, {0xA4, U'ñ'},
           {0xA5, U'Ñ'}, {0xA8, U'¿'}, {0xAD, U'¡'}, {0xAE, U'«'}, {0xAF, U'»'},
           {0xB3, U'│'}, {0xC4, U'─'}, {0xC9, U'╔'}, {0xCE, U'╬'}, {0xDA, U'┌'},
           {0xDB, U'█'}, {0xE1, U'ß'}, {0xFE, U'■'}, {0xFF, U'\u00A0'}}) {
    EXPECT_EQ(cp437_to_unicode(c.byte), c.code_point) << int{c.byte};
  }
}

TEST(Cp437, ControlBytesHaveNoControlGlyph) {
  for (int b = 1; b < 0x20; ++b) EXPECT_GE(cp437_to_unicode(static_cast<std::uint8_t>(b)), 0xA0u) << b;
  EXPECT_GE(cp437_to_unicode(0x7F), 0xA0u);
}

TEST(Cp437, CodePointsItLacks) {
  for (char32_t cp : {U'€', U'Á', U'Ê', U'ő', U'😀', U'\u0080', U'\u00A4'}) {
    EXPECT_FALSE(unicode_to_cp437(cp)) << static_cast<unsigned>(cp);
  }
  EXPECT_FALSE(utf8_to_cp437("Árbol"));
  EXPECT_FALSE(utf8_to_cp437("\xC3"));       // cut short
  EXPECT_FALSE(utf8_to_cp437("\xC3\x28"));   // bad continuation
  EXPECT_FALSE(utf8_to_cp437("\xC0\xAF"));   // overlong
  EXPECT_FALSE(utf8_to_cp437("\xED\xA0\x80"));  // surrogate
  EXPECT_EQ(utf8_to_cp437("ni\xC3\xB1o\tx"), std::string("ni\xA4o\tx"));
}

TEST(Cp437, ReadableFormOfOutsideText) {
  struct Case {
    std::string utf8;
    std::string shown;
  };
  for (const Case& c : std::vector<Case>{
           {"Quenador.cnf", "Quenador.cnf"},
           {"configuración.cnf", std::string("configuraci\xA2n.cnf")},
           {"ł.cnf", "?.cnf"},                // a character code page 437 lacks
           {"Łódź", std::string("?\xA2" "d?")},
           {"😀", "?"},                       // one mark for all four bytes
           {"\xF1.cnf", "?.cnf"},             // a Latin-1 byte, no UTF-8
           {"\xC3(", "?("},                   // a lead byte without its continuation
           {"\xED\xA0\x80", "???"},          // a surrogate: three bytes of no character
           {"", ""},
       }) {
    EXPECT_EQ(utf8_to_cp437_readable(c.utf8), c.shown) << c.utf8;
  }
}

TEST(Cp437, Literal) {
  static_assert("Automática"_cp == std::string_view("Autom\xA0tica"));
  static_assert("¿Quieres terminar el programa?"_cp.size() == 30);
  static_assert("╔═╗"_cp == std::string_view("\xC9\xCD\xBB"));
  EXPECT_EQ("Búsqueda concluida"_cp, "B\xA3squeda concluida");
  EXPECT_EQ("Búsqueda"_cp.data()[8], '\0');  // usable as a C string
}

TEST(Utf8, DecodeStatuses) {
  struct Case { std::string_view in; Utf8Status status; char32_t cp; std::size_t len; };
  for (const Case& c : std::vector<Case>{
           {"", Utf8Status::incomplete, 0, 0},
           {"a", Utf8Status::ok, U'a', 1},
           {"\xC3\xB1", Utf8Status::ok, U'ñ', 2},
           {"\xE2\x94\x80", Utf8Status::ok, U'─', 3},
           {"\xF0\x9F\x98\x80", Utf8Status::ok, U'😀', 4},
           {"\xE2\x94", Utf8Status::incomplete, 0, 0},
           {"\x80", Utf8Status::invalid, 0, 1},
           {"\xFF", Utf8Status::invalid, 0, 1},
           {"\xF4\x90\x80\x80", Utf8Status::invalid, 0, 1},
       }) {
    const Utf8Result r = decode_utf8(c.in);
    EXPECT_EQ(r.status, c.status);
    if (c.status == Utf8Status::ok) {
      EXPECT_EQ(r.decoded.code_point, c.cp);
      EXPECT_EQ(r.decoded.length, c.len);
    }
  }
}

}  // namespace
}  // namespace quenador
