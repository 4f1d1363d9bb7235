// SPDX-License-Identifier: GPL-3.0-or-later
// The switch of a folder's five dictionary tables to a new set: all five or
// none, whatever stops the program that makes it.
//
// quenador-dict writes the new tables beside the old ones (Palabra5.dbf.part
// ...), then the journal Palabras.cambio, and only then renames, one table
// after the other: the old one aside (Palabra5.dbf.old), the new one into
// its place. Once the five are in, the old ones go, and the journal last.
//
// While the journal is there, each table is at one of three steps, and its
// names alone tell which: not begun (the new one still .part, the old one,
// if any, at its name), set aside (.part and .old, nothing at the name), put
// in (the new one at its name, the old one, if any, .old). From every step
// the switch can go on to the end, or back to the start, so a switch cut
// short is finished by the next program that reads the tables, or undone
// when a rename fails on the way; until one of them succeeds the tables are
// read only when their names show one whole set. The journal is locked by
// whoever moves the tables, from before it is written to after it is gone,
// so that no two programs move them at once. It holds the size and the
// checksum of each new table (switch_journal.hpp): a table is put in, and
// the old one removed, only once the new one is known to be whole.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_stream.hpp"
#include "search/switch_journal.hpp"
#include "search/word_lengths.hpp"
#include "table/table_file.hpp"

namespace quenador {

// The names of one table, CP437: the table, the new one until it is put in,
// the old one while it is aside.
struct SwitchNames {
  std::string table;
  std::string part;
  std::string old;
};
// From Palabra5.dbf to Palabra9.dbf.
using SwitchTables = std::array<SwitchNames, word_length_count>;

// prefix: the folder as choose_dictionary_folder gives it ("" or ending in
// '/').
SwitchTables switch_tables(std::string_view prefix);
std::string switch_journal_name(std::string_view prefix);

enum class SwitchStep {
  set_aside,  // the old table from its name to .old
  put_in,     // the new table from .part to the name
  take_out,   // the new table back from the name to .part
  put_back,   // the old table back from .old to its name
};

struct SwitchFailure {
  SwitchStep step;
  std::size_t table;  // index into SwitchTables
  int error;          // errno of the rename
};

struct SwitchOutcome {
  bool switched = false;  // the new set is in place
  bool undone = false;    // the old set is back and the journal gone
  // The rename that stopped the switch, then those that failed undoing it.
  std::vector<SwitchFailure> failures;
  // The tables that could be brought back to neither set, by index.
  std::vector<std::size_t> damaged;
};

// The journal of a switch, written and locked, for as long as the switch
// lasts, with the digests of the new tables when it holds them whole.
struct SwitchJournal {
  FileStreamPtr stream;
  std::string name;
  std::optional<SwitchDigests> digests;
};

// The spare name of the journal, taken when something that is no regular
// file (a folder, a link, a FIFO) holds the journal's own name.
std::string spare_journal_name(std::string_view prefix);
// Whether either name of the journal is taken: a switch of the set of that
// prefix under way, or left part way.
bool dictionary_switch_under_way(std::string_view prefix);
// The journal's own name when something that is no regular file holds it,
// for quenador-dict to say how to remove it.
std::optional<std::string> journal_name_in_the_way(std::string_view prefix);

// Writes the journal, with the digests of the new tables, on the disk
// before any table moves, and locks it. It is made where nothing, not even
// a link, holds the name. Pre: the five new tables are written whole under
// their .part names, and no .old name is taken. Nothing, errno saying why,
// when the journal could not be written: the journal and the .part files
// are then gone, removed while the lock still held, so that no reader ever
// finds a journal without its tables.
std::optional<SwitchJournal> begin_dictionary_switch(std::string_view prefix, const SwitchTables& tables);

// Moves the tables on from wherever they are to the end, or back to the
// start when the end cannot be reached (a rename fails, a new table is
// missing or not the one the journal holds); then the names no longer used
// go, the journal among them. A new table is put in only when it is the one
// the journal holds, and an old one removed only once that new one is at
// its name; going back moves names only, never over a file. When undoing
// fails too, everything stays as it is, journal included, for a later run
// to finish. The journal is closed, its lock held until then.
SwitchOutcome run_dictionary_switch(SwitchJournal journal, const SwitchTables& tables);

// How long a program waits in all for a switch that another program is
// making: the renames of one take a few milliseconds.
inline constexpr unsigned switch_wait_ms = 3000;

// Before the tables of the folder are read: nothing to do, at the cost of
// a look at the journal's names, unless a switch was cut short there, which
// is then finished, or undone. Where it cannot be (a folder this program
// cannot write in, a journal another program holds locked past wait_ms),
// the tables are read when their names show one whole set, old or new.
// False, after an alert naming the tables, when they are really mixed and
// must not be read. A journal's name held by something that is no regular
// file is told once a run, and left alone.
bool settle_dictionary_switch(std::string_view prefix, unsigned wait_ms = switch_wait_ms);

// "Las tablas del diccionario de ... están a medio cambiar", the folder as
// the prefix names it, and the tables that are not of one set, when known.
void alert_half_switched(std::string_view prefix, const std::vector<std::string>& tables = {});

// After the tables of the folder were opened, one after the other: whether
// they are of one set, no switch having moved any of them meanwhile (the
// names show a whole set, and each table is still the file at its name, as
// it was). A program that opens them while another switches them opens
// them again when it is not.
bool dictionary_tables_in_place(std::string_view prefix, std::span<const TablePtr> tables);

}  // namespace quenador
