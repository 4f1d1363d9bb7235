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

// The key word and the value of a line, and the rest of the line from
// the value on (the value with the words after it).
struct KeyAndValue {
  std::string_view key;
  std::string_view value;
  std::string_view rest;
};

KeyAndValue key_and_value(std::string_view line) {
  std::size_t pos = 0;
  const std::string_view key = next_word(line, pos);
  const std::string_view value = next_word(line, pos);
  const std::size_t value_at = value.empty() ? line.size() : static_cast<std::size_t>(value.data() - line.data());
  return {key, value, line.substr(value_at)};
}

// The words a key word takes as its value, each with what it gives.
template <typename T>
struct NamedValue {
  std::string_view name;
  T value;
};

constexpr NamedValue<RecordingMode> recording_modes[] = {
    {"Automática"_cp, RecordingMode::automatic}, {"Manual", RecordingMode::manual}, {"Nunca", RecordingMode::never}};
constexpr NamedValue<RuleSet> rule_sets[] = {{"Clásicas"_cp, RuleSet::classic}, {"Actuales", RuleSet::current}};
constexpr NamedValue<WordOrder> word_orders[] = {{"Conocidas", WordOrder::best_known}, {"Claves", WordOrder::keys}};

template <typename T, std::size_t N>
std::optional<T> value_named(const NamedValue<T> (&values)[N], std::string_view word) {
  for (const NamedValue<T>& v : values) {
    if (v.name == word) return v.value;
  }
  return std::nullopt;
}

// "Automática, Manual ni Nunca": the words a value may be, for a message.
template <typename T, std::size_t N>
std::string words_of(const NamedValue<T> (&values)[N]) {
  std::string words;
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) words += i + 1 == N ? " ni " : ", ";
    words += values[i].name;
  }
  return words;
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

bool is_clock_key(std::string_view key) { return key == "Reloj" || key == "RelojCifras"; }

// A clock's value: a number of seconds from clock_seconds_least to
// clock_seconds_most written in digits, or 0 for no clock, and nothing
// after it.
std::optional<LineFault> clock_seconds_of(std::string_view key, std::string_view value, std::string_view rest,
                                          std::uint16_t& seconds) {
  const LineFault not_a_number{FaultKind::not_a_number, std::string(key), std::string(rest)};
  if (value.size() != rest.size() || value.find_first_not_of("0123456789") != std::string_view::npos) {
    return not_a_number;
  }
  std::string_view digits = value;
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  unsigned n = 0;
  for (char c : digits.substr(0, 4)) n = n * 10 + static_cast<unsigned>(c - '0');
  if (digits.size() > 3 || (n != 0 && (n < clock_seconds_least || n > clock_seconds_most))) {
    return LineFault{FaultKind::out_of_range, std::string(key), std::string(value)};
  }
  seconds = static_cast<std::uint16_t>(n);
  return std::nullopt;
}

// A key word that takes one of a few words: the setting becomes the one
// named; another word is in error. Words after it are ignored.
template <typename T, std::size_t N>
std::optional<LineFault> set_named(T& setting, const NamedValue<T> (&values)[N], std::string_view key,
                                   std::string_view value) {
  const std::optional<T> named = value_named(values, value);
  if (!named) return LineFault{FaultKind::unknown_value, std::string(key), std::string(value)};
  setting = *named;
  return std::nullopt;
}

// Applies a key word and its value, a value without control characters
// and, for "Fichero", short enough; what is wrong when the line is in error.
std::optional<LineFault> apply_key(Settings& settings, const KeyAndValue& line) {
  const auto [key, value, rest] = line;
  const bool known = key == "Sonido" || key == "Grabar" || key == "Fichero" || key == "Reglas" || key == "Orden" ||
                     is_clock_key(key);
  if (!known) return LineFault{};
  // A known key word without a value changes nothing.
  if (value.empty()) return std::nullopt;
  if (key == "Sonido") {
    settings.sound_on = (value[0] == 'S' || value[0] == 's') ? 1 : 0;
    return std::nullopt;
  }
  if (key == "Grabar") return set_named(settings.recording_mode, recording_modes, key, value);
  if (key == "Reglas") return set_named(settings.rules, rule_sets, key, value);
  if (key == "Orden") return set_named(settings.order, word_orders, key, value);
  if (key == "Fichero") {
    settings.problems_file = make_file_name(value, "dbf");
    return std::nullopt;
  }
  std::uint16_t& clock = key == "Reloj" ? settings.clock_seconds : settings.numbers_clock_seconds;
  std::uint16_t seconds = 0;
  if (std::optional<LineFault> fault = clock_seconds_of(key, value, rest, seconds)) return fault;
  clock = seconds;
  return std::nullopt;
}

// "Grabar: manual no es Automática, Manual ni Nunca (línea 2)".
std::string value_message(const LineFault& fault, std::string_view number) {
  std::string why;
  switch (fault.kind) {
    case FaultKind::out_of_range:
      why = concat_strings(" no está entre "_cp, unsigned_to_text(clock_seconds_least), " y ",
                           unsigned_to_text(clock_seconds_most));
      break;
    case FaultKind::not_a_number:
      why = concat_strings(" no es un número entre "_cp, unsigned_to_text(clock_seconds_least), " y ",
                           unsigned_to_text(clock_seconds_most));
      break;
    default:
      why = concat_strings(" no es ", fault.key == "Grabar"   ? words_of(recording_modes)
                                      : fault.key == "Reglas" ? words_of(rule_sets)
                                                              : words_of(word_orders));
      break;
  }
  return concat_strings(fault.key, ": ", fault.value, why, " (línea "_cp, number, ")");
}

void report_line(const LineFault& fault, std::int16_t line_number, std::string_view file_name) {
  const std::string number = signed_to_text(line_number);
  switch (fault.kind) {
    case FaultKind::unrecognised:
      show_alert(concat_strings("Opción no reconocida en la línea "_cp, number, " del fichero ", file_name));
      return;
    case FaultKind::too_long:
      show_alert(concat_strings("La línea "_cp, number, " del fichero ", file_name, " es demasiado larga"));
      return;
    case FaultKind::name_too_long:
      show_alert(
          concat_strings("Nombre de fichero demasiado largo en la línea "_cp, number, " del fichero ", file_name));
      return;
    case FaultKind::control_character:
      show_alert(concat_strings("Carácter de control en la línea "_cp, number, " del fichero ", file_name));
      return;
    case FaultKind::unknown_value:
    case FaultKind::not_a_number:
    case FaultKind::out_of_range:
      show_alert(value_message(fault, number));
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
  if (line.too_long) return LineFault{FaultKind::too_long, {}, {}};
  if (!line.in_code_page) return LineFault{};
  // Up to the NUL, so that no file name ever holds one.
  const KeyAndValue words = key_and_value(up_to_nul(line.text));
  if (has_control(words.value)) return LineFault{FaultKind::control_character, {}, {}};
  if (words.key == "Fichero" && words.value.size() >= file_value_limit) return LineFault{FaultKind::name_too_long, {}, {}};
  return apply_key(settings, words);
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
