// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/hex_text.hpp"

namespace quenador::test_support {

namespace {

std::string hex_digits(std::uint32_t value, int at_least) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (; value != 0 || static_cast<int>(out.size()) < at_least; value >>= 4) {
    out.insert(out.begin(), digits[value & 0x0F]);
  }
  return out;
}

}  // namespace

std::string hex_byte(std::uint8_t b) { return "0x" + hex_digits(b, 2); }

std::string code_point_name(char32_t c) { return "U+" + hex_digits(static_cast<std::uint32_t>(c), 4); }

}  // namespace quenador::test_support
