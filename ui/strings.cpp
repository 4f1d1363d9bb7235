// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/strings.hpp"

#include <algorithm>

namespace quenador {

// Builds, converts, edits and searches strings. The two editing functions change the caller's
// string in place and return it, leaving it as it is when the position is outside the text.
std::string new_string(std::int16_t n) {
  std::string s;
  s.reserve(static_cast<std::size_t>(std::max<std::int16_t>(n, 0)));
  return s;
}

std::string duplicate_string(std::string_view s) { return std::string(s); }

std::string unsigned_to_text(std::uint32_t v) { return std::to_string(v); }

std::string signed_to_text(std::int32_t v) { return std::to_string(v); }

std::string& delete_char_at(std::string& s, std::int16_t pos) {
  if (pos >= 0 && static_cast<std::size_t>(pos) < s.size()) {
    s.erase(static_cast<std::size_t>(pos), 1);
  }
  return s;
}

std::string& open_gap_at(std::string& s, std::int16_t pos, std::int16_t limit) {
  if (pos < 0 || static_cast<std::size_t>(pos) >= s.size()) return s;
  s.insert(s.begin() + pos, s[static_cast<std::size_t>(pos)]);
  // "abc" with pos 1 and limit 3 becomes "abbc", then "abb"; a negative limit cuts nothing.
  if (limit >= 0 && s.size() > static_cast<std::size_t>(limit)) {
    s.resize(static_cast<std::size_t>(limit));
  }
  return s;
}

std::int16_t find_char(std::string_view s, char c) {
  if (c == '\0') return 0;
  const std::size_t at = s.find(c);
  // 0 means not found, so a match at index 0 gives 1.
  return at == std::string_view::npos ? 0 : static_cast<std::int16_t>(at + 1);
}

}  // namespace quenador
