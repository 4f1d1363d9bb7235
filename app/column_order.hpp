// SPDX-License-Identifier: GPL-3.0-or-later
// The order of the words in the result screen's columns that the settings
// ask for.
#pragma once

#include "app/settings.hpp"
#include "search/search_run.hpp"

namespace quenador {

constexpr ColumnOrder column_order(const Settings& settings) {
  return settings.order == WordOrder::keys ? ColumnOrder::keys : ColumnOrder::best_known;
}

}  // namespace quenador
