// SPDX-License-Identifier: GPL-3.0-or-later
// Spanish texts of the system written readably in UTF-8 source and turned
// into code page 437 bytes at compile time:
//
//   using namespace quenador::literals;
//   show_notice("Búsqueda concluida"_cp);   // ú is stored as 0xA3
//
// A character that code page 437 lacks stops the compilation.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "text/cp437.hpp"
#include "text/utf8.hpp"

namespace quenador {
namespace detail {

template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  consteval Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
  constexpr std::string_view view() const { return {bytes, N - 1}; }
};

// Not constexpr: reaching it during constant evaluation is the compile error.
void character_missing_from_cp437_or_invalid_utf8();

consteval std::size_t cp437_length(std::string_view utf8) {
  std::size_t n = 0;
  while (!utf8.empty()) {
    const Utf8Result r = decode_utf8(utf8);
    if (r.status != Utf8Status::ok || !unicode_to_cp437(r.decoded.code_point)) {
      character_missing_from_cp437_or_invalid_utf8();
    }
    utf8.remove_prefix(r.decoded.length);
    ++n;
  }
  return n;
}

template <Utf8Literal S>
struct Cp437Literal {
  static constexpr std::size_t length = cp437_length(S.view());
  // NUL-terminated, so that data() also serves as a C string.
  static constexpr std::array<char, length + 1> bytes = [] {
    std::array<char, length + 1> out{};
    std::string_view utf8 = S.view();
    for (std::size_t i = 0; i < length; ++i) {
      const Utf8Result r = decode_utf8(utf8);
      out[i] = static_cast<char>(*unicode_to_cp437(r.decoded.code_point));
      utf8.remove_prefix(r.decoded.length);
    }
    return out;
  }();
};

}  // namespace detail

namespace literals {

template <detail::Utf8Literal S>
consteval std::string_view operator""_cp() {
  return {detail::Cp437Literal<S>::bytes.data(), detail::Cp437Literal<S>::length};
}

}  // namespace literals
}  // namespace quenador
