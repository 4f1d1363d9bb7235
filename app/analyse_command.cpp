// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/analyse_command.hpp"

#include "app/column_order.hpp"
#include "app/history_screen.hpp"
#include "app/numbers_command.hpp"
#include "app/problem.hpp"
#include "app/practice_round.hpp"
#include "app/problem_entry.hpp"
#include "app/problems_table.hpp"
#include "app/work_area.hpp"
#include "search/search_run.hpp"
#include "text/cp437_literal.hpp"
#include "ui/frames.hpp"
#include "ui/keyboard.hpp"
#include "ui/menus.hpp"
#include "ui/screen.hpp"
#include "ui/status.hpp"

namespace quenador {

using namespace literals;

namespace {

enum Way : std::int32_t { typed = 1, generated = 2, read_from_table = 3, practice = 4, numbers = 5, history = 6 };

constexpr const char* way_items[] = {">Introducción de problema"_cp.data(), ">Generación de problema"_cp.data(),
                                     ">Lectura de problema"_cp.data(), ">Práctica con reloj"_cp.data(),
                                     ">Cifras"_cp.data(), ">Historial", nullptr};

// Rows 4 to 11, columns 25 to 54: a row for each item.
constexpr Box submenu_box{.top = 4, .left = 25, .cell_height = 6, .cell_width = 28};

bool obtain_problem(std::int32_t way, RunState& state, Problem& problem) {
  switch (way) {
    case typed:
      return type_problem(problem, state.last_typed_problem);
    case generated:
      return generate_problem(problem);
    default:
      return false;
  }
}

void run_search(const Problem& problem, const Settings& settings) {
  show_wait("Buscando");
  search_words(letters_of(problem), column_order(settings));
  tone(880, 0.1f);
  show_notice("Búsqueda concluida"_cp);
}

// A problem read from the table is there already and is never saved again.
void keep_problem(std::int32_t way, RunState& state, const Problem& problem) {
  if (way == read_from_table) return;
  const Settings& s = state.settings;
  switch (s.recording_mode) {
    case RecordingMode::automatic:
      save_problem(s.problems_file, problem, state.problem_position);
      break;
    case RecordingMode::manual:
      if (ask_yes_no("¿Quieres grabar este problema?"_cp)) save_problem(s.problems_file, problem, state.problem_position);
      break;
    case RecordingMode::never:
      break;
  }
}

// One pass after the submenu: the problem, its search and its saving; or
// a practice round, which shows its own search, and its saving; or the
// numbers round's own submenu; or the history.
void analyse_with(std::int32_t way, RunState& state) {
  if (way == numbers) {
    numbers_command(state);
    return;
  }
  Problem problem{};
  if (way == history) {
    show_history(history_file(state.settings.problems_file));
    return;
  }
  if (way == practice) {
    if (practice_round(state, problem)) keep_problem(way, state, problem);
    return;
  }
  if (way == read_from_table) {
    // A problem read may also be played as a round; it is never saved again.
    const BrowseEnd end = pick_saved_problem(state.settings.problems_file, state.problem_position, problem);
    if (end == BrowseEnd::cancelled) return;
    if (end == BrowseEnd::practice) {
      play_practice_problem(state, problem);
      return;
    }
  } else if (!obtain_problem(way, state, problem)) {
    return;
  }
  show_problem(problem);
  // Typing and browsing end on ENTER, which already asks for the search.
  if (way == generated && !ask_yes_no("¿Quieres analizar este problema?"_cp)) return;
  run_search(problem, state.settings);
  keep_problem(way, state, problem);
}

}  // namespace

void analyse_command(RunState& state) {
  for (;;) {
    submenu_box.draw();
    const std::int32_t chosen = run_list_menu(5, 27, 10, 53, way_items, state.analyse_choice);
    if (chosen != 0) {
      state.analyse_choice = chosen;
      submenu_box.clear();
      analyse_with(chosen, state);
    }
    clear_work_area();
    if (chosen == 0) return;
  }
}

}  // namespace quenador
