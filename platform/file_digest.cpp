// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_digest.hpp"

#include <array>

#include "platform/file_stream.hpp"

namespace quenador {

std::uint64_t add_to_digest(std::uint64_t sum, const unsigned char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) sum = (sum ^ bytes[i]) * 0x100000001B3u;
  return sum;
}

namespace {

std::optional<FileDigest> digest_of_stream(FileStream& stream) {
  FileDigest digest{0, digest_start};
  std::array<unsigned char, 1 << 16> block{};
  for (;;) {
    const std::size_t n = read_bytes(stream, block.data(), block.size());
    digest.sum = add_to_digest(digest.sum, block.data(), n);
    digest.size += n;
    if (n < block.size()) break;
  }
  // A short read is the end of the file only when the stream says so.
  const std::optional<std::uint64_t> size = stream_size(stream);
  if (!size || *size != digest.size) return std::nullopt;
  return digest;
}

}  // namespace

std::optional<FileDigest> digest_of_file(std::string_view cp437_name) {
  // "r" reads the file from its stream, never from a copy in memory.
  FileStreamPtr stream = open_stream(cp437_name, "r");
  if (!stream) return std::nullopt;
  return digest_of_stream(*stream);
}

bool file_has_digest(std::string_view cp437_name, const FileDigest& digest) {
  FileStreamPtr stream = open_stream(cp437_name, "r");
  if (!stream) return false;
  const std::optional<std::uint64_t> size = stream_size(*stream);
  if (!size || *size != digest.size) return false;
  const std::optional<FileDigest> found = digest_of_stream(*stream);
  return found && *found == digest;
}

}  // namespace quenador
