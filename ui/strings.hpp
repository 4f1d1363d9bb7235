// SPDX-License-Identifier: GPL-3.0-or-later
// The small string operations that the whole program uses. Strings are
// std::string values of code page 437 bytes, owned by whoever receives them.
// Lengths and positions are 16-bit signed as in the rest of the toolkit.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quenador {

// An empty string with room for n characters.
std::string new_string(std::int16_t n);

std::string duplicate_string(std::string_view s);

// The text of a C string held in a view: up to its first NUL, if any.
inline std::string_view up_to_nul(std::string_view text) { return text.substr(0, text.find('\0')); }

// s1, s2, ... joined in order, built with one allocation.
template <typename... Pieces>
std::string concat_strings(std::string_view first, const Pieces&... rest) {
  const std::initializer_list<std::string_view> pieces{first, std::string_view(rest)...};
  std::size_t total = 0;
  for (std::string_view p : pieces) total += p.size();
  std::string out;
  out.reserve(total);
  for (std::string_view p : pieces) out.append(p);
  return out;
}

std::string unsigned_to_text(std::uint32_t v);
std::string signed_to_text(std::int32_t v);

// Removes the character at 0-based pos; nothing at or past the end.
std::string& delete_char_at(std::string& s, std::int16_t pos);

// Moves the characters from pos on one place right (the one at pos then
// stands twice) and ends the string after min(old length + 1, limit)
// characters. With pos at the end nothing moves.
std::string& open_gap_at(std::string& s, std::int16_t pos, std::int16_t limit);

// 1-based position of the first c in s, 0 when there is none; NUL is never
// found.
std::int16_t find_char(std::string_view s, char c);

}  // namespace quenador
