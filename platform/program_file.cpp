// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_file.hpp"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

namespace quenador {

std::optional<std::string> running_program_file() {
#if defined(__linux__)
  std::error_code failed;
  const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) return std::nullopt;
  return file.string();
#elif defined(__APPLE__)
  // The path the program was started by, which may pass through links.
  char started[PATH_MAX];
  std::uint32_t size = sizeof started;
  if (_NSGetExecutablePath(started, &size) != 0) return std::nullopt;
  char resolved[PATH_MAX];
  if (realpath(started, resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
#else
  return std::nullopt;
#endif
}

}  // namespace quenador
