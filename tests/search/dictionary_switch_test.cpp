// SPDX-License-Identifier: GPL-3.0-or-later
// A switch of the dictionary tables cut short, as the next program that
// reads them finds it: finished, or undone when a rename fails, or, when
// neither can be done, refused with an alert and never read.
#include "search/dictionary_switch.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "search/every_word.hpp"
#include "search/search_run.hpp"
#include "tests/common/dictionary_tables.hpp"
#include "tests/common/file_contents.hpp"
#include "tests/common/file_calls.hpp"
#include "tests/common/half_switch.hpp"
#include "tests/common/temporary_folder.hpp"
#include "text/cp437_literal.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace test_support;

std::vector<std::string> alerts;
void record_alert(std::string_view message) { alerts.emplace_back(message); }
bool answer_no(std::string_view) { return false; }
void drop(std::string_view) {}
constexpr MessagePath recording{answer_no, drop, record_alert, drop};

const std::string half_switched = "Las tablas del diccionario de la carpeta actual están a medio cambiar"_cp.data();

// Every name of the switch in the current folder, for hooks on all of them.
std::vector<std::string> switch_names() {
  std::vector<std::string> names{switch_journal_name("")};
  for (const SwitchNames& n : switch_tables("")) names.insert(names.end(), {n.table, n.part, n.old});
  return names;
}

class DictionarySwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    alerts.clear();
    set_message_path(recording);
    // Two sets that differ in every table.
    const std::vector<std::vector<std::string>> old_words{{"casas"}, {"perros"}, {"camisas"}, {"caminito"}, {"caminante"}};
    const std::vector<std::vector<std::string>> new_words{{"rosca", "gatos"}, {"santos"}, {"cantara"}, {"cantidad"},
                                                          {"abundante"}};
    old_set = sets(old_words);
    new_set = sets(new_words);
  }
  void TearDown() override { set_message_path(screen_message_path()); }

  FolderFiles sets(const std::vector<std::vector<std::string>>& words) {
    const TemporaryFolder made;
    for (int length = 5; length <= 9; ++length) {
      write_dictionary(made.file(dictionary_name(length)), words[static_cast<std::size_t>(length - 5)], length, length);
    }
    return files_of(made.path());
  }

  // The current folder emptied, then cut after that many renames.
  void cut_after(int renames, const FolderFiles& old_tables) {
    for (const auto& entry : std::filesystem::directory_iterator(here.path())) std::filesystem::remove_all(entry);
    make_half_switch(here.path(), old_tables, new_set, renames);
  }

  // What the folder holds, a line a file: its name and which set's table
  // it is, short enough to read when it is not what was wanted.
  std::string held(const FolderFiles& files) const {
    std::string text;
    for (const auto& [name, bytes] : files) {
      std::string which = "other";
      for (const auto& [set, tables] : {std::pair{"old", &old_set}, std::pair{"new", &new_set}}) {
        for (const auto& [table, table_bytes] : *tables) {
          if (table_bytes == bytes) which = std::string(set) + " " + table;
        }
      }
      text += name + ": " + which + "\n";
    }
    return text;
  }
  std::string held_here() const { return held(files_of(here.path())); }

  FolderFiles old_set, new_set;
  InTemporaryFolder here;
};

// Killed at any rename, with old tables for every length, for some, or for
// none: the next reader finishes the switch, and only the new tables stay.
TEST_F(DictionarySwitch, ASwitchCutShortAtAnyRenameIsFinishedBeforeTheTablesAreRead) {
  FolderFiles some_old = old_set;
  some_old.erase("Palabra6.dbf");
  some_old.erase("Palabra9.dbf");
  const FolderFiles none;
  for (const FolderFiles* old_tables : std::vector<const FolderFiles*>{&old_set, &some_old, &none}) {
    for (int renames = 0; renames <= switch_renames(*old_tables); ++renames) {
      SCOPED_TRACE(std::to_string(old_tables->size()) + " old tables, cut after " + std::to_string(renames) +
                   " renames");
      cut_after(renames, *old_tables);
      EXPECT_TRUE(settle_dictionary_switch(""));
      EXPECT_EQ(held_here(), held(new_set));
      EXPECT_TRUE(alerts.empty());
    }
  }
}

