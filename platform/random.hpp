// SPDX-License-Identifier: GPL-3.0-or-later
// The pseudo-random generator: integers 0 to 32767 after a 16-bit seed. Our
// own, so that a seed draws the same numbers on every platform and library.
#pragma once

#include <cstdint>

namespace quenador {

void seed_random(std::uint16_t seed);
// 0 to 32767.
int next_random();

}  // namespace quenador
