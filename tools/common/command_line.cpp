// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/common/command_line.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "about/version.hpp"
#include "platform/program_output.hpp"
#include "tools/common/tool_text.hpp"

namespace quenador::tools {

OptionValue take_option_value(std::string_view name, int argc, char** argv, int& i, std::string& value) {
  const std::string_view arg = argv[i];
  if (arg == name) {
    if (i + 1 >= argc) return OptionValue::missing;
    value = argv[++i];
    return OptionValue::taken;
  }
  if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
    return OptionValue::taken;
  }
  return OptionValue::absent;
}

int print_help(std::string_view usage) { return write_output(usage) && finish_output() ? 0 : 1; }

int print_version() { return write_output(version_text(tool_name())) && finish_output() ? 0 : 1; }

int command_line_error(std::string_view message, std::string_view synopsis) {
  complain(message);
  const std::string hint = std::string(synopsis) + "Más información: " + tool_name() + " --help\n";
  std::fwrite(hint.data(), 1, hint.size(), stderr);
  return 2;
}

std::string unknown_option(std::string_view arg) { return "la opción " + quoted_excerpt(arg) + " no existe"; }

std::string folder_fault(const std::string& path) {
  struct stat st {};
  // errno is taken before any string is made, which may allocate; the
  // messages are built by appending.
  const int reason = stat(path.c_str(), &st) != 0 ? errno : 0;
  std::string name(1, '"');
  name += shown_text(path);
  name += '"';
  if (reason != 0) {
    std::string message = "la carpeta ";
    message += name;
    message += ' ';
    message += system_reason(reason);
    return message;
  }
  if (!S_ISDIR(st.st_mode)) return name + " no es una carpeta";
  return "";
}

}  // namespace quenador::tools
