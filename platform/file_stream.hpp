// SPDX-License-Identifier: GPL-3.0-or-later
// Byte streams on files, the one way the program reaches the disk. Names are
// CP437 inside the program and are converted to the file system's UTF-8 here.
//
// Every call on a file goes through the hooks of that file, when it has any
// (file_hooks.hpp): a test fails the third write of one table, or counts
// the reads of another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_hooks.hpp"
#include "platform/map_cuts.hpp"

namespace quenador {

struct FileStream;  // an open stream; opaque above this layer

struct FileStreamCloser {
  void operator()(FileStream* s) const;
};
// Closing through the deleter ignores errors; close_stream() reports them.
using FileStreamPtr = std::unique_ptr<FileStream, FileStreamCloser>;

// How a file opened with "rb" is held in memory, to be read from there:
// - copy: read whole into memory of the program's own when it is opened
//   (or a copy kept from an earlier open, see kept_copies.hpp); the stream
//   reads the file as it was then, whatever becomes of it;
// - map: mapped (mapped_file.hpp), for a reader that looks at a few small
//   pieces of a large file in place; only the pages it touches are read.
//   The stream reads the file as it is, and a file that another program
//   cuts short meanwhile reads as one that ends where the stream has seen
//   it end (stream_size gives less, and so does contents_in_memory).
// A file that cannot be held so is read from the stream.
enum class Holding : std::uint8_t { copy, map };

// mode is one of the standard mode strings "r", "rb", "w+", "wb+", "r+",
// "r+b". Only a regular file opens (a link is followed to its file); a
// FIFO, a device or a folder gives nothing, at once: no open waits for a
// writer or a device. Nothing too when the file cannot be opened in that
// mode and for a name that has no UTF-8 form. The "w" modes empty the file
// only once it is known to be a regular file. holding applies to "rb".
FileStreamPtr open_stream(std::string_view cp437_name, const char* mode, Holding holding = Holding::copy);
// The same for a name from outside the program (the command line), used
// exactly as the file system spells it, whatever its characters.
FileStreamPtr open_host_stream(std::string_view host_name, const char* mode);

// Whether the name is a symbolic link that leads to nothing (its target,
// or one on the way, missing).
bool is_dangling_link(std::string_view cp437_name);

// A new file at a name that nothing holds, not even a link: made with
// O_CREAT | O_EXCL | O_NOFOLLOW, so that no link, dangling or not, is
// ever written through. Nothing, errno EEXIST, when the name is taken.
// mode is "w+" or "wb+".
FileStreamPtr create_new_stream(std::string_view cp437_name, const char* mode);

// What a name stands for, to tell a file that is missing from one that is
// there but cannot be opened.
enum class NameState {
  missing,     // nothing by that name, or a folder on the way is missing
  empty_file,  // a regular file of no bytes (a link to one included)
  file,        // a regular file with bytes in it (or a link to one)
  other,       // anything else that is there: a folder, a FIFO, a device,
               // a link that leads nowhere or round in a loop, a name in a
               // folder that cannot be looked into
};
// For other, errno tells why: EISDIR for a folder, 0 for a FIFO or a device,
// the system's errno for the rest. (So does it when an open gives nothing
// for a file that is no regular file.)
NameState name_state(std::string_view cp437_name);

// A new, empty file to take the place of cp437_name once it is written
// whole, so that no one ever finds a half-made file at the name: made in
// the same folder under a name of its own, open with mode "w+" or "wb+". A
// link at the name is followed: its file is the one to be replaced. Until
// place_stream has put it at the name, closing the stream removes it.
FileStreamPtr create_stream_aside(std::string_view cp437_name, const char* mode);
enum class Placing {
  placed,
  name_taken,  // a file with bytes is at the name now; nothing was changed
  in_use,      // the empty file at the name stayed locked by another process
  failed,
};
// Puts a stream of create_stream_aside at its name and the name on the
// disk. With replace it goes over whatever file is there; without, only
// where nothing or an empty file is. An empty file is replaced under its
// own lock, after looking again that it is still empty and still at the
// name: of two instances of the program that found it empty, the second
// finds the first one's file there and answers name_taken. It is not
// replaced when it cannot be written (failed). The new file takes the
// permissions and, as far as the system lets it, the owner and group of
// the file it replaces. Pre: what was written has been synced.
Placing place_stream(FileStream& s, bool replace);
// Removes the files that create_stream_aside made for cp437_name in
// processes that no longer run and left behind: a file never placed, or a
// second name of the file at the name (a process that ended between
// placing and removing that name). A file that someone holds a lock on
// stays.
void remove_leftovers(std::string_view cp437_name);

// Advisory locks on the whole file, honoured by every instance of the
// program: many may hold the shared one, one the exclusive one. Waits a
// few seconds at most (set_lock_patience), and answers busy when another
// process held the lock all that time, failed when the system cannot give
// it. Closing the stream lets go of it.
enum class StreamLock { shared, exclusive };
enum class LockResult { granted, busy, failed };
LockResult lock_stream(FileStream& s, StreamLock kind);
// The same, giving up when the lock is not there within timeout_ms rather
// than after the patience; true when it was granted.
bool lock_stream_within(FileStream& s, StreamLock kind, unsigned timeout_ms);
void unlock_stream(FileStream& s);
// Whether the name still leads to the file the stream has open: a file
// replaced by a rename after it was opened is no longer at its name.
bool stream_is_at(const FileStream& s, std::string_view cp437_name);
// The bytes the stream reads: those it holds in memory (see
// contents_in_memory), else the file's size now. Nothing when the system
// cannot tell.
std::optional<std::uint64_t> stream_size(const FileStream& s);
// True when the stream closed without error; the stream is gone either way.
bool close_stream(FileStreamPtr stream);
// Removes the named file (not a folder); false when it could not.
bool remove_named_file(std::string_view cp437_name);
// Puts the folder that holds the named file on the disk (fsync), so that the
// renames and removals made in it survive a crash; false when it could not.
// The name's hooks see it as a sync.
bool sync_folder_of(std::string_view cp437_name);
// Gives the file named from a second name, to, where nothing (not even a
// link) holds it (link); false, errno saying why (EEXIST when the name is
// taken), when it could not.
bool link_named_file(std::string_view cp437_from, std::string_view cp437_to);
// Gives the file named from the name to, in place of a file of that name if
// there is one, in one step (rename); false, errno saying why, when it could
// not.
bool rename_named_file(std::string_view cp437_from, std::string_view cp437_to);

// Bytes transferred; fewer than asked on end of file or error.
std::size_t read_bytes(FileStream& s, void* buffer, std::size_t count);
std::size_t write_bytes(FileStream& s, const void* buffer, std::size_t count);
// Absolute position from the start of the file; false on error.
bool seek_to(FileStream& s, std::uint32_t offset);
// The whole of a file opened with "rb" as held in memory, for a caller that
// reads many small pieces of it in place (no call of the stream, and so
// none its hooks see). Empty when the file is read from its stream. Valid
// until the stream is closed: a copy whatever becomes of the file; a map
// as far as it still holds the file (see bytes_in_memory_cuts).
std::span<const unsigned char> contents_in_memory(const FileStream& s);
// Whether the file still holds the first end bytes that contents_in_memory
// gave, by its size now: always for a copy. A caller asks when it meets a
// piece of zeros where a map of a file cut short would show them (past the
// file's new end, up to the end of its page, without any signal). When the
// file holds fewer, the stream holds no more than the file from then on.
bool confirm_in_memory(const FileStream& s, std::uint64_t end);
// A count that changes whenever the bytes in memory of some stream are seen
// to end earlier than before: a caller that notes it, reads in place and
// finds it changed takes contents_in_memory again.
inline std::uint32_t bytes_in_memory_cuts() { return map_cuts_seen(); }
// Whether the file of that name is no longer the one the stream was opened
// on: another file now, or the same one changed, or none.
bool stream_file_changed(const FileStream& s, std::string_view cp437_name);
// Whether the file had not changed for some seconds when the stream was
// opened. File times are coarse (a tick of the kernel's clock, whole
// seconds on some file systems): a file changed shortly before it was
// opened may change again without its times moving, and stream_file_changed
// cannot tell.
bool stream_file_settled(const FileStream& s);
void rewind_stream(FileStream& s);
// Hands what the stream's buffer holds to the system (fflush), without
// waiting for the disk; false when it could not.
bool flush_stream(FileStream& s);
// Flushes the stream's buffer and asks the system to put the file on the
// disk (fsync), so that what was written survives a crash.
bool sync_stream(FileStream& s);
// Up to the next newline (not kept) or max_chars characters, whichever comes
// first; nothing at the end of the file.
std::optional<std::string> read_stream_line(FileStream& s, std::size_t max_chars);

}  // namespace quenador
