// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/stored_problems.hpp"

#include <cstdint>
#include <utility>

#include "table/table_file.hpp"

namespace quenador::test_support {

std::optional<std::vector<std::string>> stored_problems(std::string_view name) {
  std::optional<std::vector<std::string>> problems;
  if (TablePtr table = open_table(name, false)) {
    problems.emplace();
    std::string field;
    for (std::int32_t r = 0; r < table->record_count; ++r) {
      problems->push_back(read_record(*table, r) && get_field(*table, 0, field) ? field : "(unreadable)");
    }
    close_table(std::move(table));
  }
  return problems;
}

}  // namespace quenador::test_support
