// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/numbers_table.hpp"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "app/numbers_screen.hpp"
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

// Serves both as the declared width of each field and as the width of the text put in it, so the
// two agree when a table is made and filled here.
constexpr std::int16_t number_digits = 3;
// The target's field follows the numbers' fields, so a loop up to and including this index meets
// the numbers first and the target last.
constexpr std::int16_t target_field = numbers_in_draw;

// This order is the record's order: saving and reading go by field index, not by name. The type
// letters given to create_table need one N for each name here.
const std::vector<std::string> field_names = {"N1", "N2", "N3", "N4", "N5", "N6", "OBJETIVO"};

// Rows 8 to 13, columns 22 to 57, all in double lines, as the problems
// table's browser is; the target's digits stand below it, rows 15 to 19.
constexpr Box browser_box{.top = 8, .left = 22, .cell_height = 4, .cell_width = 34, .style = FrameStyle::all_double};
constexpr std::uint8_t number_row = 11;
constexpr std::uint8_t number_col = 45;
constexpr TargetPlace target_below_box{15, 1, 78};

// The list ends with 0, so 0 cannot stand for a key in it and browse can use it as "no key yet".
constexpr KeyCode browser_keys[] = {keys::up,  keys::down,  keys::pgup, keys::pgdn, keys::home, keys::end,
                                    keys::enter, keys::esc, 'p',        'P',        0};
constexpr std::int32_t page_step = 10;

void write_at(std::uint8_t row, std::uint8_t col, std::string_view text) {
  move_to(row, col);
  write_text(text);
}

// Positions count from 0 and are shown from 1. Ten blanks go first, the most digits a 32-bit
// position can take, so that going from 10 to 9 leaves no stray digit.
void show_position(std::int32_t position) {
  set_colours(colour::plain);
  write_at(number_row, number_col, std::string(10, ' '));
  move_to(number_row, number_col);
  write_ulong(static_cast<std::uint32_t>(position) + 1, 1);
}

bool is_play_key(KeyCode key) { return key == 'p' || key == 'P'; }

// Each pass reads the record at position, shows it and waits for a key that moves or ends.
// position is the caller's own and stays on the last record seen, even after ESC; chosen is
// written only for ENTER or P. Needs a position within the table's records.
BrowseEnd browse(TableFile& table, std::int32_t& position, NumbersProblem& chosen) {
  browser_box.draw();
  set_colours(colour::box_heading);
  write_at(browser_box.top + 1, 25, "Estado de la base de cifras");
  set_colours(colour::box);
  write_at(number_row, 25, "Número de problema:"_cp);
  write_at(number_row + 1, 25, "Total de problemas: ");
  set_colours(colour::plain);
  write_ulong(static_cast<std::uint32_t>(table.record_count), 1);
  show_help_lines("ARRIBA: anterior. ABAJO: siguiente. INICIO: primero. FIN: último"_cp,
                  "ENTER: resuelve el problema. P: práctica con reloj. ESC: anula."_cp);
  const std::int32_t last = table.record_count - 1;
  KeyCode key = 0;
  std::optional<NumbersProblem> shown;
  do {
    // Blanked before the read, so that a read which brings nothing leaves empty fields, which the
    // parser refuses, and not the numbers of the record shown before.
    std::fill(table.record.begin(), table.record.end(), static_cast<std::uint8_t>(' '));
    read_record(table, position);
    shown = numbers_problem_from_record(table);
    // A record that does not parse is shown as an empty draw with target 0, so the previous
    // problem does not stay on the screen.
    show_numbers(shown ? shown->numbers : NumbersDraw{});
    show_target(shown ? shown->target : 0, target_below_box);
    show_position(position);
    key = wait_key_in(browser_keys);
    if (key == keys::home) {
      position = 0;
    } else if (key == keys::end) {
      position = last;
    } else if (key == keys::up || key == keys::pgup) {
      if (position <= 0) {
        error_beep();
      } else {
        // A page stops at the first record: PGUP from position 4 gives max(0, -6), which is 0. The
        // beep is kept for when there is nowhere to go.
        position = std::max<std::int32_t>(0, position - (key == keys::up ? 1 : page_step));
      }
    } else if (key == keys::down || key == keys::pgdn) {
      if (position >= last) {
        error_beep();
      } else {
        // With 12 records last is 11, so PGDN from position 5 gives min(11, 15), the last record.
        position = std::min<std::int32_t>(last, position + (key == keys::down ? 1 : page_step));
      }
    } else if ((key == keys::enter || is_play_key(key)) &&
               (!shown || check_numbers_problem(*shown).fault != DrawFault::none)) {
      // A record made elsewhere that is no problem of the round.
      error_beep();
      // Forgets the key so that the loop goes on with the same record; otherwise ENTER or P would
      // end it without a playable problem.
      key = 0;
    }
  } while (key != keys::enter && key != keys::esc && !is_play_key(key));
  clear_rect(pc::black, browser_box.top, 1, 21, 78);
  clear_status(pc::black);
  if (key == keys::esc) return BrowseEnd::cancelled;
  // shown holds a problem here: ENTER and P leave the loop only after it has parsed and passed
  // check_numbers_problem.
  chosen = *shown;
  return key == keys::enter ? BrowseEnd::search : BrowseEnd::practice;
}

}  // namespace

