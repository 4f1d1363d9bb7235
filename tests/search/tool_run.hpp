// Running the command-line tools from a test: the tool's path comes from the
// build, the run happens in a folder of the test's choosing, with standard
// input given and standard output and error caught.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quenador::search_test {

struct ToolRun {
  int status = -1;  // the exit status, or -1 when the tool did not exit normally
  std::string out;
  std::string err;
};

inline std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs tool with args in folder; the tool's output goes to files beside the
// folder so that it never shows among the folder's own files, or to
// output_to when one is given (/dev/full, say). env holds arguments of env(1)
// for the run: NAME=VALUE, or -u NAME.
inline ToolRun run_tool(const std::string& tool, const std::vector<std::string>& args,
                        const std::filesystem::path& folder, const std::string& input = "",
                        const std::vector<std::string>& env = {}, const std::string& output_to = "") {
  const std::filesystem::path io = folder.string() + ".io";
  std::filesystem::create_directories(io);
  std::ofstream(io / "in", std::ios::binary) << input;
  std::string command = "cd " + quoted(folder.string()) + " && env";
  for (const std::string& e : env) command += " " + quoted(e);
  command += " " + quoted(tool);
  for (const std::string& a : args) command += " " + quoted(a);
  command += " < " + quoted((io / "in").string()) + " > " +
             quoted(output_to.empty() ? (io / "out").string() : output_to) + " 2> " +
             quoted((io / "err").string());
  const int raw = std::system(command.c_str());
  ToolRun run;
  if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  run.out = file_text(io / "out");
  run.err = file_text(io / "err");
  std::filesystem::remove_all(io);
  return run;
}

}  // namespace quenador::search_test
