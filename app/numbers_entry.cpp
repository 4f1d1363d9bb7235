// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/numbers_entry.hpp"

#include <charconv>
#include <vector>

#include "app/numbers_screen.hpp"
#include "platform/random.hpp"
#include "search/word_judgement.hpp"
#include "text/cp437_literal.hpp"
#include "ui/colours.hpp"
#include "ui/keyboard.hpp"
#include "ui/line_editor.hpp"
#include "ui/screen.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

namespace {

constexpr KeyCode large_count_keys[] = {'0', '1', '2', '3', '4', keys::esc, 0};

// A pseudo-random number from 0 to below n (at most 32768), each as likely:
// draws past the last whole multiple of n are drawn again.
int random_below(int n) {
  // With n = 20 the limit is 1638 * 20 = 32760, so draws of 32760 and above are repeated; kept,
  // they would favour the remainders 0 to 7. n must be 1 to 32768: 0 divides by zero, and a larger
  // n makes the limit 0, which no draw can pass.
  const int limit = 32768 / n * n;
  int r = 0;
  do {
    r = next_random();
  } while (r >= limit);
  return r % n;
}

// n of the pool's numbers, each taken out once drawn.
void take_from(std::vector<int> pool, int n, std::vector<int>& out) {
  // The pool is a copy, so the erasing does not reach the caller. n must not exceed its size, or
  // random_below would be called with 0.
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(random_below(static_cast<int>(pool.size())));
    out.push_back(pool[k]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

}  // namespace

std::optional<NumbersProblem> numbers_problem_from_text(std::string_view text, std::string& why) {
  // An empty why tells the caller that the line was malformed, so a reason from an earlier call
  // must not survive.
  why.clear();
  std::vector<int> values;
  while (!text.empty()) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    // Without a further blank, find gives npos, the largest size, and min turns it into the end of
    // the text.
    const std::size_t end = std::min(text.find(' '), text.size());
    int v = 0;
    const auto [last, error] = std::from_chars(text.data(), text.data() + end, v);
    // Stopping short of the blank refuses "25x", and the error refuses a number too large for int.
    // A minus sign does parse, so negative values are left to check_numbers_problem.
    if (error != std::errc{} || last != text.data() + end) return std::nullopt;
    values.push_back(v);
    text.remove_prefix(end);
  }
  if (values.size() != numbers_in_draw + 1) return std::nullopt;
  NumbersProblem problem;
  std::copy_n(values.begin(), numbers_in_draw, problem.numbers.begin());
  problem.target = values.back();
  const DrawCheck check = check_numbers_problem(problem);
  if (check.fault != DrawFault::none) {
    why = as_sentence(draw_fault_text(check));
    return std::nullopt;
  }
  return problem;
}

bool type_numbers_problem(NumbersProblem& problem, std::string& last_typed) {
  static constexpr KeyCode characters[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ' ', 0};
  const EditClock no_clock{"Escribe los seis números y el objetivo, con un blanco entre ellos."_cp,
                           "ENTER: acepta. ESC: anula. F4: original. F5: borra"_cp, characters, {}};
  // Edits go to a copy: a refused line stays in the editor to be corrected, while last_typed
  // changes on acceptance and ESC leaves it as it was.
  std::string text = last_typed;
  for (;;) {
    set_colours(colour::box);
    move_to(numbers_field_row, 12);
    write_text("Números y objetivo:"_cp);
    const TimedEdit typed = edit_line_timed(text, numbers_field_length, numbers_field_row, numbers_field_col,
                                            colour::field.back, colour::field.text, no_clock);
    if (typed.end == EditEnd::cancelled) return false;
    text = typed.text;
    std::string why;
    const std::optional<NumbersProblem> read = numbers_problem_from_text(text, why);
    if (read) {
      problem = *read;
      last_typed = text;
      clear_rect(pc::black, numbers_field_row, 1, numbers_field_row, 78);
      return true;
    }
    show_alert(why.empty() ? "Escribe siete números: los seis del juego y el objetivo, de 101 a 999."_cp : why);
  }
}

// With large_count 2, two large numbers are drawn first and then four small ones, so the large
// ones stand on the left. A small number can come up as often as copies_of_small allows.
NumbersProblem draw_numbers_problem(int large_count) {
  std::vector<int> drawn;
  take_from(std::vector<int>(large_numbers.begin(), large_numbers.end()), large_count, drawn);
  std::vector<int> small;
  for (int n = 1; n <= largest_small_number; ++n) small.insert(small.end(), copies_of_small, n);
  take_from(small, numbers_in_draw - large_count, drawn);
  NumbersProblem problem;
  std::copy_n(drawn.begin(), numbers_in_draw, problem.numbers.begin());
  problem.target = least_target + random_below(target_count);
  return problem;
}

bool generate_numbers_problem(NumbersProblem& problem) {
  show_help_lines("¿Cuántos números grandes (25, 50, 75, 100)? Pulsa de 0 a 4."_cp, "ESC: anula."_cp);
  const KeyCode key = wait_key_in(large_count_keys);
  clear_status(pc::black);
  if (key == keys::esc) return false;
  // wait_key_in lets through the listed keys alone, so with ESC gone the difference is 0 to 4, as
  // draw_numbers_problem requires.
  problem = draw_numbers_problem(key - '0');
  return true;
}

}  // namespace quenador
