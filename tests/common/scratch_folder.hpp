// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of this process's own for the files that the fuzz entries write,
// on a memory file system where there is one (so that the many syncs of a
// run cost nothing), removed when the process ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/common/temporary_folder.hpp"

namespace quenador::test_support {

// Made on the first call.
const TemporaryFolder& scratch_folder();

// Writes bytes as the whole of the file name in the scratch folder and
// gives its path. A file that cannot be written ends the process.
std::string write_scratch_file(std::string_view name, const std::uint8_t* data, std::size_t size);

void remove_scratch_file(std::string_view name);

}  // namespace quenador::test_support
