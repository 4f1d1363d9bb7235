// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/file_contents.hpp"

#include <fstream>
#include <sstream>

namespace quenador::test_support {

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // A stream's insertion, unlike reading through iterators, takes a failed
  // read (a folder opens, then fails to read) as the end of the bytes.
  bytes << in.rdbuf();
  return bytes.str();
}

bool write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

bool write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  return write_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace quenador::test_support
