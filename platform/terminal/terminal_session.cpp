// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/terminal_session.hpp"

#include "platform/mapped_file.hpp"
#include "platform/terminal/resize_signal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>

// Present when a sanitizer runtime is linked in: its callback runs before
// a report ends the program, which would otherwise leave the terminal raw.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace quenador {
namespace {

constexpr int exit_signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// Suspending (Ctrl+Z, the terminal's suspend key) and being continued.
constexpr int job_signals[] = {SIGTSTP, SIGCONT};

using Handler = void (*)(int, siginfo_t*, void*);

// Everything the restoring needs, prepared beforehand so that a signal
// handler only writes, restores and copies.
struct Session {
  int in_fd = -1;
  int out_fd = -1;
  termios saved_modes{};
  char enter[512]{};
  std::size_t enter_length = 0;
  char leave[512]{};
  std::size_t leave_length = 0;
  int real_stderr = -1;  // the standard error of before, while it is held
  int held_stderr = -1;  // the unlinked temporary file that holds it
  dev_t held_device{};   // which file that is
  ino_t held_inode{};
  struct sigaction old_actions[NSIG]{};
  Handler ours[NSIG]{};  // the handler installed, where one was
};

Session session;
std::atomic<bool> taken{false};
// Given back for a stop (SIGTSTP), to be taken again on SIGCONT.
volatile sig_atomic_t suspended = 0;
// Continued while taken: what the terminal shows is unknown.
std::atomic<bool> resumed{false};
// The time spent stopped, in milliseconds; written by the stop handler only.
std::atomic<std::uint64_t> stopped_ms{0};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "the stop handler adds to it");

// The monotonic clock in milliseconds. Safe in a signal handler.
std::uint64_t monotonic_ms() noexcept {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec / 1'000'000);
}

// Safe in a signal handler. A terminal left non-blocking by another
// program is waited for rather than given up on.
bool write_all(int fd, const char* bytes, std::size_t count) noexcept {
  while (count > 0) {
    const ssize_t n = write(fd, bytes, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd ready{fd, POLLOUT, 0};
        if (poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
      }
      return false;
    }
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

// The signals whose handlers write to the terminal.
sigset_t exit_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : exit_signals) sigaddset(&set, sig);
  for (int sig : job_signals) sigaddset(&set, sig);
  return set;
}

// Blocks the signals that end the program for the life of the object.
class ExitSignalsHeld {
 public:
  ExitSignalsHeld() {
    const sigset_t set = exit_signal_set();
    sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~ExitSignalsHeld() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
  ExitSignalsHeld(const ExitSignalsHeld&) = delete;
  ExitSignalsHeld& operator=(const ExitSignalsHeld&) = delete;

 private:
  sigset_t old_{};
};

// Only a standard error on a terminal is held: it would land on the
// screen. One sent to a file or a pipe (2> log) is written there as the
// program goes.
void hold_stderr() {
  if (isatty(STDERR_FILENO) != 1) return;
  std::fflush(stderr);
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/quenador-stderr-XXXXXX";
  int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) {
    path = "/tmp/quenador-stderr-XXXXXX";
    fd = mkostemp(path.data(), O_CLOEXEC);
  }
  // Without a temporary file standard error stays where it is: better a
  // message across the screen than a message lost.
  if (fd < 0) return;
  unlink(path.c_str());
  struct stat held {};
  const int real = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (real < 0 || fstat(fd, &held) != 0 || dup2(fd, STDERR_FILENO) < 0) {
    if (real >= 0) close(real);
    close(fd);
    return;
  }
  session.real_stderr = real;
  session.held_stderr = fd;
  session.held_device = held.st_dev;
  session.held_inode = held.st_ino;
}

