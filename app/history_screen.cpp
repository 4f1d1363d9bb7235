// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_screen.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <tuple>

#include "text/cp437_literal.hpp"
#include "ui/frames.hpp"
#include "ui/keyboard.hpp"
#include "ui/page_keys.hpp"
#include "ui/screen.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

namespace {

// The whole work area, rows 4 to 21, columns 2 to 77: the title and the page
// on row 5, the figures on rows 6 to 8, a line on row 9, the list's headings
// on row 10 and its lines on rows 11 to 20.
constexpr Box history_box{.top = 4, .left = 2, .cell_height = 16, .cell_width = 74, .style = FrameStyle::all_double};
constexpr std::uint8_t text_col = 5;
constexpr std::uint8_t divider_row = 9;
constexpr std::uint8_t headings_row = 10;
// With history_lines_per_page at 10 the last line falls on row 20, just above the frame's bottom
// edge on row 21, so a longer page also needs a taller box.
constexpr std::uint8_t first_line_row = 11;

// The columns of the last rounds: day, kind, letters or numbers, answer,
// points (right-aligned, ending at column 74).
constexpr std::uint8_t kind_col = 17;
constexpr std::uint8_t problem_col = 25;
// The longest numbers problem, "100 75 50 25 10 10: 954", whole.
constexpr std::uint8_t problem_width = 23;
// The problem reaches column 47 at most, 25 + 23 - 1, which leaves column 48 blank before the
// answer.
constexpr std::uint8_t answer_col = 49;
constexpr std::uint8_t answer_width = 17;
constexpr std::uint8_t last_col = 74;

// The columns of the days: each figure right-aligned, ending at these.
constexpr std::uint8_t rounds_end = 32;
constexpr std::uint8_t points_end = 41;
constexpr std::uint8_t best_end = 51;
constexpr std::uint8_t share_end = 59;
constexpr std::uint8_t average_end = 67;

// show_history ends on a key from this list that neither turns a page nor is D, so a key added
// here closes the screen unless the loop handles it.
constexpr KeyCode history_keys[] = {keys::pgup, keys::pgdn, keys::home, keys::end, keys::enter, keys::esc, 'd', 'D', 0};

enum class View { rounds, days };

// Indexed by the result of weekday_of, so Sunday has to stay first.
constexpr std::array<std::string_view, 7> weekdays{"domingo", "lunes",   "martes",   "miércoles"_cp,
                                                   "jueves",  "viernes", "sábado"_cp};

// 0 for Sunday, in the Gregorian calendar.
int weekday_of(const CalendarDate& d) {
  // Days before each month modulo 7, less one from March on, because y is then one higher than in
  // January and February. For 4 January 2027 y is 2026, and 2026 + 506 - 20 + 5 + 0 + 4 = 2521,
  // whose remainder by 7 is 1, "lunes".
  constexpr int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, so that a leap day enters the sum only from
  // March on.
  const int y = d.month < 3 ? d.year - 1 : d.year;
  return (y + y / 4 - y / 100 + y / 400 + offsets[d.month - 1] + d.day) % 7;
}

// Checks ranges and not the length of the month. It keeps month - 1 inside the offsets of
// weekday_of and its remainder from being negative, so a date has to pass here before its weekday
// is worked out.
bool has_day(const CalendarDate& d) {
  return d.year >= 1 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31;
}

std::string two_digits(int n) { return concat_strings(n < 10 ? "0" : "", signed_to_text(n)); }

std::string date_text(const CalendarDate& d) {
  return concat_strings(two_digits(d.day), "/", two_digits(d.month), "/", signed_to_text(d.year));
}

// Shared by the totals of each kind and those of each day, so both count a round in the same way.
void add(RoundFigures& f, const HistoryRecord& r) {
  ++f.rounds;
  f.points += r.points;
  f.best_points += r.best_points;
}

std::string rounds_text(int n) { return concat_strings(signed_to_text(n), n == 1 ? " ronda" : " rondas"); }

void write_at(std::uint8_t row, std::uint8_t col, std::string_view text, Colours colours) {
  set_colours(colours);
  move_to(row, col);
  write_text(text);
}

// Right-aligned so that its last character is at column end.
void write_ending_at(std::uint8_t row, std::uint8_t end, std::string_view text, Colours colours) {
  // "Puntos" ending at column 74 starts at 74 + 1 - 6 = 69. The size is unsigned: a text longer
  // than end + 1 would wrap round to a wrong column. CP437 has one byte per character, so the size
  // is also the width on the screen.
  write_at(row, static_cast<std::uint8_t>(end + 1 - text.size()), text, colours);
}

// Up to the frame's inside, columns 5 to 75.
constexpr std::uint8_t figures_width = 71 - 8;

void write_kind_figures(std::uint8_t row, std::string_view label, const RoundFigures& f) {
  write_at(row, text_col, label, colour::box);
  set_colours(colour::plain);
  move_to(row, text_col + 8);
  // Without rounds the share and the average would both be a bare "-", so a sentence stands in for
  // them.
  if (f.rounds == 0) {
    write_text("ninguna ronda.");
    return;
  }
  // Three rounds with 18 of 25 points give "3 rondas. 18 de 25 puntos (72 %). Media: 6,0 puntos."
  // Large totals are cut at figures_width, from column 13 to 75, to spare the frame.
  write_text_cut(
      concat_strings(rounds_text(f.rounds), ". ", signed_to_text(f.points), " de ", signed_to_text(f.best_points),
                     " puntos (", share_text(f), "). Media: ", average_text(f), " puntos."),
      figures_width);
}

// The figures must come from this same vector, since longest is an index into it and not a copy of
// the record.
void write_longest(const std::vector<HistoryRecord>& rounds, const HistoryFigures& figures) {
  write_at(8, text_col, "Palabra más larga:"_cp, colour::box);
  set_colours(colour::plain);
  if (!figures.longest) {
    write_text(" ninguna todavía."_cp);
    return;
  }
  const HistoryRecord& r = rounds[*figures.longest];
  // The size in bytes is the number of letters because the answer is CP437, where "ñ" or an
  // accented vowel is one byte.
  std::string text =
      concat_strings(" ", r.answer, ", ", signed_to_text(static_cast<std::int32_t>(r.answer.size())), " letras");
  if (has_day(r.date)) text = concat_strings(text, ", el ", date_text(r.date));
  write_text(concat_strings(text, "."));
}

void write_round_line(std::uint8_t row, const HistoryRecord& r) {
  write_at(row, text_col, has_day(r.date) ? date_text(r.date) : std::string("sin fecha"), colour::plain);
  write_at(row, kind_col, r.kind == RoundKind::numbers ? "Cifras" : "Letras", colour::plain);
  // No colours are set here: the problem is written in the plain ones left by the write_at before
  // it, so a coloured field put in between would change it too.
  move_to(row, problem_col);
  write_text_cut(r.problem, problem_width);
  if (r.answer.empty()) {
    write_at(row, answer_col, "(ninguna)", colour::none_found);
  } else {
    // Cut between steps where possible, so that a long numbers answer does not end in a step that
    // looks complete but is not.
    write_at(row, answer_col, steps_within(r.answer, answer_width), colour::plain);
  }
  write_ending_at(row, last_col, concat_strings(signed_to_text(r.points), " de ", signed_to_text(r.best_points)),
                  colour::plain);
}

void write_day_line(std::uint8_t row, const DayFigures& d) {
  write_at(row, text_col, day_text(d.date), colour::plain);
  write_ending_at(row, rounds_end, signed_to_text(d.all.rounds), colour::plain);
  write_ending_at(row, points_end, signed_to_text(d.all.points), colour::plain);
  write_ending_at(row, best_end, signed_to_text(d.all.best_points), colour::plain);
  write_ending_at(row, share_end, share_text(d.all), colour::plain);
  write_ending_at(row, average_end, average_text(d.all), colour::plain);
}

// The headings use the same column constants as write_round_line and write_day_line, and have to
// change along with them.
void write_headings(View view) {
  if (view == View::rounds) {
    write_at(headings_row, text_col, "Fecha", colour::box);
    write_at(headings_row, kind_col, "Prueba", colour::box);
    write_at(headings_row, problem_col, "Letras o cifras", colour::box);
    write_at(headings_row, answer_col, "Respuesta", colour::box);
    write_ending_at(headings_row, last_col, "Puntos", colour::box);
    return;
  }
  write_at(headings_row, text_col, "Día"_cp, colour::box);
  write_ending_at(headings_row, rounds_end, "Rondas", colour::box);
  write_ending_at(headings_row, points_end, "Puntos", colour::box);
  write_ending_at(headings_row, best_end, "Mejores", colour::box);
  write_ending_at(headings_row, share_end, "Parte", colour::box);
  write_ending_at(headings_row, average_end, "Media", colour::box);
}

// Rounds up: 21 lines make (21 + 9) / 10 = 3 pages. An empty list still has one page, which gives
// "Página 1 de 1" and keeps the subtraction of 1 in show_history from wrapping below zero.
std::size_t page_count(std::size_t lines) {
  constexpr auto per_page = std::size_t{history_lines_per_page};
  return lines == 0 ? 1 : (lines + per_page - 1) / per_page;
}

void draw_history(const std::vector<HistoryRecord>& rounds, const HistoryFigures& figures, View view,
                  std::size_t page) {
  history_box.draw();
  write_at(5, text_col, view == View::rounds ? "Historial: últimas rondas"_cp : "Historial: rondas de cada día"_cp,
           colour::box_heading);
  const std::size_t lines = view == View::rounds ? rounds.size() : figures.days.size();
  const std::string number = concat_strings("Página "_cp, unsigned_to_text(static_cast<std::uint32_t>(page + 1)),
                                            " de ", unsigned_to_text(static_cast<std::uint32_t>(page_count(lines))));
  write_ending_at(5, last_col, number, colour::box);
  write_kind_figures(6, "Letras:", figures.letters);
  write_kind_figures(7, "Cifras:", figures.numbers);
  write_longest(rounds, figures);
  // Starts and ends one column inside the box, so the line does not overwrite its double sides.
  draw_line(0, divider_row, history_box.left + 1, divider_row, static_cast<std::uint8_t>(history_box.right() - 1),
            colour::box.back, colour::box.text);
  write_headings(view);
  // The two views are empty together, as each record read adds to some day, even one without a
  // date.
  if (lines == 0) {
    write_at(first_line_row, text_col, "Ninguna", colour::none_found);
    return;
  }
  // Pages count from 0. With 23 rounds, page 2 starts at i = 20 and shows rounds[2], rounds[1] and
  // rounds[0] on rows 11 to 13.
  const std::size_t first = page * std::size_t{history_lines_per_page};
  for (std::size_t i = first; i < lines && i < first + history_lines_per_page; ++i) {
    const auto row = static_cast<std::uint8_t>(first_line_row + (i - first));
    if (view == View::rounds) {
      write_round_line(row, rounds[rounds.size() - 1 - i]);  // the latest first
    } else {
      write_day_line(row, figures.days[i]);
    }
  }
}

// The text for D names the view it would change to, not the one on the screen.
void show_history_keys(View view) {
  show_help_lines(page_keys_help(), view == View::rounds ? "D: rondas de cada día. ENTER, ESC: vuelve."_cp
                                                         : "D: últimas rondas. ENTER, ESC: vuelve."_cp);
}

}  // namespace

