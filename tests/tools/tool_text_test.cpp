// SPDX-License-Identifier: GPL-3.0-or-later
// Outside bytes shown in a message: whatever they are, what reaches the
// terminal is UTF-8 without a control character, and it tells the bytes
// apart (read back, it gives them again).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text/utf8.hpp"
#include "tools/common/tool_text.hpp"

namespace quenador {
namespace {

// The bytes a shown text stands for: \xNN as that byte, \\ as a backslash.
std::string read_back(const std::string& shown) {
  std::string bytes;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != '\\') {
      bytes += shown[i];
    } else if (shown[i + 1] == '\\') {
      bytes += '\\';
      ++i;
    } else {
      EXPECT_EQ(shown[i + 1], 'x');
      bytes += static_cast<char>(std::stoi(shown.substr(i + 2, 2), nullptr, 16));
      i += 3;
    }
  }
  return bytes;
}

TEST(ShownText, IsPlainUtf8AndGivesTheBytesBack) {
  std::mt19937 random(1998);
  // Bytes drawn mostly from the troublesome ones: controls, backslashes,
  // lead and continuation bytes, and some letters.
  const std::string pool = std::string("\x00\x01\x07\x09\x0a\x0d\x1b\x7f\\ aZñ\xc2\x80\x85\x9b\xc3\xa1\xe2\x82\xac", 22) +
                           "\xed\xa0\xf0\x9f\x98\x80\xf4\x90\xff\xfe\xc0\xaf";
  for (int n = 0; n < 2000; ++n) {
    std::string bytes;
    const int length = static_cast<int>(random() % 24);
    for (int k = 0; k < length; ++k) bytes += pool[random() % pool.size()];
    const std::string shown = tools::shown_text(bytes);
    std::string_view rest = shown;
    while (!rest.empty()) {
      const Utf8Result r = decode_utf8(rest);
      ASSERT_EQ(r.status, Utf8Status::ok) << shown;
      const char32_t c = r.decoded.code_point;
      ASSERT_FALSE(c < 0x20 || (c >= 0x7f && c < 0xa0)) << shown;
      rest.remove_prefix(r.decoded.length);
    }
    ASSERT_EQ(read_back(shown), bytes) << shown;
  }
}

TEST(ShownText, ACutTextEndsInAnEllipsisAfterWholeCharacters) {
  struct Case {
    std::string bytes;
    std::size_t max_chars;
    std::string shown;
  };
  for (const Case& c : std::vector<Case>{
           {"cañonera", 4, "caño…"},
           {"cañonera", 8, "cañonera"},
           {"\x1b\x1b\x1b", 2, "\\x1b\\x1b…"},
           {"ab\xe2\x82\xac", 3, "ab€"},  // a character of three bytes counts once
           {"ab\xe2\x82", 3, "ab\\xe2…"},  // each byte that is no character counts once
       }) {
    EXPECT_EQ(tools::shown_text(c.bytes, c.max_chars), c.shown) << c.bytes;
  }
}

}  // namespace
}  // namespace quenador
