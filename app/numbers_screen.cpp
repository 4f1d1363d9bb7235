// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/numbers_screen.hpp"

#include <algorithm>
#include <optional>

#include "search/numbers_judgement.hpp"
#include "search/word_judgement.hpp"
#include "text/cp437_literal.hpp"
#include "ui/big_digits.hpp"
#include "ui/frames.hpp"
#include "ui/keyboard.hpp"
#include "ui/screen.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

namespace {

// One row of six cells seven columns wide: rows 4 to 6, columns 16 to 64,
// centred as the nine letters are.
constexpr Box numbers_row{.top = 4, .left = 16, .cell_cols = numbers_in_draw, .cell_width = 7};
constexpr std::uint8_t tile_row = numbers_row.top + 1;
// Neighbouring cells share a frame column, so tiles repeat every 7 + 1 = 8 columns. The first
// starts at column 18 and the sixth at 18 + 5 * 8 = 58, each 5 wide.
constexpr int cell_step = numbers_row.cell_width + 1;
// A tile is the cell but for a blank column each side.
constexpr int first_tile_col = numbers_row.left + 2;
constexpr int tile_width = numbers_row.cell_width - 2;

// Rows 14 to 21, columns 10 to 69: up to five steps and the value.
constexpr Box way_box{.top = 14, .left = 10, .cell_height = 6, .cell_width = 58};
constexpr std::uint8_t way_text_col = way_box.left + 3;
constexpr std::uint8_t way_heading_col = 50;

constexpr KeyCode browse_keys[] = {keys::pgdn, keys::pgup, keys::enter, keys::esc, 0};

void write_at(std::uint8_t row, std::uint8_t col, std::string_view text, Colours colours) {
  set_colours(colours);
  move_to(row, col);
  write_text(text);
}

}  // namespace

void draw_number_tile(int position, int number, std::uint8_t back_colour) {
  const auto left = static_cast<std::uint8_t>(first_tile_col + cell_step * position);
  clear_rect(back_colour, tile_row, left, tile_row, static_cast<std::uint8_t>(left + tile_width - 1));
  // The tile has been cleared by now, so a number of 0 leaves it blank in the given colour.
  if (number <= 0) return;
  const std::string text = signed_to_text(number);
  // One blank stays on the right. In the first tile 100 starts at 18 + 5 - 1 - 3 = 19 and fills
  // columns 19 to 21, while 7 stands at 21.
  write_at(tile_row, static_cast<std::uint8_t>(left + tile_width - 1 - text.size()), text,
           {back_colour, colour::plain.text});
}

void show_numbers(const NumbersDraw& numbers) {
  clear_rect(pc::black, numbers_row.top, 1, numbers_row.bottom(), 78);
  numbers_row.draw();
  for (int i = 0; i < numbers_in_draw; ++i) draw_number_tile(i, numbers[static_cast<std::size_t>(i)], colour::plain.back);
}

void show_target(int target, const TargetPlace& place) {
  // Cleared from the heading's row to the last row of digits and over the full width, so a wider
  // number shown before leaves nothing at the sides.
  clear_rect(pc::black, static_cast<std::uint8_t>(place.top - 1), place.left,
             static_cast<std::uint8_t>(place.top + big_digit_rows - 1), place.right);
  // Both columns count, hence the + 1. For centred_target the width is 78, and the eight letters
  // of the heading start at 1 + (78 - 8) / 2 = 36.
  const int inside = place.right - place.left + 1;
  constexpr std::string_view heading = "Objetivo";
  write_at(static_cast<std::uint8_t>(place.top - 1),
           static_cast<std::uint8_t>(place.left + (inside - static_cast<int>(heading.size())) / 2), heading,
           colour::box_heading);
  // This also keeps a negative target from becoming a huge number in the unsigned conversion
  // below.
  if (target <= 0) return;
  const auto value = static_cast<std::uint32_t>(target);
  draw_big_number(value, place.top, static_cast<std::uint8_t>(place.left + (inside - big_number_width(value)) / 2),
                  colour::countdown);
}

void show_numbers_problem(const NumbersProblem& problem) {
  show_numbers(problem.numbers);
  show_target(problem.target, centred_target);
}

