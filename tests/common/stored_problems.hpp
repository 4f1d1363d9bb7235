// SPDX-License-Identifier: GPL-3.0-or-later
// The problems a problems table holds, read back through the table layer
// as the program would browse them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenador::test_support {

// The first field of every record, in record order, "(unreadable)" for a
// record that does not read; nothing when the table does not open. Alerts
// go the message path in force.
std::optional<std::vector<std::string>> stored_problems(std::string_view name);

}  // namespace quenador::test_support
