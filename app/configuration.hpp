// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration file, read once at start-up into the settings: lines of
// a key word and a value ("Sonido", "Grabar", "Fichero", "Reglas", "Orden",
// "Reloj", "RelojCifras"), comments after "*" at the start of a line or
// after "//" anywhere. The file is only read; a line in error is reported
// with its number and skipped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/settings.hpp"
#include "ui/file_open.hpp"

namespace quenador {

// The longest line the reader takes: a longer one is read away whole and
// reported, so that nothing in it is ever read as a setting.
inline constexpr std::size_t config_line_max = 511;

struct LineReader {
  FileHandle file;
  std::int16_t line_count = 0;  // lines read so far, for the messages
};

// Reads the file into the settings. A file that cannot be opened, and every
// line in error, is reported on the status area; the settings then keep what
// they had. The file is named in code page 437, or as the command line gave
// its name (the messages then show that name readably).
void read_configuration(Settings& settings, std::string_view name);
void read_configuration(Settings& settings, HostFileName name);

// Nothing when the file cannot be opened (already reported).
std::optional<LineReader> open_line_reader(std::string_view name);
std::optional<LineReader> open_line_reader(HostFileName name);
void close_line_reader(LineReader& reader);

// A line that holds a setting, in code page 437.
struct ConfigLine {
  std::string text;
  // False for a line written in UTF-8 with a character that code page 437
  // lacks: it is in error, whatever it says (text then has ? for those
  // characters), so that no setting takes a garbled value.
  bool in_code_page = true;
  // A line longer than config_line_max: in error, and text is empty.
  bool too_long = false;
  friend bool operator==(const ConfigLine&, const ConfigLine&) = default;
};

// The next line that holds a setting, without comments and trailing white
// space; nothing at the end of the file. A line is a C string, ended by its
// first NUL, and the file may begin with UTF-8's byte-order mark. A line
// that is UTF-8 comes back in code page 437; one that is not is taken as
// code page 437 already.
std::optional<ConfigLine> next_config_line(LineReader& reader);
// The next line without its newline; nothing at the end of the file. A line
// of more than config_line_max characters is read to its end and comes back
// as its first config_line_max characters, with cut set.
std::optional<std::string> read_text_line(FileHandle& file, bool& cut);

// 1-based position of the first occurrence of what in s; 0 for none.
std::int16_t find_text(std::string_view s, std::string_view what);
// 1-based position of the first character that is not a blank, tab, carriage
// return or newline; 0 for none.
std::int16_t first_non_blank(std::string_view s);
// Removes trailing blanks, tabs, newlines, vertical tabs, form feeds and
// carriage returns in place.
std::string& trim_right(std::string& s);

// Why a line is in error, each told with its own message.
enum class FaultKind {
  unrecognised,       // an unknown key word, a character code page 437 lacks
  too_long,           // longer than config_line_max
  name_too_long,      // a "Fichero" value of 32 characters or more
  control_character,  // a value holding a control character
  unknown_value,      // a key word's value that is none of its words
  not_a_number,       // a clock's value that is not a number alone
  out_of_range,       // a clock's number outside its range
};
struct LineFault {
  FaultKind kind = FaultKind::unrecognised;
  // For the kinds about a value: the key word, and the value as written
  // (a number with the words after it).
  std::string key;
  std::string value;
  friend bool operator==(const LineFault&, const LineFault&) = default;
};
// Applies a line from next_config_line (up to its first NUL); what is wrong
// with it, when it is in error (the settings are then as they were): a
// value with a control character, or a file name too long for
// problems_file, changes nothing.
std::optional<LineFault> apply_setting(Settings& settings, const ConfigLine& line);

}  // namespace quenador
