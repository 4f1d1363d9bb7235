// SPDX-License-Identifier: GPL-3.0-or-later
// Folders of a test's own: made fresh under the system's temporary folder
// (or another base), removed with everything in them when the value goes,
// and, while a value lives, the current folder when a test needs that.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quenador::test_support {

class TemporaryFolder {
 public:
  // A new folder named prefix-XXXXXX under base, the system's temporary
  // folder when base is empty. A folder that cannot be made ends the
  // process with a message: nothing of the test could run without it.
  explicit TemporaryFolder(std::string_view prefix = "quenador-test", const std::filesystem::path& base = {});
  // Removes the folder, first giving it back the rights a test may have
  // taken away, so that what it holds can go.
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of name inside the folder, as a string.
  std::string file(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

// A folder as the current one for the life of the value; then the folder
// that was current before, found again by a handle on it, so that the way
// back holds even when its name no longer leads there.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder);
  ~InFolder();
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  int previous_;
};

// A temporary folder that is the current folder for as long as it lives.
class InTemporaryFolder : public TemporaryFolder {
 public:
  explicit InTemporaryFolder(std::string_view prefix = "quenador-test") : TemporaryFolder(prefix), in_(path()) {}

 private:
  InFolder in_;
};

}  // namespace quenador::test_support