// With no journal there is nothing to look at but its name: no file is
// opened, nothing moves, and what the folder holds stays.
TEST_F(DictionarySwitch, WithoutAJournalNothingIsOpenedOrMoved) {
  cut_after(4, old_set);
  std::filesystem::remove(here.path() / switch_journal_name(""));
  const std::string before = held_here();
  const FileCalls calls(switch_names());
  EXPECT_TRUE(settle_dictionary_switch(""));
  EXPECT_EQ(calls.count(FileCall::open), 0);
  EXPECT_EQ(calls.count(FileCall::rename), 0);
  EXPECT_EQ(held_here(), before);
}

// A rename that fails on the way turns the switch back: the old tables are
// all back at their names, whatever point the switch had reached.
TEST_F(DictionarySwitch, ASwitchThatCannotGoOnIsUndone) {
  for (int renames = 0; renames < 9; ++renames) {
    SCOPED_TRACE("cut after " + std::to_string(renames) + " renames");
    cut_after(renames, old_set);
    FileCalls last_table({"Palabra9.dbf"});
    last_table.fail(FileCall::rename, 1);
    EXPECT_TRUE(settle_dictionary_switch(""));
    EXPECT_EQ(held_here(), held(old_set));
    EXPECT_TRUE(alerts.empty());
  }
}

// When neither way can be gone (a folder the reader cannot write in), a
// mixed set is refused with an alert, and the folder is left for a later
// run; a folder that holds a whole set is read as it stands.
TEST_F(DictionarySwitch, ATableSetThatStaysMixedIsRefused) {
  struct Case {
    int renames;
    bool whole;
    const char* moved;  // the tables the alert names
  };
  const std::vector<std::string>& every = {"Palabra5.dbf, Palabra6.dbf, Palabra7.dbf, Palabra8.dbf, Palabra9.dbf"};
  for (const Case& c : {Case{0, true, ""}, Case{1, false, "Palabra5.dbf"}, Case{3, false, "Palabra5.dbf, Palabra6.dbf"},
                        Case{9, false, every[0].c_str()}, Case{10, true, ""}}) {
    SCOPED_TRACE("cut after " + std::to_string(c.renames) + " renames");
    alerts.clear();
    cut_after(c.renames, old_set);
    const std::string before = held_here();
    FileCalls calls(switch_names());
    for (int n = 1; n <= 20; ++n) calls.fail(FileCall::rename, n);
    EXPECT_EQ(settle_dictionary_switch(""), c.whole);
    EXPECT_EQ(alerts, c.whole ? std::vector<std::string>{} : std::vector<std::string>{half_switched + ": " + c.moved});
    if (!c.whole) {
      EXPECT_EQ(held_here(), before);
    }
    calls.reset();
    EXPECT_TRUE(settle_dictionary_switch(""));
    EXPECT_EQ(held_here(), held(c.renames == 0 ? old_set : new_set));
  }
}

