#include "tools/common/tool_host.hpp"

#include "platform/system_clock.hpp"
#include "tools/common/tool_output.hpp"
#include "ui/status.hpp"

namespace quenador::tools {

CalendarDate ToolHost::today() { return system_today(); }

std::uint32_t ToolHost::ticks_since_midnight() { return system_ticks_since_midnight(); }

void start_tool(std::string_view name) {
  set_tool_name(name);
  static ToolHost tool_host;
  set_host(&tool_host);
  set_message_path(stderr_message_path());
}

}  // namespace quenador::tools
