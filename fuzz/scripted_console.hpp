// The virtual console as the host of one fuzz input: a fresh screen, the
// toolkit as at a program start with a sound switch of its own, and a
// script of space-bar presses that answers the alerts. When the program wants more keys than
// the script holds, the run is ended by an exception that the entry
// catches: an input that keeps the program waiting is no fault.
#pragma once

#include <cstdint>

#include "platform/virtual_console.hpp"

namespace quenador::fuzz {

struct ScriptExhausted {};

class ScriptedConsole {
 public:
  // Pre: one at a time.
  ScriptedConsole(int spaces, bool sound);
  ~ScriptedConsole();
  ScriptedConsole(const ScriptedConsole&) = delete;
  ScriptedConsole& operator=(const ScriptedConsole&) = delete;

  VirtualConsole console;
  std::uint8_t sound_on;
};

}  // namespace quenador::fuzz
