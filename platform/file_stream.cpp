#include "platform/file_stream.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <vector>

#include "text/cp437.hpp"

namespace quenador {

struct FileStream {
  std::FILE* file;
};

namespace {

struct Seam {
  std::array<int, file_call_kinds> counts{};
  std::vector<std::pair<FileCall, int>> failures;
};

Seam& seam() {
  static Seam s;
  return s;
}

// Counts the call and tells whether the test wants this one to fail.
bool planned_failure(FileCall call) {
  Seam& s = seam();
  const int n = ++s.counts[static_cast<std::size_t>(call)];
  for (const auto& [c, which] : s.failures) {
    if (c == call && which == n) return true;
  }
  return false;
}

}  // namespace

void FileStreamCloser::operator()(FileStream* s) const {
  if (s == nullptr) return;
  std::fclose(s->file);
  delete s;
}

FileStreamPtr open_stream(std::string_view cp437_name, const char* mode) {
  if (planned_failure(FileCall::open)) return nullptr;
  const std::string name = cp437_to_utf8(cp437_name);
  if (name.find('\0') != std::string::npos) return nullptr;
  std::FILE* f = std::fopen(name.c_str(), mode);
  if (f == nullptr) return nullptr;
  // A directory opens for reading on some systems; it is no file to us.
  struct stat st {};
  if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
    std::fclose(f);
    return nullptr;
  }
  return FileStreamPtr(new FileStream{f});
}

bool close_stream(FileStreamPtr stream) {
  if (!stream) return false;
  FileStream* s = stream.release();
  const bool fail = planned_failure(FileCall::close);
  const bool ok = std::fclose(s->file) == 0;
  delete s;
  return ok && !fail;
}

std::size_t read_bytes(FileStream& s, void* buffer, std::size_t count) {
  if (planned_failure(FileCall::read)) return 0;
  return std::fread(buffer, 1, count, s.file);
}

std::size_t write_bytes(FileStream& s, const void* buffer, std::size_t count) {
  if (planned_failure(FileCall::write)) return 0;
  return std::fwrite(buffer, 1, count, s.file);
}

bool seek_to(FileStream& s, std::uint32_t offset) {
  if (planned_failure(FileCall::seek)) return false;
  return fseeko(s.file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

void rewind_stream(FileStream& s) { std::rewind(s.file); }

bool sync_stream(FileStream& s) {
  if (planned_failure(FileCall::sync)) return false;
  if (std::fflush(s.file) != 0) return false;
  return fsync(fileno(s.file)) == 0;
}

std::optional<std::string> read_stream_line(FileStream& s, std::size_t max_chars) {
  if (planned_failure(FileCall::read)) return std::nullopt;
  std::string line;
  int c = 0;
  while (line.size() < max_chars && (c = std::fgetc(s.file)) != EOF) {
    if (c == '\n') return line;
    line.push_back(static_cast<char>(c));
  }
  if (line.empty() && c == EOF) return std::nullopt;
  return line;
}

void fail_file_call(FileCall call, int n) { seam().failures.emplace_back(call, n); }

void reset_file_calls() { seam() = Seam{}; }

int file_call_count(FileCall call) { return seam().counts[static_cast<std::size_t>(call)]; }

}  // namespace quenador
