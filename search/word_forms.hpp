// SPDX-License-Identifier: GPL-3.0-or-later
// The forms table: beside a set's five dictionary tables, the words of 5 to
// 9 letters that the set leaves out, each with why. Its fields are CLAVE and
// PALABRA, as in the dictionary tables, and FORMA, comma-separated: the
// classes that keep a word out of the classic set ("plural",
// "personal-quedar": a personal form of the verb quedar), or the reason the
// word is in neither set ("nombre", "extranjera", "pronombres",
// "mal-escrita", "otra"). One table for every length, sorted by key as the
// dictionary tables are. It is only read for the reasons of a judgement:
// without it, a word the set lacks is just not in the dictionary.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenador {

inline constexpr std::string_view forms_table_name = "Formas.dbf";
// FORMA is as wide as its longest value, up to this.
inline constexpr int forms_field_most = 120;

struct WordForm {
  std::string word;   // CP437, as the table holds it
  std::string forms;  // CP437, the FORMA field
};

// The records of the forms table of a set (its folder prefix, as set_prefix
// gives it) that hold the letters of word (any case), in record order.
// Empty when the table is not there, says nothing of use or holds none; a
// table that is there but cannot be read is reported on the status area.
std::vector<WordForm> find_word_forms(std::string_view set_prefix, std::string_view word);

}  // namespace quenador
