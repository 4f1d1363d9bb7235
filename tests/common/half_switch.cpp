// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/half_switch.hpp"

#include "platform/file_digest.hpp"
#include "search/switch_journal.hpp"
#include "tests/common/file_contents.hpp"

namespace quenador::test_support {

FolderFiles files_of(const std::filesystem::path& folder) {
  FolderFiles files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // A link that leads round in a loop is no file, and no error either.
    std::error_code not_a_file;
    if (entry.is_regular_file(not_a_file)) files[entry.path().filename().string()] = file_bytes(entry.path());
  }
  return files;
}

std::string journal_of(const FolderFiles& new_set) {
  SwitchDigests digests{};
  for (int length = 5; length <= 9; ++length) {
    const auto found = new_set.find("Palabra" + std::to_string(length) + ".dbf");
    if (found == new_set.end()) continue;
    const std::string& bytes = found->second;
    FileDigest& d = digests[static_cast<std::size_t>(length - 5)];
    d.size = bytes.size();
    d.sum = add_to_digest(digest_start, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  }
  return switch_journal_text(digests);
}

int switch_renames(const FolderFiles& old_set) {
  int renames = 0;
  for (int length = 5; length <= 9; ++length) {
    renames += old_set.count("Palabra" + std::to_string(length) + ".dbf") != 0 ? 2 : 1;
  }
  return renames;
}

void make_half_switch(const std::filesystem::path& folder, const FolderFiles& old_set, const FolderFiles& new_set,
                      int renames) {
  for (const auto& [name, bytes] : old_set) write_file(folder / name, bytes);
  for (const auto& [name, bytes] : new_set) write_file(folder / (name + ".part"), bytes);
  write_file(folder / "Palabras.cambio", journal_of(new_set));
  for (int length = 5; length <= 9 && renames > 0; ++length) {
    const std::filesystem::path table = folder / ("Palabra" + std::to_string(length) + ".dbf");
    if (std::filesystem::exists(table)) {
      std::filesystem::rename(table, table.string() + ".old");
      if (--renames == 0) break;
    }
    std::filesystem::rename(table.string() + ".part", table);
    --renames;
  }
}

}  // namespace quenador::test_support
