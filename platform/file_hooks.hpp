// SPDX-License-Identifier: GPL-3.0-or-later
// Hooks in front of the calls made on a file. Each stream carries the hooks
// of its file, as a dBASE library carries its I/O hooks with each handle,
// so that a test can fail one call on the one file it means, do something
// of its own just before it (another program's doing, the end of the
// process), or count the calls a piece of work makes. The program itself
// gives no file any hooks.
#pragma once

#include <string_view>

namespace quenador {

struct FileStream;

enum class FileCall { open, read, write, seek, sync, close, rename, lock, place, remove };
inline constexpr int file_call_kinds = 10;

struct FileHooks {
  // Runs just before each call, which is made only when it answers true.
  // Otherwise the call fails as the system would fail it: an open gives
  // nothing, a read or write moves no byte, a seek, sync, close or lock
  // answers false (a failed close still closes), a rename answers false
  // with errno EIO and leaves both names as they were, a place fails
  // leaving the name as it was, a remove leaves the file where it is.
  bool (*before_call)(void* context, FileCall call) = nullptr;
  void* context = nullptr;
  friend bool operator==(const FileHooks&, const FileHooks&) = default;
};

// The hooks of what is opened on the name from now on (open_stream,
// open_host_stream, create_stream_aside, the name exactly as given to
// them) and of the renames from or to it; hooks without before_call take
// them off. Pre: the context outlives every stream that carries them.
void set_file_hooks(std::string_view name, FileHooks hooks);
// The hooks of a stream already open, for its calls from now on.
void set_stream_hooks(FileStream& s, FileHooks hooks);

// How long a lock is waited for before lock_stream answers busy: three
// seconds, unless a test wants it shorter. Returns the one in force before.
int set_lock_patience(int milliseconds);

}  // namespace quenador
