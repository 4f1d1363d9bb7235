// SPDX-License-Identifier: GPL-3.0-or-later
// Which folder the dictionary tables are read from, and the search run over
// the folder chosen: one folder for all five tables, the current folder
// first.
#include "search/dictionary_folder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "search/search_run.hpp"
#include "tests/common/console_test.hpp"
#include "tests/common/dictionary_tables.hpp"
#include "tests/common/temporary_folder.hpp"
#include "tests/search/dictionary_fixture.hpp"
#include "text/cp437_literal.hpp"
#include "ui/keyboard.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace search_test;
using namespace test_support;

enum Place { current, named, first_fallback, second_fallback };

// The current folder and three others, each holding the tables of the
// lengths it is given.
class Places {
 public:
  void put_tables(Place place, const std::vector<int>& lengths) {
    for (int length : lengths) {
      write_dictionary(folder(place) + cp437_to_utf8(dictionary_name(length)),
                       fixture_words[static_cast<std::size_t>(9 - length)], length, length);
    }
  }

  // Today's set in the place's subfolder: a few words of CAÑONERAS, one
  // for each of the lengths given.
  void put_current_tables(Place place, const std::vector<int>& lengths) {
    const std::string sub = folder(place) + std::string(current_set_folder);
    std::filesystem::create_directories(sub.empty() ? "." : sub);
    const std::map<int, std::string> words{{9, cp("cañoneras"_cp)}, {8, cp("cañonera"_cp)}, {7, "canoras"},
                                           {6, "roncas"}, {5, "rosca"}};
    for (int length : lengths) {
      write_dictionary(sub + "/" + cp437_to_utf8(dictionary_name(length)), {words.at(length)}, length, length);
    }
  }

  // "" for the current folder, otherwise the folder and a '/'.
  std::string folder(Place place) const {
    switch (place) {
      case named: return named_.path().string() + "/";
      case first_fallback: return first_.path().string() + "/";
      case second_fallback: return second_.path().string() + "/";
      default: return "";
    }
  }
  std::string looked_in(Place place) const {
    const std::string f = folder(place);
    return f.empty() ? f : f.substr(0, f.size() - 1);
  }

  DictionaryPlaces places(bool with_named) const {
    DictionaryPlaces p;
    if (with_named) p.named = looked_in(named);
    p.fallbacks = {looked_in(first_fallback), looked_in(second_fallback)};
    return p;
  }

 private:
  InTemporaryFolder current_;
  TemporaryFolder named_, first_, second_;
};

