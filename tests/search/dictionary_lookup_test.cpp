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