// Works everything out in one pass over the records, then turns the days round. The result refers
// to the vector by index, so the caller has to keep it unchanged.
HistoryFigures history_figures(const std::vector<HistoryRecord>& rounds) {
  HistoryFigures figures;
  // Days in order, those without a day before every other.
  std::map<std::tuple<int, int, int>, DayFigures> days;
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    const HistoryRecord& r = rounds[i];
    add(r.kind == RoundKind::numbers ? figures.numbers : figures.letters, r);
    // A date that is wrong in any part becomes all zeros, so such records share one entry instead
    // of making a day each.
    const CalendarDate date = has_day(r.date) ? r.date : CalendarDate{0, 0, 0};
    DayFigures& day = days[{date.year, date.month, date.day}];
    day.date = date;
    add(day.all, r);
    // The strict comparison keeps the first of equally long words: answers of 7, 9 and 9 letters
    // leave index 1. The test for an empty longest comes first because the other side reads
    // through it.
    if (r.kind == RoundKind::letters && r.points > 0 &&
        (!figures.longest || r.answer.size() > rounds[*figures.longest].answer.size())) {
      figures.longest = i;
    }
  }
  // The map is in rising order with the all-zero date at its start, so walking it backwards gives
  // the latest day first and the undated records last.
  for (auto it = days.rbegin(); it != days.rend(); ++it) figures.days.push_back(it->second);
  return figures;
}

