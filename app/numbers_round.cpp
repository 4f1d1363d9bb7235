// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/numbers_round.hpp"

#include <algorithm>
#include <optional>

#include "app/countdown_box.hpp"
#include "app/history_table.hpp"
#include "app/numbers_entry.hpp"
#include "app/numbers_screen.hpp"
#include "app/practice_round.hpp"
#include "text/cp437_literal.hpp"
#include "ui/frames.hpp"
#include "ui/keyboard.hpp"
#include "ui/line_editor.hpp"
#include "ui/screen.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

namespace {

// The target on the left, rows 9 to 13 under its heading, and the clock on
// the right: rows 7 to 15, columns 47 to 70.
constexpr TargetPlace target_beside_clock{9, 1, 44};
constexpr Box clock_box{.top = 7, .left = 47, .cell_height = 7, .cell_width = 22};
// 16 + 5 = 21, the row just under the last step. The results start at column 14 + 16 + 1 = 31, one
// blank past the end of the field.
constexpr std::uint8_t left_row = first_step_row + most_step_lines;
constexpr std::uint8_t result_col = step_field_col + step_field_length + 1;

// The judgement, rows 7 to 13, over the target and the clock.
constexpr Box judgement_box{.top = 7, .left = 5, .cell_height = 5, .cell_width = 68};
constexpr std::uint8_t judgement_text_col = 8;
constexpr std::uint8_t judgement_text_width = 64;

// The division sign is accepted as '/', ':' or 0xF6, its CP437 code; multiplication as 'x', 'X' or
// '*'.
constexpr KeyCode step_characters[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ' ', '+',
                                       '-', 'x', 'X', '*', '/', ':', 0xF6, 0};
constexpr KeyCode moving_keys[] = {keys::up, keys::down, 0};

void write_at(std::uint8_t row, std::uint8_t col, std::string_view text, Colours colours) {
  set_colours(colours);
  move_to(row, col);
  write_text(text);
}

void draw_round_screen(const NumbersProblem& problem, int seconds) {
  show_numbers(problem.numbers);
  clear_rect(pc::black, 7, 0, 21, 79);
  show_target(problem.target, target_beside_clock);
  draw_countdown_box(clock_box, seconds);
}

// The lines as they stand: each its label, its text and what it gives;
// the numbers left below them.
void show_lines(const NumbersProblem& problem, const std::vector<std::string>& lines, const NumbersReach& reach) {
  // One result comes back for each line, blank ones included, so the same index serves both
  // vectors.
  const std::vector<LineResult> results = line_results(problem, lines, reach);
  for (int i = 0; i < most_step_lines; ++i) {
    const auto row = static_cast<std::uint8_t>(first_step_row + i);
    clear_rect(pc::black, row, 1, row, 78);
    write_at(row, 5, concat_strings("Paso ", signed_to_text(i + 1), ":"), colour::box);
    const std::string& text = lines[static_cast<std::size_t>(i)];
    write_at(row, step_field_col, text, colour::plain);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const LineResult& r = results[static_cast<std::size_t>(i)];
    if (r.kind == LineResult::made) {
      write_at(row, result_col, concat_strings("= ", signed_to_text(r.result)), colour::plain);
    } else if (r.kind == LineResult::wrong) {
      write_at(row, result_col, "= ?", colour::none_found);
    }
  }
  clear_rect(pc::black, left_row, 1, left_row, 78);
  std::string left = "Quedan:";
  // The loop takes the member straight from the returned judgement, which keeps that temporary
  // alive until the loop ends.
  for (int n : judge_numbers(problem, lines, reach).left) left += concat_strings(" ", signed_to_text(n));
  write_at(left_row, 5, left, colour::box);
}

// A clock that ends at a time fixed when the round begins, across every
// edit of a line.
std::function<std::optional<std::uint64_t>(std::uint64_t)> countdown_to(std::uint64_t end_ms, int seconds) {
  // With no seconds set, the empty function stands for a round without a clock.
  if (seconds <= 0) return {};
  // Each call redraws the clock if the second has changed and returns the time of the next change,
  // or nothing once time is up. The captured last_shown carries over between calls, so a second is
  // drawn and sounded once.
  return [end_ms, last_shown = -1](std::uint64_t now) mutable -> std::optional<std::uint64_t> {
    // Rounded up, so 59001 ms left still shows 60 and 59000 shows 59, and 0 appears exactly at the
    // end. The comparison comes first because the unsigned difference would wrap after end_ms.
    const int left = now >= end_ms ? 0 : static_cast<int>((end_ms - now + 999) / 1000);
    if (left != last_shown) {
      show_seconds_left(clock_box, left);
      if (left == 0) {
        time_up_tone();
      } else if (left <= ticking_seconds && last_shown != -1) {
        tick_tone();
      }
      last_shown = left;
    }
    if (left == 0) return std::nullopt;
    // The moment the display drops by one: with 60 showing, end_ms - 59000.
    return end_ms - static_cast<std::uint64_t>(left - 1) * 1000;
  };
}

// Blank lines are dropped, so one emptied during a correction leaves no gap among the steps.
std::vector<std::string> given_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    if (l.find_first_not_of(' ') != std::string::npos) out.push_back(l);
  }
  return out;
}

