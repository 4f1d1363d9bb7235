// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual console as a test's host: the toolkit started on it as at a
// program start, and one answer to a program that wants more keys than the
// script holds, ScriptExhausted thrown from the console, so that the run
// ends where it stands instead of waiting for ever. A test that expects it
// catches it; anywhere else it fails the test that meets it.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "platform/virtual_console.hpp"
#include "ui/status.hpp"

namespace quenador::test_support {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the program waits for a key that the test's script does not hold") {}
};

void throw_when_script_runs_out(VirtualConsole& console);

// The console as the host and the toolkit as at a program start: a blank
// screen, light grey on black, messages on the screen, tones obeying
// sound_on (none with nullptr). False when the screen did not start.
// Pre: console and sound_on outlive their use, until stop_toolkit.
bool start_toolkit(VirtualConsole& console, const std::uint8_t* sound_on);

// No host, no sound switch, messages back on the screen's path.
void stop_toolkit();

// Every question answered no, nothing shown.
const MessagePath& quiet_message_path();

// A console for one run of the program, started for the life of the value
// with a sound switch of its own and a script of space-bar presses that
// answers the alerts; when they are gone, ScriptExhausted.
class ScriptedConsole {
 public:
  // Pre: one at a time. A console that does not start ends the process.
  ScriptedConsole(int spaces, bool sound);
  ~ScriptedConsole();
  ScriptedConsole(const ScriptedConsole&) = delete;
  ScriptedConsole& operator=(const ScriptedConsole&) = delete;

  VirtualConsole console;
  std::uint8_t sound_on;
};

}  // namespace quenador::test_support