std::string numbers_table_beside(std::string_view problems_file) {
  const std::size_t slash = problems_file.rfind('/');
  // The slash is kept with the folder: "datos/x.dbf" gives "datos/Cifras.dbf", and a name without
  // a slash gives the bare table name.
  const std::string folder = slash == std::string_view::npos ? std::string() : std::string(problems_file.substr(0, slash + 1));
  return folder + std::string(numbers_table_name);
}

// Takes one run of characters from each field, past leading spaces and up to the next space or
// NUL. One blank or malformed field refuses the whole record. Whether the values make a proper
// problem is not judged here; browse asks check_numbers_problem.
std::optional<NumbersProblem> numbers_problem_from_record(const TableFile& table) {
  NumbersProblem problem;
  for (std::int16_t f = 0; f <= target_field; ++f) {
    std::string field;
    if (!get_field(table, f, field)) return std::nullopt;
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    // The length is given because the set holds a NUL, at which a plain literal would end.
    const std::size_t end = field.find_first_of(std::string_view(" \0", 2), first);
    const std::size_t stop = end == std::string::npos ? field.size() : end;
    int value = 0;
    const auto [last, error] = std::from_chars(field.data() + first, field.data() + stop, value);
    // The number must fill the whole run: "12a" parses as 12 but stops at the a, so it is refused.
    if (error != std::errc{} || last != field.data() + stop) return std::nullopt;
    if (f == target_field) {
      problem.target = value;
    } else {
      problem.numbers[static_cast<std::size_t>(f)] = value;
    }
  }
  return problem;
}

void save_numbers_problem(std::string_view name, const NumbersProblem& problem, std::int32_t& position) {
  // Made without asking: the recording mode has said so.
  TablePtr table = open_for_append(
      name, [] { return true; },
      [&] {
        show_wait("Creando base de datos");
        return create_table(name, field_names, "NNNNNNN",
                            std::vector<std::int16_t>(field_names.size(), number_digits),
                            std::vector<std::int16_t>(field_names.size(), 0), Overwrite::never);
      });
  // Without a table there is nothing to close, and position keeps its value.
  if (!table) return;
  std::fill(table->record.begin(), table->record.end(), static_cast<std::uint8_t>(' '));
  show_wait("Grabando problema");
  // A table with fewer fields than the names is not written to; fields beyond them stay blank from
  // the fill above.
  bool filled = table->fields.size() >= field_names.size();
  for (std::int16_t f = 0; filled && f <= target_field; ++f) {
    const int value = f == target_field ? problem.target : problem.numbers[static_cast<std::size_t>(f)];
    filled = put_field(*table, f, numeric_field_text(value, static_cast<std::size_t>(number_digits)));
  }
  std::int32_t record_number = 0;
  // The first field that cannot be put ends the loop with filled false, and then no record is
  // appended.
  const bool appended = filled && append_record(*table, record_number);
  // Called whether or not the record went in: it takes over the table and learns the outcome from
  // appended.
  close_saved_problem(std::move(table), appended, record_number, name, position);
}

BrowseEnd pick_saved_numbers_problem(std::string_view name, std::int32_t& position, NumbersProblem& problem) {
  TablePtr table = open_to_browse(name, field_names.size());
  if (!table) return BrowseEnd::cancelled;
  // A position outside this table starts at the first record: 12 in a table of 10 records becomes
  // 0.
  if (position < 0 || position >= table->record_count) position = 0;
  const BrowseEnd chosen = browse(*table, position, problem);
  close_table(std::move(table));
  return chosen;
}

}  // namespace quenador
