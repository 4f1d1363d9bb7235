// SPDX-License-Identifier: GPL-3.0-or-later
// A problem: the nine letters of one round and a terminating NUL, always in
// a 10-byte buffer. Typed and generated problems hold capitals of the
// Spanish alphabet; one read from the problems table is taken as stored.
#pragma once

#include <array>
#include <string_view>

#include "search/word_lengths.hpp"

namespace quenador {

using Problem = std::array<char, problem_length + 1>;

// The nine letters without the NUL.
inline std::string_view letters_of(const Problem& problem) { return {problem.data(), problem_length}; }

}  // namespace quenador
