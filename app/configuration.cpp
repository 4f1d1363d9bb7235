// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/configuration.hpp"

#include <algorithm>
#include <utility>

#include "platform/file_stream.hpp"
#include "text/cp437.hpp"
#include "text/cp437_literal.hpp"
#include "text/utf8.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

namespace {

// A "Fichero" value this long or longer does not fit problems_file with its
// extension.
constexpr std::size_t file_value_limit = 32;

bool is_line_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool is_trailing_space(char c) { return is_line_blank(c) || c == '\v' || c == '\f'; }

// The next word at or after pos, words separated by blanks only; empty at
// the end of the line.
std::string_view next_word(std::string_view line, std::size_t& pos) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  const std::size_t start = pos;
  while (pos < line.size() && line[pos] != ' ') ++pos;
  return line.substr(start, pos - start);
}

// The C0 controls and DEL: nothing a setting's value may hold (a file name
// least of all), though code page 437 shows glyphs for them on the screen.
bool is_control(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

bool has_control(std::string_view value) {
  for (const char c : value) {
    if (is_control(c)) return true;
  }
  return false;
}

// The key word and the value of a line.
struct KeyAndValue {
  std::string_view key;
  std::string_view value;
};

KeyAndValue key_and_value(std::string_view line) {
  std::size_t pos = 0;
  const std::string_view key = next_word(line, pos);
  return {key, next_word(line, pos)};
}

std::optional<RecordingMode> recording_mode_named(std::string_view value) {
  if (value == "Automática"_cp) return RecordingMode::automatic;
  if (value == "Manual") return RecordingMode::manual;
  if (value == "Nunca") return RecordingMode::never;
  return std::nullopt;
}

constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

// A file written on a machine of today is UTF-8, one of old code page 437;
// the key words and values are compared as code page 437. Text that is no
// UTF-8 is taken as code page 437 as it stands.
ConfigLine in_code_page_437(std::string line) {
  if (std::optional<std::string> cp437 = utf8_to_cp437(line)) return {std::move(*cp437), true};
  if (is_utf8(line)) return {utf8_to_cp437_readable(line), false};
  return {std::move(line), true};
}

// "Reloj": a number of seconds from clock_seconds_least to
// clock_seconds_most written in digits, or 0 for no clock.
std::optional<std::uint16_t> clock_seconds_of(std::string_view value) {
  if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  value.remove_prefix(std::min(value.find_first_not_of('0'), value.size()));
  if (value.size() > 3) return std::nullopt;
  unsigned seconds = 0;
  for (char c : value) seconds = seconds * 10 + static_cast<unsigned>(c - '0');
  if (seconds != 0 && (seconds < clock_seconds_least || seconds > clock_seconds_most)) return std::nullopt;
  return static_cast<std::uint16_t>(seconds);
}

// Applies a key word and its value, a value without control characters
// and, for "Fichero", short enough; false when the line is in error.
bool apply_key(Settings& settings, std::string_view key, std::string_view value) {
  if (key == "Sonido") {
    if (!value.empty()) settings.sound_on = (value[0] == 'S' || value[0] == 's') ? 1 : 0;
    return true;
  }
  if (key == "Grabar") {
    if (value.empty()) return true;
    const std::optional<RecordingMode> mode = recording_mode_named(value);
    if (!mode) return false;
    settings.recording_mode = *mode;
    return true;
  }
  if (key == "Fichero") {
    if (!value.empty()) settings.problems_file = make_file_name(value, "dbf");
    return true;
  }
  if (key == "Reloj") {
    if (value.empty()) return true;
    const std::optional<std::uint16_t> seconds = clock_seconds_of(value);
    if (!seconds) return false;
    settings.clock_seconds = *seconds;
    return true;
  }
  return false;
}

void report_line(LineFault fault, std::int16_t line_number, std::string_view file_name) {
  const std::string number = signed_to_text(line_number);
  switch (fault) {
    case LineFault::unrecognised:
      show_alert(concat_strings("Opción no reconocida en la línea "_cp, number, " del fichero ", file_name));
      return;
    case LineFault::too_long:
      show_alert(concat_strings("La línea "_cp, number, " del fichero ", file_name, " es demasiado larga"));
      return;
    case LineFault::name_too_long:
      show_alert(
          concat_strings("Nombre de fichero demasiado largo en la línea "_cp, number, " del fichero ", file_name));
      return;
    case LineFault::control_character:
      show_alert(concat_strings("Carácter de control en la línea "_cp, number, " del fichero ", file_name));
      return;
  }
}

}  // namespace

