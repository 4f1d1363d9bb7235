// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/dictionary_switch.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <set>
#include <string>
#include <utility>

#include "search/search_run.hpp"
#include "text/cp437_literal.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

namespace {

constexpr std::string_view journal_base = "Palabras.cambio";
constexpr std::string_view spare_journal_base = "Palabras.cambio.1";

// A journal is a few hundred bytes; anything longer is no journal.
constexpr std::size_t journal_most = 4096;

using Clock = std::chrono::steady_clock;

bool there(const std::string& name) { return name_state(name) != NameState::missing; }

bool holds(const std::string& name, const FileDigest& digest) { return file_has_digest(name, digest); }

// Where one table stands. With digests, "new" is a file the journal holds;
// without them, nothing is known to be new.
struct TableLook {
  bool table = false;
  bool part = false;
  bool old = false;
  bool table_new = false;
  bool part_new = false;
};

TableLook look_at(const SwitchNames& n, const std::optional<SwitchDigests>& digests, std::size_t i) {
  TableLook look{there(n.table), there(n.part), there(n.old), false, false};
  if (digests) {
    look.table_new = look.table && holds(n.table, (*digests)[i]);
    look.part_new = look.part && holds(n.part, (*digests)[i]);
  }
  return look;
}

// One rename of the switch; a failure is kept with its errno.
bool move(const std::string& from, const std::string& to, SwitchStep step, std::size_t table, SwitchOutcome& outcome) {
  if (rename_named_file(from, to)) return true;
  outcome.failures.push_back({step, table, errno});
  return false;
}

// Whether every table can be brought to the new set: its new one in place
// already, or whole at .part with room for the old one aside.
bool can_go_forward(const SwitchTables& tables, const std::optional<SwitchDigests>& digests) {
  if (!digests) return false;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const TableLook look = look_at(tables[i], digests, i);
    if (look.table_new) continue;
    if (!look.part_new || (look.table && look.old)) return false;
  }
  return true;
}

// Each table not yet put in: its old one aside, the new one in.
bool go_forward(const SwitchTables& tables, const std::optional<SwitchDigests>& digests, SwitchOutcome& outcome) {
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const SwitchNames& n = tables[i];
    const TableLook look = look_at(n, digests, i);
    if (look.table_new) continue;
    if (look.table && !move(n.table, n.old, SwitchStep::set_aside, i, outcome)) return false;
    if (!move(n.part, n.table, SwitchStep::put_in, i, outcome)) return false;
  }
  return true;
}

// The new set is in: each old table goes once its new one is checked at
// its name, and so does a second copy of a new one.
void remove_replaced(const SwitchTables& tables, const SwitchDigests& digests) {
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const SwitchNames& n = tables[i];
    if (!holds(n.table, digests[i])) continue;
    if (there(n.old)) remove_named_file(n.old);
    if (there(n.part) && holds(n.part, digests[i])) remove_named_file(n.part);
  }
}

// One table back to where it was before the switch, by renames that never
// go over a file: the new one out to .part, the old one back from .old.
// Without digests, a table beside an .old one is taken for the new one,
// as the switch leaves them. False when it cannot be brought back.
bool put_table_back(const SwitchNames& n, std::size_t i, const std::optional<SwitchDigests>& digests,
                    SwitchOutcome& outcome) {
  const TableLook look = look_at(n, digests, i);
  const bool table_is_new = digests ? look.table_new : look.table && look.old;
  if (table_is_new) {
    // Over a .part only when that is a copy of the same new table.
    if (look.part && !look.part_new) return false;
    if (!move(n.table, n.part, SwitchStep::take_out, i, outcome)) return false;
  } else if (look.table && look.old) {
    return false;  // two tables, and neither is known to be the new one
  }
  if (look.old && !there(n.table) && !move(n.old, n.table, SwitchStep::put_back, i, outcome)) return false;
  return true;
}

bool go_back(const SwitchTables& tables, const std::optional<SwitchDigests>& digests, SwitchOutcome& outcome) {
  for (std::size_t i = tables.size(); i-- > 0;) {
    if (!put_table_back(tables[i], i, digests, outcome)) outcome.damaged.push_back(i);
  }
  std::reverse(outcome.damaged.begin(), outcome.damaged.end());
  return outcome.damaged.empty();
}

// The names hold one whole set. With digests: every new table at its
// name, or none of them and no old one aside. Without: every new table
// still .part with no old one aside, or every new table in.
bool set_is_whole(const SwitchTables& tables, const std::optional<SwitchDigests>& digests) {
  bool all_old = true;
  bool all_new = true;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const TableLook look = look_at(tables[i], digests, i);
    if (digests) {
      all_new = all_new && look.table_new;
      all_old = all_old && !look.table_new && !look.old;
    } else {
      all_new = all_new && !look.part;
      all_old = all_old && look.part && !look.old;
    }
  }
  return all_old || all_new;
}

