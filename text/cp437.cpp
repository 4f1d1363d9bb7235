// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/cp437.hpp"

#include "text/utf8.hpp"

namespace quenador {

std::string cp437_to_utf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) {
    const auto byte = static_cast<std::uint8_t>(c);
    // Text bytes below 0x80 are ASCII, tab and newline included; only the
    // screen shows the control range as glyphs.
    append_utf8(out, byte < 0x80 ? char32_t{byte} : cp437_to_unicode(byte));
  }
  return out;
}

std::optional<std::string> utf8_to_cp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const Utf8Result r = decode_utf8(utf8);
    if (r.status != Utf8Status::ok) return std::nullopt;
    const auto byte = unicode_to_cp437(r.decoded.code_point);
    if (!byte) return std::nullopt;
    out.push_back(static_cast<char>(*byte));
    utf8.remove_prefix(r.decoded.length);
  }
  return out;
}

std::string utf8_to_cp437_readable(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const Utf8Result r = decode_utf8(utf8);
    if (r.status != Utf8Status::ok) {
      out.push_back('?');
      utf8.remove_prefix(1);
      continue;
    }
    const auto byte = unicode_to_cp437(r.decoded.code_point);
    out.push_back(byte ? static_cast<char>(*byte) : '?');
    utf8.remove_prefix(r.decoded.length);
  }
  return out;
}

}  // namespace quenador
