// Small dictionary tables written byte by byte, so that the search can be
// tried on tables of any form, the malformed ones included, without going
// through the code that builds the shipped tables. Tests run in a temporary
// folder of their own, where the search looks for its tables.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "search/candidate_keys.hpp"
#include "text/cp437_literal.hpp"
#include "text/letter_order.hpp"

namespace quenador::search_test {

inline std::string cp(std::string_view s) { return std::string(s); }

// Words of the problem CAÑONERAS and some that it cannot make, by length
// from nine down (CP437). Several five-letter words share a key (cenar,
// nacer, carne; arcos, rosca), and more than eight five-letter keys match.
inline const std::array<std::vector<std::string>, 5> fixture_words = [] {
  using namespace literals;
  return std::array<std::vector<std::string>, 5>{{
      {cp("cañoneras"_cp), cp("albóndiga"_cp)},
      {cp("cañonera"_cp), "zapatero"},
      {cp("cañones"_cp), "canoras", "cesaron", cp("ñoñería"_cp)},
      {cp("cañero"_cp), "arenas", "roncas", cp("ñoñosa"_cp), "casona"},
      {"canoa", "arcos", "rosca", cp("caños"_cp), cp("señor"_cp), "acera", "arena", cp("arnés"_cp), "canes",
       "ocres", "ceras", "cenar", "nacer", "carne", "caras", cp("cañón"_cp), "perro", "zorro"},
  }};
}();

struct FieldLayout {
  std::string name;
  int length;
};

struct RawRecord {
  std::vector<std::string> values;  // CP437, padded with blanks to their fields
  char flag = ' ';                  // '*' marks a deleted record
};

// A dBASE III table of character fields as the format describes it.
inline void write_table(const std::string& path, const std::vector<FieldLayout>& fields,
                        const std::vector<RawRecord>& records) {
  std::string bytes(32, '\0');
  const int header_length = 32 + 32 * static_cast<int>(fields.size()) + 1;
  int record_length = 1;
  for (const FieldLayout& f : fields) record_length += f.length;
  const auto count = static_cast<std::uint32_t>(records.size());
  bytes[0] = 0x03;
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(4 + i)] = static_cast<char>((count >> (8 * i)) & 0xFF);
  bytes[8] = static_cast<char>(header_length & 0xFF);
  bytes[9] = static_cast<char>(header_length >> 8);
  bytes[10] = static_cast<char>(record_length & 0xFF);
  bytes[11] = static_cast<char>(record_length >> 8);
  for (const FieldLayout& f : fields) {
    std::string d(32, '\0');
    std::copy(f.name.begin(), f.name.end(), d.begin());
    d[11] = 'C';
    d[16] = static_cast<char>(f.length);
    bytes += d;
  }
  bytes += '\x0D';
  for (const RawRecord& r : records) {
    bytes += r.flag;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      std::string v = i < r.values.size() ? r.values[i] : std::string();
      v.resize(static_cast<std::size_t>(fields[i].length), ' ');
      bytes += v;
    }
  }
  std::ofstream(path, std::ios::binary) << bytes;
}

// The key of a word: its letters in lower case, in the letter order.
inline std::string key_of(std::string word) {
  lower_string(word);
  return sort_letters(word, static_cast<int>(word.size()));
}

// Records of (key, word) sorted by key as the lookup needs them, with the
// fields key_width and word_width wide.
inline void write_dictionary(const std::string& path, std::vector<std::string> words, int key_width,
                             int word_width) {
  std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return compare_words(key_of(a).c_str(), key_of(b).c_str()) < 0;
  });
  std::vector<RawRecord> records;
  for (const std::string& w : words) records.push_back({{key_of(w), w}});
  write_table(path, {{"CLAVE", key_width}, {"PALABRA", word_width}}, records);
}

// A fresh temporary folder, removed with everything in it at the end.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quenador-search-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    folder_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// A temporary folder that is the current folder for as long as it lives.
class InTemporaryFolder : public TemporaryFolder {
 public:
  InTemporaryFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(path()); }
  ~InTemporaryFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

}  // namespace quenador::search_test
