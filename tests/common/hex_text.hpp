// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers written out in hex for failure messages. Each insertion into a
// testing::AssertionResult is a message of its own, so a std::hex streamed
// before a number never reaches it: the number is written here instead.
#pragma once

#include <cstdint>
#include <string>

namespace quenador::test_support {

// "0x4F": two digits, upper case.
std::string hex_byte(std::uint8_t b);

// "U+263A": a Unicode code point, four digits at least.
std::string code_point_name(char32_t c);

}  // namespace quenador::test_support
