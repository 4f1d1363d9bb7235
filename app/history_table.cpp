// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_table.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

#include "app/table_for_append.hpp"
#include "table/table_file.hpp"
#include "text/cp437_literal.hpp"
#include "ui/file_open.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

namespace {

// Turns rounds into records of a dBASE table and back, and adds them up. To append, the table is
// opened or made, its layout is checked, its record buffer is filled and added, and only the
// result of closing it decides what the caller is told. To read, the fields are found by name and
// each record not marked deleted passes through the same buffer into a HistoryRecord. Reading
// therefore accepts fields in another order, while appending, which writes by fixed positions,
// refuses them.
constexpr std::string_view history_base = "Historial.dbf";
constexpr std::int16_t date_length = 8;
constexpr std::int16_t kind_length = 6;
constexpr std::int16_t points_length = 3;
constexpr int points_most = 999;

// The fields in the order the table is made with.
enum Field : std::size_t { date_field, kind_field, problem_field, answer_field, points_field, best_field };
constexpr std::array<std::string_view, 6> field_names{"FECHA", "TIPO", "PROBLEMA", "RESPUESTA", "PUNTOS", "MEJORES"};
// In the order of Field, like the names. Tables are made with these lengths and later checked
// against them, so a change here stops rounds from being appended to tables already made.
constexpr std::array<std::int16_t, 6> field_lengths{date_length,
                                                    kind_length,
                                                    static_cast<std::int16_t>(history_problem_length),
                                                    static_cast<std::int16_t>(history_answer_length),
                                                    points_length,
                                                    points_length};

constexpr std::string_view letters_kind = "LETRAS";
constexpr std::string_view numbers_kind = "CIFRAS";

// The letters of "DCCCNN" go by the order of Field: a date, three texts and two numbers.
TablePtr create_history_table(std::string_view name) {
  show_wait("Creando base de datos");
  return create_table(name, {field_names.begin(), field_names.end()}, "DCCCNN",
                      {field_lengths.begin(), field_lengths.end()}, {0, 0, 0, 0, 0, 0}, Overwrite::never);
}

// Three characters hold 999 at most and, with the sign, -99 at least: 1200 is stored as "999" and
// -150 as "-99".
std::string points_text(int value) {
  return numeric_field_text(std::clamp(value, -99, points_most), static_cast<std::size_t>(points_length));
}

// YYYYMMDD; a year beyond four digits would not fit the field.
std::string date_text(const CalendarDate& d) {
  auto digits = [](int value, std::size_t width) {
    // A negative value becomes 0 first, as the conversion to unsigned would turn it into a number
    // of many digits.
    std::string text = unsigned_to_text(static_cast<std::uint32_t>(std::max(value, 0)));
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
  };
  // 4 January 2027 gives "20270104". A date of zeros gives "00000000", which date_in reads back as
  // no day.
  return digits(std::min(d.year, 9999), 4) + digits(d.month, 2) + digits(d.day, 2);
}

// The index of each field of the table by its name; nothing when one is
// missing.
std::optional<std::array<std::int16_t, field_names.size()>> field_indexes(const TableFile& table) {
  std::array<std::int16_t, field_names.size()> indexes{};
  for (std::size_t f = 0; f < field_names.size(); ++f) {
    bool found = false;
    for (std::int16_t i = 0; i < table.field_count && !found; ++i) {
      const FieldDesc& d = table.fields[static_cast<std::size_t>(i)];
      const auto* name = reinterpret_cast<const char*>(d.data());
      // A dBASE field name takes up to 11 bytes padded with zeros; the bound stops the search when
      // no zero ends it.
      if (std::string_view(name, strnlen(name, 11)) == field_names[f]) {
        indexes[f] = i;
        found = true;
      }
    }
    if (!found) return std::nullopt;
  }
  return indexes;
}

// The result points into the text given and is valid only as long as that text: record_of copies
// it, or compares it, before its temporary string is gone.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// The whole text has to be a number that fits an int: "  7" gives 7, while a blank field, "7.0" or
// a number out of range gives 0.
int number_in(std::string_view s) {
  s = trimmed(s);
  int value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  return error == std::errc{} && end == s.data() + s.size() ? value : 0;
}

CalendarDate date_in(std::string_view s) {
  s = trimmed(s);
  // The digits are checked one by one because number_in would take a sign, as in "-123".
  if (s.size() != 8 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return {0, 0, 0};
  }
  const CalendarDate d{number_in(s.substr(0, 4)), number_in(s.substr(4, 2)), number_in(s.substr(6, 2))};
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return {0, 0, 0};
  return d;
}

// The array at leads from each Field to its place in this table, which need not be the place the
// program gives it.
HistoryRecord record_of(const TableFile& table, const std::array<std::int16_t, field_names.size()>& at) {
  auto field = [&](Field f) {
    std::string text;
    get_field(table, at[f], text);
    return text;
  };
  HistoryRecord r;
  r.date = date_in(field(date_field));
  // Any text other than "CIFRAS", a blank one included, counts as a letters round.
  r.kind = trimmed(field(kind_field)) == numbers_kind ? RoundKind::numbers : RoundKind::letters;
  r.problem = std::string(trimmed(field(problem_field)));
  r.answer = std::string(trimmed(field(answer_field)));
  r.points = number_in(field(points_field));
  r.best_points = number_in(field(best_field));
  return r;
}

// Takes the Field values as positions in the table, so laid_out_as_made has to hold first. The
// first field that cannot be put ends the chain, and the false result keeps append_history from
// adding the record.
bool put_record(TableFile& table, const HistoryRecord& r) {
  // Clears what an earlier record left in the buffer and sets its first byte, the deletion mark,
  // to a blank, which means not deleted.
  std::fill(table.record.begin(), table.record.end(), static_cast<std::uint8_t>(' '));
  const std::string_view kind = r.kind == RoundKind::numbers ? numbers_kind : letters_kind;
  return put_field(table, date_field, date_text(r.date)) && put_field(table, kind_field, kind) &&
         put_field(table, problem_field, std::string_view(r.problem).substr(0, history_problem_length)) &&
         put_field(table, answer_field, std::string_view(r.answer).substr(0, history_answer_length)) &&
         put_field(table, points_field, points_text(r.points)) &&
         put_field(table, best_field, points_text(r.best_points));
}

// A history made elsewhere may hold its fields in another order or of other
// lengths: the round is appended only to one laid out as the program makes it.
bool laid_out_as_made(const TableFile& table) {
  const auto at = field_indexes(table);
  // The count is checked too, so a table with an extra field is refused even when the known ones
  // come first and in order.
  if (!at || table.field_count != static_cast<std::int16_t>(field_names.size())) return false;
  for (std::size_t f = 0; f < field_names.size(); ++f) {
    if ((*at)[f] != static_cast<std::int16_t>(f)) return false;
  }
  for (std::size_t f = 0; f < field_names.size(); ++f) {
    if (field_length(table, static_cast<std::int16_t>(f)) != field_lengths[f]) return false;
  }
  return true;
}

}  // namespace