std::int16_t find_text(std::string_view s, std::string_view what) {
  const std::size_t at = s.find(what);
  return at == std::string_view::npos ? 0 : static_cast<std::int16_t>(at + 1);
}

std::int16_t first_non_blank(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!is_line_blank(s[i])) return static_cast<std::int16_t>(i + 1);
  }
  return 0;
}

std::string& trim_right(std::string& s) {
  std::size_t end = s.size();
  while (end > 0 && is_trailing_space(s[end - 1])) --end;
  s.resize(end);
  return s;
}

std::optional<std::string> read_text_line(FileHandle& file, bool& cut) {
  // One character more than a line may hold tells a line that is too long.
  std::optional<std::string> line = read_stream_line(*file.stream, config_line_max + 1);
  cut = line && line->size() > config_line_max;
  if (!cut) return line;
  line->resize(config_line_max);
  // A piece shorter than asked for ended at the newline or the end of the file.
  while (std::optional<std::string> rest = read_stream_line(*file.stream, config_line_max + 1)) {
    if (rest->size() <= config_line_max) break;
  }
  return line;
}

std::optional<LineReader> open_line_reader(std::string_view name) {
  std::optional<FileHandle> file = open_for_reading(name, 0);
  if (!file) return std::nullopt;
  return LineReader{std::move(*file), 0};
}

std::optional<LineReader> open_line_reader(HostFileName name) {
  std::optional<FileHandle> file = open_for_reading(name, 0);
  if (!file) return std::nullopt;
  return LineReader{std::move(*file), 0};
}

void close_line_reader(LineReader& reader) { close_file(reader.file); }

std::optional<ConfigLine> next_config_line(LineReader& reader) {
  for (;;) {
    bool cut = false;
    std::optional<std::string> line = read_text_line(reader.file, cut);
    if (!line) return std::nullopt;
    ++reader.line_count;
    // Whatever the line holds, a comment included: what lies past the
    // buffer could be anything.
    if (cut) return ConfigLine{.text = "", .in_code_page = true, .too_long = true};
    // Editors of some systems begin a UTF-8 file with a byte-order mark.
    if (reader.line_count == 1 && line->starts_with(utf8_byte_order_mark)) line->erase(0, utf8_byte_order_mark.size());
    line->resize(up_to_nul(*line).size());
    if (line->empty()) continue;
    const std::int16_t first = first_non_blank(*line);
    if (first != 0 && (*line)[static_cast<std::size_t>(first - 1)] == '*') continue;
    // The comment goes before the line is converted: what it holds does not
    // matter, in any code.
    if (const std::int16_t comment = find_text(*line, "//"); comment != 0) {
      line->resize(static_cast<std::size_t>(comment - 1));
    }
    ConfigLine setting = in_code_page_437(std::move(*line));
    if (first_non_blank(setting.text) == 0) continue;
    trim_right(setting.text);
    return setting;
  }
}

std::optional<LineFault> apply_setting(Settings& settings, const ConfigLine& line) {
  if (line.too_long) return LineFault::too_long;
  if (!line.in_code_page) return LineFault::unrecognised;
  // Up to the NUL, so that no file name ever holds one.
  const auto [key, value] = key_and_value(up_to_nul(line.text));
  if (has_control(value)) return LineFault::control_character;
  if (key == "Fichero" && value.size() >= file_value_limit) return LineFault::name_too_long;
  if (!apply_key(settings, key, value)) return LineFault::unrecognised;
  return std::nullopt;
}

namespace {

constexpr std::string_view reading_notice = "Leyendo configuración"_cp;

void read_lines(Settings& settings, std::optional<LineReader> reader, std::string_view shown_name) {
  if (!reader) return;
  while (std::optional<ConfigLine> line = next_config_line(*reader)) {
    if (const std::optional<LineFault> fault = apply_setting(settings, *line)) {
      report_line(*fault, reader->line_count, shown_name);
      show_wait(reading_notice);
    }
  }
  close_line_reader(*reader);
}

}  // namespace

void read_configuration(Settings& settings, std::string_view name) {
  show_wait(reading_notice);
  read_lines(settings, open_line_reader(name), name);
}

void read_configuration(Settings& settings, HostFileName name) {
  show_wait(reading_notice);
  read_lines(settings, open_line_reader(name), shown_name(name));
}

}  // namespace quenador
