// SPDX-License-Identifier: GPL-3.0-or-later
// The problems table: a dBASE table of one character field PROBLEMA of
// nine characters, in which typed and generated problems are kept from one
// run to the next. Here are the browser that picks a saved problem and the
// saving of a problem after its search, creating the table when asked to.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/problem.hpp"
#include "table/table_file.hpp"

namespace quenador {

// position is the record the browser starts on, from 0, kept by the run:
// the browser leaves it on the record shown last, a save sets it to the
// record saved.

// Opens the table read-only for the browser, from position (from the first
// record when position is not one of the table's). False when it cannot be
// opened, holds no problems (said so on the screen) or the user pressed ESC.
bool choose_saved_problem(std::string_view name, std::int32_t& position, Problem& buffer);
// Pre: the table holds at least one record and position is one of them.
// True on ENTER with the problem shown in buffer, false on ESC.
bool browse_problems(TableFile& table, std::int32_t& position, Problem& buffer);

// How the browser was left: ESC, ENTER for the search, or P to play the
// problem as a round against the clock.
enum class BrowseEnd : std::uint8_t { cancelled, search, practice };
// choose_saved_problem's browser offering P as well; buffer holds the
// problem for the search and the round alike.
BrowseEnd pick_saved_problem(std::string_view name, std::int32_t& position, Problem& buffer);
// Appends the problem to the table, which is created first when it is
// missing and the user agrees. Every failure is told on the screen, and
// leaves position as it was.
void save_problem(std::string_view name, const Problem& problem, std::int32_t& position);
// An empty problems table, open for appends; nothing when it cannot be made,
// and nothing, without a question, when a table is at the name already.
TablePtr create_problems_table(std::string_view name);

// The problem in a first field as the record buffer holds it. A field laid
// out elsewhere may be shorter or longer than nine characters: at most nine
// are taken, and a shorter one is made up with blanks.
Problem problem_from_field(std::string_view field);

}  // namespace quenador
