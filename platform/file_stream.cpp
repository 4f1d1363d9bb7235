// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_stream.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "platform/kept_copies.hpp"
#include "platform/mapped_file.hpp"
#include "text/cp437.hpp"

namespace quenador {

// A file opened with "rb" is read from memory when it can be held there:
// from a copy of it (or one kept from an earlier open of the same file, see
// kept_copies.hpp), or from a map of it (mapped_file.hpp). The stream stays
// open beside, so every other call behaves as before.
struct FileStream {
  std::FILE* file;
  FileIdentity opened;        // the file as it was when it was opened
  bool settled = false;       // unchanged for some seconds by then
  SharedCopy copy;            // null when the file is not copied
  std::optional<FileMap> map;  // when the file is mapped instead
  std::size_t position = 0;  // in the copy or the map
  // A file made aside: where it is until it is placed (removed on close
  // if it never is), and the name it is to take. Both UTF-8.
  std::string aside_path;
  std::string target_path;
  FileHooks hooks{};
};

namespace {

struct NamedHooks {
  std::string name;
  FileHooks hooks;
};

// The hooks given to names, for what is opened on them later: none while
// the program runs, a few in a test.
constinit std::vector<NamedHooks> named_hooks{};

FileHooks hooks_of(std::string_view name) {
  for (const NamedHooks& h : named_hooks) {
    if (h.name == name) return h.hooks;
  }
  return {};
}

// Whether the hooks let the call be made; a call they refuse fails as an
// input or output error would.
bool call_allowed(const FileHooks& hooks, FileCall call) {
  if (hooks.before_call == nullptr || hooks.before_call(hooks.context, call)) return true;
  errno = EIO;
  return false;
}

// errno for a file that is there but is no regular file: no call failed,
// but a folder has an errno of its own.
void refuse_kind(const struct stat& st) { errno = S_ISDIR(st.st_mode) ? EISDIR : 0; }

// The bytes the stream reads from memory, as far as they are still the
// file's; nothing when it reads from the file.
std::span<const unsigned char> held_in_memory(const FileStream& s) {
  if (s.copy) return {s.copy->bytes.get(), s.copy->size};
  if (s.map) return {s.map->bytes(), map_bytes_held(*s.map)};
  return {};
}

bool in_memory(const FileStream& s) { return s.copy || s.map; }

}  // namespace

void FileStreamCloser::operator()(FileStream* s) const {
  if (s == nullptr) return;
  std::fclose(s->file);
  if (!s->aside_path.empty()) unlink(s->aside_path.c_str());
  delete s;
}

namespace {

// The name as the file system wants it; nothing when it has a NUL.
std::optional<std::string> system_name(std::string_view cp437_name) {
  std::string name = cp437_to_utf8(cp437_name);
  if (name.find('\0') != std::string::npos) return std::nullopt;
  return name;
}

int open_flags(const char* mode) {
  if (mode[0] == 'w') return O_RDWR | O_CREAT;  // emptied once known to be a regular file
  return std::strchr(mode, '+') != nullptr ? O_RDWR : O_RDONLY;
}

// The stream of an open descriptor of a regular file, or nothing (the
// descriptor is then closed). A FIFO, a device, a folder are no files to
// us; O_NONBLOCK kept the open of one from waiting, and is cleared for the
// regular file, where it means nothing.
FileStreamPtr stream_of(int fd, const char* mode, Holding holding) {
  if (fd < 0) return nullptr;
  struct stat st {};
  const int flags = fcntl(fd, F_GETFL);
  const bool known = fstat(fd, &st) == 0;
  const bool regular = known && S_ISREG(st.st_mode);
  if (known && !regular) refuse_kind(st);
  if (!regular || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
      (mode[0] == 'w' && st.st_size != 0 && ftruncate(fd, 0) != 0)) {
    const int error = errno;
    close(fd);
    errno = error;
    return nullptr;
  }
  std::FILE* f = fdopen(fd, mode);
  if (f == nullptr) {
    close(fd);
    return nullptr;
  }
  FileStreamPtr stream(new FileStream{f, identity_of(st), false, nullptr, std::nullopt, 0, {}, {}, {}});
  stream->settled = settled_by_now(stream->opened);
  if (std::strcmp(mode, "rb") != 0) return stream;
  if (holding == Holding::map && st.st_size > 0) {
    stream->map = map_file(fileno(f), static_cast<std::size_t>(st.st_size));
    if (stream->map) return stream;
  }
  stream->copy = take_copy(fileno(f), st);
  return stream;
}

// The stream of the file of that name, as the file system spells it.
FileStreamPtr open_system_stream(std::string_view host_name, const char* mode, Holding holding = Holding::copy) {
  if (host_name.find('\0') != std::string_view::npos) return nullptr;
  const std::string name(host_name);
  // A device is not even opened: opening one may do things of its own.
  struct stat st {};
  if (stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    refuse_kind(st);
    return nullptr;
  }
  return stream_of(open(name.c_str(), open_flags(mode) | O_NONBLOCK | O_CLOEXEC, 0666), mode, holding);
}

FileStreamPtr with_hooks(FileStreamPtr stream, const FileHooks& hooks) {
  if (stream) stream->hooks = hooks;
  return stream;
}

}  // namespace

FileStreamPtr open_stream(std::string_view cp437_name, const char* mode, Holding holding) {
  const FileHooks hooks = hooks_of(cp437_name);
  if (!call_allowed(hooks, FileCall::open)) return nullptr;
  const std::optional<std::string> name = system_name(cp437_name);
  if (!name) return nullptr;
  return with_hooks(open_system_stream(*name, mode, holding), hooks);
}

bool is_dangling_link(std::string_view cp437_name) {
  const std::optional<std::string> name = system_name(cp437_name);
  struct stat st {};
  if (!name || lstat(name->c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
  return stat(name->c_str(), &st) != 0 && errno == ENOENT;
}

FileStreamPtr create_new_stream(std::string_view cp437_name, const char* mode) {
  const FileHooks hooks = hooks_of(cp437_name);
  if (!call_allowed(hooks, FileCall::open)) return nullptr;
  const std::optional<std::string> name = system_name(cp437_name);
  if (!name) return nullptr;
  const int fd = open(name->c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  return with_hooks(stream_of(fd, mode, Holding::copy), hooks);
}

FileStreamPtr open_host_stream(std::string_view host_name, const char* mode) {
  const FileHooks hooks = hooks_of(host_name);
  if (!call_allowed(hooks, FileCall::open)) return nullptr;
  return with_hooks(open_system_stream(host_name, mode), hooks);
}

NameState name_state(std::string_view cp437_name) {
  const std::optional<std::string> name = system_name(cp437_name);
  if (!name) return NameState::missing;
  struct stat st {};
  if (lstat(name->c_str(), &st) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? NameState::missing : NameState::other;
  }
  if (S_ISLNK(st.st_mode) && stat(name->c_str(), &st) != 0) return NameState::other;
  if (!S_ISREG(st.st_mode)) {
    refuse_kind(st);
    return NameState::other;
  }
  return st.st_size == 0 ? NameState::empty_file : NameState::file;
}

namespace {

// What the name of a file made aside adds to the name it is made for,
// before the process id and a number of the process's own.
constexpr const char* aside_mark = ".nuevo-";

// The file a name stands for: a link is followed as far as it leads.
std::string target_of(const std::string& name) {
  struct stat st {};
  if (lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
  char resolved[PATH_MAX];
  return realpath(name.c_str(), resolved) != nullptr ? std::string(resolved) : name;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A rename or link is on the disk once its folder is.
bool sync_folder(const std::string& path) {
  const int fd = open(folder_of(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

bool missing(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

bool holds_bytes(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

// The permissions, owner and group of the file replaced, on the new one, so
// that a table kept from other users stays so. A process that may not give
// a file away keeps it as its own, with the group where it may.
void take_mode_and_owner(int fd, const struct stat& replaced) {
  [[maybe_unused]] const bool given =
      fchown(fd, replaced.st_uid, replaced.st_gid) == 0 || fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) == 0;
  fchmod(fd, replaced.st_mode & 07777);
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

int lock_patience_ms = 3000;

// flock, waited for up to wait_ms: there is no flock with a time limit, so
// a taken lock is asked for again at growing intervals (1 ms up to 50 ms),
// sleeping in between, which costs nothing worth counting in the few
// seconds it lasts.
LockResult lock_descriptor(int fd, int operation, long wait_ms = lock_patience_ms) {
  using clock = std::chrono::steady_clock;
  const clock::time_point give_up = clock::now() + std::chrono::milliseconds(wait_ms);
  std::chrono::milliseconds pause{1};
  for (;;) {
    if (flock(fd, operation | LOCK_NB) == 0) return LockResult::granted;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return LockResult::failed;
    const clock::time_point now = clock::now();
    if (now >= give_up) return LockResult::busy;
    std::this_thread::sleep_for(std::min<clock::duration>(pause, give_up - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

enum class EmptyReplaced { placed, name_free, name_taken, in_use, failed };

// Puts aside at target, where an empty file was found, as one step under
// the empty file's own lock: another instance that found the same empty
// file waits for the lock and then finds the name taken by this one's file.
EmptyReplaced replace_empty(const std::string& aside, const std::string& target, int new_fd) {
  // Opened for writing: a file that may not be written is not written over.
  // Nothing but a regular file is opened at all.
  struct stat before {};
  if (stat(target.c_str(), &before) != 0) return errno == ENOENT ? EmptyReplaced::name_free : EmptyReplaced::failed;
  if (!S_ISREG(before.st_mode)) return EmptyReplaced::failed;
  const int fd = open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? EmptyReplaced::name_free : EmptyReplaced::failed;
  EmptyReplaced result = EmptyReplaced::failed;
  struct stat held {};
  struct stat named {};
  if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
    result = EmptyReplaced::failed;
  } else if (held.st_size != 0) {
    result = EmptyReplaced::name_taken;
  } else if (const LockResult locked = lock_descriptor(fd, LOCK_EX); locked != LockResult::granted) {
    result = locked == LockResult::busy ? EmptyReplaced::in_use : EmptyReplaced::failed;
  } else if (stat(target.c_str(), &named) != 0) {
    result = errno == ENOENT ? EmptyReplaced::name_free : EmptyReplaced::failed;
  } else if (!same_file(named, held)) {
    result = EmptyReplaced::name_taken;
  } else if (fstat(fd, &held) != 0) {
    // Only what was seen counts as taken: a call that failed is a failure,
    // told as such, never a save that silently went nowhere.
    result = EmptyReplaced::failed;
  } else if (held.st_size != 0) {
    result = EmptyReplaced::name_taken;
  } else {
    take_mode_and_owner(new_fd, held);
    result = std::rename(aside.c_str(), target.c_str()) == 0 ? EmptyReplaced::placed : EmptyReplaced::failed;
  }
  close(fd);  // lets go of the lock, after the rename
  return result;
}

}  // namespace

FileStreamPtr create_stream_aside(std::string_view cp437_name, const char* mode) {
  const FileHooks hooks = hooks_of(cp437_name);
  if (!call_allowed(hooks, FileCall::open)) return nullptr;
  const std::optional<std::string> name = system_name(cp437_name);
  if (!name) return nullptr;
  const std::string target = target_of(*name);
  static unsigned made = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string aside = target + aside_mark + std::to_string(getpid()) + "-" + std::to_string(made++);
    const int fd = open(aside.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return nullptr;
    FileStreamPtr stream = stream_of(fd, mode, Holding::copy);
    if (!stream) {
      unlink(aside.c_str());
      return nullptr;
    }
    stream->aside_path = aside;
    stream->target_path = target;
    stream->hooks = hooks;
    return stream;
  }
  return nullptr;
}

Placing place_stream(FileStream& s, bool replace) {
  if (s.aside_path.empty()) return Placing::failed;
  if (!call_allowed(s.hooks, FileCall::place)) return Placing::failed;
  const std::string& aside = s.aside_path;
  const std::string& target = s.target_path;
  const int fd = fileno(s.file);
  bool placed = false;
  if (replace) {
    struct stat old {};
    if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) take_mode_and_owner(fd, old);
    placed = std::rename(aside.c_str(), target.c_str()) == 0;
  } else {
    // A link never goes over a file that another instance has put at the
    // name meanwhile; the aside name then goes. An empty file at the name
    // is replaced under its lock; should it go meanwhile, the link is
    // tried again.
    constexpr int attempts = 4;
    for (int attempt = 0; attempt < attempts && !placed; ++attempt) {
      if (link(aside.c_str(), target.c_str()) == 0) {
        unlink(aside.c_str());
        placed = true;
        break;
      }
      const int why = errno;
      if (why != EEXIST && why != EPERM && why != EOPNOTSUPP && why != EMLINK) return Placing::failed;
      // A file system without links: a free name is taken by a rename.
      if (why != EEXIST && missing(target)) {
        placed = std::rename(aside.c_str(), target.c_str()) == 0;
        break;
      }
      switch (replace_empty(aside, target, fd)) {
        case EmptyReplaced::placed: placed = true; break;
        case EmptyReplaced::name_free: continue;
        case EmptyReplaced::name_taken:
          // The caller opens the table there; should it be gone or empty
          // again already, the name is tried again.
          if (holds_bytes(target)) return Placing::name_taken;
          continue;
        case EmptyReplaced::in_use: return Placing::in_use;
        case EmptyReplaced::failed: return Placing::failed;
      }
    }
  }
  if (!placed) return Placing::failed;
  s.aside_path.clear();
  sync_folder(s.target_path);
  return Placing::placed;
}

namespace {

// The process id of a name that create_stream_aside made for base, from
// base.nuevo-PID-N; nothing for any other name.
std::optional<pid_t> maker_of(std::string_view entry, std::string_view base) {
  const std::string prefix = std::string(base) + aside_mark;
  if (!entry.starts_with(prefix)) return std::nullopt;
  entry.remove_prefix(prefix.size());
  const std::size_t dash = entry.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == entry.size() || dash > 9) return std::nullopt;
  const auto digits = [](std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(entry.substr(0, dash)) || !digits(entry.substr(dash + 1))) return std::nullopt;
  return static_cast<pid_t>(std::stol(std::string(entry.substr(0, dash))));
}

bool process_ended(pid_t pid) { return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH; }

// Removes the file of path when it is still the regular file that was
// looked at and no one holds a lock on it.
void remove_unlocked(const std::string& path) {
  struct stat named {};
  if (lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat held {};
  if (fstat(fd, &held) == 0 && same_file(held, named) && flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(path.c_str());
  close(fd);
}

}  // namespace

void remove_leftovers(std::string_view cp437_name) {
  const std::optional<std::string> name = system_name(cp437_name);
  if (!name) return;
  const std::string target = target_of(*name);
  const std::string folder = folder_of(target);
  const std::size_t slash = target.rfind('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> left;
  while (const dirent* entry = readdir(dir)) {
    const std::optional<pid_t> maker = maker_of(entry->d_name, base);
    // A name of this process is one of its own streams; a process id that
    // came back to another process keeps its files until that one ends.
    if (maker && *maker != getpid() && process_ended(*maker)) left.push_back(entry->d_name);
  }
  closedir(dir);
  for (const std::string& entry : left) remove_unlocked(folder + "/" + entry);
}

LockResult lock_stream(FileStream& s, StreamLock kind) {
  if (!call_allowed(s.hooks, FileCall::lock)) return LockResult::failed;
  return lock_descriptor(fileno(s.file), kind == StreamLock::shared ? LOCK_SH : LOCK_EX);
}

bool lock_stream_within(FileStream& s, StreamLock kind, unsigned timeout_ms) {
  if (!call_allowed(s.hooks, FileCall::lock)) return false;
  return lock_descriptor(fileno(s.file), kind == StreamLock::shared ? LOCK_SH : LOCK_EX, timeout_ms) ==
         LockResult::granted;
}

void unlock_stream(FileStream& s) {
  // What is buffered goes out while the lock still holds.
  std::fflush(s.file);
  flock(fileno(s.file), LOCK_UN);
}

bool stream_is_at(const FileStream& s, std::string_view cp437_name) {
  const std::optional<std::string> name = system_name(cp437_name);
  struct stat open_file {};
  struct stat named {};
  return name && fstat(fileno(s.file), &open_file) == 0 && stat(name->c_str(), &named) == 0 &&
         same_file(open_file, named);
}

std::optional<std::uint64_t> stream_size(const FileStream& s) {
  if (in_memory(s)) return held_in_memory(s).size();
  struct stat st {};
  if (fstat(fileno(s.file), &st) != 0 || st.st_size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool close_stream(FileStreamPtr stream) {
  if (!stream) return false;
  FileStream* s = stream.release();
  const bool fail = !call_allowed(s->hooks, FileCall::close);
  const bool ok = std::fclose(s->file) == 0;
  if (!s->aside_path.empty()) unlink(s->aside_path.c_str());
  delete s;
  return ok && !fail;
}

bool remove_named_file(std::string_view cp437_name) {
  if (!call_allowed(hooks_of(cp437_name), FileCall::remove)) return false;
  const std::optional<std::string> name = system_name(cp437_name);
  return name && unlink(name->c_str()) == 0;
}

bool sync_folder_of(std::string_view cp437_name) {
  if (!call_allowed(hooks_of(cp437_name), FileCall::sync)) return false;
  const std::optional<std::string> name = system_name(cp437_name);
  return name && sync_folder(*name);
}

bool link_named_file(std::string_view cp437_from, std::string_view cp437_to) {
  if (!call_allowed(hooks_of(cp437_to), FileCall::place)) return false;
  const std::optional<std::string> from = system_name(cp437_from);
  const std::optional<std::string> to = system_name(cp437_to);
  if (!from || !to) {
    errno = EINVAL;
    return false;
  }
  return link(from->c_str(), to->c_str()) == 0;
}

bool rename_named_file(std::string_view cp437_from, std::string_view cp437_to) {
  // Both names are told of the rename, each once.
  const FileHooks from_hooks = hooks_of(cp437_from);
  const FileHooks to_hooks = hooks_of(cp437_to);
  bool allowed = call_allowed(from_hooks, FileCall::rename);
  if (to_hooks != from_hooks) allowed = call_allowed(to_hooks, FileCall::rename) && allowed;
  if (!allowed) return false;
  const std::optional<std::string> from = system_name(cp437_from);
  const std::optional<std::string> to = system_name(cp437_to);
  if (!from || !to) {
    errno = EINVAL;
    return false;
  }
  return std::rename(from->c_str(), to->c_str()) == 0;
}

std::size_t read_bytes(FileStream& s, void* buffer, std::size_t count) {
  if (!call_allowed(s.hooks, FileCall::read)) return 0;
  if (!in_memory(s)) return std::fread(buffer, 1, count, s.file);
  const std::uint32_t cuts = bytes_in_memory_cuts();
  std::span<const unsigned char> bytes = held_in_memory(s);
  if (s.position >= bytes.size()) return 0;
  std::size_t n = std::min(count, bytes.size() - s.position);
  std::memcpy(buffer, bytes.data() + s.position, n);
  // A map that met the file's new end meanwhile read zeros from there.
  if (bytes_in_memory_cuts() != cuts) {
    bytes = held_in_memory(s);
    n = s.position < bytes.size() ? std::min(n, bytes.size() - s.position) : 0;
  }
  s.position += n;
  return n;
}

std::size_t write_bytes(FileStream& s, const void* buffer, std::size_t count) {
  if (!call_allowed(s.hooks, FileCall::write)) return 0;
  return std::fwrite(buffer, 1, count, s.file);
}

bool seek_to(FileStream& s, std::uint32_t offset) {
  if (!call_allowed(s.hooks, FileCall::seek)) return false;
  if (!in_memory(s)) return fseeko(s.file, static_cast<off_t>(offset), SEEK_SET) == 0;
  s.position = offset;  // past the end, as a seek may: reads then give nothing
  return true;
}

std::span<const unsigned char> contents_in_memory(const FileStream& s) { return held_in_memory(s); }

bool confirm_in_memory(const FileStream& s, std::uint64_t end) {
  if (!s.map) return true;
  return end <= map_bytes_held(*s.map) && confirm_map_holds(*s.map, fileno(s.file), static_cast<std::size_t>(end));
}

bool stream_file_changed(const FileStream& s, std::string_view cp437_name) {
  const std::optional<std::string> name = system_name(cp437_name);
  struct stat st {};
  if (!name || stat(name->c_str(), &st) != 0) return true;
  return !same_file_state(identity_of(st), s.opened);
}

bool stream_file_settled(const FileStream& s) { return s.settled; }

void rewind_stream(FileStream& s) {
  s.position = 0;
  std::rewind(s.file);
}

bool flush_stream(FileStream& s) { return std::fflush(s.file) == 0; }

bool sync_stream(FileStream& s) {
  if (!call_allowed(s.hooks, FileCall::sync)) return false;
  if (std::fflush(s.file) != 0) return false;
  return fsync(fileno(s.file)) == 0;
}

std::optional<std::string> read_stream_line(FileStream& s, std::size_t max_chars) {
  if (!call_allowed(s.hooks, FileCall::read)) return std::nullopt;
  std::string line;
  int c = 0;
  const std::span<const unsigned char> bytes = held_in_memory(s);
  const auto next = [&s, bytes] {
    if (!in_memory(s)) return std::fgetc(s.file);
    return s.position < bytes.size() ? int{bytes[s.position++]} : EOF;
  };
  while (line.size() < max_chars && (c = next()) != EOF) {
    if (c == '\n') return line;
    line.push_back(static_cast<char>(c));
  }
  if (line.empty() && c == EOF) return std::nullopt;
  return line;
}

void set_file_hooks(std::string_view name, FileHooks hooks) {
  std::erase_if(named_hooks, [name](const NamedHooks& h) { return h.name == name; });
  if (hooks.before_call != nullptr) named_hooks.push_back({std::string(name), hooks});
}

void set_stream_hooks(FileStream& s, FileHooks hooks) { s.hooks = hooks; }

int set_lock_patience(int milliseconds) { return std::exchange(lock_patience_ms, milliseconds); }

}  // namespace quenador
