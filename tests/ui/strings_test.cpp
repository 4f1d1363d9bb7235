// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/strings.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "text/cp437_literal.hpp"

namespace quenador {
namespace {

using namespace literals;

TEST(Strings, NewAndDuplicate) {
  const std::string empty = new_string(0);
  EXPECT_TRUE(empty.empty());
  EXPECT_GE(new_string(36).capacity(), 36u);
  EXPECT_EQ(duplicate_string("Quenador"), "Quenador");
}

TEST(Strings, ConcatJoinsPiecesInOrder) {
  EXPECT_EQ(concat_strings("solo"), "solo");
  const std::string name = "Quenador.dbf";
  EXPECT_EQ(concat_strings("El fichero \"", name, "\" no existe"), "El fichero \"Quenador.dbf\" no existe");
  EXPECT_EQ(concat_strings("", "", ""), "");
}

TEST(Strings, DeleteCharAt) {
  struct Case { std::string in; std::int16_t pos; std::string out; };
  for (Case c : std::vector<Case>{
           {"abc", 0, "bc"}, {"abc", 1, "ac"}, {"abc", 2, "ab"},
           {"abc", 3, "abc"}, {"abc", 9, "abc"}, {"", 0, ""}, {"abc", -1, "abc"}}) {
    std::string s = c.in;
    EXPECT_EQ(&delete_char_at(s, c.pos), &s);
    EXPECT_EQ(s, c.out) << c.in << " at " << c.pos;
  }
}

TEST(Strings, OpenGapAt) {
  struct Case { std::string in; std::int16_t pos, limit; std::string out; };
  for (Case c : std::vector<Case>{
           {"abc", 0, 3, "aab"},    // full: the last character falls off
           {"abc", 0, 36, "aabc"},
           {"abc", 2, 36, "abcc"},
           {"abc", 2, 3, "abc"},
           {"abc", 3, 36, "abc"},   // at the end nothing moves
           {"", 0, 5, ""}}) {
    std::string s = c.in;
    EXPECT_EQ(&open_gap_at(s, c.pos, c.limit), &s);
    EXPECT_EQ(s, c.out) << c.in << " at " << c.pos << " limit " << c.limit;
  }
}

TEST(Strings, FindChar) {
  EXPECT_EQ(find_char("P>rograma", '>'), 2);
  EXPECT_EQ(find_char(">Salida", '>'), 1);
  EXPECT_EQ(find_char("Salida", '>'), 0);
  EXPECT_EQ(find_char("abc", '\0'), 0);
  EXPECT_EQ(find_char(">Búsqueda"_cp, "ú"_cp[0]), 3);
}

}  // namespace
}  // namespace quenador
