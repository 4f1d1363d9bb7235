// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/table_to_browse.hpp"

#include <utility>

#include "ui/file_open.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {

namespace {

void alert_no_problems(std::string_view name) {
  show_alert(concat_strings("El fichero \"", name, "\" no tiene problemas."));
}

}  // namespace

TablePtr open_to_browse(std::string_view name, std::size_t fields_needed) {
  if (file_is_empty(name)) {
    alert_no_problems(name);
    return nullptr;
  }
  TablePtr table = open_table(name, false);
  if (!table) return nullptr;
  const std::int32_t held = records_held(*table);
  const bool cut_short = held < table->record_count;
  if (cut_short) {
    alert_bad_format(name);
    table->record_count = held;
  }
  if (table->fields.size() < fields_needed) {
    alert_bad_format(name);
  } else if (table->record_count == 0) {
    // The shortened table was told already.
    if (!cut_short) alert_no_problems(name);
  } else {
    return table;
  }
  close_table(std::move(table));
  return nullptr;
}

}  // namespace quenador
