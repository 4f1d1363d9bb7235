// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/common/tool_text.hpp"

#include "text/utf8.hpp"

namespace quenador::tools {

namespace {

constexpr std::size_t excerpt_chars = 40;

bool control_character(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

void append_escaped(std::string& out, std::string_view bytes) {
  constexpr std::string_view hex = "0123456789abcdef";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += "\\x";
    out += hex[b >> 4];
    out += hex[b & 0xF];
  }
}

}  // namespace

std::string shown_text(std::string_view bytes, std::size_t max_chars) {
  std::string out;
  for (std::size_t chars = 0; !bytes.empty(); ++chars) {
    if (chars == max_chars) {
      out += "…";
      break;
    }
    const Utf8Result r = decode_utf8(bytes);
    const std::size_t length = r.status == Utf8Status::ok ? r.decoded.length : 1;
    const std::string_view piece = bytes.substr(0, length);
    if (r.status != Utf8Status::ok || control_character(r.decoded.code_point)) {
      append_escaped(out, piece);
    } else if (piece == "\\") {
      out += "\\\\";
    } else {
      out += piece;
    }
    bytes.remove_prefix(length);
  }
  return out;
}

std::string quoted_excerpt(std::string_view bytes) { return '"' + shown_text(bytes, excerpt_chars) + '"'; }

}  // namespace quenador::tools