void write_judgement_line(std::uint8_t row, std::string_view text, Colours colours) {
  set_colours(colours);
  move_to(row, judgement_text_col);
  write_text_cut(text, judgement_text_width);
}

}  // namespace

std::vector<LineResult> line_results(const NumbersProblem& problem, const std::vector<std::string>& lines,
                                     const NumbersReach& reach) {
  // The judgement counts its steps over the lines that are not blank, so given, not the index, is
  // compared with it. If j.step is 2 and the second of three lines is blank, the mark falls on the
  // third.
  const NumbersJudgement j = judge_numbers(problem, lines, reach);
  std::vector<LineResult> out;
  int given = 0;
  for (const std::string& text : lines) {
    if (text.find_first_not_of(' ') == std::string::npos) {
      out.push_back({LineResult::none, 0});
      continue;
    }
    ++given;
    const bool wrong = j.verdict == NumbersVerdict::wrong_step && given >= j.step;
    // From the first wrong step on, no later line gets a result, since it may rest on a number
    // that step failed to make.
    if (wrong) {
      out.push_back({given == j.step ? LineResult::wrong : LineResult::none, 0});
    } else if (static_cast<std::size_t>(given) <= j.steps.size()) {
      out.push_back({LineResult::made, j.steps[static_cast<std::size_t>(given) - 1].result});
    } else {
      out.push_back({LineResult::none, 0});  // a number alone
    }
  }
  return out;
}

std::optional<std::vector<std::string>> play_numbers_problem(RunState& state, const NumbersProblem& problem) {
  const int seconds = state.settings.numbers_clock_seconds;
  draw_round_screen(problem, seconds);
  std::vector<std::string> lines(most_step_lines);
  // Searched before end_ms is fixed, so the time it takes is not taken from the player's.
  const NumbersReach reach = reach_numbers(problem.numbers);
  show_lines(problem, lines, reach);
  const std::uint64_t end_ms = clock_ms() + static_cast<std::uint64_t>(seconds) * 1000;
  // The same clock object serves every edit, so moving between lines does not restart the
  // countdown. ESC runs the question, and the moving keys end an edit with by_key.
  const EditClock clock{"Un paso: número, operación (+ - x ÷) y número; o un número solo."_cp,
                        "ENTER: sigue; vacío, lo das. ARRIBA, ABAJO: corrige. ESC: abandona"_cp,
                        step_characters, countdown_to(end_ms, seconds),
                        [] { return ask_yes_no("¿Abandonas la ronda?"_cp); }, moving_keys};
  int line = 0;
  for (;;) {
    const TimedEdit typed = edit_line_timed(lines[static_cast<std::size_t>(line)], step_field_length,
                                            static_cast<std::uint8_t>(first_step_row + line), step_field_col,
                                            colour::field.back, colour::field.text, clock);
    if (typed.end == EditEnd::cancelled) return std::nullopt;
    const bool empty = typed.text.find_first_not_of(' ') == std::string::npos;
    // Stored before the way the edit ended is looked at, so a step half typed when time runs out,
    // or left with UP or DOWN, is kept.
    lines[static_cast<std::size_t>(line)] = typed.text;
    show_lines(problem, lines, reach);
    if (typed.end == EditEnd::time_up) break;
    if (typed.end == EditEnd::by_key) {
      // Held within the lines: UP on the first and DOWN on the last open the same line again.
      line = typed.key == keys::up ? std::max(0, line - 1) : std::min(most_step_lines - 1, line + 1);
      continue;
    }
    // An empty line ends the round even when lines below it hold steps from before; given_lines
    // still gathers those.
    if (empty || line == most_step_lines - 1) break;
    ++line;
  }
  return given_lines(lines);
}

