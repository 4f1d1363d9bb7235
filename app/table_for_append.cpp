// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/table_for_append.hpp"

#include <utility>

#include "platform/file_stream.hpp"
#include "text/cp437_literal.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"
#include "ui/file_open.hpp"

namespace quenador {

using namespace literals;

bool has_table(std::string_view name) { return file_exists(name) && !file_is_empty(name); }

namespace {

// An opened table that counts fewer records than its file holds is closed
// unchanged, and told.
TablePtr checked_for_append(TablePtr table, std::string_view name) {
  if (!table || !records_past_count(*table)) return table;
  close_table(std::move(table));
  alert_bad_format(name);
  return nullptr;
}

}  // namespace

TablePtr open_for_append(std::string_view name, const std::function<bool()>& may_create,
                         const std::function<TablePtr()>& make) {
  // What an instance that ended while making or placing the table left.
  remove_leftovers(name);
  if (has_table(name)) return checked_for_append(open_table(name, true), name);
  if (!may_create()) return nullptr;
  // Another instance of the program may have made it while the question
  // waited, or while this one made its own: the record goes into that one,
  // never over it.
  TablePtr table = make();
  if (!table && has_table(name)) table = checked_for_append(open_table(name, true), name);
  return table;
}

Appended close_appended_telling(TablePtr table, bool appended) {
  // The header goes to the disk on close; a record is saved only once the
  // header counts it. A new table is left in place whatever happens: it
  // was whole on the disk before the record was added.
  const TableClosed closed = close_table_telling(std::move(table));
  if (!appended || closed == TableClosed::failed) return Appended::failed;
  return closed == TableClosed::closed ? Appended::saved : Appended::unconfirmed;
}

void close_saved_problem(TablePtr table, bool appended, std::int32_t record_number, std::string_view name,
                         std::int32_t& position) {
  const Appended closed = close_appended_telling(std::move(table), appended);
  if (closed == Appended::failed) {
    show_alert(concat_strings("No se ha podido grabar el problema en el fichero \"", name, "\""));
    return;
  }
  position = record_number;
  if (closed == Appended::unconfirmed) {
    show_alert(concat_strings("El problema está en \""_cp, name, "\", pero el disco no lo ha confirmado"));
  }
}

}  // namespace quenador
