// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/dictionary_lookup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/dbase_bytes.hpp"
#include "tests/common/temporary_folder.hpp"
#include "text/cp437.hpp"
#include "text/cp437_literal.hpp"
#include "ui/status.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace test_support;

using Probes = std::vector<std::int32_t>;

struct Lookup {
  std::string key;
  bool found;
  std::string word;  // field 1 of the record buffer after a match
  Probes probes;     // the records probed, in turn
};

class DictionaryLookup : public ::testing::Test {
 protected:
  void SetUp() override { set_message_path(stderr_message_path()); }
  void TearDown() override { set_message_path(screen_message_path()); }

  TablePtr open(const std::vector<RawRecord>& records, int key_width = 5, int word_width = 5) {
    write_table("t.dbf", {{"CLAVE", key_width}, {"PALABRA", word_width}}, records);
    return open_table("t.dbf", false);
  }

  // The lookup and its plain form each probe those records, find the key
  // or not, and leave the match in the record buffer.
  static void expect_lookups(TableFile& table, const std::vector<Lookup>& lookups) {
    for (const Lookup& l : lookups) {
      SCOPED_TRACE(l.key);
      EXPECT_EQ(find_key(table, l.key), l.found);
      Probes fast;
      const std::int32_t found = find_key_record(table, l.key, &fast);
      EXPECT_EQ(fast, l.probes);
      expect_match(table, found, l);
      Probes plain;
      EXPECT_EQ(find_key_record_by_reads(table, l.key, &plain), found);
      EXPECT_EQ(plain, l.probes);
      expect_match(table, found, l);
    }
  }

  static void expect_match(TableFile& table, std::int32_t found, const Lookup& l) {
    EXPECT_EQ(found >= 0, l.found);
    if (!l.found) return;
    EXPECT_EQ(found, l.probes.back());
    std::string word;
    ASSERT_TRUE(get_field(table, 1, word));
    EXPECT_EQ(word, l.word);
  }

  InTemporaryFolder folder;
};

// The probes of the search over ten records: the first probe is record 4,
// low and high move onto the probe, and the two records left at the end are
// both probed unless the first of them matches.
TEST_F(DictionaryLookup, ProbesOfTheSearchOverTenRecords) {
  const std::vector<std::string> keys{"b", "c", "d", "f", "g", "h", "j", "l", "m", "n"};
  std::vector<RawRecord> records;
  for (std::size_t i = 0; i < keys.size(); ++i) records.push_back({{keys[i], "w" + std::to_string(i)}});
  TablePtr table = open(records);
  ASSERT_TRUE(table);
  expect_lookups(*table, {
                             {"b", true, "w0   ", {4, 2, 1, 0}},  // low 0 after the loop
                             {"c", true, "w1   ", {4, 2, 1}},
                             {"d", true, "w2   ", {4, 2}},
                             {"f", true, "w3   ", {4, 2, 3}},
                             {"g", true, "w4   ", {4}},
                             {"h", true, "w5   ", {4, 6, 5}},
                             {"j", true, "w6   ", {4, 6}},
                             {"l", true, "w7   ", {4, 6, 7}},
                             {"m", true, "w8   ", {4, 6, 7, 8}},
                             {"n", true, "w9   ", {4, 6, 7, 8, 8, 9}},  // low 8, then high 9
                             {"a", false, "", {4, 2, 1, 0, 1}},        // smaller than all
                             {"z", false, "", {4, 6, 7, 8, 8, 9}},     // greater than all
                             {"e", false, "", {4, 2, 3, 2, 3}},        // between d and f
                             {"bb", false, "", {4, 2, 1, 0, 1}},       // a longer key sorts after its prefix
                         });
}

