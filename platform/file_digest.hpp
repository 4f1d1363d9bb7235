// SPDX-License-Identifier: GPL-3.0-or-later
// What a file holds, told in a few bytes: its size and a checksum of its
// bytes (64-bit FNV-1a), to tell a file that is still the one noted from
// any other, cut short or not.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quenador {

struct FileDigest {
  std::uint64_t size = 0;
  std::uint64_t sum = 0;
  friend bool operator==(const FileDigest&, const FileDigest&) = default;
};

// The checksum of bytes following those already summed into sum (start
// from digest_start).
inline constexpr std::uint64_t digest_start = 0xCBF29CE484222325u;
std::uint64_t add_to_digest(std::uint64_t sum, const unsigned char* bytes, std::size_t count);

// The digest of the regular file of that name (a link followed), read
// whole; nothing when it cannot be read to its end.
std::optional<FileDigest> digest_of_file(std::string_view cp437_name);

// Whether the file of that name has that digest: digest_of_file's, but a
// file of another size is told without reading it.
bool file_has_digest(std::string_view cp437_name, const FileDigest& digest);

}  // namespace quenador
