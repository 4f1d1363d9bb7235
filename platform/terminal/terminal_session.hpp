// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal taken over and given back. This module alone restores it,
// from every way out: the program's own stop, exit(), a signal that ends
// the program from outside (SIGTERM, SIGHUP, SIGINT, SIGQUIT), a crash
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS) and a
// sanitizer's report. It is also the one writer to the taken terminal. A
// SIGBUS on a page of a mapped file that was cut short is no crash: the
// guard of the maps mends it first (mapped_file.hpp).
#pragma once

#include <cstdint>
#include <string_view>

namespace quenador {

// Puts the terminal of in_fd and out_fd in raw mode (no echo, no line
// editing, no flow control, no signals from keys but the suspend key's:
// Ctrl+C is a key), holds standard error back in a temporary file when it
// is a terminal, so that nothing written there lands on the screen, and
// writes enter. leave is what gives the screen back; it is written on every
// way out.
// False, touching nothing, when the terminal's modes cannot be read.
// Pre: not taken; enter and leave are under 512 bytes.
bool take_terminal(int in_fd, int out_fd, std::string_view enter, std::string_view leave);
bool terminal_taken();

// On the terminal's suspend key (SIGTSTP) the terminal is given back as on
// exit (leave, the modes of before) and the program stops; continued
// (SIGCONT, the shell's fg), it takes the terminal again (raw mode, enter)
// and wakes the wait for keys (wake_for_redraw). True once after that:
// what the terminal shows is unknown, the whole screen is to be drawn.
bool take_resumed();

// The milliseconds the program has spent stopped by the suspend key (or a
// SIGTSTP) until it was continued, since the terminal was first taken: the
// time nobody could play.
std::uint64_t suspended_ms();

// Writes bytes to the taken terminal whole: a signal that ends the program
// waits until they are out, so its restoring never lands inside a sequence.
// False when the terminal refused them or is not taken.
bool write_terminal(std::string_view bytes);

// Writes leave, restores the terminal's modes and the signal handlers that
// were there before (where ours are still installed), puts standard error
// back (where it still is the file that held it) and copies to it what was
// held. Does its work once per take_terminal(); safe in a signal handler.
void give_terminal_back() noexcept;

// The terminal is gone (end of input): restores what can be restored and
// ends the program as SIGHUP would.
[[noreturn]] void end_for_hangup() noexcept;

}  // namespace quenador
