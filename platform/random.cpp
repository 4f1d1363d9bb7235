// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random.hpp"

namespace quenador {
namespace {
// The linear congruential generator of the C standard's example rand().
std::uint32_t state = 1;
}  // namespace

void seed_random(std::uint16_t seed) { state = seed; }

int next_random() {
  state = state * 1103515245u + 12345u;
  return static_cast<int>((state / 65536u) % 32768u);
}

}  // namespace quenador
