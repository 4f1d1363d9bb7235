#include "platform/file_stream.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/kept_copies.hpp"
#include "text/cp437.hpp"

namespace quenador {

// A file opened with "rb" is read from a copy of it in memory when one can
// be made (or one kept from an earlier open of the same file, see
// kept_copies.hpp): the dictionary lookup looks at thousands of records a
// search. The stream stays open beside the copy, so every other call
// behaves as before.
struct FileStream {
  std::FILE* file;
  FileIdentity opened;        // the file as it was when it was opened
  SharedCopy copy;            // null when the file is read from the stream
  std::size_t position = 0;  // in the copy
};

namespace {

struct Seam {
  std::array<int, file_call_kinds> counts{};
  std::vector<std::pair<FileCall, int>> failures;
};

// Constant-initialised, so that the calls of a search pay no guard for it.
constinit Seam seam_state{};

Seam& seam() { return seam_state; }

// Counts the call and tells whether the test wants this one to fail.
bool planned_failure(FileCall call) {
  Seam& s = seam();
  const int n = ++s.counts[static_cast<std::size_t>(call)];
  if (s.failures.empty()) return false;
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
  return open_host_stream(cp437_to_utf8(cp437_name), mode);
}

FileStreamPtr open_host_stream(std::string_view host_name, const char* mode) {
  if (planned_failure(FileCall::open)) return nullptr;
  const std::string name(host_name);
  if (name.find('\0') != std::string::npos) return nullptr;
  std::FILE* f = std::fopen(name.c_str(), mode);
  if (f == nullptr) return nullptr;
  // A directory opens for reading on some systems; it is no file to us.
  struct stat st {};
  if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
    std::fclose(f);
    return nullptr;
  }
  FileStreamPtr stream(new FileStream{f, identity_of(st), nullptr, 0});
  if (std::strcmp(mode, "rb") == 0) stream->copy = take_copy(fileno(f), st);
  return stream;
}

bool close_stream(FileStreamPtr stream) {
  if (!stream) return false;
  FileStream* s = stream.release();
  const bool fail = planned_failure(FileCall::close);
  const bool ok = std::fclose(s->file) == 0;
  delete s;
  return ok && !fail;
}

bool remove_named_file(std::string_view cp437_name) {
  const std::string name = cp437_to_utf8(cp437_name);
  return name.find('\0') == std::string::npos && unlink(name.c_str()) == 0;
}

bool rename_named_file(std::string_view cp437_from, std::string_view cp437_to) {
  if (planned_failure(FileCall::rename)) {
    errno = EIO;
    return false;
  }
  const std::string from = cp437_to_utf8(cp437_from);
  const std::string to = cp437_to_utf8(cp437_to);
  if (from.find('\0') != std::string::npos || to.find('\0') != std::string::npos) {
    errno = EINVAL;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

std::size_t read_bytes(FileStream& s, void* buffer, std::size_t count) {
  if (planned_failure(FileCall::read)) return 0;
  if (!s.copy) return std::fread(buffer, 1, count, s.file);
  if (s.position >= s.copy->size) return 0;
  const std::size_t n = std::min(count, s.copy->size - s.position);
  std::memcpy(buffer, s.copy->bytes.get() + s.position, n);
  s.position += n;
  return n;
}

std::size_t write_bytes(FileStream& s, const void* buffer, std::size_t count) {
  if (planned_failure(FileCall::write)) return 0;
  return std::fwrite(buffer, 1, count, s.file);
}

bool seek_to(FileStream& s, std::uint32_t offset) {
  if (planned_failure(FileCall::seek)) return false;
  if (!s.copy) return fseeko(s.file, static_cast<off_t>(offset), SEEK_SET) == 0;
  s.position = offset;  // past the end, as a seek may: reads then give nothing
  return true;
}

std::span<const unsigned char> contents_in_memory(const FileStream& s) {
  if (!s.copy || !seam_state.failures.empty()) return {};
  return {s.copy->bytes.get(), s.copy->size};
}

std::optional<std::uint64_t> stream_size(const FileStream& s) {
  if (s.copy) return s.copy->size;
  struct stat st {};
  if (fstat(fileno(s.file), &st) != 0 || st.st_size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool stream_file_changed(const FileStream& s, std::string_view cp437_name) {
  const std::string name = cp437_to_utf8(cp437_name);
  struct stat st {};
  if (name.find('\0') != std::string::npos || stat(name.c_str(), &st) != 0) return true;
  return !same_file_state(identity_of(st), s.opened);
}

void note_reads_in_memory(int n) {
  seam_state.counts[static_cast<std::size_t>(FileCall::seek)] += n;
  seam_state.counts[static_cast<std::size_t>(FileCall::read)] += n;
}

void rewind_stream(FileStream& s) {
  s.position = 0;
  std::rewind(s.file);
}

bool sync_stream(FileStream& s) {
  if (planned_failure(FileCall::sync)) return false;
  if (std::fflush(s.file) != 0) return false;
  return fsync(fileno(s.file)) == 0;
}

std::optional<std::string> read_stream_line(FileStream& s, std::size_t max_chars) {
  if (planned_failure(FileCall::read)) return std::nullopt;
  std::string line;
  int c = 0;
  const auto next = [&s] {
    if (!s.copy) return std::fgetc(s.file);
    return s.position < s.copy->size ? int{s.copy->bytes.get()[s.position++]} : EOF;
  };
  while (line.size() < max_chars && (c = next()) != EOF) {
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
