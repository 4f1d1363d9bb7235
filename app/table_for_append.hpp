// SPDX-License-Identifier: GPL-3.0-or-later
// The table that a save appends one record to, for the problems table, the
// numbers table and the history alike: the one at the name, opened for
// update under its lock; or, where none is, a new one, made aside and put
// in place whole, or the one another instance of the program made
// meanwhile. A save is kept only once the header that counts it is on the
// disk, which close_appended_telling sees to: an instance killed part way
// leaves the table as it was before.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "table/table_file.hpp"

namespace quenador {

// A table to save into: there, with something in it. An empty file is one
// whose making was cut short by an earlier version of the program; it is
// taken for no table at all and made anew.
bool has_table(std::string_view name);

// may_create is asked only when no table is there; make makes the new one
// (with Overwrite::never) and gives nothing when it cannot, or when a file
// took the name meanwhile, which is then opened. Every failure has been
// told by the time nothing is given. A table whose header counts fewer
// records than the file holds (records_past_count) is told as a table of
// the wrong format and left as it is: an append would write over the
// first record the header does not count.
TablePtr open_for_append(std::string_view name, const std::function<bool()>& may_create,
                         const std::function<TablePtr()>& make);

// Closes a table that append tried to add a record to: saved when the
// record is in the file and the header on the disk counts it; unconfirmed
// when both are in the file but the disk did not confirm them (fsync
// failed); failed when the record is not there.
enum class Appended { saved, unconfirmed, failed };
Appended close_appended_telling(TablePtr table, bool appended);

// Ends the save of a problem (letters or numbers) into the table at name:
// closes it as close_appended_telling does, and on a problem kept moves
// position to record_number, the record it went to. A problem and header
// in the table that the disk did not confirm (fsync failed) are told, since
// a crash now might still lose them; a failure is told as one.
void close_saved_problem(TablePtr table, bool appended, std::int32_t record_number, std::string_view name,
                         std::int32_t& position);

}  // namespace quenador
