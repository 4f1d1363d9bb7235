// SPDX-License-Identifier: GPL-3.0-or-later
// The word set of the list readers: each word once, its number kept
// through the table's growth, words that differ only in their last byte or
// in their length told apart.
#include "tools/quenador-dict/word_set.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenador::dict {
namespace {

TEST(WordSet, EachWordOnceWithItsNumberThroughGrowth) {
  WordSet set;  // room for a few: it grows many times
  std::vector<std::string> words;
  for (int i = 0; i < 20000; ++i) {
    // Four letters of its own, then ñ up to 5 to 9 bytes.
    std::string w;
    for (int n = i, d = 0; d < 4; ++d, n /= 26) w += static_cast<char>('a' + n % 26);
    w.resize(5 + static_cast<std::size_t>(i % 5), static_cast<char>('\xA4'));
    words.push_back(w);
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    const WordSet::Found f = set.try_add(words[i], static_cast<std::uint32_t>(i));
    ASSERT_TRUE(f.fresh) << words[i];
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    const WordSet::Found again = set.try_add(words[i], 7);
    ASSERT_FALSE(again.fresh) << words[i];
    EXPECT_EQ(*again.value, i);
    const std::uint32_t* found = set.find(words[i]);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, i);
  }
  // A number changed through the answer stays changed.
  *set.try_add(words[3], 0).value = 99;
  EXPECT_EQ(*set.find(words[3]), 99u);
  // Neighbours of a word: one byte more, one less, the last byte changed.
  EXPECT_EQ(set.find("aaaa"), nullptr);
  EXPECT_EQ(set.find("aaaa\xA4\xA4"), nullptr);  // "aaaa\xA4" is word 0
  EXPECT_EQ(set.find("baaa\xA4\xA5"), nullptr);  // word 1 is "baaa\xA4\xA4"
  EXPECT_EQ(set.find(""), nullptr);
}

TEST(WordSet, WordsOfNineToFifteenBytesAreKeptWhole) {
  WordSet set;
  EXPECT_TRUE(set.try_add("abcdefghi", 1).fresh);
  EXPECT_TRUE(set.try_add("abcdefghj", 2).fresh);
  EXPECT_TRUE(set.try_add("abcdefghijklmno", 3).fresh);
  EXPECT_TRUE(set.try_add("abcdefghijklmnp", 4).fresh);
  EXPECT_EQ(*set.find("abcdefghi"), 1u);
  EXPECT_EQ(*set.find("abcdefghj"), 2u);
  EXPECT_EQ(*set.find("abcdefghijklmno"), 3u);
  EXPECT_EQ(*set.find("abcdefghijklmnp"), 4u);
  EXPECT_EQ(set.find("abcdefgh"), nullptr);
}

}  // namespace
}  // namespace quenador::dict
