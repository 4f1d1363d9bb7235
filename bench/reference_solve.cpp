// SPDX-License-Identifier: GPL-3.0-or-later
// reference-solve: the yardstick of quenador-solve's speed, built only with
// the benchmarks. An anagram solver of the usual kind: it reads the five
// tables whole, keeps a hash from the signature of each key (its letters'
// weights in the letter order) to the word shown for it, and answers each
// problem of its standard input with the same enumeration of candidate
// keys, printing the same lines as quenador-solve --orden claves:
//
//   build-rel/bench/reference-solve --dir build-rel/run < problems.txt
//
// Of the words that share a key, quenador-solve shows the one its binary
// search over the sorted table lands on; the reference works that record
// out once per key, when it loads the table, with the same probes. It takes
// only what the benchmarks give it: problems of nine letters of the
// alphabet, one a line, and whole tables.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/cp437.hpp"
#include "text/letter_order.hpp"

namespace {

using namespace quenador;

constexpr int problem_letters = 9;
constexpr int shortest = 5;
constexpr int shown_per_length = 8;

// Signature of a key: its letters' codes, five bits each from the lowest,
// 1 to 27 in the letter order (an accented vowel is its plain vowel's).
// A key with anything but the alphabet's lower-case letters, or longer than
// nine, has none: no problem's letters make it.
using Signature = std::uint64_t;

constexpr std::string_view alphabet = "abcdefghijklmn\xA4opqrstuvwxyz";

struct LetterCodes {
  std::array<std::uint8_t, 256> of_weight{};
  LetterCodes() {
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
      of_weight[collation_weights[byte_of(alphabet[i])]] = static_cast<std::uint8_t>(i + 1);
    }
  }
};
const LetterCodes letter_codes;

std::uint8_t code_of(char c) { return letter_codes.of_weight[collation_weights[byte_of(c)]]; }

// An open-addressed hash from signature to word, a quarter full at most.
struct Table {
  std::vector<Signature> signatures;  // 0: a free slot
  std::vector<std::uint32_t> word_at;
  std::vector<std::string> words;     // UTF-8, trailing blanks cut
  std::size_t mask = 0;

  static std::size_t slot_of(Signature s, std::size_t mask) {
    return static_cast<std::size_t>((s * 0x9E3779B97F4A7C15u) >> 32) & mask;
  }
  void reserve(std::size_t count) {
    std::size_t size = 16;
    while (size < 4 * count) size *= 2;
    signatures.assign(size, 0);
    word_at.assign(size, 0);
    mask = size - 1;
  }
  void add(Signature s, std::string word) {
    std::size_t i = slot_of(s, mask);
    while (signatures[i] != 0) i = (i + 1) & mask;
    signatures[i] = s;
    word_at[i] = static_cast<std::uint32_t>(words.size());
    words.push_back(std::move(word));
  }
  const std::string* find(Signature s) const {
    for (std::size_t i = slot_of(s, mask);; i = (i + 1) & mask) {
      if (signatures[i] == s) return &words[word_at[i]];
      if (signatures[i] == 0) return nullptr;
    }
  }
};

struct Record {
  std::string weights;  // of the key, for the order of the table
  std::optional<Signature> signature;
  std::string_view word;
};

