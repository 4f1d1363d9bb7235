#include "search/dictionary_lookup.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_stream.hpp"
#include "tests/search/dictionary_fixture.hpp"
#include "text/cp437_literal.hpp"
#include "ui/status.hpp"

namespace quenador {
namespace {

using namespace literals;
using search_test::InTemporaryFolder;
using search_test::RawRecord;
using search_test::write_table;

struct Lookup {
  std::string key;
  bool found;
  std::string word;  // field 1 of the record buffer afterwards: the match, or the record read last
  int reads;         // records read by the lookup
};

class DictionaryLookup : public ::testing::Test {
 protected:
  void SetUp() override { set_message_path(stderr_message_path()); }
  void TearDown() override {
    set_message_path(screen_message_path());
    reset_file_calls();
  }

  TablePtr open(const std::vector<RawRecord>& records, int key_width = 5, int word_width = 5) {
    write_table("t.dbf", {{"CLAVE", key_width}, {"PALABRA", word_width}}, records);
    return open_table("t.dbf", false);
  }

  void expect_lookups(TableFile& table, const std::vector<Lookup>& lookups) {
    for (const Lookup& l : lookups) {
      reset_file_calls();
      EXPECT_EQ(find_key(table, l.key), l.found) << l.key;
      EXPECT_EQ(file_call_count(FileCall::read), l.reads) << l.key;
      if (l.word.empty()) continue;
      std::string word;
      ASSERT_TRUE(get_field(table, 1, word));
      EXPECT_EQ(word, l.word) << l.key;
    }
  }

  InTemporaryFolder folder;
};

// The probes of the search over ten records: the first probe is record 4,
// low and high move onto the probe, and the two records left at the end are
// both read unless the first of them matches. A lookup that stopped early,
// probed past low or high, or skipped a final probe reads a different count.
TEST_F(DictionaryLookup, ProbesOfTheSearchOverTenRecords) {
  const std::vector<std::string> keys{"b", "c", "d", "f", "g", "h", "j", "l", "m", "n"};
  std::vector<RawRecord> records;
  for (std::size_t i = 0; i < keys.size(); ++i) records.push_back({{keys[i], "w" + std::to_string(i)}});
  TablePtr table = open(records);
  ASSERT_TRUE(table);
  expect_lookups(*table, {
                             {"b", true, "w0   ", 4},   // probes 4 2 1, then low 0
                             {"c", true, "w1   ", 3},   // 4 2 1
                             {"d", true, "w2   ", 2},   // 4 2
                             {"f", true, "w3   ", 3},   // 4 2 3
                             {"g", true, "w4   ", 1},   // 4
                             {"h", true, "w5   ", 3},   // 4 6 5
                             {"j", true, "w6   ", 2},   // 4 6
                             {"l", true, "w7   ", 3},   // 4 6 7
                             {"m", true, "w8   ", 4},   // 4 6 7 8
                             {"n", true, "w9   ", 6},   // 4 6 7 8, low 8, high 9
                             {"a", false, "w1   ", 5},   // smaller than all: 4 2 1, then 0 and 1
                             {"z", false, "w9   ", 6},   // greater than all: 4 6 7 8, then 8 and 9
                             {"e", false, "w3   ", 5},   // between d and f: 4 2 3, then 2 and 3
                             {"bb", false, "w1   ", 5},  // a longer key sorts after its prefix
                         });
}

// Records are looked at in place where the file holds them whole and read
// from the stream otherwise (a header that promises more records than the
// file holds, or a test that plans failures). Both ways must give the same
// answers, count the same reads and leave the same record behind, and the
// records the file lacks must equal no key.
TEST_F(DictionaryLookup, RecordsInPlaceAndReadRecordsAgree) {
  const std::vector<std::string> keys{"b", "c", "d", "f", "g", "h", "j", "l", "m", "n"};
  std::vector<RawRecord> records;
  for (std::size_t i = 0; i < keys.size(); ++i) records.push_back({{keys[i], "w" + std::to_string(i)}});
  write_table("t.dbf", {{"CLAVE", 5}, {"PALABRA", 5}}, records);
  // The file now ends inside record 7; the header still promises ten.
  std::filesystem::resize_file("t.dbf", 32 + 2 * 32 + 1 + 7 * 11 + 4);
  TablePtr table = open_table("t.dbf", false);
  ASSERT_TRUE(table);
  ASSERT_EQ(table->record_count, 10);

  struct Outcome {
    bool found;
    int reads;
    std::vector<std::uint8_t> record;
    bool operator==(const Outcome&) const = default;
  };
  const auto look_up = [&](const std::string& key, bool in_place) {
    reset_file_calls();
    if (!in_place) fail_file_call(FileCall::open, 1000);  // never reached, but the reads go through the stream
    const bool found = find_key(*table, key);
    return Outcome{found, file_call_count(FileCall::read), table->record};
  };
  for (const std::string key : {"b", "d", "g", "j", "l", "m", "n", "a", "e", "z"}) {
    const Outcome in_place = look_up(key, true);
    EXPECT_EQ(in_place, look_up(key, false)) << key;
    EXPECT_EQ(in_place.found, key <= "j" && key != "a" && key != "e") << key;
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
  expect_lookups(*empty, {{"casa", false, "", 0}});

  TablePtr one = open({{{"aacss", "casas"}}});
  ASSERT_TRUE(one);
  expect_lookups(*one, {{"aacss", true, "casas", 1}, {"aacst", false, "", 3}, {"aaass", false, "", 3}});

  TablePtr two = open({{{"aacss", "casas"}}, {{"aelrs", "reals"}}});
  ASSERT_TRUE(two);
  expect_lookups(*two, {
                           {"aacss", true, "casas", 1},
                           {"aelrs", true, "reals", 3},
                           {"aaaaa", false, "", 3},
                           {"zzzzz", false, "", 3},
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
                             {"acimno", true, std::string("camión   "_cp), 1},
                             {std::string("acnño"_cp), true, std::string("cañón    "_cp), 2},
                             {"eelrs", true, "leers    ", 4},
                             {"aacss", false, "", 3},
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
