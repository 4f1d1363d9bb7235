// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/switch_journal.hpp"

#include <charconv>
#include <cstdint>

#include "search/search_run.hpp"

namespace quenador {

namespace {

// For whoever finds the file: what it is there for.
constexpr std::string_view journal_heading =
    "Cambio de las tablas Palabra5.dbf a Palabra9.dbf en curso: lo termina o lo\n"
    "deshace el siguiente programa de Quenador que las lea.\n";

// Written after the table lines and required by the reader, so a text cut off before it is refused
// as a whole.
constexpr std::string_view journal_end = "fin";

// Sixteen digits hold any 64-bit value, and to_chars adds no terminator, so the string is built up
// to end. There are no leading zeros: 255 gives "ff" and 0 gives "0".
std::string hex(std::uint64_t value) {
  char text[17];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, 16);
  return std::string(text, end);
}

// The next line of text from at, without its newline; nothing when no
// newline ends it.
std::optional<std::string_view> next_line(std::string_view text, std::size_t& at) {
  const std::size_t newline = text.find('\n', at);
  // A last line without its newline counts as cut short, and at stays where it was.
  if (newline == std::string_view::npos) return std::nullopt;
  const std::string_view line = text.substr(at, newline - at);
  at = newline + 1;
  return line;
}

// Takes the first field off the front of line, so that calls can be chained: "120 ff" in base 10
// gives 120 and leaves "ff". On failure line is not shortened.
bool read_number(std::string_view& line, std::uint64_t& value, int base) {
  const std::size_t blank = line.find(' ');
  const std::string_view digits = line.substr(0, blank);
  if (digits.empty()) return false;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // An overflowing number sets ec; a stray character, as in "12x", stops end before the end of the
  // digits. Both refuse the field.
  if (ec != std::errc() || end != digits.data() + digits.size()) return false;
  line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
  return true;
}

// "Palabra5.dbf SIZE SUM" for the table of that index.
bool read_table_line(std::string_view line, std::size_t index, FileDigest& digest) {
  const std::string name = dictionary_name(shortest_word + static_cast<int>(index)) + " ";
  if (!line.starts_with(name)) return false;
  line.remove_prefix(name.size());
  // The size must be read before the sum, as each call starts where the last one stopped. Text
  // left over after the sum refuses the line.
  return read_number(line, digest.size, 10) && read_number(line, digest.sum, 16) && line.empty();
}

}  // namespace

std::string switch_journal_text(const SwitchDigests& digests) {
  std::string text(journal_heading);
  for (std::size_t i = 0; i < digests.size(); ++i) {
    text += dictionary_name(shortest_word + static_cast<int>(i)) + " " + std::to_string(digests[i].size) + " " +
            hex(digests[i].sum) + "\n";
  }
  text += std::string(journal_end) + "\n";
  return text;
}

std::optional<SwitchDigests> read_switch_journal(std::string_view text) {
  // The heading must match byte for byte, so a change to its wording makes journals already
  // written unreadable here.
  if (!text.starts_with(journal_heading)) return std::nullopt;
  std::size_t at = journal_heading.size();
  SwitchDigests digests{};
  for (std::size_t i = 0; i < digests.size(); ++i) {
    const std::optional<std::string_view> line = next_line(text, at);
    if (!line || !read_table_line(*line, i, digests[i])) return std::nullopt;
  }
  const std::optional<std::string_view> last = next_line(text, at);
  // The end line must also be the last thing in the text: anything after its newline refuses the
  // journal.
  if (!last || *last != journal_end || at != text.size()) return std::nullopt;
  return digests;
}

}  // namespace quenador
