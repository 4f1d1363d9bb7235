// SPDX-License-Identifier: GPL-3.0-or-later
// The host: what the program needs of the machine it runs on (the text
// screen, the keyboard, the speaker and the clock), behind one narrow
// interface. Two hosts exist: the real terminal and the virtual console of
// the tests. Nothing above this layer knows which one runs.
#pragma once

#include <array>
#include <cstdint>

namespace quenador {

// A key as the program sees it: a character byte 1-255, or 0x100 plus the
// PC scan code of an extended key (Up 0x148, F4 0x13E, ...).
using KeyCode = std::uint16_t;

// The key of a PC scan code that comes after a 0 byte.
constexpr KeyCode extended_key(std::uint8_t scan_code) { return static_cast<KeyCode>(0x100 + scan_code); }
// Pre: key is an extended key.
constexpr std::uint8_t scan_code_of(KeyCode key) { return static_cast<std::uint8_t>(key - 0x100); }

// The keys by name, for every layer: the host's key decoders give them, the
// toolkit and the program wait for them, the tests press them.
namespace keys {
inline constexpr KeyCode backspace = 8;
inline constexpr KeyCode tab = 9;
inline constexpr KeyCode enter = 13;
inline constexpr KeyCode esc = 27;
inline constexpr KeyCode space = 32;
inline constexpr KeyCode shift_tab = extended_key(0x0F);
inline constexpr KeyCode f1 = extended_key(0x3B);
inline constexpr KeyCode f2 = extended_key(0x3C);
inline constexpr KeyCode f3 = extended_key(0x3D);
inline constexpr KeyCode f4 = extended_key(0x3E);
inline constexpr KeyCode f5 = extended_key(0x3F);
inline constexpr KeyCode f6 = extended_key(0x40);
inline constexpr KeyCode f7 = extended_key(0x41);
inline constexpr KeyCode f8 = extended_key(0x42);
inline constexpr KeyCode f9 = extended_key(0x43);
inline constexpr KeyCode f10 = extended_key(0x44);
inline constexpr KeyCode home = extended_key(0x47);
inline constexpr KeyCode up = extended_key(0x48);
inline constexpr KeyCode pgup = extended_key(0x49);
inline constexpr KeyCode left = extended_key(0x4B);
inline constexpr KeyCode right = extended_key(0x4D);
inline constexpr KeyCode end = extended_key(0x4F);
inline constexpr KeyCode down = extended_key(0x50);
inline constexpr KeyCode pgdn = extended_key(0x51);
inline constexpr KeyCode ins = extended_key(0x52);
inline constexpr KeyCode del = extended_key(0x53);
inline constexpr KeyCode f11 = extended_key(0x85);
inline constexpr KeyCode f12 = extended_key(0x86);
}  // namespace keys

inline constexpr int screen_rows = 25;
inline constexpr int screen_cols = 80;

// One character cell: a CP437 byte and a PC attribute (foreground in bits
// 0-3, background in bits 4-6, blink in bit 7).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The whole 80 x 25 screen as the toolkit models it.
struct ScreenImage {
  std::array<Cell, screen_rows * screen_cols> cells{};
  int cursor_row = 0;
  int cursor_col = 0;
  bool cursor_visible = true;  // the toolkit's block cursor, or none
  Cell& at(int row, int col) { return cells[static_cast<std::size_t>(row * screen_cols + col)]; }
  const Cell& at(int row, int col) const { return cells[static_cast<std::size_t>(row * screen_cols + col)]; }
  friend bool operator==(const ScreenImage&, const ScreenImage&) = default;
};

struct CalendarDate {
  int year;   // full year, for instance 1998
  int month;  // 1 to 12
  int day;    // 1 to 31
};

class Host {
 public:
  virtual ~Host() = default;

  // Takes the screen over: blank, 80 x 25, the toolkit's cursor. False when
  // the host cannot (it has then said why on standard error).
  virtual bool start() = 0;
  // Gives the screen back as it was before start().
  virtual void stop() = 0;

  // Shows the screen model. Called by the toolkit whenever the program is
  // about to wait; an unchanged model writes nothing.
  virtual void present(const ScreenImage& screen) = 0;

  // The next key, waiting as long as it takes. Never echoed.
  virtual KeyCode read_key() = 0;
  // Whether a key is waiting, waiting at most max_wait_ms of play_ms() for
  // one to come: while the program cannot be played the wait goes on.
  virtual bool key_waiting(int max_wait_ms) = 0;
  virtual bool caps_lock_on() = 0;
  // Whether the Caps Lock state can change while the program runs: false
  // where nothing tells it, so that nobody need wake up to follow it.
  virtual bool caps_lock_can_change() { return true; }

  // Sounds frequency_hz for ms milliseconds and returns when it has ended.
  virtual void play_tone(unsigned frequency_hz, unsigned ms) = 0;

  virtual CalendarDate today() = 0;
  // Clock ticks since midnight, 18.2 a second as on the PC.
  virtual std::uint32_t ticks_since_midnight() = 0;
  // Milliseconds on a clock that only goes forward, from some start of its
  // own: what a wait with a deadline counts by (a countdown on the screen).
  virtual std::uint64_t steady_ms() = 0;
  // Milliseconds of play: steady_ms() standing still while the program
  // cannot be played, because it is suspended (the terminal's suspend key,
  // until the shell continues it) or its window is too small to show the
  // screen. What a countdown counts by, so that it goes on from the time
  // it had left once play is possible again.
  virtual std::uint64_t play_ms() { return steady_ms(); }
};

// The host of this run. The program installs the terminal at start-up; tests
// install a virtual console. Pre: set before any toolkit operation runs.
Host& host();
void set_host(Host* h);

}  // namespace quenador
