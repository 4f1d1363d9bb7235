// SPDX-License-Identifier: GPL-3.0-or-later
// Running programs from a test: a command-line tool in a folder of the
// test's choosing, with standard input given and standard output and error
// caught; and any command through the shell.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quenador::test_support {

struct ToolRun {
  int status = -1;  // the exit status, or -1 when the tool did not exit normally
  std::string out;
  std::string err;
};

// s as one word of the shell, in single quotes.
std::string quoted(const std::string& s);

// Runs tool with args in folder; the tool's output goes to files beside the
// folder so that it never shows among the folder's own files, or to
// output_to when one is given (/dev/full, say). env holds arguments of env(1)
// for the run: NAME=VALUE, or -u NAME.
ToolRun run_tool(const std::string& tool, const std::vector<std::string>& args, const std::filesystem::path& folder,
                 const std::string& input = "", const std::vector<std::string>& env = {},
                 const std::string& output_to = "");

// Whether the shell command exits with 0; its output is dropped.
bool command_succeeds(const std::string& command);

// Standard output of the shell command; nothing when it fails.
std::optional<std::string> output_of(const std::string& command);

}  // namespace quenador::test_support
