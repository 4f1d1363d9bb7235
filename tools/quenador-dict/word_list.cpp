// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/quenador-dict/word_list.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <filesystem>
#include <system_error>

#include "text/cp437.hpp"
#include "text/utf8.hpp"
#include "tools/common/line_reader.hpp"
#include "platform/program_output.hpp"
#include "tools/common/tool_text.hpp"
#include "tools/quenador-dict/word_classes.hpp"
#include "tools/quenador-dict/word_set.hpp"

namespace quenador::dict {

namespace {

enum class CharKind { lower_letter, capital, other };

// The letters of code page 437: the ASCII ones, the accented ones from 0x80
// to 0x9A (Ç to Ü), and á í ó ú ñ Ñ.
CharKind kind_of(std::uint8_t b) {
  if (b >= 'a' && b <= 'z') return CharKind::lower_letter;
  if (b >= 'A' && b <= 'Z') return CharKind::capital;
  switch (b) {
    case 0x80: case 0x8E: case 0x8F: case 0x90: case 0x92: case 0x99: case 0x9A: case 0xA5:
      return CharKind::capital;
    case 0x81: case 0x82: case 0x83: case 0x84: case 0x85: case 0x86: case 0x87: case 0x88:
    case 0x89: case 0x8A: case 0x8B: case 0x8C: case 0x8D: case 0x91: case 0x93: case 0x94:
    case 0x95: case 0x96: case 0x97: case 0x98: case 0xA0: case 0xA1: case 0xA2: case 0xA3:
    case 0xA4:
      return CharKind::lower_letter;
    default:
      return CharKind::other;
  }
}

enum class Verdict { keep, capitals, other_characters, other_length, not_utf8 };

// The word in code page 437 when it is kept.
Verdict judge(std::string_view utf8, std::string& cp437) {
  cp437.clear();
  bool capital = false;
  bool other = false;
  while (!utf8.empty()) {
    const Utf8Result r = decode_utf8(utf8);
    if (r.status != Utf8Status::ok) return Verdict::not_utf8;
    utf8.remove_prefix(r.decoded.length);
    const std::optional<std::uint8_t> byte = unicode_to_cp437(r.decoded.code_point);
    const CharKind kind = byte ? kind_of(*byte) : CharKind::other;
    capital = capital || kind == CharKind::capital;
    other = other || kind == CharKind::other;
    if (byte) cp437.push_back(static_cast<char>(*byte));
  }
  if (capital) return Verdict::capitals;
  if (other) return Verdict::other_characters;
  const auto length = static_cast<int>(cp437.size());
  if (length < shortest_word || length > longest_word) return Verdict::other_length;
  return Verdict::keep;
}

constexpr std::size_t weight_digits_max = 9;

}  // namespace

std::optional<ListedWord> split_weight(std::string_view line) {
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return ListedWord{line, std::nullopt, {}};
  std::string_view rest = line.substr(tab + 1);
  std::string_view classes;
  if (const std::size_t second = rest.find('\t'); second != std::string_view::npos) {
    classes = tools::trimmed(rest.substr(second + 1));
    rest = rest.substr(0, second);
  }
  const std::string_view digits = tools::trimmed(rest);
  if (digits.empty() || digits.size() > weight_digits_max) return std::nullopt;
  std::uint32_t weight = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    weight = weight * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return ListedWord{tools::trimmed(line.substr(0, tab)), weight, classes};
}

namespace {

// Where a line is, as a message names it: "FILE:N: ". Made only for a
// message: a list has hundreds of thousands of lines.
class LinePlace {
 public:
  LinePlace(const std::string& shown_path, const tools::InputLine& line) : shown_path_(shown_path), line_(line) {}
  std::string text() const { return shown_path_ + ":" + std::to_string(line_.number) + ": "; }

 private:
  const std::string& shown_path_;
  const tools::InputLine& line_;
};

std::string operator+(const LinePlace& where, std::string_view text) { return where.text() + std::string(text); }

// Each line of the file that is not blank, trimmed, to take(text, where),
// which answers false (with error set) to stop. False, with error saying
// why, when the file could not be read, a line was too long or take
// stopped.
template <class Take>
bool read_lines(const std::string& path, std::string& error, Take&& take) {
  const std::string shown_path = tools::shown_text(path);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "no se puede leer \"" + shown_path + "\": " + system_reason(errno);
    return false;
  }
  tools::InputLine line;
  bool ok = true;
  errno = 0;
  while (ok && tools::read_line(file, line)) {
    const LinePlace where(shown_path, line);
    if (line.too_long()) {
      error = where + tools::too_long_message(line);
      ok = false;
      break;
    }
    const std::string_view text = tools::trimmed(line.text);
    if (!text.empty()) ok = take(text, where);
  }
  if (ok && std::ferror(file)) {
    error = "no se puede leer \"" + shown_path + "\": " + system_reason(errno);
    ok = false;
  }
  std::fclose(file);
  return ok;
}

// UTF-8 text of the list in CP437, characters it lacks dropped.
std::string cp437_of(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const Utf8Result r = decode_utf8(utf8);
    if (r.status != Utf8Status::ok) break;
    utf8.remove_prefix(r.decoded.length);
    if (const std::optional<std::uint8_t> byte = unicode_to_cp437(r.decoded.code_point)) {
      out.push_back(static_cast<char>(*byte));
    }
  }
  return out;
}

}  // namespace

