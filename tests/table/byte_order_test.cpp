#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "table/table_file.hpp"

namespace quenador {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(TableByteOrder, SixteenBitsBothWays) {
  struct Case { std::int16_t value; Bytes little; };
  const Case cases[] = {{0, {0, 0}}, {65, {0x41, 0}}, {0x1234, {0x34, 0x12}}, {-2, {0xFE, 0xFF}},
                        {INT16_MIN, {0x00, 0x80}}, {INT16_MAX, {0xFF, 0x7F}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const Bytes big = {c.little[1], c.little[0]};
    Bytes b(2, 0xAA);
    EXPECT_EQ(put_int16(b.data(), c.value, 1), c.value);
    EXPECT_EQ(b, c.little);
    EXPECT_EQ(get_int16(b.data(), 1), c.value);
    EXPECT_EQ(put_int16(b.data(), c.value, 0), c.value);
    EXPECT_EQ(b, big);
    EXPECT_EQ(get_int16(b.data(), 0), c.value);
  }
}

TEST(TableByteOrder, ThirtyTwoBitsBothWays) {
  struct Case { std::int32_t value; Bytes little; };
  const Case cases[] = {{0, {0, 0, 0, 0}},
                        {3, {3, 0, 0, 0}},
                        {0x12345678, {0x78, 0x56, 0x34, 0x12}},
                        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
                        {INT32_MIN, {0, 0, 0, 0x80}},
                        {INT32_MAX, {0xFF, 0xFF, 0xFF, 0x7F}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const Bytes big(c.little.rbegin(), c.little.rend());
    Bytes b(6, 0xAA);  // the puts stay inside their four bytes
    EXPECT_EQ(put_int32(b.data() + 1, c.value, 1), c.value);
    EXPECT_EQ(Bytes(b.begin() + 1, b.begin() + 5), c.little);
    EXPECT_EQ(get_int32(b.data() + 1, 1), c.value);
    EXPECT_EQ(put_int32(b.data() + 1, c.value, 0), c.value);
    EXPECT_EQ(Bytes(b.begin() + 1, b.begin() + 5), big);
    EXPECT_EQ(get_int32(b.data() + 1, 0), c.value);
    EXPECT_EQ(b.front(), 0xAA);
    EXPECT_EQ(b.back(), 0xAA);
  }
}

TEST(TableByteOrder, SwapBytes) {
  std::uint8_t a = 0x01;
  std::uint8_t b = 0xFE;
  swap_bytes(a, b);
  EXPECT_EQ(a, 0xFE);
  EXPECT_EQ(b, 0x01);
}

}  // namespace
}  // namespace quenador
