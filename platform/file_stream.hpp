// Byte streams on files, the one way the program reaches the disk. Names are
// CP437 inside the program and are converted to the file system's UTF-8 here.
//
// Every call goes through one seam, so that a test can make a chosen call
// fail (the third write, the first flush, ...) and count the calls a piece
// of work makes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quenador {

struct FileStream;  // an open stream; opaque above this layer

struct FileStreamCloser {
  void operator()(FileStream* s) const;
};
// Closing through the deleter ignores errors; close_stream() reports them.
using FileStreamPtr = std::unique_ptr<FileStream, FileStreamCloser>;

// mode is one of the standard mode strings "r", "rb", "w+", "wb+", "r+",
// "r+b". Nothing when the file cannot be opened in that mode, and for a
// directory or a name that has no UTF-8 form.
FileStreamPtr open_stream(std::string_view cp437_name, const char* mode);
// The same for a name from outside the program (the command line), used
// exactly as the file system spells it, whatever its characters.
FileStreamPtr open_host_stream(std::string_view host_name, const char* mode);
// True when the stream closed without error; the stream is gone either way.
bool close_stream(FileStreamPtr stream);
// Removes the named file (not a folder); false when it could not.
bool remove_named_file(std::string_view cp437_name);
// Gives the file named from the name to, in place of a file of that name if
// there is one, in one step (rename); false, errno saying why, when it could
// not.
bool rename_named_file(std::string_view cp437_from, std::string_view cp437_to);

// Bytes transferred; fewer than asked on end of file or error.
std::size_t read_bytes(FileStream& s, void* buffer, std::size_t count);
std::size_t write_bytes(FileStream& s, const void* buffer, std::size_t count);
// Absolute position from the start of the file; false on error.
bool seek_to(FileStream& s, std::uint32_t offset);
// The whole of a file opened with "rb" as read into memory when it was
// opened, for a caller that reads many small pieces of it in place; it
// counts them with note_reads_in_memory. Empty when the file is read from
// its stream or the test seam has failures planned. Valid until the stream
// is closed, whatever becomes of the file meanwhile.
std::span<const unsigned char> contents_in_memory(const FileStream& s);
// Counts n pieces read from contents_in_memory, each as a seek and a read.
// The stream's position is not moved.
void note_reads_in_memory(int n);
// The bytes the stream can read: those of its copy in memory, else the
// file's size now. Nothing when the system cannot tell.
std::optional<std::uint64_t> stream_size(const FileStream& s);
// Whether the file of that name is no longer the one the stream was opened
// on: another file now, or the same one changed, or none.
bool stream_file_changed(const FileStream& s, std::string_view cp437_name);
void rewind_stream(FileStream& s);
// Flushes the stream's buffer and asks the system to put the file on the
// disk (fsync), so that what was written survives a crash.
bool sync_stream(FileStream& s);
// Up to the next newline (not kept) or max_chars characters, whichever comes
// first; nothing at the end of the file.
std::optional<std::string> read_stream_line(FileStream& s, std::size_t max_chars);

// The test seam.
enum class FileCall { open, read, write, seek, sync, close, rename };
inline constexpr int file_call_kinds = 7;

// Makes the n-th call (from 1, counted since the last reset) of that kind
// fail as the system would: an open gives nothing, a read or write moves no
// byte, a seek, sync or close answers false (a failed close still closes), a
// rename answers false with errno EIO and leaves both names as they were.
void fail_file_call(FileCall call, int n);
// Forgets every planned failure and sets the counts back to 0.
void reset_file_calls();
int file_call_count(FileCall call);

}  // namespace quenador
