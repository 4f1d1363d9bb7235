// SPDX-License-Identifier: GPL-3.0-or-later
// A libFuzzer program over one entry, named when it is built.
#include <cstddef>
#include <cstdint>

#include "fuzz/entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return quenador::fuzz::QUENADOR_FUZZ_ENTRY(data, size);
}