// Standard error is put back only while it is still the file that holds
// it: one that someone pointed elsewhere meanwhile stays where they put it.
// What was held goes to the standard error of before either way.
void release_stderr() noexcept {
  if (session.real_stderr < 0) return;
  struct stat now {};
  if (fstat(STDERR_FILENO, &now) == 0 && now.st_dev == session.held_device && now.st_ino == session.held_inode) {
    dup2(session.real_stderr, STDERR_FILENO);
  }
  if (lseek(session.held_stderr, 0, SEEK_SET) == 0) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(session.held_stderr, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      write_all(session.real_stderr, buffer, static_cast<std::size_t>(n));
    }
  }
  close(session.real_stderr);
  close(session.held_stderr);
  session.real_stderr = session.held_stderr = -1;
}

// The handler of before comes back only where ours is still installed: a
// handler that someone put in its place meanwhile is theirs to keep.
void restore_handlers() noexcept {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (session.ours[sig] == nullptr) continue;
    struct sigaction now {};
    if (sigaction(sig, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) != 0 &&
        now.sa_sigaction == session.ours[sig]) {
      sigaction(sig, &session.old_actions[sig], nullptr);
    }
    session.ours[sig] = nullptr;
  }
}

termios raw_modes(termios modes);

// Takes the terminal again after a stop: the modes of now are the ones to
// give back next time (the user may have changed them meanwhile), raw mode,
// the program's screen, and a wake-up for the whole of it to be drawn.
// Continued without a stop of its own (SIGSTOP from outside), it only puts
// raw mode and the screen back: the shell may have reset them.
void resume_terminal() noexcept {
  if (!taken) return;
  if (suspended) {
    tcgetattr(session.in_fd, &session.saved_modes);
    suspended = 0;
  }
  const termios raw = raw_modes(session.saved_modes);
  tcsetattr(session.in_fd, TCSADRAIN, &raw);
  write_all(session.out_fd, session.enter, session.enter_length);
  resumed = true;
  wake_for_redraw();
}

void on_stop_signal(int sig, siginfo_t*, void*) {
  const int saved_errno = errno;
  if (taken && !suspended) {
    write_all(session.out_fd, session.leave, session.leave_length);
    tcsetattr(session.in_fd, TCSADRAIN, &session.saved_modes);
    suspended = 1;
  }
  // Stop as the signal's own action would, then come back to this handler.
  struct sigaction ours {};
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(sig, &stop, &ours);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, sig);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  const std::uint64_t stopped_at = monotonic_ms();
  raise(sig);
  stopped_ms.fetch_add(monotonic_ms() - stopped_at);
  sigprocmask(SIG_BLOCK, &just_this, nullptr);
  sigaction(sig, &ours, nullptr);
  // Continued; the SIGCONT handler has taken the terminal again, unless
  // the stop never came (a process group without a shell to continue it).
  if (suspended) resume_terminal();
  errno = saved_errno;
}

void on_continue_signal(int, siginfo_t*, void*) {
  const int saved_errno = errno;
  resume_terminal();
  errno = saved_errno;
}

void on_exit_signal(int sig, siginfo_t*, void*) {
  give_terminal_back();
  // The handler of before is back (normally the default): sent again, the
  // signal ends the program with the status the shell expects of it. It
  // is blocked until this handler returns.
  raise(sig);
}

void on_crash_signal(int sig, siginfo_t* info, void*) {
  // A page of a table that another program cut short while it was mapped
  // is no crash: the guard of the maps puts zeros there and the reading
  // goes on (mapped_file.hpp).
  if (sig == SIGBUS && mend_map_fault(info)) return;
  give_terminal_back();
  // A fault of the processor happens again when the handler returns, now
  // meeting the handler of before (a sanitizer's reports it with its real
  // address); a signal that was sent (abort(), kill) is sent again.
  if (info == nullptr || info->si_code <= 0) raise(sig);
}

