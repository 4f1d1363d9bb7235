// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host.hpp"
#include "table/table_file.hpp"

namespace quenador {

// Each asks the clock anew, as the header stamp of a table is taken when it
// is closed.

int current_year() { return host().today().year; }

int current_month() { return host().today().month; }

int current_day() { return host().today().day; }

}  // namespace quenador
