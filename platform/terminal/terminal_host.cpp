// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/terminal_host.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/system_clock.hpp"
#include "platform/terminal/caps_lock.hpp"
#include "platform/terminal/key_input.hpp"
#include "platform/terminal/resize_signal.hpp"
#include "platform/terminal/screen_writer.hpp"
#include "platform/terminal/terminal_caps.hpp"
#include "platform/terminal/terminal_charset.hpp"
#include "platform/terminal/terminal_session.hpp"
#include "platform/terminal/tone_player.hpp"
#include "text/cp437.hpp"
#include "text/cp437_literal.hpp"

namespace quenador {
namespace {

using namespace literals;
using Clock = std::chrono::steady_clock;

constexpr int in_fd = STDIN_FILENO;
constexpr int out_fd = STDOUT_FILENO;

void say(const std::string& utf8_line) {
  std::fputs(utf8_line.c_str(), stderr);
  std::fputc('\n', stderr);
}

std::string audio_device() {
  const char* name = std::getenv("QUENADOR_AUDIO_DEVICE");
  return name != nullptr && *name != '\0' ? name : "default";
}

class TerminalHost final : public Host {
 public:
  TerminalHost() : tones_(audio_device()) {}
  ~TerminalHost() override { stop(); }

  bool start() override;
  void stop() override;
  void present(const ScreenImage& screen) override;
  KeyCode read_key() override;
  bool key_waiting(int max_wait_ms) override;
  bool caps_lock_on() override { return caps_lock_.on(); }
  bool caps_lock_can_change() override { return caps_lock_.can_change(); }
  void play_tone(unsigned frequency_hz, unsigned ms) override;
  CalendarDate today() override { return system_today(); }
  std::uint32_t ticks_since_midnight() override { return system_ticks_since_midnight(); }
  std::uint64_t steady_ms() override { return system_steady_ms(); }
  std::uint64_t play_ms() override;

 private:
  // deadline: on the clock of play.
  bool wait_for_key(std::optional<std::uint64_t> deadline);
  void follow_window_size();
  void follow_fit();

