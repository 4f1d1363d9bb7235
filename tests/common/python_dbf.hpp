// Running the distribution's python-dbf from a test: the interoperability
// tests read our tables back with it and hand it tables to write.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace quenador::test_support {

inline bool command_succeeds(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Standard output of command; nothing when it fails.
inline std::optional<std::string> output_of(const std::string& command) {
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[512];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  if (pclose(pipe) != 0) return std::nullopt;
  return out;
}

// The first python that has the dbf module: QUENADOR_PYTHON when set, else
// the one on the path, else the distribution's own.
inline std::optional<std::string> python_with_dbf() {
  std::vector<std::string> candidates;
  if (const char* chosen = std::getenv("QUENADOR_PYTHON")) candidates.emplace_back(chosen);
  candidates.emplace_back("python3");
  candidates.emplace_back("/usr/bin/python3");
  for (const std::string& p : candidates) {
    if (command_succeeds(p + " -c 'import dbf'")) return p;
  }
  return std::nullopt;
}

}  // namespace quenador::test_support
