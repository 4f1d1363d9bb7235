// SPDX-License-Identifier: GPL-3.0-or-later
// The classes a word list gives its words (what each word is: a headword, a
// plural, a personal form of a verb...) and the two sets of words they
// make. The classic round takes headwords, feminines, infinitives, gerunds
// and singular participles; today's round takes every word of the list. A
// word the list gives no classes is taken by both.
#pragma once

#include <string>
#include <string_view>

#include "search/dictionary_folder.hpp"

namespace quenador::dict {

// classes: comma-separated, no blanks, as the list's third column.
bool in_set(std::string_view classes, TableSet set);

// Why a word of those classes is not in the set: its classes that keep it
// out (plural, personal-VERBO), comma-separated, in the list's order; ""
// for a word the set takes.
std::string kept_out_by(std::string_view classes, TableSet set);

}  // namespace quenador::dict
