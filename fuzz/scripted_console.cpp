#include "fuzz/scripted_console.hpp"

#include <cstdio>
#include <cstdlib>

#include "ui/keyboard.hpp"
#include "ui/screen.hpp"
#include "ui/status.hpp"

namespace quenador::fuzz {

ScriptedConsole::ScriptedConsole(int spaces, bool sound) : sound_on(sound ? 1 : 0) {
  for (int i = 0; i < spaces; ++i) console.keys({keys::space});
  console.on_script_exhausted = [] { throw ScriptExhausted{}; };
  set_host(&console);
  if (!start_screen()) {
    std::fputs("quenador fuzz: the virtual console refused to start\n", stderr);
    std::abort();
  }
  use_sound_switch(&sound_on);
  set_message_path(screen_message_path());
}

ScriptedConsole::~ScriptedConsole() {
  stop_screen();
  use_sound_switch(nullptr);
  set_host(nullptr);
}

}  // namespace quenador::fuzz