// The tables that have moved (an old one aside, or the new one in), as the
// names of a set that is not whole show them.
std::vector<std::size_t> moved_tables(const SwitchTables& tables, const std::optional<SwitchDigests>& digests) {
  std::vector<std::size_t> moved;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const TableLook look = look_at(tables[i], digests, i);
    if (look.old || look.table_new || (!digests && !look.part)) moved.push_back(i);
  }
  return moved;
}

std::optional<SwitchDigests> digests_in(FileStream& stream) {
  std::string text(journal_most + 1, '\0');
  text.resize(read_bytes(stream, text.data(), text.size()));
  return read_switch_journal(text);
}

std::optional<SwitchDigests> digests_of_journal(const std::string& name) {
  FileStreamPtr stream = open_stream(name, "r");
  if (!stream) return std::nullopt;
  return digests_in(*stream);
}

std::optional<SwitchDigests> digests_of_parts(const SwitchTables& tables) {
  SwitchDigests digests{};
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const std::optional<FileDigest> d = digest_of_file(tables[i].part);
    if (!d) return std::nullopt;
    digests[i] = *d;
  }
  return digests;
}

// The name the journal is written under before it takes its own: a
// reader never finds a journal that is not whole and locked.
std::string journal_aside(const std::string& name) {
  return name + ".nuevo-" + std::to_string(getpid()) + "-0";
}

// The journal, written whole, synced and locked under its name aside, takes
// its own name as a second one, never over anything there; a file system
// without links renames it, where nothing is at the name.
bool put_journal_in_place(const SwitchJournal& journal) {
  const std::string aside = journal_aside(journal.name);
  bool placed = link_named_file(aside, journal.name);
  const bool no_links = errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK;
  if (!placed && no_links && name_state(journal.name) == NameState::missing) {
    placed = rename_named_file(aside, journal.name);
  }
  if (!placed) return false;
  remove_named_file(aside);
  return sync_folder_of(journal.name);
}

// The journal goes while its lock still holds, so that no reader finds it
// without its tables; then the new tables, now mere leftovers.
void abandon_journal(SwitchJournal& journal, const SwitchTables& tables) {
  const int error = errno;
  remove_named_file(journal_aside(journal.name));
  if (journal.stream && stream_is_at(*journal.stream, journal.name)) remove_named_file(journal.name);
  if (!there(journal.name)) {
    for (const SwitchNames& n : tables) remove_named_file(n.part);
  }
  sync_folder_of(journal.name);
  journal.stream.reset();
  errno = error;
}

std::vector<std::string> table_names(const SwitchTables& tables, const std::vector<std::size_t>& which) {
  std::vector<std::string> names;
  for (const std::size_t i : which) names.push_back(tables[i].table);
  return names;
}

// A name of the journal held by what is no regular file: told once a run.
void tell_odd_journal(const std::string& name) {
  static std::set<std::string> told;
  if (!told.insert(name).second) return;
  show_alert(concat_strings("\"", name, "\" no es un fichero normal y se deja como está"_cp));
}

unsigned remaining_ms(Clock::time_point deadline) {
  const Clock::time_point now = Clock::now();
  if (now >= deadline) return 0;
  return static_cast<unsigned>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
}

// The switch of one journal, settled under its lock, or its names looked
// at when the lock cannot be had. False when the set is really mixed; the
// tables it cannot bring back are then in damaged.
bool settle_journal(const std::string& name, const SwitchTables& tables, Clock::time_point deadline,
                    std::vector<std::size_t>& damaged) {
  // The program that holds the journal may end its switch while this one
  // waits; another may then begin a new one. A few looks are enough.
  for (int look = 0; look < 3; ++look) {
    FileStreamPtr stream = open_stream(name, "r");
    if (!stream || !lock_stream_within(*stream, StreamLock::exclusive, remaining_ms(deadline))) break;
    if (!stream_is_at(*stream, name)) {
      if (!there(name)) return true;
      continue;
    }
    std::optional<SwitchDigests> digests = digests_in(*stream);
    const SwitchOutcome outcome = run_dictionary_switch({std::move(stream), name, digests}, tables);
    if (outcome.switched || outcome.undone) return true;
    damaged = outcome.damaged;
    break;
  }
  if (!there(name)) return true;
  // A folder this program cannot write in, or a switch that another
  // program holds, may still show a whole set.
  const std::optional<SwitchDigests> digests = digests_of_journal(name);
  if (set_is_whole(tables, digests)) return true;
  if (damaged.empty()) damaged = moved_tables(tables, digests);
  return false;
}

std::vector<std::string> journal_names(std::string_view prefix) {
  return {switch_journal_name(prefix), spare_journal_name(prefix)};
}

}  // namespace

