// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual console: a host in memory for the tests. Keys come from a
// script, Caps Lock is settable, tones are recorded, the clock is fake and
// advances only by the waits of the program.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.hpp"

namespace quenador {

struct RecordedTone {
  unsigned frequency_hz;
  unsigned ms;
  friend bool operator==(const RecordedTone&, const RecordedTone&) = default;
};

// One step of a key script.
struct ScriptStep {
  enum class Kind { key, caps_lock, idle, check, suspend, resize };
  Kind kind = Kind::key;
  KeyCode key = 0;            // kind key
  bool caps = false;          // kind caps_lock: the new state
  std::function<void(const ScreenImage&)> check;  // kind check: sees the presented screen
  std::uint64_t ms = 0;       // kind suspend: how long
  int rows = screen_rows;     // kind resize: the window's new size
  int cols = screen_cols;

  static ScriptStep press(KeyCode k) { return {Kind::key, k, false, {}}; }
  // Caps Lock changes without a key: the next key_waiting() answers no.
  static ScriptStep set_caps(bool on) { return {Kind::caps_lock, 0, on, {}}; }
  // key_waiting() answers no once, the whole wait asked for having passed.
  // While the window is too small the time passes on the clock alone.
  static ScriptStep wait() { return {Kind::idle, 0, false, {}}; }
  // Runs when the program reaches this point of the script (it is about to
  // wait for the next key), with the screen as presented.
  static ScriptStep expect(std::function<void(const ScreenImage&)> f) {
    return {Kind::check, 0, false, std::move(f)};
  }
  // The program is suspended (the suspend key) and continued ms later (the
  // shell's fg): the clock goes on by ms, the clock of play does not, and
  // key_waiting() answers no once.
  static ScriptStep suspend_for(std::uint64_t ms) { return {Kind::suspend, 0, false, {}, ms}; }
  // The window takes a new size, and key_waiting() answers no. While it is
  // smaller than the screen the clock of play stands still, and the keys of
  // the script are read and dropped, as the terminal drops what is typed
  // blind; a wait lasts until the window fits again.
  static ScriptStep resize(int rows, int cols) { return {Kind::resize, 0, false, {}, 0, rows, cols}; }
};

class VirtualConsole : public Host {
 public:
  VirtualConsole();

  // Script: keys are taken in order. Text is CP437, one key per byte.
  VirtualConsole& keys(std::initializer_list<KeyCode> ks);
  VirtualConsole& type(std::string_view cp437_text);
  VirtualConsole& then(ScriptStep step);
  bool script_done() const { return script_.empty(); }
  std::size_t keys_left() const;

  // What to do when the program wants a key and the script has none: by
  // default a clear message on standard error and abort(), so that a test
  // never hangs. Tests may throw from here instead.
  std::function<void()> on_script_exhausted;

  void set_caps_lock(bool on) { caps_ = on; }
  // A console whose Caps Lock state nothing tells: it never changes.
  void set_caps_lock_fixed(bool fixed) { caps_fixed_ = fixed; }
  int key_waits() const { return key_waits_; }  // how often key_waiting() was asked
  void set_today(CalendarDate d) { today_ = d; }
  void set_clock_ms(std::uint64_t ms) { clock_ms_ = ms; }

  const ScreenImage& screen() const { return presented_; }
  int presents() const { return presents_; }  // how often present() was called
  const std::vector<RecordedTone>& tones() const { return tones_; }
  void clear_tones() { tones_.clear(); }
  std::uint64_t clock_ms() const { return clock_ms_; }
  // The clock less the time the program could not be played.
  std::uint64_t play_clock_ms() const { return clock_ms_ - paused_ms_; }
  bool window_fits() const { return rows_ >= screen_rows && cols_ >= screen_cols; }
  int keys_dropped() const { return keys_dropped_; }  // typed while the window was too small
  bool started() const { return started_; }

  // Rows of the presented screen as text (CP437), for readable assertions.
  std::string row_text(int row) const;
  std::string text(int row, int col, int length) const;

  // Host
  bool start() override;
  void stop() override;
  void present(const ScreenImage& screen) override;
  KeyCode read_key() override;
  bool key_waiting(int max_wait_ms) override;
  bool caps_lock_on() override { return caps_; }
  bool caps_lock_can_change() override { return !caps_fixed_; }
  void play_tone(unsigned frequency_hz, unsigned ms) override;
  CalendarDate today() override { return today_; }
  std::uint32_t ticks_since_midnight() override;
  std::uint64_t steady_ms() override { return clock_ms_; }
  std::uint64_t play_ms() override { return play_clock_ms(); }

 private:
  void run_checks();
  // Takes the steps that are no key, up to the next key or a wake-up of
  // key_waiting() (true), dropping the keys typed while the window is too
  // small; waited is the time an idle step passes.
  bool take_steps_to_key(int waited);
  void pass(std::uint64_t ms);

  std::deque<ScriptStep> script_;
  ScreenImage presented_{};
  int presents_ = 0;
  std::vector<RecordedTone> tones_;
  bool caps_ = false;
  bool caps_fixed_ = false;
  int key_waits_ = 0;
  bool started_ = false;
  CalendarDate today_{1998, 2, 14};
  std::uint64_t clock_ms_ = 0;
  std::uint64_t paused_ms_ = 0;
  int rows_ = screen_rows;
  int cols_ = screen_cols;
  int keys_dropped_ = 0;
};

}  // namespace quenador
