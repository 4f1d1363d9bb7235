// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/letter_order.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text/cp437_literal.hpp"

namespace quenador {
namespace {

using namespace literals;

int sign(int v) { return (v > 0) - (v < 0); }

TEST(LetterOrder, SpanishAlphabetWithCapitalBeforeItsLowerCase) {
  // Every capital just before its lower-case form, Ñ/ñ between n and O.
  const std::string order = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnÑñOoPpQqRrSsTtUuVvWwXxYyZz"_cp.data();
  for (std::size_t i = 1; i < order.size(); ++i) {
    EXPECT_LT(compare_chars(order[i - 1], order[i]), 0)
        << "at " << i << ": " << int{byte_of(order[i - 1])} << " vs " << int{byte_of(order[i])};
  }
}

TEST(LetterOrder, AccentedVowelsWeighAsPlainOnes) {
  struct Same { std::string_view a, b; };
  for (const Same& s : std::vector<Same>{
           {"a"_cp, "áàâä"_cp}, {"e"_cp, "éèêë"_cp}, {"i"_cp, "íìîï"_cp},
           {"o"_cp, "óòôö"_cp}, {"u"_cp, "úùûü"_cp}, {"c"_cp, "ç"_cp},
           {"A"_cp, "Ä"_cp}, {"C"_cp, "Ç"_cp}, {"E"_cp, "É"_cp}, {"O"_cp, "Ö"_cp},
           {"U"_cp, "Ü"_cp}, {"Z"_cp, "æ"_cp}}) {
    for (char c : s.b) EXPECT_EQ(compare_chars(s.a[0], c), 0) << s.a;
  }
}

TEST(LetterOrder, SignsAndSymbolsFollowTheLetters) {
  // Æ between a and B; the signs after z in their listed order.
  EXPECT_LT(compare_chars('a', "Æ"_cp[0]), 0);
  EXPECT_LT(compare_chars("Æ"_cp[0], 'B'), 0);
  const std::string tail = "z[\\]^_`{|}~\x7F" + std::string("åÅÿ¢£¥₧ƒ"_cp);
  for (std::size_t i = 1; i < tail.size(); ++i) EXPECT_LT(compare_chars(tail[i - 1], tail[i]), 0) << i;
  // Digits, blank and punctuation keep their own code and sort before letters.
  EXPECT_LT(compare_chars('9', 'A'), 0);
  EXPECT_EQ(compare_chars(' ', '\0'), 0x20);
  EXPECT_EQ(compare_chars("ƒ"_cp[0], '\0'), 0xA5);
  EXPECT_EQ(compare_chars(static_cast<char>(0xFF), '\0'), 255);
}

TEST(LetterOrder, OnlyNulWeighsZero) {
  for (int b = 1; b < 256; ++b) EXPECT_NE(collation_weights[b], 0) << b;
  EXPECT_EQ(collation_weights[0], 0);
}

TEST(LetterOrder, CompareWords) {
  struct Case { std::string_view a, b; int expected_sign; };
  for (const Case& c : std::vector<Case>{
           {"", "", 0},
           {"", "a", -1},
           {"cana", "caña"_cp, -1},
           {"caña"_cp, "cao", -1},
           {"canción"_cp, "cancion", 0},
           {"Casa", "casa", -1},
           {"casa", "casas", -1},
           {"zorro", "ñandú"_cp, 1},
       }) {
    const std::string a(c.a), b(c.b);
    EXPECT_EQ(sign(compare_words(a.c_str(), b.c_str())), c.expected_sign) << c.a << " / " << c.b;
    EXPECT_EQ(sign(compare_words(b.c_str(), a.c_str())), -c.expected_sign) << c.b << " / " << c.a;
  }
}

TEST(CaseTables, UpperAndLower) {
  struct Case { std::string_view from, upper, lower; };
  for (const Case& c : std::vector<Case>{
           {"azAZ", "AZAZ", "azaz"},
           {"áéíóúñ"_cp, "AÉIOUÑ"_cp, "áéíóúñ"_cp},
           {"ÑÇÄÅÉÆÖÜ"_cp, "ÑÇÄÅÉÆÖÜ"_cp, "ñçäåéæöü"_cp},
           {"üâäàåçêëèïîìæôöòûù"_cp, "ÜAÄAÅÇEEEIIIÆOÖOUU"_cp, "üâäàåçêëèïîìæôöòûù"_cp},
           {"ÿ09 @[{"_cp, "ÿ09 @[{"_cp, "ÿ09 @[{"_cp},
       }) {
    ASSERT_EQ(c.from.size(), c.upper.size());
    for (std::size_t i = 0; i < c.from.size(); ++i) {
      EXPECT_EQ(upper_char(c.from[i]), c.upper[i]) << "upper of byte " << int{byte_of(c.from[i])};
      EXPECT_EQ(lower_char(c.from[i]), c.lower[i]) << "lower of byte " << int{byte_of(c.from[i])};
    }
  }
}

TEST(CaseTables, LowerStringInPlace) {
  std::string s("ABCÑ"_cp);
  EXPECT_EQ(&lower_string(s), &s);
  EXPECT_EQ(s, "abcñ"_cp);
}

}  // namespace
}  // namespace quenador