void install(int sig, Handler handler) {
  struct sigaction old {};
  if (sigaction(sig, nullptr, &old) != 0) return;
  // A signal the program was started with ignored (nohup) stays ignored.
  if (old.sa_handler == SIG_IGN && !(old.sa_flags & SA_SIGINFO)) return;
  struct sigaction action {};
  action.sa_sigaction = handler;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int s : exit_signals) sigaddset(&action.sa_mask, s);
  for (int s : crash_signals) sigaddset(&action.sa_mask, s);
  // The stop handler is continued inside itself: SIGCONT must reach it.
  if (sig != SIGTSTP) sigaddset(&action.sa_mask, SIGTSTP);
  if (sig != SIGTSTP) sigaddset(&action.sa_mask, SIGCONT);
  if (sigaction(sig, &action, &session.old_actions[sig]) == 0) session.ours[sig] = handler;
}

// A crash from a stack overflow needs a stack of its own to restore from.
void ensure_signal_stack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE)) return;
  alignas(16) static char stack[64 * 1024];
  stack_t ours{};
  ours.ss_sp = stack;
  ours.ss_size = sizeof stack;
  sigaltstack(&ours, nullptr);
}

void give_back_at_exit() { give_terminal_back(); }

void register_exit_paths_once() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  std::atexit(give_back_at_exit);
  if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(give_back_at_exit);
}

// Only the suspend key keeps its signal (the terminal's own, normally
// Ctrl+Z), and only under a shell with job control, which can continue the
// program; Ctrl+C, Ctrl+\\ and the rest are keys.
termios raw_modes(termios modes) {
  modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  modes.c_lflag |= ISIG;
  modes.c_cc[VINTR] = _POSIX_VDISABLE;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  // A program in its session's first process group was started by no
  // shell with job control (a terminal window running it directly, a
  // script): a stop would find no one to continue it.
  if (getpgrp() == getsid(0)) modes.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
  modes.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
#ifdef VSTATUS
  modes.c_cc[VSTATUS] = _POSIX_VDISABLE;
#endif
  modes.c_cflag = (modes.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

}  // namespace

bool take_terminal(int in_fd, int out_fd, std::string_view enter, std::string_view leave) {
  if (taken || leave.size() > sizeof session.leave) return false;
  termios modes{};
  if (tcgetattr(in_fd, &modes) != 0) return false;

  session.in_fd = in_fd;
  session.out_fd = out_fd;
  session.saved_modes = modes;
  std::memcpy(session.enter, enter.data(), std::min(enter.size(), sizeof session.enter));
  session.enter_length = std::min(enter.size(), sizeof session.enter);
  std::memcpy(session.leave, leave.data(), leave.size());
  session.leave_length = leave.size();
  suspended = 0;
  resumed = false;
  register_exit_paths_once();
  ensure_signal_stack();
  {
    ExitSignalsHeld held;
    hold_stderr();
    taken = true;
    for (int sig : exit_signals) install(sig, on_exit_signal);
    for (int sig : crash_signals) install(sig, on_crash_signal);
    install(SIGTSTP, on_stop_signal);
    install(SIGCONT, on_continue_signal);
  }
  const termios raw = raw_modes(modes);
  tcsetattr(in_fd, TCSANOW, &raw);
  write_terminal(enter);
  return true;
}

bool terminal_taken() { return taken; }

bool take_resumed() { return resumed.exchange(false); }

std::uint64_t suspended_ms() { return stopped_ms.load(); }

bool write_terminal(std::string_view bytes) {
  ExitSignalsHeld held;
  return taken && write_all(session.out_fd, bytes.data(), bytes.size());
}

void give_terminal_back() noexcept {
  const int saved_errno = errno;
  sigset_t old;
  const sigset_t set = exit_signal_set();
  sigprocmask(SIG_BLOCK, &set, &old);
  if (taken.exchange(false)) {
    write_all(session.out_fd, session.leave, session.leave_length);
    tcsetattr(session.in_fd, TCSADRAIN, &session.saved_modes);
    restore_handlers();
    release_stderr();
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
  errno = saved_errno;
}

void end_for_hangup() noexcept {
  give_terminal_back();
  signal(SIGHUP, SIG_DFL);
  raise(SIGHUP);
  _exit(128 + SIGHUP);  // only when SIGHUP is blocked
}

}  // namespace quenador