std::vector<std::string> way_lines(const NumbersProblem& problem, const NumbersWay& way) {
  std::vector<std::string> lines;
  for (const NumbersStep& s : way.steps) lines.push_back(step_text(s));
  // A way without steps means that one of the six numbers is itself the value, so a sentence takes
  // the place of the steps.
  if (way.steps.empty()) lines.push_back(concat_strings("El ", signed_to_text(way.value), " es uno de los números"_cp));
  // As the contest says it, with no full stop: «No sale exacto: 954 queda a 1 (955)».
  std::string value = value_against_target(problem.target, way.value);
  // Plain ASCII arithmetic, right as long as the text begins with an unaccented small letter: 'n'
  // becomes 'N'.
  value[0] = static_cast<char>(value[0] - 'a' + 'A');
  lines.push_back(value);
  return lines;
}

void show_numbers_way(const NumbersProblem& problem, const NumbersWay& way, std::string_view heading) {
  way_box.draw();
  write_at(way_box.top + 1, way_heading_col, heading, colour::box_heading);
  const std::string used = concat_strings("con ", signed_to_text(way.numbers_used),
                                          way.numbers_used == 1 ? " número"_cp : " números"_cp);
  write_at(way_box.top + 2, way_heading_col, used, colour::box);
  const std::vector<std::string> lines = way_lines(problem, way);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    const Colours c = !last ? colour::plain : way.value == problem.target ? colour::box_heading : colour::none_found;
    // Steps fill the box from row 15 down, while the value goes to its bottom row, 14 + 1 + 6 - 1
    // = 20, however few steps there are. Five steps end on row 19, just above it.
    write_at(static_cast<std::uint8_t>(way_box.top + 1 + (last ? way_box.cell_height - 1 : i)), way_text_col,
             lines[i], c);
  }
}

// Opens on the best way alone and puts off the full list until a paging key is pressed, since many
// players will go on without it. Once made, the list is kept, and shown is the index into it.
void browse_numbers_ways(const NumbersProblem& problem, const NumbersReach& reach, std::string_view help_first) {
  const NumbersWay best = best_way(reach, problem.target);
  std::optional<std::vector<NumbersWay>> every;
  std::size_t shown = 0;
  for (;;) {
    const NumbersWay& way = every ? (*every)[shown] : best;
    // Until the others are asked for they are not counted.
    show_numbers_way(problem, way,
                     every ? concat_strings("Solución "_cp, signed_to_text(static_cast<int>(shown) + 1), " de ",
                                            signed_to_text(static_cast<int>(every->size())))
                           : "La mejor solución"_cp);
    show_help_lines(help_first, "AV PAG: otra solución. RE PAG: la anterior. ENTER, ESC: sigue."_cp);
    const KeyCode key = wait_key_in(browse_keys);
    if (key == keys::enter || key == keys::esc) break;
    if (!every) {
      show_wait("Buscando todas las soluciones");
      // Asked for the value reached, not the target: when the target cannot be made, the others
      // listed are those that come to the same nearest value.
      every = every_way(reach, best.value);
      // The best first, then the others in their order.
      for (std::size_t i = 0; i < every->size(); ++i) {
        if ((*every)[i].steps == best.steps) {
          // Brings the best to the front and moves those before it down one: A, B, best, C becomes
          // best, A, B, C. Index 0 is then the way already on the screen, so paging goes on from
          // what the player sees.
          std::rotate(every->begin(), every->begin() + static_cast<std::ptrdiff_t>(i),
                      every->begin() + static_cast<std::ptrdiff_t>(i) + 1);
          break;
        }
      }
    }
    const std::size_t n = every->size();
    // The key that caused the search is acted on as well: a first AV PAG goes straight to the
    // second solution, or beeps if there is just one. At either end the index stays put, without
    // wrapping round.
    if (key == keys::pgdn) {
      if (shown + 1 < n) {
        ++shown;
      } else {
        error_beep();
      }
    } else if (shown > 0) {
      --shown;
    } else {
      error_beep();
    }
  }
  clear_status(pc::black);
}

}  // namespace quenador
