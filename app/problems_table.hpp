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

// The record the browser starts on, from 0; the one shown last, or the one
// saved last. Kept for the run only.
extern std::int32_t problem_position;

// Opens the table read-only for the browser. False when it cannot be
// opened, holds no problems (said so on the screen) or the user pressed ESC.
bool choose_saved_problem(std::string_view name, Problem& buffer);
// Pre: the table holds at least one record and problem_position is one of
// them. True on ENTER with the problem shown in buffer, false on ESC.
bool browse_problems(TableFile& table, Problem& buffer);
// Appends the problem to the table, which is created first when it is
// missing and the user agrees. Every failure is told on the screen.
void save_problem(std::string_view name, const Problem& problem);
// An empty problems table, open for appends; nothing when it cannot be made.
TablePtr create_problems_table(std::string_view name);

// The problem in a first field as the record buffer holds it. A field laid
// out elsewhere may be shorter or longer than nine characters: at most nine
// are taken, and a shorter one is made up with blanks.
Problem problem_from_field(std::string_view field);

}  // namespace quenador
