#include "fuzz/scratch_folder.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quenador::fuzz {

namespace {

std::string make_folder() {
  std::error_code ec;
  std::filesystem::path base = "/dev/shm";
  if (access(base.c_str(), W_OK) != 0) base = std::filesystem::temp_directory_path(ec);
  std::string pattern = (base / "quenador-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("quenador fuzz: no scratch folder");
    std::abort();
  }
  return pattern + "/";
}

// Removed with the process, as the last static object goes.
struct Folder {
  std::string path = make_folder();
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::string& folder() {
  static Folder f;
  return f.path;
}

}  // namespace

const std::string& scratch_folder() { return folder(); }

InScratchFolder::InScratchFolder() : previous_(open(".", O_RDONLY | O_DIRECTORY)) {
  if (previous_ < 0 || chdir(scratch_folder().c_str()) != 0) {
    std::perror("quenador fuzz: cannot enter the scratch folder");
    std::abort();
  }
}

InScratchFolder::~InScratchFolder() {
  if (fchdir(previous_) != 0) {
    std::perror("quenador fuzz: cannot go back from the scratch folder");
    std::abort();
  }
  close(previous_);
}

std::string write_scratch_file(std::string_view name, const std::uint8_t* data, std::size_t size) {
  std::string path = scratch_folder() + std::string(name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
    std::perror("quenador fuzz: cannot write a scratch file");
    std::abort();
  }
  return path;
}

void remove_scratch_file(std::string_view name) { std::remove((scratch_folder() + std::string(name)).c_str()); }

}  // namespace quenador::fuzz