std::string history_problem_text(const NumbersProblem& problem) {
  return concat_strings(numbers_text(problem.numbers), ": ", signed_to_text(problem.target));
}

// Each line is trimmed at both ends and keeps its inner blanks: "  25 + 3 " gives substr(2, 7 - 2
// + 1), "25 + 3".
std::string answer_text(const std::vector<std::string>& lines) {
  std::string answer;
  for (const std::string& line : lines) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!answer.empty()) answer += ", ";
    answer += line.substr(first, line.find_last_not_of(' ') - first + 1);
  }
  return answer;
}

void end_numbers_round(RunState& state, const NumbersProblem& problem, const std::vector<std::string>& lines,
                       const NumbersJudgement& j, const NumbersReach& reach) {
  // Kept before it is shown: a round judged is a round of the history,
  // whatever happens while its result is read.
  append_history(history_file(state.settings.problems_file),
                 history_record(RoundKind::numbers, history_problem_text(problem),
                                steps_within(answer_text(lines), history_answer_length), j.points, j.best_points));
  // Updated before the box is written, so the session line already counts this round.
  PracticeTally& tally = state.practice;
  ++tally.rounds;
  tally.points += j.points;
  tally.best_points += j.best_points;

  clear_rect(pc::black, 7, 0, 21, 79);
  // This box ends on row 13 and the solution box starts on row 14, so the judgement stays in view
  // while the solutions are browsed.
  judgement_box.draw();
  write_at(judgement_box.top + 1, 29, "Resultado de la ronda", colour::box_heading);
  // Used twice: in the box, and as the first help line under the solutions.
  const std::string reason = as_sentence(numbers_reason(j));
  write_judgement_line(judgement_box.top + 2, reason, j.points > 0 ? colour::box_heading : colour::none_found);
  write_judgement_line(judgement_box.top + 3, as_sentence(numbers_best_text(j)), colour::plain);
  write_judgement_line(judgement_box.top + 4, as_sentence(numbers_points_text(j)), colour::plain);
  write_judgement_line(judgement_box.top + 5, session_line(tally), colour::box);
  tone(880, 0.1f);
  browse_numbers_ways(problem, reach, reason);
}

bool numbers_round(RunState& state, NumbersProblem& problem) {
  // ESC at the question about large numbers stops here, before any clock starts. Otherwise problem
  // is filled first and then played, which leaves the caller the problem to save.
  return generate_numbers_problem(problem) && play_numbers_round(state, problem);
}

bool play_numbers_round(RunState& state, const NumbersProblem& problem) {
  const std::optional<std::vector<std::string>> lines = play_numbers_problem(state, problem);
  show_wait(lines ? "Comprobando tus pasos" : "Buscando");
  // Needed on both paths: to judge the lines, or to show the solutions of an abandoned round.
  // play_numbers_problem does not hand back the reach it worked out.
  const NumbersReach reach = reach_numbers(problem.numbers);
  if (!lines) {
    // The answers all the same, with no score.
    clear_rect(pc::black, 7, 0, 21, 79);
    // With the clock gone the target moves to the centre, on rows that end above the solution box.
    show_target(problem.target, centred_target);
    browse_numbers_ways(problem, reach, "Ronda abandonada: sin puntos."_cp);
    // False also tells numbers_with not to save the problem.
    return false;
  }
  const NumbersJudgement j = judge_numbers(problem, *lines, reach);
  end_numbers_round(state, problem, *lines, j, reach);
  return true;
}

}  // namespace quenador