// 19 points in 3 rounds give (380 + 3) / 6 = 63 tenths, "6,3"; 5 points in 4 rounds, exactly 1.25,
// give 104 / 8 = 13, "1,3". The products are in long long so that large totals do not overflow an
// int.
std::string average_text(const RoundFigures& f) {
  if (f.rounds == 0) return "-";
  // In tenths, rounded half up.
  const long long tenths = (20LL * f.points + f.rounds) / (2LL * f.rounds);
  return concat_strings(signed_to_text(static_cast<std::int32_t>(tenths / 10)), ",",
                        signed_to_text(static_cast<std::int32_t>(tenths % 10)));
}

std::string share_text(const RoundFigures& f) {
  if (f.best_points <= 0) return "-";
  // Rounded half up like the average: 5 of 7 points give 1007 / 14 = 71, and 1 of 8, exactly 12.5,
  // gives 208 / 16 = 13.
  const long long share = (200LL * f.points + f.best_points) / (2LL * f.best_points);
  return concat_strings(signed_to_text(static_cast<std::int32_t>(share)), " %");
}

std::string day_text(const CalendarDate& d) {
  if (!has_day(d)) return "sin fecha";
  return concat_strings(weekdays[static_cast<std::size_t>(weekday_of(d))], " ", date_text(d));
}

void show_history(std::string_view name) {
  const std::optional<std::vector<HistoryRecord>> read = read_history(name);
  // No value means the table could not be read; an empty history has a value and goes on to be
  // shown as "Ninguna".
  if (!read) return;
  const std::vector<HistoryRecord>& rounds = *read;
  const HistoryFigures figures = history_figures(rounds);
  View view = View::rounds;
  std::size_t page = 0;
  set_cursor(0);
  for (;;) {
    // Worked out on each turn because D changes the list: 12 rounds played on 2 days have last = 1
    // in one view and 0 in the other.
    const std::size_t last = page_count(view == View::rounds ? rounds.size() : figures.days.size()) - 1;
    draw_history(rounds, figures, view, page);
    show_history_keys(view);
    const KeyCode key = wait_key_in(history_keys);
    if (turn_page(key, page, last)) continue;
    if (key == 'd' || key == 'D') {
      view = view == View::rounds ? View::days : View::rounds;
      // The page reached in one view may not exist in the other.
      page = 0;
    } else {
      break;
    }
  }
  clear_status(pc::black);
}

}  // namespace quenador
