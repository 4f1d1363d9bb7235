// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "table/table_file.hpp"

namespace quenador {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The tables are little-endian; nothing reads or writes them the other way.
TEST(TableByteOrder, SixteenBits) {
  struct Case { std::int16_t value; Bytes little; };
  const Case cases[] = {{0, {0, 0}}, {65, {0x41, 0}}, {0x1234, {0x34, 0x12}}, {-2, {0xFE, 0xFF}},
                        {INT16_MIN, {0x00, 0x80}}, {INT16_MAX, {0xFF, 0x7F}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Bytes b(2, 0xAA);
    EXPECT_EQ(put_int16(b.data(), c.value, 1), c.value);
    EXPECT_EQ(b, c.little);
    EXPECT_EQ(get_int16(b.data(), 1), c.value);
  }
}

TEST(TableByteOrder, ThirtyTwoBits) {
  struct Case { std::int32_t value; Bytes little; };
  const Case cases[] = {{0, {0, 0, 0, 0}},
                        {3, {3, 0, 0, 0}},
                        {0x12345678, {0x78, 0x56, 0x34, 0x12}},
                        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
                        {INT32_MIN, {0, 0, 0, 0x80}},
                        {INT32_MAX, {0xFF, 0xFF, 0xFF, 0x7F}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Bytes b(6, 0xAA);  // the put stays inside its four bytes
    EXPECT_EQ(put_int32(b.data() + 1, c.value, 1), c.value);
    EXPECT_EQ(Bytes(b.begin() + 1, b.begin() + 5), c.little);
    EXPECT_EQ(get_int32(b.data() + 1, 1), c.value);
    EXPECT_EQ(b.front(), 0xAA);
    EXPECT_EQ(b.back(), 0xAA);
  }
}

}  // namespace
}  // namespace quenador