// The lookup looks at the records in place where the file is held in
// memory, and reads them from the stream where it is not (a file too large
// to copy) or where the file lacks them (a header that promises more
// records than the file holds, which equal no key). Its plain form reads
// every probe. Both must probe the same records, give the same answer and
// leave the same record behind a match.
TEST_F(DictionaryLookup, TheLookupAndItsPlainFormAgree) {
  const std::vector<std::string> keys{"b", "c", "d", "f", "g", "h", "j", "l", "m", "n"};
  std::vector<RawRecord> records;
  for (std::size_t i = 0; i < keys.size(); ++i) records.push_back({{keys[i], "w" + std::to_string(i)}});
  constexpr int records_start = 32 + 2 * 32 + 1;
  struct Form {
    const char* what;
    std::uintmax_t size;
    int held;
  };
  for (const Form& form : {Form{"cut inside record 7", records_start + 7 * 11 + 4, 7},
                           Form{"too large to copy, sparse", std::uintmax_t{65} << 20, 10}}) {
    SCOPED_TRACE(form.what);
    write_table("t.dbf", {{"CLAVE", 5}, {"PALABRA", 5}}, records);
    std::filesystem::resize_file("t.dbf", form.size);
    TablePtr table = open_table("t.dbf", false);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->record_count, 10);
    for (const std::string key : {"b", "d", "g", "j", "l", "m", "n", "a", "e", "z"}) {
      Probes fast;
      Probes plain;
      const std::int32_t found = find_key_record(*table, key, &fast);
      const std::vector<std::uint8_t> left = table->record;
      EXPECT_EQ(find_key_record_by_reads(*table, key, &plain), found) << key;
      EXPECT_EQ(fast, plain) << key;
      if (found >= 0) {
        EXPECT_EQ(table->record, left) << key;
      }
      const auto at = static_cast<std::int32_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
      EXPECT_EQ(found, at < form.held ? at : -1) << key;
    }
  }
}

// A table cut short: the records the file lacks are greater than every key,
// so the sorted part it holds is searched, and each of its keys is found
// wherever the cut falls; no key of a record cut away is.
TEST_F(DictionaryLookup, ATableCutShortFindsEveryKeyOfTheRecordsItHolds) {
  std::vector<std::string> keys;
  for (char a = 'a'; a <= 'j'; ++a) {
    for (char b = 'a'; b <= 'j'; ++b) keys.push_back(std::string{a, b});
  }
  std::vector<RawRecord> records;
  for (std::size_t i = 0; i < keys.size(); ++i) records.push_back({{keys[i], "w" + std::to_string(i)}});
  constexpr int header = 32 + 2 * 32 + 1;
  constexpr int record = 11;
  for (const int held : {100, 99, 73, 40, 1, 0}) {
    for (const int extra : {0, 5}) {  // the cut at a record's end, or inside the next
      if (held == 100 && extra != 0) continue;
      SCOPED_TRACE(std::to_string(held) + " records and " + std::to_string(extra) + " bytes");
      write_table("t.dbf", {{"CLAVE", 5}, {"PALABRA", 5}}, records);
      std::filesystem::resize_file("t.dbf", header + held * record + extra);
      TablePtr table = open_table("t.dbf", false);
      ASSERT_TRUE(table);
      EXPECT_EQ(records_held(*table), held);
      for (std::size_t i = 0; i < keys.size(); ++i) {
        const bool found = find_key(*table, keys[i]);
        EXPECT_EQ(found, static_cast<int>(i) < held) << keys[i];
        if (found) {
          std::string word;
          ASSERT_TRUE(get_field(*table, 1, word));
          EXPECT_EQ(word, ("w" + std::to_string(i) + "    ").substr(0, 5));
        }
      }
      EXPECT_FALSE(find_key(*table, "zz"));
      EXPECT_FALSE(find_key(*table, ""));  // a key a NUL cut to nothing
    }
  }
}

TEST_F(DictionaryLookup, TablesOfNoneOneAndTwoRecords) {
  TablePtr empty = open({});
  ASSERT_TRUE(empty);
  expect_lookups(*empty, {{"casa", false, "", {}}});

  // Record 0 is probed in the loop, then as low and as high.
  TablePtr one = open({{{"aacss", "casas"}}});
  ASSERT_TRUE(one);
  expect_lookups(*one, {
                           {"aacss", true, "casas", {0}},
                           {"aacst", false, "", {0, 0, 0}},
                           {"aaass", false, "", {0, 0, 0}},
                       });

  TablePtr two = open({{{"aacss", "casas"}}, {{"aelrs", "reals"}}});
  ASSERT_TRUE(two);
  expect_lookups(*two, {
                           {"aacss", true, "casas", {0}},
                           {"aelrs", true, "reals", {0, 0, 1}},
                           {"aaaaa", false, "", {0, 0, 0}},  // high moves onto 0
                           {"zzzzz", false, "", {0, 0, 1}},
                       });
}