TEST(DictionaryFolder, TheFirstPlaceThatHoldsATableHoldsThemAll) {
  struct Case {
    const char* name;
    std::map<Place, std::vector<int>> tables;
    bool with_named;
    Place chosen;  // the folder the table names start with
    bool found;
    std::vector<Place> looked_in;
    std::map<Place, std::vector<int>> current_tables = {};  // today's set, in the subfolder
  };
  const std::vector<int> all{5, 6, 7, 8, 9};
  const Case cases[] = {
      {"one table in the current folder wins over full folders elsewhere",
       {{current, {7}}, {named, all}, {first_fallback, all}, {second_fallback, all}}, true, current, true, {current}},
      {"the named folder before the fallbacks", {{named, all}, {first_fallback, all}}, true, named, true,
       {current, named}},
      {"a named folder without tables ends the search", {{first_fallback, all}, {second_fallback, all}}, true, named,
       false, {current, named}},
      {"the first fallback with one table", {{first_fallback, {9}}, {second_fallback, all}}, false, first_fallback,
       true, {current, first_fallback}},
      {"the second fallback when the first holds none", {{second_fallback, {5}}}, false, second_fallback, true,
       {current, first_fallback, second_fallback}},
      {"nowhere: the alerts name the current folder's files", {}, false, current, false,
       {current, first_fallback, second_fallback}},
      {"a folder that holds only today's set holds both", {{second_fallback, all}}, false, first_fallback, true,
       {current, first_fallback}, {{first_fallback, {6}}}},
      {"today's set in the current folder wins too", {{named, all}}, true, current, true, {current},
       {{current, all}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Places places;
    for (const auto& [place, lengths] : c.tables) places.put_tables(place, lengths);
    for (const auto& [place, lengths] : c.current_tables) places.put_current_tables(place, lengths);
    const DictionaryFolder got = choose_dictionary_folder(places.places(c.with_named));
    EXPECT_EQ(got.holds_tables, c.found);
    EXPECT_EQ(got.prefix, places.folder(c.chosen));
    std::vector<std::string> looked_in;
    for (Place p : c.looked_in) looked_in.push_back(places.looked_in(p));
    EXPECT_EQ(got.looked_in, looked_in);
  }
}

// Where a program looks after the current folder, by where the program is.
TEST(DictionaryFolder, ProgramFallbacksFollowWhereTheProgramIs) {
  const BuildFolders build{"/src/build/release", "/src/build/release/run", "../share/quenador",
                           "/usr/local/share/quenador"};
  struct Case {
    const char* name;
    std::optional<std::string> program;
    std::vector<std::string> fallbacks;
  };
  for (const Case& c : {
           Case{"in its build tree: that build's tables only, never an older install's",
                "/src/build/release/app/quenador", {"/src/build/release/run"}},
           Case{"installed under the prefix it was built for: that one folder", "/usr/local/bin/quenador",
                {"/usr/local/share/quenador"}},
           Case{"installed under another prefix: the tables beside it, then the compiled-in ones",
                "/tmp/x/bin/quenador-solve", {"/tmp/x/share/quenador", "/usr/local/share/quenador"}},
           Case{"a folder whose name starts like the build tree's is not inside it",
                "/src/build/release2/bin/quenador",
                {"/src/build/release2/share/quenador", "/usr/local/share/quenador"}},
           Case{"the system does not say: the compiled-in folder", std::nullopt, {"/usr/local/share/quenador"}},
       }) {
    EXPECT_EQ(program_fallbacks(c.program, build), c.fallbacks) << c.name;
  }
}

TEST(DictionaryFolder, ProgramPlacesFollowTheVariableAndTheBuildTree) {
  const char* before = std::getenv(dictionary_folder_variable);
  const std::string kept = before != nullptr ? before : "";
  struct Case {
    const char* value;  // nullptr: not set
    std::optional<std::string> named;
  };
  for (const Case& c : {Case{nullptr, std::nullopt}, Case{"", std::nullopt}, Case{"/srv/tablas", "/srv/tablas"}}) {
    if (c.value != nullptr) {
      setenv(dictionary_folder_variable, c.value, 1);
    } else {
      unsetenv(dictionary_folder_variable);
    }
    const DictionaryPlaces places = program_dictionary_places();
    EXPECT_EQ(places.named, c.named) << (c.value ? c.value : "unset");
    // This test runs from the build tree, so only the build's own tables
    // come after the current folder.
    EXPECT_EQ(places.fallbacks, std::vector<std::string>{QUENADOR_RUN_DIR});
  }
  if (before != nullptr) {
    setenv(dictionary_folder_variable, kept.c_str(), 1);
  } else {
    unsetenv(dictionary_folder_variable);
  }
}

constexpr std::array<int, 5> word_cols{6, 21, 36, 51, 66};

// The search run over the chosen folder, with every alert answered and
// recorded; an alert more than expected ends the test.
class SearchInPlaces : public ConsoleTest {
 protected:
  void TearDown() override {
    set_dictionary_places({});
    ConsoleTest::TearDown();
  }

  std::vector<std::string> search_answering(int alerts, const DictionaryPlaces& where,
                                            TableSet set = TableSet::classic) {
    std::vector<std::string> seen;
    for (int i = 0; i < alerts; ++i) {
      console.then(ScriptStep::expect([&seen](const ScreenImage& s) { seen.push_back(trimmed_row(s, 22)); }));
      console.keys({keys::space});
    }
    set_dictionary_places(where);
    EXPECT_NO_THROW(search_words(cp("CAÑONERAS"_cp), ColumnOrder::best_known, set));
    EXPECT_TRUE(console.script_done());
    return seen;
  }

  // The words of each column, or "Ninguna", from nine letters down.
  std::array<std::string, 5> first_words() {
    std::array<std::string, 5> words;
    for (std::size_t c = 0; c < words.size(); ++c) {
      std::string w = shown_text(12, word_cols[c], 9);
      words[c] = w.substr(0, w.find_last_not_of(' ') + 1);
    }
    return words;
  }

  Places places;
};

const std::array<std::string, 5> canoneras_first{cp("cañoneras"_cp), cp("cañonera"_cp), "cesaron", "arenas",
                                                 cp("arnés"_cp)};

TEST_F(SearchInPlaces, AnEmptyCurrentFolderReadsTheTablesOfAFallback) {
  places.put_tables(first_fallback, {5, 6, 7, 8, 9});
  EXPECT_EQ(search_answering(0, places.places(false)), std::vector<std::string>{});
  EXPECT_EQ(first_words(), canoneras_first);
}

TEST_F(SearchInPlaces, TablesAreNeverTakenFromTwoFolders) {
  places.put_tables(current, {9});
  places.put_tables(first_fallback, {5, 6, 7, 8, 9});
  EXPECT_EQ(search_answering(4, places.places(false)),
            (std::vector<std::string>{"El fichero \"Palabra8.dbf\" no se puede leer",
                                      "El fichero \"Palabra7.dbf\" no se puede leer",
                                      "El fichero \"Palabra6.dbf\" no se puede leer",
                                      "El fichero \"Palabra5.dbf\" no se puede leer"}));
  EXPECT_EQ(first_words(), (std::array<std::string, 5>{cp("cañoneras"_cp), "Ninguna", "Ninguna", "Ninguna", "Ninguna"}));
}

TEST(DictionaryFolder, EachSetHasItsPrefix) {
  EXPECT_EQ(set_prefix("", TableSet::classic), "");
  EXPECT_EQ(set_prefix("", TableSet::current), "actuales/");
  EXPECT_EQ(set_prefix("/usr/share/quenador/", TableSet::classic), "/usr/share/quenador/");
  EXPECT_EQ(set_prefix("/usr/share/quenador/", TableSet::current), "/usr/share/quenador/actuales/");
}

// Today's set is read from the subfolder of the folder chosen, and only
// from there.
TEST_F(SearchInPlaces, TodaysSetComesFromTheSubfolderOfTheFolderChosen) {
  places.put_tables(first_fallback, {5, 6, 7, 8, 9});
  places.put_current_tables(first_fallback, {5, 6, 7});
  places.put_current_tables(second_fallback, {5, 6, 7, 8, 9});
  const std::string sub = places.folder(first_fallback) + "actuales/";
  EXPECT_EQ(search_answering(2, places.places(false), TableSet::current),
            (std::vector<std::string>{"El fichero \"" + sub + "Palabra9.dbf\" no se puede leer",
                                      "El fichero \"" + sub + "Palabra8.dbf\" no se puede leer"}));
  EXPECT_EQ(first_words(), (std::array<std::string, 5>{"Ninguna", "Ninguna", "canoras", "roncas", "rosca"}));
  restart();
  EXPECT_EQ(search_answering(0, places.places(false), TableSet::classic), std::vector<std::string>{});
  EXPECT_EQ(first_words(), canoneras_first);
}

// With no table in any place the alerts name the files of the folder where
// the search ended: the current one, or the named one, however full the
// folders after it are.
TEST_F(SearchInPlaces, WithoutTablesTheAlertsNameTheFilesWhereTheSearchEnded) {
  places.put_tables(first_fallback, {5, 6, 7, 8, 9});
  struct Case {
    const char* name;
    DictionaryPlaces where;
    std::string folder;
  };
  for (const Case& c : {Case{"no places", {}, ""}, Case{"an empty named folder", places.places(true), places.folder(named)}}) {
    SCOPED_TRACE(c.name);
    restart();
    std::vector<std::string> alerts;
    for (int length = 9; length >= 5; --length) {
      alerts.push_back("El fichero \"" + c.folder + "Palabra" + std::to_string(length) + ".dbf\" no se puede leer");
    }
    EXPECT_EQ(search_answering(5, c.where), alerts);
    EXPECT_EQ(first_words(), (std::array<std::string, 5>{"Ninguna", "Ninguna", "Ninguna", "Ninguna", "Ninguna"}));
  }
}

}  // namespace
}  // namespace quenador