  bool started_ = false;
  ScreenImage model_{};  // the screen last presented, shown again after a resize
  ScreenWriter writer_;
  KeyInput input_;
  CapsLockReader caps_lock_;
  TonePlayer tones_;
  // The clock of play: the time the window was too small, apart from the
  // time spent suspended meanwhile (which suspended_ms() counts), and
  // since when it is too small now.
  std::uint64_t small_ms_ = 0;
  std::optional<std::uint64_t> small_since_;
  std::uint64_t suspended_when_small_ = 0;
};

std::uint64_t TerminalHost::play_ms() {
  const std::uint64_t now = system_steady_ms();
  const std::uint64_t suspended = suspended_ms();
  std::uint64_t paused = suspended + small_ms_;
  if (small_since_) paused += (now - *small_since_) - (suspended - suspended_when_small_);
  return now - std::min(now, paused);
}

// Starts or ends a span of the window too small, as the size now says.
void TerminalHost::follow_fit() {
  const bool fits = writer_.fits();
  if (!fits && !small_since_) {
    small_since_ = system_steady_ms();
    suspended_when_small_ = suspended_ms();
  } else if (fits && small_since_) {
    small_ms_ += (system_steady_ms() - *small_since_) - (suspended_ms() - suspended_when_small_);
    small_since_.reset();
  }
}

bool TerminalHost::start() {
  if (started_) return true;
  if (!isatty(in_fd) || !isatty(out_fd)) {
    say(cp437_to_utf8("quenador: la entrada y la salida deben ser un terminal"_cp));
    return false;
  }
  std::string why;
  const std::optional<TerminalCaps> caps = read_terminal_caps(out_fd, why);
  if (!caps) {
    say(why);
    return false;
  }
  if (!watch_resizes()) {
    say(cp437_to_utf8("quenador: no se puede seguir el tamaño de la ventana"_cp));
    return false;
  }
  // The locale's character set; the line drawing's set is made ready once.
  TerminalCharset charset = charset_for(locale_codeset(), caps->line_drawing);
  // Leaving: the usual character set, SGR 0 (default colours), the
  // terminal's own cursor, the keypad as it was, the screen of before;
  // without an alternate screen at least a clean one (CUP home, ED 2).
  const std::string enter = caps->enter_screen + charset.acs_enable + caps->keypad_on + caps->cursor_hidden;
  const std::string leave = charset.acs_off + "\x1b[0m" + caps->cursor_usual + caps->keypad_off +
                            (caps->exit_screen.empty() ? std::string("\x1b[H\x1b[2J") : caps->exit_screen);
  if (!take_terminal(in_fd, out_fd, enter, leave)) {
    stop_watching_resizes();
    say(cp437_to_utf8("quenador: no se puede tomar el terminal"_cp));
    return false;
  }
  writer_ = ScreenWriter({caps->colours, caps->cursor_hidden, caps->cursor_block, charset.glyphs, charset.acs_on,
                          charset.acs_off});
  input_ = KeyInput(in_fd, caps->keys, std::move(charset.byte_keys));
  caps_lock_ = CapsLockReader(in_fd, session_caps_lock_sources());
  started_ = true;
  model_ = ScreenImage{};  // blank, with the toolkit's cursor
  follow_window_size();
  return true;
}

void TerminalHost::stop() {
  if (!started_) return;
  started_ = false;
  tones_.close();
  give_terminal_back();
  stop_watching_resizes();
}

void TerminalHost::present(const ScreenImage& screen) {
  model_ = screen;
  if (!started_) return;
  // Continued after a stop: the terminal shows the shell's screen.
  if (take_resumed()) writer_.invalidate();
  const std::string bytes = writer_.update(model_);
  if (!bytes.empty()) write_terminal(bytes);
}

// Rereads the window's size; a change, or the program continued after a
// stop, redraws the whole screen from the model, or the notice while the
// window is too small.
void TerminalHost::follow_window_size() {
  winsize size{};
  if (ioctl(out_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    size.ws_row = screen_rows;  // a terminal that does not say is taken to fit
    size.ws_col = screen_cols;
  }
  writer_.set_window(size.ws_row, size.ws_col);
  follow_fit();
  if (take_resumed()) writer_.invalidate();
  const std::string bytes = writer_.update(model_);
  if (!bytes.empty()) write_terminal(bytes);
}

// Waits until a key can be taken (true) or the deadline passes (false).
// While the window is too small what is typed is read and dropped: it was
// typed blind, with only the notice to see, and must not act once the
// screen is back (Esc and s would quit the moment the window grows). The
// deadline is on the clock of play, which stands still meanwhile.
bool TerminalHost::wait_for_key(std::optional<std::uint64_t> deadline) {
  // Even a wait of no time looks once at what the terminal has sent.
  for (bool looked = false;; looked = true) {
    const Clock::time_point now = Clock::now();
    const bool fits = writer_.fits();
    if (fits && input_.key_ready(now)) return true;
    const std::uint64_t played = play_ms();
    if (looked && deadline && played >= *deadline) return false;

    int timeout_ms = -1;
    if (fits) {
      if (deadline) {
        timeout_ms = static_cast<int>(std::min<std::uint64_t>(*deadline - std::min(*deadline, played), 1u << 30));
      }
      if (const auto ready = input_.ready_at()) {
        const int ready_ms =
            std::max(0, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*ready - now).count()));
        timeout_ms = timeout_ms < 0 ? ready_ms : std::min(timeout_ms, ready_ms);
      }
    }
    pollfd fds[2] = {{resize_fd(), POLLIN, 0}, {input_.fd(), POLLIN, 0}};
    if (poll(fds, 2, timeout_ms) < 0) {
      if (errno == EINTR) continue;  // a resize: its byte is in the pipe
      end_for_hangup();              // no way left to read the keyboard
    }
    if (fds[0].revents & POLLIN) {
      drain_resizes();
      follow_window_size();
    }
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      // The size as just followed decides, so that keys typed after a
      // shrink that came in the same wake-up are dropped too.
      const bool read = writer_.fits() ? input_.read_available(Clock::now()) : input_.drop_available();
      if (!read) end_for_hangup();
    }
  }
}

KeyCode TerminalHost::read_key() {
  if (!started_) return unknown_key;
  wait_for_key(std::nullopt);
  return input_.take_key(Clock::now());
}

bool TerminalHost::key_waiting(int max_wait_ms) {
  if (!started_) return false;
  return wait_for_key(play_ms() + static_cast<std::uint64_t>(max_wait_ms > 0 ? max_wait_ms : 0));
}

void TerminalHost::play_tone(unsigned frequency_hz, unsigned ms) {
  if (tones_.play(frequency_hz, ms)) return;
  // No sound device: the bell, the one control byte the screen ever sends.
  if (started_) write_terminal("\a");
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

std::unique_ptr<Host> make_terminal_host() { return std::make_unique<TerminalHost>(); }

}  // namespace quenador
