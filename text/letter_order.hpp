// SPDX-License-Identifier: GPL-3.0-or-later
// The letter order of the Spanish alphabet over code page 437, and the case
// tables that go with it. All of it is fixed data: no locale is consulted.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quenador {

using ByteTable = std::array<std::uint8_t, 256>;

extern const ByteTable upper_case_table;
extern const ByteTable lower_case_table;
extern const ByteTable collation_weights;

// Characters are taken as unsigned bytes: a char above 0x7F never indexes a
// table as a negative number.
inline std::uint8_t byte_of(char c) { return static_cast<std::uint8_t>(c); }

inline char upper_char(char c) { return static_cast<char>(upper_case_table[byte_of(c)]); }
inline char lower_char(char c) { return static_cast<char>(lower_case_table[byte_of(c)]); }

// weight(a) - weight(b), from -255 to +255.
inline int compare_chars(char a, char b) {
  return int{collation_weights[byte_of(a)]} - int{collation_weights[byte_of(b)]};
}

// Sign of the first non-zero character difference; 0 when both strings end
// together without one. Stops at the shorter string's NUL.
int compare_words(const char* a, const char* b);

// Lower-cases s in place up to its end, and returns it.
std::string& lower_string(std::string& s);

}  // namespace quenador