// A journal proves only what it holds: a new table is put in only when it
// is the one the journal names, by size and checksum, and an old one goes
// only once that new one is at its name. Anything else is undone by
// renames alone, and every old table stays.
TEST_F(DictionarySwitch, WhatTheJournalDoesNotProveIsUndoneAndNoOldTableIsLost) {
  struct Case {
    const char* what;
    void (*make)(const FolderFiles& old_set, const FolderFiles& new_set);
  };
  for (const Case& c : {
           Case{"an empty journal and a .part of garbage",
                [](const FolderFiles& old_set, const FolderFiles&) {
                  for (const auto& [name, bytes] : old_set) write_file(name, bytes);
                  write_file("Palabras.cambio", "");
                  write_file("Palabra9.dbf.part", std::string(300, '\x5A'));
                }},
           Case{"a journal and an old table aside, with no .part",
                [](const FolderFiles& old_set, const FolderFiles& new_set) {
                  for (const auto& [name, bytes] : old_set) write_file(name, bytes);
                  write_file("Palabras.cambio", journal_of(new_set));
                  std::filesystem::rename("Palabra7.dbf", "Palabra7.dbf.old");
                }},
           Case{"a journal of an earlier version, cut after three renames",
                [](const FolderFiles& old_set, const FolderFiles& new_set) {
                  make_half_switch(".", old_set, new_set, 3);
                  write_file("Palabras.cambio", "cambio en curso\n");
                }},
           Case{"a journal cut short, after five renames",
                [](const FolderFiles& old_set, const FolderFiles& new_set) {
                  make_half_switch(".", old_set, new_set, 5);
                  const std::string journal = journal_of(new_set);
                  write_file("Palabras.cambio", journal.substr(0, journal.size() - 3));
                }},
           Case{"a new table spoilt after the journal was written, cut after four renames",
                [](const FolderFiles& old_set, const FolderFiles& new_set) {
                  make_half_switch(".", old_set, new_set, 4);
                  std::string spoilt = file_bytes("Palabra9.dbf.part");
                  spoilt.back() ^= 1;
                  write_file("Palabra9.dbf.part", spoilt);
                }},
       }) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : std::filesystem::directory_iterator(here.path())) std::filesystem::remove_all(entry);
    c.make(old_set, new_set);
    EXPECT_TRUE(settle_dictionary_switch(""));
    EXPECT_TRUE(alerts.empty());
    FolderFiles tables = files_of(here.path());
    std::erase_if(tables, [](const auto& file) { return !file.first.ends_with(".dbf"); });
    EXPECT_EQ(held(tables), held(old_set));
    EXPECT_FALSE(std::filesystem::exists("Palabras.cambio"));
  }
}

// A folder where the reader can move nothing (every rename and removal
// fails, as in a folder it may not write in) is read as it stands when its names show a
// whole set, old or new, beside the journal: the tables opened are of one
// set, and stay so for as long as nothing moves.
TEST_F(DictionarySwitch, AWholeSetBesideAJournalThatCannotBeSettledIsRead) {
  for (const int renames : {0, 10}) {
    SCOPED_TRACE("cut after " + std::to_string(renames) + " renames");
    alerts.clear();
    cut_after(renames, old_set);
    if (renames == 10) {
      // Only the old tables aside are left beside the journal.
      for (const SwitchNames& n : switch_tables("")) ASSERT_TRUE(std::filesystem::exists(n.old));
    }
    const std::string before = held_here();
    FileCalls calls(switch_names());
    for (int n = 1; n <= 20; ++n) {
      calls.fail(FileCall::rename, n);
      calls.fail(FileCall::remove, n);
    }
    ASSERT_TRUE(settle_dictionary_switch(""));
    std::vector<TablePtr> tables;
    for (const SwitchNames& n : switch_tables("")) tables.push_back(open_dictionary(n.table));
    EXPECT_TRUE(dictionary_tables_in_place("", tables));
    for (TablePtr& t : tables) {
      if (t) close_table(std::move(t));
    }
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(held_here(), before);
  }
}

// A journal's name held by something that is no regular file is told once,
// by name, and left alone; the tables are read as they stand.
TEST_F(DictionarySwitch, AJournalThatIsNoFileIsToldOnceAndLeftAlone) {
  struct Case {
    const char* what;
    void (*make)();
  };
  for (const Case& c : {
           Case{"a folder", [] { std::filesystem::create_directory("Palabras.cambio"); }},
           Case{"a link to nowhere", [] { std::filesystem::create_symlink("nowhere", "Palabras.cambio"); }},
           Case{"a loop of links", [] { std::filesystem::create_symlink("Palabras.cambio", "Palabras.cambio"); }},
           Case{"a FIFO", [] { ASSERT_EQ(mkfifo("Palabras.cambio", 0600), 0); }},
       }) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : std::filesystem::directory_iterator(here.path())) std::filesystem::remove_all(entry);
    for (const auto& [name, bytes] : old_set) write_file(name, bytes);
    c.make();
    alerts.clear();
    for (int search = 0; search < 2; ++search) {
      ASSERT_TRUE(settle_dictionary_switch(""));
      std::vector<TablePtr> tables;
      for (const SwitchNames& n : switch_tables("")) tables.push_back(open_dictionary(n.table));
      EXPECT_TRUE(dictionary_tables_in_place("", tables));
      for (TablePtr& t : tables) {
        if (t) close_table(std::move(t));
      }
    }
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status("Palabras.cambio")));
    EXPECT_EQ(held_here(), held(old_set));
    // Each kind once in this run: a name already told is not told again.
    if (std::string(c.what) == "a folder") {
      EXPECT_EQ(alerts, std::vector<std::string>{"\"Palabras.cambio\" no es un fichero normal y se deja como está"_cp.data()});
    } else {
      EXPECT_TRUE(alerts.empty());
    }
  }
}