// Keys as the shipped tables may hold them: padded with blanks in a wider
// field, with an accented vowel where the candidate key has the plain one,
// marked deleted. A capital in a stored key never matches, since candidate
// keys are lower case.
TEST_F(DictionaryLookup, StoredKeysThatMatchAndOneThatDoesNot) {
  std::vector<RawRecord> records{
      {{"Aacss", "Casas"}},
      {{std::string("acimnó"_cp), std::string("camión"_cp)}},
      {{std::string("acnñó"_cp), std::string("cañón"_cp)}, '*'},
      {{"eelrs", "leers"}},
  };
  TablePtr table = open(records, 9, 9);
  ASSERT_TRUE(table);
  expect_lookups(*table, {
                             {"acimno", true, std::string("camión   "_cp), {1}},
                             {std::string("acnño"_cp), true, std::string("cañón    "_cp), {1, 2}},
                             {"eelrs", true, "leers    ", {1, 2, 2, 3}},
                             {"aacss", false, "", {1, 0, 1}},
                         });
}

// The keys of a larger table: every sorted four letters of a to m, some of
// them stored with an accented vowel, each with a word of its own.
struct LargeTable {
  std::vector<std::string> keys;       // as looked up, plain vowels
  std::vector<RawRecord> records;
};

LargeTable large_table() {
  LargeTable t;
  const std::string letters = "abcdefghijklm";
  for (std::size_t a = 0; a < letters.size(); ++a) {
    for (std::size_t b = a; b < letters.size(); ++b) {
      for (std::size_t c = b; c < letters.size(); ++c) {
        for (std::size_t d = c; d < letters.size(); ++d) {
          std::string key{letters[a], letters[b], letters[c], letters[d]};
          std::string stored = key;
          if (t.keys.size() % 7 == 0) std::replace(stored.begin(), stored.end(), 'e', '\x82');  // é
          t.records.push_back({{stored, "w" + std::to_string(t.keys.size())}});
          t.keys.push_back(key);
        }
      }
    }
  }
  return t;
}

// Keys that no record of the large table holds: with a letter past m, or
// longer, or shorter, or with a capital.
std::vector<std::string> keys_held_by_none() {
  std::vector<std::string> keys;
  for (char x = 'n'; x <= 'z'; ++x) {
    for (const std::string_view start : {"a", "ab", "bcd", "ggg", "klm"}) keys.push_back(std::string(start) + x);
    keys.push_back(std::string("abcd") + x);
  }
  keys.insert(keys.end(), {"abcde", "abc", "", "ABCD", "aaaam", "mmmm m"});
  return keys;
}

std::string word_of(std::size_t i) { return ("w" + std::to_string(i) + "    ").substr(0, 5); }

// Once the lookups that found nothing have probed as many records as the
// table holds, a key that no record holds costs no probe. A key that a
// record holds is still probed for exactly as the plain form probes, and is
// found, whether its record holds it with an accent or not.
TEST_F(DictionaryLookup, AKeyNoRecordHoldsCostsNoProbeOnceEnoughHaveBeenLookedUp) {
  const LargeTable t = large_table();
  TablePtr table = open(t.records);
  ASSERT_TRUE(table);
  const std::vector<std::string> none = keys_held_by_none();
  int probes_before = 0;  // by the misses before the first that cost none
  int misses_after = 0;
  int probed_after = 0;   // a few keys get through the filter
  for (int round = 0; round < 40; ++round) {
    for (const std::string& key : none) {
      Probes fast;
      Probes plain;
      ASSERT_EQ(find_key_record(*table, key, &fast), -1) << key;
      ASSERT_EQ(find_key_record_by_reads(*table, key, &plain), -1) << key;
      if (!fast.empty()) {
        EXPECT_EQ(fast, plain) << key;
      }
      if (misses_after == 0 && !fast.empty()) {
        probes_before += static_cast<int>(fast.size());
      } else {
        ++misses_after;
        probed_after += fast.empty() ? 0 : 1;
      }
    }
  }
  EXPECT_GT(misses_after, 0);
  EXPECT_LE(probed_after * 20, misses_after);
  EXPECT_GE(probes_before, table->record_count) << "the filter came before the probes had paid for it";
  EXPECT_LT(probes_before, table->record_count + 20);
  for (std::size_t i = 0; i < t.keys.size(); ++i) {
    Probes fast;
    Probes plain;
    const std::int32_t found = find_key_record(*table, t.keys[i], &fast);
    EXPECT_EQ(found, static_cast<std::int32_t>(i)) << t.keys[i];
    std::string word;
    ASSERT_TRUE(get_field(*table, 1, word));
    EXPECT_EQ(word, word_of(i));
    EXPECT_EQ(find_key_record_by_reads(*table, t.keys[i], &plain), found);
    EXPECT_EQ(fast, plain) << t.keys[i];
  }
}