void alert_half_switched(std::string_view prefix, const std::vector<std::string>& tables) {
  std::string folder = "la carpeta actual";
  if (!prefix.empty()) {
    const std::string_view name = prefix.size() > 1 && prefix.back() == '/' ? prefix.substr(0, prefix.size() - 1) : prefix;
    folder = concat_strings("\"", name, "\"");
  }
  std::string message = concat_strings("Las tablas del diccionario de ", folder, " están a medio cambiar"_cp);
  for (std::size_t i = 0; i < tables.size(); ++i) {
    // Each table by its name alone: the folder is said already.
    const std::size_t slash = tables[i].rfind('/');
    message = concat_strings(message, i == 0 ? ": " : ", ",
                             slash == std::string::npos ? tables[i] : tables[i].substr(slash + 1));
  }
  show_alert(message);
}

SwitchTables switch_tables(std::string_view prefix) {
  SwitchTables tables;
  for (int i = 0; i < word_length_count; ++i) {
    const std::string name = concat_strings(prefix, dictionary_name(shortest_word + i));
    tables[static_cast<std::size_t>(i)] = {name, name + ".part", name + ".old"};
  }
  return tables;
}

std::string switch_journal_name(std::string_view prefix) { return concat_strings(prefix, journal_base); }

std::string spare_journal_name(std::string_view prefix) { return concat_strings(prefix, spare_journal_base); }

bool dictionary_switch_under_way(std::string_view prefix) {
  const std::vector<std::string> names = journal_names(prefix);
  return std::any_of(names.begin(), names.end(), [](const std::string& name) { return there(name); });
}

std::optional<std::string> journal_name_in_the_way(std::string_view prefix) {
  std::string name = switch_journal_name(prefix);
  if (name_state(name) == NameState::other) return name;
  return std::nullopt;
}

std::optional<SwitchJournal> begin_dictionary_switch(std::string_view prefix, const SwitchTables& tables) {
  SwitchJournal journal{nullptr, journal_name_in_the_way(prefix) ? spare_journal_name(prefix)
                                                                 : switch_journal_name(prefix),
                        digests_of_parts(tables)};
  if (!journal.digests) {
    const int error = errno;
    for (const SwitchNames& n : tables) remove_named_file(n.part);
    errno = error;
    return std::nullopt;
  }
  remove_leftovers(journal.name);
  journal.stream = create_new_stream(journal_aside(journal.name), "wb+");
  if (!journal.stream) {
    const int error = errno;
    for (const SwitchNames& n : tables) remove_named_file(n.part);
    errno = error;
    return std::nullopt;
  }
  const std::string text = switch_journal_text(*journal.digests);
  const bool written = lock_stream(*journal.stream, StreamLock::exclusive) == LockResult::granted &&
                       write_bytes(*journal.stream, text.data(), text.size()) == text.size() &&
                       sync_stream(*journal.stream) && put_journal_in_place(journal);
  if (!written) {
    abandon_journal(journal, tables);
    return std::nullopt;
  }
  return journal;
}

SwitchOutcome run_dictionary_switch(SwitchJournal journal, const SwitchTables& tables) {
  SwitchOutcome outcome;
  if (can_go_forward(tables, journal.digests) && go_forward(tables, journal.digests, outcome)) {
    // The new tables are on the disk at their names before the old ones and
    // the journal go.
    sync_folder_of(journal.name);
    remove_replaced(tables, *journal.digests);
    // A journal that stays has nothing left to do for whoever finds it.
    remove_named_file(journal.name);
    outcome.switched = true;
  } else if (go_back(tables, journal.digests, outcome)) {
    // The journal goes first: without it the .part names are mere leftovers.
    sync_folder_of(journal.name);
    outcome.undone = remove_named_file(journal.name) || !there(journal.name);
    if (outcome.undone && journal.digests) {
      for (std::size_t i = 0; i < tables.size(); ++i) {
        if (holds(tables[i].part, (*journal.digests)[i])) remove_named_file(tables[i].part);
      }
    }
  }
  sync_folder_of(journal.name);
  close_stream(std::move(journal.stream));
  return outcome;
}

bool settle_dictionary_switch(std::string_view prefix, unsigned wait_ms) {
  const std::vector<std::string> names = journal_names(prefix);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
  for (const std::string& name : names) {
    const NameState state = name_state(name);
    if (state == NameState::missing) continue;
    if (state == NameState::other) {
      tell_odd_journal(name);
      continue;
    }
    const SwitchTables tables = switch_tables(prefix);
    std::vector<std::size_t> damaged;
    if (!settle_journal(name, tables, deadline, damaged)) {
      alert_half_switched(prefix, table_names(tables, damaged));
      return false;
    }
  }
  return true;
}

bool dictionary_tables_in_place(std::string_view prefix, std::span<const TablePtr> tables) {
  // The journal first: every rename of a switch is made while it is there,
  // so a switch that ended before this look has replaced every table opened
  // before it, and one under way shows in the names.
  for (const std::string& name : journal_names(prefix)) {
    const NameState state = name_state(name);
    if (state == NameState::missing || state == NameState::other) continue;
    if (!set_is_whole(switch_tables(prefix), digests_of_journal(name))) return false;
  }
  for (const TablePtr& table : tables) {
    if (table && table_file_changed(*table)) return false;
  }
  return true;
}

}  // namespace quenador