// Tables opened one after the other are one set only if no switch moved
// any of them meanwhile: none under way, each still the file at its name.
TEST_F(DictionarySwitch, TablesOpenedWhileASwitchMovesThemAreTold) {
  struct Case {
    const char* what;
    int renames_before;  // of the switch cut after that many, before the opens
    void (*after)();     // done once the tables are open
    bool in_place;
  };
  for (const Case& c : {
           Case{"nothing moved", 10, [] {}, true},
           Case{"a switch under way", 3, [] {}, false},
           Case{"a table replaced since", 10,
                [] {
                  std::filesystem::copy_file("Palabra7.dbf", "x.dbf");
                  std::filesystem::rename("x.dbf", "Palabra7.dbf");
                },
                false},
           Case{"a table set aside since", 10, [] { std::filesystem::rename("Palabra9.dbf", "Palabra9.dbf.old"); }, false},
       }) {
    SCOPED_TRACE(c.what);
    cut_after(c.renames_before, old_set);
    if (c.renames_before == 10) std::filesystem::remove(switch_journal_name(""));
    std::vector<TablePtr> tables;
    for (const SwitchNames& n : switch_tables("")) tables.push_back(open_dictionary(n.table));
    c.after();
    EXPECT_EQ(dictionary_tables_in_place("", tables), c.in_place);
    for (TablePtr& t : tables) {
      if (t) close_table(std::move(t));
    }
  }
}

// The five tables that the practice round judges a word by are opened as
// the search opens them: a switch cut short is finished first, and every
// table is of the new set.
TEST_F(DictionarySwitch, TablesOpenedTogetherAreOfOneSet) {
  cut_after(3, old_set);
  OpenDictionaries open = open_dictionaries("");
  EXPECT_EQ(held_here(), held(new_set));
  EXPECT_TRUE(alerts.empty());
  for (const TablePtr& table : open) EXPECT_NE(table, nullptr);
  TableFile* six = open[length_index(6)].get();
  std::string word;
  ASSERT_TRUE(six != nullptr && read_record(*six, 0) && get_field(*six, 1, word));
  EXPECT_EQ(up_to_nul(word), "santos");
  close_dictionaries(open);
}

// A switch that another program is making (its journal locked) is waited
// for, not made a second time.
TEST_F(DictionarySwitch, ASwitchAnotherProgramIsMakingIsWaitedFor) {
  for (const auto& [name, bytes] : old_set) write_file(here.path() / name, bytes);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  std::fflush(nullptr);
  const pid_t maker = fork();
  if (maker == 0) {
    close(ready[0]);
    for (const auto& [name, bytes] : new_set) write_file(name + ".part", bytes);
    std::optional<SwitchJournal> journal = begin_dictionary_switch("", switch_tables(""));
    if (!journal) _exit(1);
    if (write(ready[1], "x", 1) != 1) _exit(1);
    usleep(300'000);
    _exit(run_dictionary_switch(std::move(*journal), switch_tables("")).switched ? 0 : 2);
  }
  close(ready[1]);
  char x = 0;
  ASSERT_EQ(read(ready[0], &x, 1), 1);
  close(ready[0]);
  const FileCalls calls(switch_names());
  EXPECT_TRUE(settle_dictionary_switch(""));
  EXPECT_EQ(calls.count(FileCall::rename), 0) << "the switch was made here, not waited for";
  EXPECT_EQ(held_here(), held(new_set));
  int status = -1;
  ASSERT_EQ(waitpid(maker, &status, 0), maker);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace quenador
