// A folder of this process's own for the files that the fuzz entries write,
// on a memory file system where there is one (so that the many syncs of a
// run cost nothing), removed when the process ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quenador::fuzz {

// The folder's path, ending in '/'. Made on the first call.
const std::string& scratch_folder();

// The scratch folder as the current one, where the search looks for its
// dictionary tables, for the life of the object; then the folder that was
// current before (where libFuzzer keeps its corpus by relative names).
class InScratchFolder {
 public:
  InScratchFolder();
  ~InScratchFolder();
  InScratchFolder(const InScratchFolder&) = delete;
  InScratchFolder& operator=(const InScratchFolder&) = delete;

 private:
  int previous_;
};

// Writes bytes as the whole of the file scratch_folder() + name and gives
// its path.
std::string write_scratch_file(std::string_view name, const std::uint8_t* data, std::size_t size);

void remove_scratch_file(std::string_view name);

}  // namespace quenador::fuzz