// A table read from its stream (too large to hold in memory) keeps its
// lookups as they are: a filter is only made of records in memory.
TEST_F(DictionaryLookup, ATableReadFromItsStreamGetsNoFilter) {
  const LargeTable t = large_table();
  write_table("t.dbf", {{"CLAVE", 5}, {"PALABRA", 5}}, t.records);
  std::filesystem::resize_file("t.dbf", std::uintmax_t{65} << 20);
  TablePtr table = open_table("t.dbf", false);
  ASSERT_TRUE(table);
  ASSERT_EQ(records_in_place(*table).count, 0);
  for (int round = 0; round < 40; ++round) {
    for (const std::string& key : keys_held_by_none()) {
      Probes fast;
      ASSERT_EQ(find_key_record(*table, key, &fast), -1);
      ASSERT_FALSE(fast.empty()) << key;
    }
  }
  EXPECT_EQ(find_key_record(*table, t.keys[1000]), 1000);
}

// Another program cuts the table short while it is open and mapped, at a
// page or inside one, before or after the lookups have made their filter:
// nothing stops the program, the keys of the records the file still holds
// are found with their words, those of the records cut away are not, and
// the table then counts only the records it holds.
TEST_F(DictionaryLookup, ATableCutWhileMappedFindsTheKeysOfTheRecordsItStillHolds) {
  const LargeTable t = large_table();
  constexpr int header = 32 + 2 * 32 + 1;
  constexpr int record = 11;
  struct Cut {
    const char* what;
    int held;
    int extra;  // bytes of the next record
  };
  for (const Cut& cut : {Cut{"inside a page", 700, 5}, Cut{"at a page", 735, 10}, Cut{"at a record", 1200, 0},
                         Cut{"to the header", 0, 0}}) {
    for (const bool filtered : {false, true}) {
      SCOPED_TRACE(std::string(cut.what) + (filtered ? ", filtered" : ""));
      write_table("t.dbf", {{"CLAVE", 5}, {"PALABRA", 5}}, t.records);
      TablePtr table = open_table("t.dbf", false, Holding::map);
      ASSERT_TRUE(table);
      for (int round = 0; filtered && round < 40; ++round) {
        for (const std::string& key : keys_held_by_none()) find_key(*table, key);
      }
      ASSERT_EQ(records_held(*table), static_cast<std::int32_t>(t.keys.size()));
      std::filesystem::resize_file("t.dbf", static_cast<std::uintmax_t>(header + cut.held * record + cut.extra));
      for (std::size_t i = 0; i < t.keys.size(); ++i) {
        const std::int32_t found = find_key_record(*table, t.keys[i]);
        EXPECT_EQ(found, static_cast<int>(i) < cut.held ? static_cast<std::int32_t>(i) : -1) << t.keys[i];
        if (found < 0) continue;
        std::string word;
        ASSERT_TRUE(get_field(*table, 1, word));
        EXPECT_EQ(word, word_of(i));
      }
      EXPECT_EQ(records_held(*table), cut.held);
      std::string buffer;
      EXPECT_EQ(read_record_key(*table, cut.held, buffer), "");
    }
  }
}

