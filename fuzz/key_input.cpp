// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "fuzz/entries.hpp"
#include "fuzz/expect.hpp"
#include "platform/key_decoder.hpp"

namespace quenador::fuzz {

namespace {

// Sequences as a terminal's description names them, some the same as the
// common forms, some that are a prefix of another, one that no common form
// knows, and single bytes, which must not change their fixed meaning.
const std::array<KeySequence, 9> described_keys{{
    {"\x1b[[A", 0x13B},
    {"\x1bOP", 0x13B},
    {"\x1b[3~", 0x153},
    {"\x1b[1", 0x147},
    {"\x1b[1;5D", 0x173},
    {"\x1b[Z", 0x10F},
    {"\x1b" "f", 0x121},
    {"\x7f", 0x153},
    {"x", 0x13C},
}};

bool key_in_range(KeyCode key) { return (key >= 1 && key <= 0xFF) || (key > 0x100 && key <= unknown_key); }

}  // namespace

int run_keys_input(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const KeySequence> terminal =
      (data[0] & 1) ? std::span<const KeySequence>(described_keys) : std::span<const KeySequence>();
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  while (!input.empty()) {
    DecodedKey key = decode_key(input, true, terminal);
    const DecodedKey last = decode_key(input, false, terminal);
    FUZZ_EXPECT(!last.incomplete());
    if (!key.incomplete()) {
      // Knowing that nothing more will come changes only what was unfinished.
      FUZZ_EXPECT(key.key == last.key && key.length == last.length);
    }
    key = last;
    FUZZ_EXPECT(key.length <= input.size());
    FUZZ_EXPECT(key_in_range(key.key));
    // The key is made of the bytes it took and of nothing after them.
    const DecodedKey alone = decode_key(input.substr(0, key.length), false, terminal);
    FUZZ_EXPECT(alone.key == key.key && alone.length == key.length);
    input.remove_prefix(key.length);
  }
  return 0;
}

}  // namespace quenador::fuzz
