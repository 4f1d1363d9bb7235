// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers problems table, Cifras.dbf in the folder of the problems
// table: the six numbers and the target of each saved problem, numeric
// fields N1 to N6 and OBJETIVO of three digits. It is made on the first
// save, and saved to and read as the problems table is, by the same table
// layer: appends under its lock, a new table put in place only once whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/problems_table.hpp"
#include "search/numbers_draw.hpp"
#include "table/table_file.hpp"

namespace quenador {

inline constexpr std::string_view numbers_table_name = "Cifras.dbf";

// Cifras.dbf beside the problems table of that name.
std::string numbers_table_beside(std::string_view problems_file);

// The problem of the record in the table's buffer; nothing when a field is
// no whole number.
std::optional<NumbersProblem> numbers_problem_from_record(const TableFile& table);

// Appends the problem, making the table first when it is missing (without
// asking: the recording mode has said so). Every failure is told on the
// screen, and leaves position as it was; a save sets it to the record.
void save_numbers_problem(std::string_view name, const NumbersProblem& problem, std::int32_t& position);

// The browser of the saved problems, from position: ENTER to solve the
// problem shown, P to play it against the clock; cancelled when the table
// cannot be read, holds none (said so) or the user pressed ESC.
BrowseEnd pick_saved_numbers_problem(std::string_view name, std::int32_t& position, NumbersProblem& problem);

}  // namespace quenador
