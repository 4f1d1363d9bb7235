// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/scratch_folder.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "tests/common/file_contents.hpp"

namespace quenador::test_support {

namespace {

std::filesystem::path memory_or_temporary() {
  const std::filesystem::path memory = "/dev/shm";
  return access(memory.c_str(), W_OK) == 0 ? memory : std::filesystem::path();
}

}  // namespace

const TemporaryFolder& scratch_folder() {
  // Removed with the process, as the last static objects go.
  static const TemporaryFolder folder("quenador-fuzz", memory_or_temporary());
  return folder;
}

std::string write_scratch_file(std::string_view name, const std::uint8_t* data, std::size_t size) {
  const std::string path = scratch_folder().file(name);
  if (!write_file(path, std::string_view(reinterpret_cast<const char*>(data), size))) {
    std::perror("test support: cannot write a scratch file");
    std::abort();
  }
  return path;
}

void remove_scratch_file(std::string_view name) {
  std::error_code ignored;
  std::filesystem::remove(scratch_folder().file(name), ignored);
}

}  // namespace quenador::test_support