TEST_F(DictionaryLookup, RecordKeyIsFieldZeroCutAtItsFirstBlank) {
  TablePtr table = open({{{"ab cd", "x"}}, {{"abcde", "y"}}}, 9, 5);
  ASSERT_TRUE(table);
  std::string buffer;
  EXPECT_EQ(read_record_key(*table, 0, buffer), "ab");
  EXPECT_EQ(read_record_key(*table, 1, buffer), "abcde");
  // A record that is not there gives the empty key, not the last one read.
  EXPECT_EQ(read_record_key(*table, 2, buffer), "");
  EXPECT_EQ(read_record_key(*table, -1, buffer), "");
}

TEST(ReplaceChar, ReplacesUpToTheEndAndCutsWhenReplacingByNul) {
  struct Case {
    std::string in;
    char from, to;
    std::string out;
  };
  for (const Case& c : std::vector<Case>{
           {"a b c", ' ', '_', "a_b_c"},
           {"a b c", ' ', '\0', "a"},
           {"abc  ", ' ', '\0', "abc"},
           {"  ", ' ', '\0', ""},
           {"abc", 'x', 'y', "abc"},
           {"", ' ', '\0', ""},
           {std::string("a b\0c d", 7), ' ', '-', std::string("a-b\0c d", 7)},  // stops at the NUL
       }) {
    std::string s = c.in;
    EXPECT_EQ(&replace_char(s, c.from, c.to), &s);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

}  // namespace
}  // namespace quenador

namespace quenador {
namespace {

std::vector<std::string> disorder_alerts;
void record_disorder(std::string_view message) { disorder_alerts.emplace_back(message); }
bool no(std::string_view) { return false; }
void ignore(std::string_view) {}
constexpr MessagePath disorder_path{no, ignore, record_disorder, ignore};

// A table whose keys are out of order, or whose records repeat, makes
// lookups miss or words show twice: it is told once, by its name, when the
// probes of a lookup contradict one another or when the filter made of its
// keys reads them all. Keys that repeat with other words (the anagrams of
// one key) are what a table holds.
TEST_F(DictionaryLookup, KeysOutOfOrderAndRecordsRepeatedAreToldOnce) {
  struct Case {
    const char* name;
    void (*change)(std::vector<RawRecord>& records);
    const char* told;  // after the name, or nothing
  };
  for (const Case& c : {
           Case{"sorted.dbf", [](std::vector<RawRecord>&) {}, nullptr},
           Case{"anagrams.dbf",
                [](std::vector<RawRecord>& r) { r.insert(r.begin() + 501, RawRecord{{r[500].values[0], "otra"}}); },
                nullptr},
           Case{"swapped.dbf", [](std::vector<RawRecord>& r) { std::swap(r[100], r[1000]); }, "\" no están en orden"},
           Case{"first.dbf", [](std::vector<RawRecord>& r) { std::swap(r[0], r[r.size() - 1]); }, "\" no están en orden"},
           Case{"repeated.dbf", [](std::vector<RawRecord>& r) { r.insert(r.begin() + 501, r[500]); },
                "\" tiene registros repetidos"},
       }) {
    SCOPED_TRACE(c.name);
    LargeTable t = large_table();
    c.change(t.records);
    write_table(c.name, {{"CLAVE", 5}, {"PALABRA", 5}}, t.records);
    disorder_alerts.clear();
    set_message_path(disorder_path);
    for (int opening = 0; opening < 2; ++opening) {
      TablePtr table = open_table(c.name, false);
      ASSERT_TRUE(table);
      for (int round = 0; round < 40; ++round) {
        for (const std::string& key : keys_held_by_none()) find_key_record(*table, key);
      }
      for (const std::string& key : t.keys) find_key_record(*table, key);
      close_table(std::move(table));
    }
    set_message_path(stderr_message_path());
    std::vector<std::string> expected;
    if (c.told != nullptr) {
      const std::string start = std::string(c.told).find("orden") != std::string::npos
                                    ? "Las claves del fichero \""
                                    : "El fichero \"";
      expected.push_back(start + c.name + std::string(c.told));
    }
    for (std::string& e : expected) e = utf8_to_cp437(e).value_or("");
    EXPECT_EQ(disorder_alerts, expected);
  }
}

}  // namespace
}  // namespace quenador