std::string steps_within(std::string_view answer, std::size_t width) {
  constexpr std::string_view more = "...";
  if (answer.size() <= width) return std::string(answer);
  // With three characters or fewer there is no room for any text before the dots.
  if (width <= more.size()) return std::string(answer.substr(0, width));
  const std::size_t room = width - more.size();
  // The last ", " that starts within room ends the steps kept.
  std::size_t end = answer.rfind(", ", room);
  // At width 17 room is 14, and "100 - 25, 75 * 3, 225 + 4" has separators at 8 and 16, so it
  // becomes "100 - 25...". One at exactly 14 would still fit, with 14 + 3 characters. A separator
  // at 0 would keep nothing, so it counts as none.
  if (end == std::string_view::npos || end == 0) end = room;
  return concat_strings(answer.substr(0, end), more);
}

std::string history_file(std::string_view problems_file) {
  const std::size_t slash = problems_file.rfind('/');
  if (slash == std::string_view::npos) return std::string(history_base);
  // The slash is kept: "datos/Quenador.dbf" leads to "datos/Historial.dbf", and a file in the root
  // stays in the root.
  return concat_strings(problems_file.substr(0, slash + 1), history_base);
}

// The date is that of the call, not of the later append, and the texts are kept whole until
// put_record cuts them to their fields.
HistoryRecord history_record(RoundKind kind, std::string_view problem, std::string_view answer, int points,
                             int best_points) {
  return {host().today(), kind, std::string(problem), std::string(answer), points, best_points};
}

bool append_history(std::string_view name, const HistoryRecord& record) {
  TablePtr table = open_for_append(
      name, [] { return true; }, [&] { return create_history_table(name); });
  if (!table) return false;
  if (!laid_out_as_made(*table)) {
    // Closed before the alert, so the table is not held open while the message is shown.
    close_table(std::move(table));
    alert_bad_format(name);
    return false;
  }
  std::int32_t record_number = 0;
  const bool appended = put_record(*table, record) && append_record(*table, record_number);
  // A record added is not yet a record saved: the close is told how the append went and gives the
  // final result.
  const Appended closed = close_appended_telling(std::move(table), appended);
  if (closed == Appended::saved) return true;
  if (closed == Appended::unconfirmed) {
    // In the table and counted, but a crash now might still lose it.
    show_alert(concat_strings("La ronda está en \""_cp, name, "\", pero el disco no lo ha confirmado"));
    return true;
  }
  show_alert(concat_strings("No se ha podido grabar la ronda en el fichero \"", name, "\""));
  return false;
}

std::optional<std::vector<HistoryRecord>> read_history(std::string_view name) {
  std::vector<HistoryRecord> rounds;
  // A vector without rounds, not an empty optional, so that callers can tell a history not yet
  // begun from one that failed.
  if (!file_exists(name) || file_is_empty(name)) return rounds;
  TablePtr table = open_table(name, false);
  if (!table) return std::nullopt;
  const auto at = field_indexes(*table);
  if (!at) {
    close_table(std::move(table));
    alert_bad_format(name);
    return std::nullopt;
  }
  // Only the records the file holds whole: one being appended by another
  // instance is not counted by the header yet.
  const std::int32_t held = std::min(records_held(*table), table->record_count);
  for (std::int32_t n = 0; n < held; ++n) {
    // A record that cannot be read is left out and the rest are still read.
    if (!read_record(*table, n)) continue;
    // The first byte of a dBASE record is its deletion mark, and an asterisk there means deleted.
    if (table->record[0] == '*') continue;
    rounds.push_back(record_of(*table, *at));
  }
  close_table(std::move(table));
  return rounds;
}

PracticeTally tally_of(const std::vector<HistoryRecord>& rounds) {
  PracticeTally tally;
  for (const HistoryRecord& r : rounds) {
    ++tally.rounds;
    tally.points += r.points;
    tally.best_points += r.best_points;
  }
  return tally;
}

PracticeTally tally_of_history(std::string_view problems_file) {
  // Has to live until read_history returns, since its alerts are what it keeps off the screen.
  const QuietMessages quiet;
  const std::optional<std::vector<HistoryRecord>> rounds = read_history(history_file(problems_file));
  return rounds ? tally_of(*rounds) : PracticeTally{};
}

}  // namespace quenador
