// SPDX-License-Identifier: GPL-3.0-or-later
// Every seed of the fuzz targets and every input that once made one fail,
// fed to the same entry the fuzz target calls. A fault shows as a sanitizer
// report or a broken expectation, which ends the test's process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/entries.hpp"

namespace quenador {
namespace {

using Entry = int (*)(const std::uint8_t*, std::size_t);

struct Target {
  const char* name;
  Entry entry;
};

constexpr Target targets[] = {
    {"table", fuzz::run_table_input},
    {"search", fuzz::run_search_input},
    {"configuration", fuzz::run_configuration_input},
    {"keys", fuzz::run_keys_input},
    {"text", fuzz::run_text_input},
    {"screen", fuzz::run_screen_input},
};

struct Input {
  Target target;
  std::filesystem::path file;
  std::string label;  // regression or seed, the target, the file
};

std::vector<Input> all_inputs() {
  std::vector<Input> inputs;
  for (const auto& [root, kind] : {std::pair{QUENADOR_FUZZ_REGRESSIONS, "regression"}, std::pair{QUENADOR_FUZZ_SEEDS, "seed"}}) {
    for (const Target& t : targets) {
      const std::filesystem::path dir = std::filesystem::path(root) / t.name;
      if (!std::filesystem::is_directory(dir)) continue;
      std::vector<std::filesystem::path> files;
      for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.is_regular_file()) files.push_back(e.path());
      }
      std::sort(files.begin(), files.end());
      for (const auto& f : files) {
        std::string label = std::string(kind) + "_" + t.name + "_" + f.filename().string();
        std::replace_if(label.begin(), label.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        inputs.push_back({t, f, label});
      }
    }
  }
  return inputs;
}

void PrintTo(const Input& in, std::ostream* os) { *os << in.file.string(); }

class FuzzInput : public ::testing::TestWithParam<Input> {};

TEST_P(FuzzInput, RunsCleanThroughItsEntry) {
  const Input& in = GetParam();
  std::ifstream file(in.file, std::ios::binary);
  ASSERT_TRUE(file) << in.file;
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_EQ(in.target.entry(bytes.data(), bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzInput, ::testing::ValuesIn(all_inputs()),
                         [](const ::testing::TestParamInfo<Input>& info) { return info.param.label; });

}  // namespace
}  // namespace quenador
