// SPDX-License-Identifier: GPL-3.0-or-later
// The version and the licence, as every program of the project prints them
// for --version.
#pragma once

#include <string>
#include <string_view>

namespace quenador {

// "1.2": the project's version, as the build knows it.
std::string_view program_version();

// The licence in one line, UTF-8.
inline constexpr std::string_view licence_line =
    "Licencia GPL-3.0-or-later: GNU GPL, versión 3 o posterior <https://gnu.org/licenses/gpl.html>.";

// The text of --version, UTF-8: the program's name and version, the licence
// line, and what the licence allows.
std::string version_text(std::string_view program);

}  // namespace quenador
