// SPDX-License-Identifier: GPL-3.0-or-later
// Where the running program's own file is, so that a program can tell
// whether it runs from the build tree that made it.
#pragma once

#include <optional>
#include <string>

namespace quenador {

// The program's file with every symbolic link resolved, as the file system
// names it (UTF-8). Nothing where the system does not say.
std::optional<std::string> running_program_file();

}  // namespace quenador