std::optional<WordList> read_word_list(const std::string& path, TableSet set, std::string& error) {
  WordList list;
  // Each word read, and whether it is in the set (1) or not (0): one
  // lookup a line.
  std::error_code size_unknown;
  const std::uintmax_t size = std::filesystem::file_size(path, size_unknown);
  // A line of a list with weights and classes takes about 27 bytes.
  const std::size_t lines_guessed = size_unknown ? 0 : static_cast<std::size_t>(std::min<std::uintmax_t>(size / 24, 1u << 24));
  WordSet seen(lines_guessed);
  list.left_out.reserve(lines_guessed);
  bool moved_in = false;  // a word left out, then given again in the set
  std::string word;
  const auto keep = [&](const ListedWord& listed) {
    list.by_length[word.size() - shortest_word].push_back(word);
    list.weights[word.size() - shortest_word].push_back(listed.weight.value_or(0));
    list.weighted = list.weighted || listed.weight.has_value();
  };
  const bool ok = read_lines(path, error, [&](std::string_view text, const LinePlace& where) {
    const std::optional<ListedWord> listed = split_weight(text);
    if (!listed) {
      error = where + "el peso no es un número entero: " + tools::quoted_excerpt(text);
      return false;
    }
    // A list written on macOS may hold its accents decomposed (NFD).
    const std::string composed = compose_latin_letters(listed->word);
    const auto name = [&composed](std::vector<std::string>& named) {
      if (named.size() < skipped_words_named) named.push_back(composed);
    };
    switch (judge(composed, word)) {
      case Verdict::not_utf8:
        error = where + "la línea no es UTF-8 válido: " + tools::quoted_excerpt(text);
        return false;
      case Verdict::capitals:
        ++list.skipped.with_capitals;
        name(list.skipped.capitals_named);
        break;
      case Verdict::other_characters:
        ++list.skipped.with_other_characters;
        name(list.skipped.other_characters_named);
        break;
      case Verdict::other_length:
        ++list.skipped.of_other_lengths;
        name(list.skipped.other_lengths_named);
        break;
      case Verdict::keep: {
        const bool in = in_set(listed->classes, set);
        const WordSet::Found at = seen.try_add(word, in ? 1 : 0);
        if (!at.fresh) {
          ++list.skipped.duplicates;
          name(list.skipped.duplicates_named);
          if (!in || *at.value != 0) break;
          // In the set after all: it leaves the words left out.
          *at.value = 1;
          moved_in = true;
          keep(*listed);
        } else if (in) {
          keep(*listed);
        } else {
          list.left_out.push_back({word, cp437_of(kept_out_by(listed->classes, set))});
        }
        break;
      }
    }
    return true;
  });
  if (!ok) return std::nullopt;
  if (moved_in) std::erase_if(list.left_out, [&](const LeftOutWord& w) { return *seen.find(w.word) != 0; });
  list.skipped.of_other_rules = static_cast<int>(list.left_out.size());
  return list;
}

bool add_rejected_words(const std::string& path, WordList& list, std::string& error) {
  // The rejected words first, each once, in the order read; then those the
  // list has already are passed over. The list is the longer, and is only
  // looked up.
  std::vector<LeftOutWord> rejected;
  WordSet place_of;  // in rejected
  std::string word;
  const bool ok = read_lines(path, error, [&](std::string_view text, const LinePlace& where) {
    const std::size_t tab = text.find('\t');
    const std::string_view reason = tab == std::string_view::npos ? std::string_view{} : tools::trimmed(text.substr(tab + 1));
    switch (judge(compose_latin_letters(tools::trimmed(text.substr(0, tab))), word)) {
      case Verdict::not_utf8:
        error = where + "la línea no es UTF-8 válido: " + tools::quoted_excerpt(text);
        return false;
      case Verdict::keep:
        if (place_of.try_add(word, static_cast<std::uint32_t>(rejected.size())).fresh) {
          rejected.push_back({word, cp437_of(reason)});
        }
        break;
      default:
        break;
    }
    return true;
  });
  if (!ok) return false;
  std::vector<bool> known(rejected.size(), false);
  const auto mark = [&](const std::string& w) {
    if (const std::uint32_t* at = place_of.find(w)) known[*at] = true;
  };
  for (const auto& words : list.by_length) std::for_each(words.begin(), words.end(), mark);
  for (const LeftOutWord& w : list.left_out) mark(w.word);
  list.left_out.reserve(list.left_out.size() + rejected.size());
  for (std::size_t i = 0; i < rejected.size(); ++i) {
    if (!known[i]) list.left_out.push_back(std::move(rejected[i]));
  }
  return true;
}

}  // namespace quenador::dict
