// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>

#include "table/table_file.hpp"

namespace quenador {

// The values travel through unsigned types, so that no shift ever meets a
// negative number.

std::int16_t get_int16(const std::uint8_t* buffer, int little_endian) {
  const unsigned lo = little_endian == 1 ? buffer[0] : buffer[1];
  const unsigned hi = little_endian == 1 ? buffer[1] : buffer[0];
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

std::int16_t put_int16(std::uint8_t* buffer, std::int16_t value, int little_endian) {
  const auto v = static_cast<std::uint16_t>(value);
  buffer[0] = static_cast<std::uint8_t>(v & 0xFF);
  buffer[1] = static_cast<std::uint8_t>(v >> 8);
  if (little_endian != 1) swap_bytes(buffer[0], buffer[1]);
  return value;
}

std::int32_t get_int32(const std::uint8_t* buffer, int little_endian) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    const int at = little_endian == 1 ? 3 - i : i;
    v = (v << 8) | buffer[at];
  }
  return static_cast<std::int32_t>(v);
}

std::int32_t put_int32(std::uint8_t* buffer, std::int32_t value, int little_endian) {
  std::uint32_t v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    const int at = little_endian == 1 ? i : 3 - i;
    buffer[at] = static_cast<std::uint8_t>(v & 0xFF);
    v >>= 8;
  }
  return value;
}

void swap_bytes(std::uint8_t& a, std::uint8_t& b) {
  const std::uint8_t t = a;
  a = b;
  b = t;
}

}  // namespace quenador
