// SPDX-License-Identifier: GPL-3.0-or-later
// Whole files as a test writes and reads them, past the program's own file
// layer: the bytes are exactly what is on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quenador::test_support {

// The bytes of the file; empty when it cannot be read (a folder, say).
std::string file_bytes(const std::filesystem::path& path);

// The bytes as the whole of the file, made or cut to them; false when the
// file cannot be written.
bool write_file(const std::filesystem::path& path, std::string_view bytes);
bool write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace quenador::test_support
