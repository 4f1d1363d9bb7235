// SPDX-License-Identifier: GPL-3.0-or-later
// The search run: for each word length from nine down to five, the candidate
// keys of the problem are looked up in that length's dictionary table and
// every word found is shown in the length's column of the result screen.
//
// The walk over one length's keys is shared with the command-line solver, so
// that both give the same words.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "search/candidate_keys.hpp"
#include "search/dictionary_folder.hpp"
#include "search/word_lengths.hpp"
#include "table/table_file.hpp"

namespace quenador {

inline constexpr int words_per_length = 8;

// "Palabra" n ".dbf": the dictionary table of words of n letters, in the
// folder that choose_dictionary_folder gives.
std::string dictionary_name(int length);

// Opens a dictionary table read-only and makes sure that the lookup can use
// it: a key field and a word field of at most nine characters each.
// Reports any failure on the status area and gives nothing.
TablePtr open_dictionary(std::string_view name);

// Whether the file holds fewer records than its header counts. The lookups
// then keep to those it holds (the others are greater than every key), and
// the user is told with the bad-format alert once the words are shown.
bool table_cut_short(const TableFile& table);

// index counts from 0; word is field 1 as stored, trailing blanks included.
using WordSink = std::function<void(int index, std::string_view word)>;

// Looks the keys up in list order and hands on the words found, at most
// limit of them (0: no limit). Each key yields the one word that the lookup
// meets, or, with every_word_of_key, every record that shares the key, in
// record order. Returns how many words were handed on.
int find_words(TableFile& table, const KeyList& keys, int limit, bool every_word_of_key, const WordSink& sink);

// The words of one key, after find_key_record has found record found for
// it: every record around found whose key equals key, lowest first, among
// the records the file holds, handed on from index on while fewer than
// limit (0: no limit) are handed on in all. Returns how many it handed on.
int every_word_of(TableFile& table, std::int32_t found, const std::string& key, int index, int limit,
                  const WordSink& sink);

// The order of the words in a length's column.
enum class ColumnOrder : std::uint8_t {
  best_known,  // the best-known words of the length, from any keys (best_known.hpp)
  keys,        // the first keys found in list order, one word a key (find_words)
};

// The words_per_length words of a column in that order, handed on as
// find_words hands them. A table without weights gives the walk of the
// keys in either order. Returns how many words were handed on.
int find_column_words(TableFile& table, const KeyList& keys, ColumnOrder order, const WordSink& sink);

// The frame, the title, the column lines and the five headings.
void draw_result_screen();

// Where the result screen writes the index-th word (from 0, below
// words_per_length) of a length from 5 to 9; index words_per_length is the
// line below the column.
struct ResultPlace {
  std::uint8_t row;
  std::uint8_t col;
};
ResultPlace result_word_place(int length, int index);

// Pre: problem holds nine letters. Draws the result screen and fills it from
// the set's tables in the folder chosen among dictionary_places(), once a switch
// of them cut short there is settled (settle_dictionary_switch); the problem
// itself is not changed. The tables stay open for the next search, which
// opens again only those whose files have changed since
// (table_file_may_have_changed). Gives the words shown, by length from
// nine down, without the blanks after them.
using ShownWords = std::array<std::vector<std::string>, word_length_count>;
ShownWords search_words(std::string_view problem, ColumnOrder order = ColumnOrder::best_known,
                        TableSet set = TableSet::classic);

// Closes the tables that the searches keep open.
void close_search_tables();

// Opens the set's tables that the next search will read, and makes their
// filters of keys, when that goes without a word to the user: no switch of
// them under way, and each table opened without an alert, whole and in
// order; a table that is not is left to the search, which tells why. For
// the wait before the first search (when_waiting), so that it finds its
// tables ready.
void prepare_search_tables(TableSet set);

}  // namespace quenador
