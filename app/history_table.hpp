// SPDX-License-Identifier: GPL-3.0-or-later
// The history of the rounds played: a dBASE table, Historial.dbf, in the
// folder of the problems table, to which every judged round, of letters or
// of numbers, is appended, the table being made on the first. Its fields:
//
//   FECHA      D   8  the day of the round, YYYYMMDD
//   TIPO       C   6  "LETRAS" or "CIFRAS"
//   PROBLEMA   C  30  the nine letters, or the numbers and the target
//                     ("25 50 75 100 3 6: 952")
//   RESPUESTA  C  60  what the player gave, as typed; blank for nothing
//   PUNTOS     N   3  its points
//   MEJORES    N   3  what the best answer would have given
//
// Like the problems table it is locked while a round is appended, and a
// round is in it only once the header on the disk counts it. Every figure
// shown of it is worked out from its records; nothing is kept beside them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_state.hpp"
#include "platform/host.hpp"

namespace quenador {

enum class RoundKind : std::uint8_t {
  letters = 1,  // "LETRAS"
  numbers = 2,  // "CIFRAS"
};

struct HistoryRecord {
  CalendarDate date{0, 0, 0};  // all 0 for a day the record does not tell
  RoundKind kind = RoundKind::letters;
  std::string problem;  // CP437, at most history_problem_length
  std::string answer;   // CP437, at most history_answer_length; empty for none
  int points = 0;
  int best_points = 0;
};

inline constexpr std::size_t history_problem_length = 30;
inline constexpr std::size_t history_answer_length = 60;

// An answer within width characters: when it is longer, the steps, joined
// by ", ", that fit whole and then "...", so that no step is cut short
// ("900 - 11" cut to "9" would read as another step); with no step that
// fits, its first width - 3 characters and "...".
std::string steps_within(std::string_view answer, std::size_t width);

// Historial.dbf in the folder of the problems table's name.
std::string history_file(std::string_view problems_file);

// Appends the round, making the table first when there is none. False when
// it is not in the table; every failure is told on the screen, and so is a
// round that is in the table but that the disk did not confirm (true).
bool append_history(std::string_view name, const HistoryRecord& record);
// A round just played, of today.
HistoryRecord history_record(RoundKind kind, std::string_view problem, std::string_view answer, int points,
                             int best_points);

// The rounds the table holds, in the order they were played, leaving out
// those another program marked deleted. None for no table or an empty
// file; nothing, after an alert, for a file that is no history table.
std::optional<std::vector<HistoryRecord>> read_history(std::string_view name);

// What the rounds add up to, for the tally of a run to start from.
PracticeTally tally_of(const std::vector<HistoryRecord>& rounds);
// The same for the history of a run's settings, read without a word on the
// screen: a history that cannot be read counts nothing.
PracticeTally tally_of_history(std::string_view problems_file);

}  // namespace quenador
