// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/scripted_console.hpp"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ui/keyboard.hpp"
#include "ui/screen.hpp"

namespace quenador::test_support {

namespace {

bool no(std::string_view) { return false; }
void nothing(std::string_view) {}

}  // namespace

void throw_when_script_runs_out(VirtualConsole& console) {
  console.on_script_exhausted = [] { throw ScriptExhausted{}; };
}

bool start_toolkit(VirtualConsole& console, const std::uint8_t* sound_on) {
  set_host(&console);
  if (!start_screen()) return false;
  use_sound_switch(sound_on);
  set_message_path(screen_message_path());
  return true;
}

void stop_toolkit() {
  set_message_path(screen_message_path());
  use_sound_switch(nullptr);
  set_host(nullptr);
}

const MessagePath& quiet_message_path() {
  static constexpr MessagePath quiet{no, nothing, nothing, nothing};
  return quiet;
}

ScriptedConsole::ScriptedConsole(int spaces, bool sound) : sound_on(sound ? 1 : 0) {
  for (int i = 0; i < spaces; ++i) console.keys({keys::space});
  throw_when_script_runs_out(console);
  if (!start_toolkit(console, &sound_on)) {
    std::fputs("test support: the virtual console refused to start\n", stderr);
    std::abort();
  }
}

ScriptedConsole::~ScriptedConsole() {
  stop_screen();
  stop_toolkit();
}

}  // namespace quenador::test_support
