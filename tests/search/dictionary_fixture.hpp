// SPDX-License-Identifier: GPL-3.0-or-later
// The words the search tests put in their dictionary tables (written byte
// by byte, tests/common/dictionary_tables.hpp, so that the search can be
// tried on tables of any form without going through the code that builds
// the shipped tables).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "text/cp437_literal.hpp"

namespace quenador::search_test {

inline std::string cp(std::string_view s) { return std::string(s); }

// Words of the problem CAÑONERAS and some that it cannot make, by length
// from nine down (CP437). Several five-letter words share a key (cenar,
// nacer, carne; arcos, rosca), and more than eight five-letter keys match.
inline const std::array<std::vector<std::string>, 5> fixture_words = [] {
  using namespace literals;
  return std::array<std::vector<std::string>, 5>{{
      {cp("cañoneras"_cp), cp("albóndiga"_cp)},
      {cp("cañonera"_cp), "zapatero"},
      {cp("cañones"_cp), "canoras", "cesaron", cp("ñoñería"_cp)},
      {cp("cañero"_cp), "arenas", "roncas", cp("ñoñosa"_cp), "casona"},
      {"canoa", "arcos", "rosca", cp("caños"_cp), cp("señor"_cp), "acera", "arena", cp("arnés"_cp), "canes",
       "ocres", "ceras", "cenar", "nacer", "carne", "caras", cp("cañón"_cp), "perro", "zorro"},
  }};
}();

// The words the result screen shows for CAÑONERAS in the order of the keys,
// by length from nine down: in the order of the candidate keys, one word a
// key, eight at most.
inline const std::array<std::vector<std::string>, 5> canoneras_words = [] {
  using namespace literals;
  return std::array<std::vector<std::string>, 5>{{
      {cp("cañoneras"_cp)},
      {cp("cañonera"_cp)},
      {"cesaron", cp("cañones"_cp), "canoras"},
      {"arenas", "roncas", cp("cañero"_cp), "casona"},
      {cp("arnés"_cp), cp("señor"_cp), "arena", "ceras", "canes", "cenar", "rosca", "ocres"},
  }};
}();

}  // namespace quenador::search_test
