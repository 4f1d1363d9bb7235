// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/numbers_command.hpp"

#include "app/history_screen.hpp"
#include "app/history_table.hpp"
#include "app/numbers_entry.hpp"
#include "app/numbers_round.hpp"
#include "app/numbers_screen.hpp"
#include "app/numbers_table.hpp"
#include "app/work_area.hpp"
#include "text/cp437_literal.hpp"
#include "ui/frames.hpp"
#include "ui/keyboard.hpp"
#include "ui/menus.hpp"
#include "ui/status.hpp"

namespace quenador {

using namespace literals;

namespace {

// The values are the 1-based places of way_items, because numbers_command hands the menu's result
// on as the way. An item moved or inserted there needs the same change here. 0 is no way: the menu
// loop takes it as the exit.
enum Way : std::int32_t { typed = 1, generated = 2, practice = 3, read_from_table = 4, history = 5 };

constexpr const char* way_items[] = {">Introducción"_cp.data(), ">Generación"_cp.data(),
                                     ">Práctica con reloj"_cp.data(), ">Lectura"_cp.data(), ">Historial", nullptr};

// Rows 4 to 10, columns 25 to 54, where the Búsqueda submenu stands.
constexpr Box submenu_box{.top = 4, .left = 25, .cell_height = 5, .cell_width = 28};

// Just the two ways that make a new problem come through here; numbers_with deals with the others
// before calling. False leaves nothing to show or save.
bool obtain_problem(std::int32_t way, RunState& state, NumbersProblem& problem) {
  switch (way) {
    case typed:
      return type_numbers_problem(problem, state.numbers.last_typed);
    case generated:
      return generate_numbers_problem(problem);
    default:
      return false;
  }
}

void keep_problem(std::int32_t way, RunState& state, const NumbersProblem& problem) {
  // A problem from the table arrives here too once its solution has been shown, and this return
  // keeps it from being written a second time.
  if (way == read_from_table) return;
  const std::string name = numbers_table_beside(state.settings.problems_file);
  switch (state.settings.recording_mode) {
    case RecordingMode::automatic:
      save_numbers_problem(name, problem, state.numbers.position);
      break;
    case RecordingMode::manual:
      if (ask_yes_no("¿Quieres grabar este problema?"_cp)) save_numbers_problem(name, problem, state.numbers.position);
      break;
    case RecordingMode::never:
      break;
  }
}

// The reach depends on the six numbers and not on the target, so one search serves the whole
// browsing that follows.
void solve_and_show(const NumbersProblem& problem) {
  show_wait("Buscando");
  const NumbersReach reach = reach_numbers(problem.numbers);
  tone(880, 0.1f);
  browse_numbers_ways(problem, reach, "Búsqueda concluida."_cp);
}

void numbers_with(std::int32_t way, RunState& state) {
  if (way == history) {
    show_history(history_file(state.settings.problems_file));
    return;
  }
  NumbersProblem problem;
  if (way == practice) {
    // A round given up returns false, so its problem is not kept whatever the recording mode.
    if (numbers_round(state, problem)) keep_problem(way, state, problem);
    return;
  }
  if (way == read_from_table) {
    // A problem read may also be played as a round; it is never saved again.
    const BrowseEnd end =
        pick_saved_numbers_problem(numbers_table_beside(state.settings.problems_file), state.numbers.position, problem);
    if (end == BrowseEnd::cancelled) return;
    if (end == BrowseEnd::practice) {
      play_numbers_round(state, problem);
      return;
    }
  } else if (!obtain_problem(way, state, problem)) {
    return;
  }
  show_numbers_problem(problem);
  // Answering no leaves before keep_problem, so a drawn problem left unsolved is not saved even in
  // automatic mode.
  if (way == generated && !ask_yes_no("¿Quieres resolver este problema?"_cp)) return;
  solve_and_show(problem);
  keep_problem(way, state, problem);
}

}  // namespace

void numbers_command(RunState& state) {
  for (;;) {
    submenu_box.draw();
    const std::int32_t chosen = run_list_menu(5, 27, 9, 53, way_items, state.numbers.choice);
    if (chosen != 0) {
      // Stored on a real choice and not on 0, so the submenu opens again at the last item used.
      state.numbers.choice = chosen;
      submenu_box.clear();
      numbers_with(chosen, state);
    }
    clear_work_area();
    if (chosen == 0) return;
  }
}

}  // namespace quenador
