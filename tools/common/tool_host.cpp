// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/common/tool_host.hpp"

#include <cstdio>
#include <string>

#include "platform/system_clock.hpp"
#include "text/cp437.hpp"
#include "tools/common/tool_output.hpp"
#include "tools/common/tool_text.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador::tools {

namespace {

bool answer_no(std::string_view) { return false; }
void drop(std::string_view) {}

// An alert of the lower layers, one line on standard error. It may name a
// file whose folder came from outside (--dir, the environment), so its
// control bytes are shown escaped, as in the tools' own messages.
void show_alert_line(std::string_view message) {
  const std::string line = shown_text(cp437_to_utf8(up_to_nul(message))) + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

// Questions are answered no, and wait messages and notices are dropped, so
// that nothing ever waits for a key.
constexpr MessagePath tool_message_path{answer_no, drop, show_alert_line, drop};

}  // namespace

CalendarDate ToolHost::today() { return system_today(); }

std::uint32_t ToolHost::ticks_since_midnight() { return system_ticks_since_midnight(); }

void start_tool(std::string_view name) {
  set_tool_name(name);
  static ToolHost tool_host;
  set_host(&tool_host);
  set_message_path(tool_message_path);
}

}  // namespace quenador::tools
