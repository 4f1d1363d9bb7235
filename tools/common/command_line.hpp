// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of a tool: the options every tool takes alike, and how a
// wrong one is answered.
#pragma once

#include <string>
#include <string_view>

namespace quenador::tools {

enum class OptionValue { absent, taken, missing };

// The option name with a value, given as "--dir VALUE" or "--dir=VALUE", at
// argv[i]: taken (value set, i on the last argument used), missing (the
// name came without a value) or absent (argv[i] is something else).
OptionValue take_option_value(std::string_view name, int argc, char** argv, int& i, std::string& value);

// The answers to --help (usage: the whole help text) and --version: exit
// status 0, or 1 when it could not be written.
int print_help(std::string_view usage);
int print_version();

// A wrong command line: one line saying what is wrong (shown_text takes care
// of outside bytes in it), the synopsis, where the help is; exit status 2.
int command_line_error(std::string_view message, std::string_view synopsis);

// "la opción \"--x\" no existe", with the argument shown safely.
std::string unknown_option(std::string_view arg);

// What a folder named on the command line lacks ("la carpeta \"x\" no
// existe", "\"x\" no es una carpeta"), or "" when it is one.
std::string folder_fault(const std::string& path);

}  // namespace quenador::tools
