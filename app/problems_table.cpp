// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/problems_table.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "app/problem_entry.hpp"
#include "app/table_for_append.hpp"
#include "app/table_to_browse.hpp"
#include "text/cp437_literal.hpp"
#include "ui/frames.hpp"
#include "ui/keyboard.hpp"
#include "ui/screen.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

namespace {

constexpr std::uint8_t number_row = 13;
constexpr std::uint8_t number_col = 45;
constexpr std::size_t number_width = 10;  // 2 147 483 648, the last record's number

constexpr KeyCode browser_keys[] = {keys::up,  keys::down,  keys::pgup, keys::pgdn,
                                     keys::home, keys::end, keys::enter, keys::esc, 0};
constexpr KeyCode practice_browser_keys[] = {keys::up,  keys::down,  keys::pgup, keys::pgdn, keys::home,
                                             keys::end, keys::enter, keys::esc,  'p',        'P', 0};

// How far PgUp and PgDn move: a table may hold thousands of problems.
constexpr std::int32_t page_step = 10;

// Rows 10 to 15, columns 22 to 57, all in double lines.
constexpr Box browser_box{.top = 10, .left = 22, .cell_height = 4, .cell_width = 34, .style = FrameStyle::all_double};

void write_at(std::uint8_t row, std::uint8_t col, std::string_view text) {
  move_to(row, col);
  write_text(text);
}

void draw_browser_box(std::int32_t record_count, bool offer_practice) {
  browser_box.draw();
  set_colours(colour::box_heading);
  write_at(11, 25, "Estado de la base de problemas");
  set_colours(colour::box);
  write_at(13, 25, "Número de problema:"_cp);
  write_at(14, 25, "Total de problemas: ");
  set_colours(colour::plain);
  write_ulong(static_cast<std::uint32_t>(record_count), 1);
  show_help_lines("ARRIBA: anterior. ABAJO: siguiente. INICIO: primero. FIN: último"_cp,
                  offer_practice ? "ENTER: comienza la búsqueda. P: práctica con reloj. ESC: anula."_cp
                                 : "ENTER: comienza la búsqueda. ESC: anula."_cp);
}

// The record at position, read afresh. A record the file does not hold
// whole shows as blanks rather than as the one read before it. No lock is
// needed, nor waited for: a save of another instance writes after the
// records the header counted and then the header, never over a record.
Problem read_problem_at(TableFile& table, std::int32_t position) {
  std::fill(table.record.begin(), table.record.end(), static_cast<std::uint8_t>(' '));
  read_record(table, position);
  std::string field;
  get_field(table, 0, field);
  return problem_from_field(field);
}

void show_position(std::int32_t position) {
  set_colours(colour::plain);
  // A shorter number must not leave digits of a longer one behind, up to
  // the ten of the largest record number.
  write_at(number_row, number_col, std::string(number_width, ' '));
  move_to(number_row, number_col);
  write_ulong(static_cast<std::uint32_t>(position) + 1, 1);
}

// Moves back or on by up to n records, stopping at the first or the last;
// the error beep when already there.
void step_back(std::int32_t& position, std::int32_t n) {
  if (position <= 0) {
    error_beep();
  } else {
    position = std::max<std::int32_t>(0, position - n);
  }
}

void step_on(std::int32_t& position, std::int32_t n, std::int32_t last) {
  if (position >= last) {
    error_beep();
  } else {
    position = last - position <= n ? last : position + n;
  }
}

// True when the problem is in the file and its header counts it.
bool append_problem(TableFile& table, const Problem& problem, std::int32_t& record_number) {
  std::fill(table.record.begin(), table.record.end(), static_cast<std::uint8_t>(' '));
  show_wait("Grabando problema");
  return put_field(table, 0, letters_of(problem)) && append_record(table, record_number);
}

}  // namespace

Problem problem_from_field(std::string_view field) {
  Problem problem{};
  problem.fill(' ');
  std::copy_n(field.begin(), std::min<std::size_t>(field.size(), problem_length), problem.begin());
  problem[problem_length] = '\0';
  return problem;
}

namespace {

BrowseEnd browse(TableFile& table, std::int32_t& position, Problem& buffer, bool offer_practice) {
  draw_browser_box(table.record_count, offer_practice);
  const std::int32_t last = table.record_count - 1;
  Problem shown{};
  KeyCode key = 0;
  do {
    shown = read_problem_at(table, position);
    show_problem(shown);
    show_position(position);
    key = wait_key_in(offer_practice ? practice_browser_keys : browser_keys);
    if (key == keys::home) {
      position = 0;
    } else if (key == keys::end) {
      position = last;
    } else if (key == keys::up || key == keys::pgup) {
      step_back(position, key == keys::up ? 1 : page_step);
    } else if (key == keys::down || key == keys::pgdn) {
      step_on(position, key == keys::down ? 1 : page_step, last);
    }
  } while (key != keys::enter && key != keys::esc && key != 'p' && key != 'P');
  browser_box.clear();
  clear_status(pc::black);
  if (key == keys::esc) return BrowseEnd::cancelled;
  buffer = shown;
  return key == keys::enter ? BrowseEnd::search : BrowseEnd::practice;
}

BrowseEnd pick_from_table(std::string_view name, std::int32_t& position, Problem& buffer, bool offer_practice) {
  TablePtr table = open_to_browse(name, 0);
  if (!table) return BrowseEnd::cancelled;
  if (position < 0 || position >= table->record_count) position = 0;
  const BrowseEnd chosen = browse(*table, position, buffer, offer_practice);
  close_table(std::move(table));
  return chosen;
}

}  // namespace

bool choose_saved_problem(std::string_view name, std::int32_t& position, Problem& buffer) {
  return pick_from_table(name, position, buffer, false) == BrowseEnd::search;
}

BrowseEnd pick_saved_problem(std::string_view name, std::int32_t& position, Problem& buffer) {
  return pick_from_table(name, position, buffer, true);
}

bool browse_problems(TableFile& table, std::int32_t& position, Problem& buffer) {
  return browse(table, position, buffer, false) == BrowseEnd::search;
}

void save_problem(std::string_view name, const Problem& problem, std::int32_t& position) {
  TablePtr table = open_for_append(
      name, [&] { return ask_yes_no(concat_strings("El fichero \"", name, "\" no existe. ¿Lo creo?"_cp)); },
      [&] { return create_problems_table(name); });
  if (!table) return;
  std::int32_t record_number = 0;
  const bool appended = append_problem(*table, problem, record_number);
  close_saved_problem(std::move(table), appended, record_number, name, position);
}

TablePtr create_problems_table(std::string_view name) {
  show_wait("Creando base de datos");
  // Made only where no table is: the user agreed to make one that was not
  // there, not to write over one that another instance has made since.
  return create_table(name, {"PROBLEMA"}, "C", {problem_length}, {0}, Overwrite::never);
}

}  // namespace quenador
