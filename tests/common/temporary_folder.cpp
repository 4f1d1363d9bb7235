// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/temporary_folder.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace quenador::test_support {

namespace {

[[noreturn]] void give_up(const char* what) {
  std::perror(what);
  std::abort();
}

}  // namespace

TemporaryFolder::TemporaryFolder(std::string_view prefix, const std::filesystem::path& base) {
  std::error_code ec;
  const std::filesystem::path under = base.empty() ? std::filesystem::temp_directory_path(ec) : base;
  std::string pattern = (under / (std::string(prefix) + "-XXXXXX")).string();
  if (ec || mkdtemp(pattern.data()) == nullptr) give_up("test support: no temporary folder");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::file(std::string_view name) const { return (path_ / name).string(); }

InFolder::InFolder(const std::filesystem::path& folder) : previous_(open(".", O_RDONLY | O_DIRECTORY)) {
  if (previous_ < 0 || chdir(folder.c_str()) != 0) give_up("test support: cannot enter a folder");
}

InFolder::~InFolder() {
  if (fchdir(previous_) != 0) give_up("test support: cannot go back to the folder before");
  close(previous_);
}

}  // namespace quenador::test_support