std::optional<std::string> whole_file(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

unsigned little16(const std::string& b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8;
}

// The record that a binary search for records[i]'s key lands on: the
// middle of low and high probed, low or high moved onto it, and the two
// left at the end probed in turn.
std::size_t landing(const std::vector<Record>& records, std::size_t i) {
  const std::string& key = records[i].weights;
  std::int64_t low = 0;
  std::int64_t high = static_cast<std::int64_t>(records.size()) - 1;
  std::int64_t at = 0;
  int d = 0;
  const auto probe = [&](std::int64_t r) { return key.compare(records[static_cast<std::size_t>(r)].weights); };
  do {
    at = low + (high - low) / 2;
    d = probe(at);
    if (d > 0) low = at;
    if (d < 0) high = at;
  } while (d != 0 && high - low > 1);
  if (d != 0) d = probe(at = low);
  if (d != 0) d = probe(at = high);
  return static_cast<std::size_t>(at);
}

std::optional<Table> load_table(const std::string& path) {
  const std::optional<std::string> bytes = whole_file(path);
  if (!bytes || bytes->size() < 32 + 2 * 32) return std::nullopt;
  const std::string& b = *bytes;
  const std::uint32_t count = static_cast<unsigned char>(b[4]) | static_cast<unsigned char>(b[5]) << 8 |
                              static_cast<unsigned char>(b[6]) << 16 |
                              static_cast<std::uint32_t>(static_cast<unsigned char>(b[7])) << 24;
  const unsigned header = little16(b, 8);
  const unsigned length = little16(b, 10);
  const unsigned key_length = static_cast<unsigned char>(b[32 + 16]);
  const unsigned word_length = static_cast<unsigned char>(b[64 + 16]);
  if (length == 0) return std::nullopt;
  std::vector<Record> records;
  for (std::size_t r = 0; r < count && header + (r + 1) * length <= b.size(); ++r) {
    const char* record = b.data() + header + r * length;
    Record rec;
    Signature s = 0;
    bool letters = true;
    for (unsigned i = 0; i < key_length; ++i) {
      const char c = record[1 + i];
      if (c == ' ' || c == '\0') break;
      rec.weights.push_back(static_cast<char>(collation_weights[byte_of(c)]));
      const std::uint8_t code = code_of(c);
      letters = letters && code != 0 && i < 9;
      if (letters) s |= Signature{code} << (5 * i);
    }
    if (letters && s != 0) rec.signature = s;
    std::string_view word(record + 1 + key_length, word_length);
    rec.word = word.substr(0, word.find_last_not_of(' ') + 1);
    records.push_back(std::move(rec));
  }
  Table table;
  table.reserve(records.size());
  for (std::size_t i = 0; i < records.size();) {
    std::size_t end = i + 1;
    while (end < records.size() && records[end].weights == records[i].weights) ++end;
    if (records[i].signature) table.add(*records[i].signature, cp437_to_utf8(records[landing(records, i)].word));
    i = end;
  }
  return table;
}

// The words of the signatures of length letters of the problem, in the
// order of the left-out positions p1 < p2 < ..., the first set first, each
// signature once.
void answer_length(const Table& table, const std::array<std::uint8_t, problem_letters>& sorted,
                   const std::array<int, problem_letters>& rank, int length, std::string& out) {
  const int m = problem_letters - length;
  std::array<int, problem_letters> p{};
  for (int k = 0; k < m; ++k) p[k] = k;
  // A key that comes again (the problem repeats a letter) is one found
  // already, or one not in the table: only the found ones need telling.
  std::array<Signature, shown_per_length> found{};
  int shown = 0;
  while (shown < shown_per_length) {
    unsigned left_out = 0;
    for (int k = 0; k < m; ++k) left_out |= 1u << rank[p[k]];
    Signature s = 0;
    int at = 0;
    for (int j = 0; j < problem_letters; ++j) {
      if ((left_out >> j & 1u) == 0) s |= Signature{sorted[j]} << (5 * at++);
    }
    const std::string* word = table.find(s);
    if (word != nullptr && std::find(found.begin(), found.begin() + shown, s) == found.begin() + shown) {
      found[static_cast<std::size_t>(shown++)] = s;
      out += ' ';
      out += *word;
    }
    int k = m - 1;
    while (k >= 0 && p[k] == problem_letters - m + k) --k;
    if (k < 0) break;
    ++p[k];
    for (int j = k + 1; j < m; ++j) p[j] = p[j - 1] + 1;
  }
}

void answer(const std::vector<std::optional<Table>>& tables, const std::string& problem, std::string& out) {
  std::string upper = problem;
  for (char& c : upper) c = upper_char(c);
  out += cp437_to_utf8(upper);
  out += '\n';
  std::array<std::uint8_t, problem_letters> codes{};
  for (int i = 0; i < problem_letters; ++i) codes[i] = code_of(lower_char(problem[i]));
  std::array<int, problem_letters> order{};
  for (int i = 0; i < problem_letters; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return codes[a] < codes[b]; });
  std::array<std::uint8_t, problem_letters> sorted{};
  std::array<int, problem_letters> rank{};
  for (int j = 0; j < problem_letters; ++j) {
    sorted[j] = codes[order[j]];
    rank[order[j]] = j;
  }
  for (int length = problem_letters; length >= shortest; --length) {
    out += static_cast<char>('0' + length);
    out += ':';
    const std::optional<Table>& table = tables[problem_letters - length];
    if (table) answer_length(*table, sorted, rank, length, out);
    out += '\n';
  }
  out += '\n';
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = ".";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
      folder = argv[++i];
    } else {
      std::fprintf(stderr, "usage: reference-solve [--dir FOLDER] < problems\n");
      return 2;
    }
  }
  std::vector<std::optional<Table>> tables;
  for (int length = problem_letters; length >= shortest; --length) {
    tables.push_back(load_table(folder + "/Palabra" + std::to_string(length) + ".dbf"));
  }
  std::string out;
  char line[512];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    std::string_view text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
    if (text.empty()) continue;
    const std::optional<std::string> problem = utf8_to_cp437(text);
    if (!problem || problem->size() != problem_letters) continue;
    answer(tables, *problem, out);
    if (out.size() >= 1 << 16) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
