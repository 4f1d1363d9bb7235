// SPDX-License-Identifier: GPL-3.0-or-later
// The screen «Historial»: what the history table holds, worked out from its
// records each time it is shown. The figures of each kind of round (rounds,
// points against the best points, their share and the average), the longest
// word found in a letters round, and a list in pages: the last rounds, the
// latest first, or, on D, the rounds of each day.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/history_table.hpp"

namespace quenador {

inline constexpr int history_lines_per_page = 10;

struct RoundFigures {
  int rounds = 0;
  int points = 0;
  int best_points = 0;
  friend bool operator==(const RoundFigures&, const RoundFigures&) = default;
};

struct DayFigures {
  CalendarDate date;
  RoundFigures all;
};

struct HistoryFigures {
  RoundFigures letters;
  RoundFigures numbers;
  // The letters round whose word, one that counted, is the longest: the
  // first of them when several are as long. Nothing when none counted.
  std::optional<std::size_t> longest;
  std::vector<DayFigures> days;  // the latest day first; a record without a day last
};

HistoryFigures history_figures(const std::vector<HistoryRecord>& rounds);

// The points a round, to a tenth, with a decimal comma: "6,3".
std::string average_text(const RoundFigures& f);
// The points won of the best points, to a whole per cent: "71 %"; "-" when
// no round had points to win.
std::string share_text(const RoundFigures& f);
// "lunes 04/01/2027"; "sin fecha" for a record without a day.
std::string day_text(const CalendarDate& d);

// The history of the table at name, from the latest round, until ENTER or
// ESC. A table that is not there shows no rounds; one that cannot be read
// is told, and nothing is shown.
void show_history(std::string_view name);

}  // namespace quenador
