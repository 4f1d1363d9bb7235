// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/quenador-dict/dictionary_writer.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/file_stream.hpp"
#include "search/candidate_keys.hpp"
#include "search/dictionary_switch.hpp"
#include "search/search_run.hpp"
#include "search/word_lengths.hpp"
#include "table/table_file.hpp"
#include "text/cp437.hpp"
#include "text/letter_order.hpp"
#include "platform/program_output.hpp"
#include "tools/common/tool_text.hpp"
#include "tools/quenador-dict/record_order.hpp"
#include "tools/quenador-dict/table_output.hpp"

namespace quenador::dict {

namespace {

constexpr std::string_view nothing_changed = "; las tablas anteriores siguen como estaban";

// A weight of the list is below 10^9: nine digits, right-aligned as in
// every numeric field.
constexpr std::int16_t weight_width = 9;

std::string weight_text(std::uint32_t weight) {
  return numeric_field_text(weight, static_cast<std::size_t>(weight_width));
}

// The table of a list without weights has the two fields alone, as the
// tables before weights had them.
TablePtr create_dictionary(const std::string& name, int length, bool weighted) {
  const auto width = static_cast<std::int16_t>(length);
  if (!weighted) return create_table(name, {"CLAVE", "PALABRA"}, "CC", {width, width}, {0, 0});
  return create_table(name, {"CLAVE", "PALABRA", "USO"}, "CCN", {width, width, weight_width}, {0, 0, 0});
}

bool write_table(const std::string& name, int length, const std::vector<DictionaryRecord>& records, bool weighted) {
  TablePtr table = create_dictionary(name, length, weighted);
  if (!table) return false;
  // Code page 437, said in the header, so that other readers of dBASE
  // tables (python-dbf, GDAL) show the accents right without being told.
  set_language_driver(*table, 0x01);
  const bool ok = append_in_blocks(*table, records.size(), [&](std::size_t i) {
    return put_field(*table, 0, records[i].key) && put_field(*table, 1, records[i].word) &&
           (!weighted || put_field(*table, 2, weight_text(records[i].weight)));
  });
  return close_table(std::move(table)) && ok;
}

void remove_files(const SwitchTables& tables, std::string SwitchNames::*which) {
  for (const SwitchNames& n : tables) remove_named_file(n.*which);
}

// What an earlier run left, killed before its switch began, is litter: the
// .part and .old names, and the files a run killed while it made a .part
// left beside it (Palabra5.dbf.part.nuevo-PID-N). (A part left would also
// make the table layer ask before overwriting it, and a tool answers no.)
void remove_litter(const SwitchTables& tables) {
  remove_files(tables, &SwitchNames::part);
  remove_files(tables, &SwitchNames::old);
  for (const SwitchNames& n : tables) remove_leftovers(n.part);
}

// A name as one word of the shell, in single quotes.
std::string shell_word(const std::string& cp437_name) {
  std::string word = "'";
  for (const char c : tools::shown_text(cp437_to_utf8(cp437_name))) {
    word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return word + "'";
}

// The journal's name when nothing is in its way, its spare name otherwise.
std::string journal_to_write(const std::string& prefix) {
  return journal_name_in_the_way(prefix) ? spare_journal_name(prefix) : switch_journal_name(prefix);
}

// Something that is no file at the journal's name is left alone: the
// switch takes the spare name, and the user learns how to remove it.
void tell_journal_in_the_way(const std::string& prefix) {
  const std::optional<std::string> odd = journal_name_in_the_way(prefix);
  if (!odd) return;
  complain(shown_name(*odd) + " no es un fichero normal: el cambio se apunta en " + shown_name(spare_journal_name(prefix)) +
           "; para quitarlo: rm -r -- " + shell_word(*odd));
}

// lstat of a CP437 name: false when nothing has that name.
bool name_taken(const std::string& cp437_name, struct stat& st) {
  return lstat(cp437_to_utf8(cp437_name).c_str(), &st) == 0;
}

// A name that a rename can put a file on: free, a file, or a link (which is
// replaced, not followed). Anything else, a folder above all, stops the run
// before any table is touched.
bool can_take_file(const std::string& cp437_name, std::string& error) {
  struct stat st {};
  if (!name_taken(cp437_name, st)) {
    if (errno == ENOENT) return true;
    error = "no se puede consultar " + shown_name(cp437_name) + ": " + system_reason(errno);
    return false;
  }
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return true;
  error = shown_name(cp437_name) + " no es un fichero";
  return false;
}

// What stopped a switch, and what it left: every old table back, or those
// that could not be put back and where they are.
std::string switch_failure(const SwitchOutcome& outcome, const SwitchTables& tables) {
  std::string error;
  for (std::size_t k = 0; k < outcome.failures.size(); ++k) {
    const SwitchFailure& f = outcome.failures[k];
    const SwitchNames& n = tables[f.table];
    if (k == 0) {
      error = f.step == SwitchStep::set_aside
                  ? "no se puede apartar la tabla anterior " + shown_name(n.table) + ": " + system_reason(f.error)
                  : "no se puede poner " + shown_name(n.part) + " en lugar de " + shown_name(n.table) + ": " +
                        system_reason(f.error);
      continue;
    }
    error += k == 1 ? "; " : ", ";
    // A new table that has no old one to make way for.
    const bool had_old = f.step == SwitchStep::put_back || name_state(n.old) != NameState::missing;
    error += had_old ? "no se ha podido devolver a su sitio " + shown_name(n.table) + " (la anterior está en " +
                           shown_name(n.old) + ")"
                     : "no se ha podido quitar la tabla nueva " + shown_name(n.table);
  }
  if (outcome.undone) {
    error += nothing_changed;
  } else {
    error += "; el cambio lo termina o lo deshace el siguiente programa que lea las tablas";
  }
  return error;
}

// The folder, for one run of the tool at a time: a lock on the folder
// itself, which the programs that only read the tables never take. Given up
// at once when another run holds it; a folder that cannot be opened (or a
// system without such locks) takes none.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    held_ = fd_ < 0 || flock(fd_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
  }
  ~FolderLock() {
    if (fd_ >= 0) close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_;
  bool held_ = false;
};

// Ctrl+C, a hang-up or a kill(1) while the tables move waits until the
// switch is over: the journal makes a switch cut short safe, but one that
// runs to its end leaves nothing to finish. (SIGKILL cannot wait.)
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace

bool write_dictionaries(const std::string& folder, const WordList& list, std::string& error) {
  const std::optional<std::string> prefix = folder_prefix(folder, error);
  if (!prefix) return false;

  // Another run writing the same folder would take this one's .part files
  // away, or this one its.
  const FolderLock lock(folder.empty() ? "." : folder);
  if (!lock.held()) {
    error = "otro quenador-dict está escribiendo las tablas de la carpeta" +
            (folder.empty() ? std::string(" actual") : " \"" + tools::shown_text(folder) + "\"") +
            std::string(nothing_changed);
    return false;
  }
  // A switch that an earlier run left half made is finished (or undone)
  // first: its .part and .old names are in use until then.
  if (!settle_dictionary_switch(*prefix)) {
    error = "no se ha escrito ninguna tabla nueva";
    return false;
  }
  const SwitchTables tables = switch_tables(*prefix);
  for (const SwitchNames& n : tables) {
    if (!can_take_file(n.table, error) || !can_take_file(n.old, error)) {
      error += nothing_changed;
      return false;
    }
  }
  remove_litter(tables);
  for (int i = 0; i < word_length_count; ++i) {
    const SwitchNames& n = tables[static_cast<std::size_t>(i)];
    if (!write_table(n.part, shortest_word + i, table_records(list, static_cast<std::size_t>(i)), list.weighted)) {
      error = "no se puede escribir " + shown_name(n.part) + std::string(nothing_changed);
      remove_files(tables, &SwitchNames::part);
      return false;
    }
  }
  const SignalsHeld held;
  tell_journal_in_the_way(*prefix);
  std::optional<SwitchJournal> journal = begin_dictionary_switch(*prefix, tables);
  if (!journal) {
    // The journal and the new tables are gone by now, removed under the
    // journal's lock: the old tables are as they were.
    error = "no se puede escribir " + shown_name(journal_to_write(*prefix)) + ": " + system_reason(errno) +
            std::string(nothing_changed);
    return false;
  }
  const SwitchOutcome outcome = run_dictionary_switch(std::move(*journal), tables);
  if (outcome.switched) return true;
  error = switch_failure(outcome, tables);
  return false;
}

}  // namespace quenador::dict
