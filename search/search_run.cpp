// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/search_run.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "search/best_known.hpp"
#include "search/dictionary_folder.hpp"
#include "search/dictionary_lookup.hpp"
#include "search/dictionary_switch.hpp"
#include "search/word_lengths.hpp"
#include "text/cp437_literal.hpp"
#include "text/letter_order.hpp"
#include "ui/file_open.hpp"
#include "ui/frames.hpp"
#include "ui/screen.hpp"
#include "ui/keyboard.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

namespace {

struct ResultColumn {
  int length;
  std::string_view heading;
  std::uint8_t heading_col;
  std::uint8_t word_col;
};

// In the order of the search: the longest words first.
constexpr std::array<ResultColumn, word_length_count> result_columns{{
    {9, "Nueve letras", 4, 6},
    {8, "Ocho letras", 19, 21},
    {7, "Siete letras", 34, 36},
    {6, "Seis letras", 49, 51},
    {5, "Cinco letras", 64, 66},
}};

// Rows 7 to 21, columns 2 to 77, all in double lines.
constexpr Box result_box{.top = 7, .left = 2, .cell_height = 13, .cell_width = 74, .style = FrameStyle::all_double};
constexpr std::uint8_t heading_row = 10;
constexpr std::uint8_t first_word_row = 12;

// The status area of the search, after an alert.
void show_waiting_again() { show_help_lines("Buscando", "Espera un momento, por favor."); }

// The dictionary tables of the last search, one for each length, kept open
// for the next while their files stay as they were: a search then looks at
// each with one stat instead of opening it again.
struct KeptTable {
  std::string name;
  TablePtr table;
};

std::array<KeptTable, word_length_count>& kept_tables() {
  static std::array<KeptTable, word_length_count> kept;
  return kept;
}

// Whether the table kept is open, of that name, and its file still the one
// that was opened.
bool kept_as(const KeptTable& kept, const std::string& name) {
  return kept.table && kept.name == name && !table_file_may_have_changed(*kept.table);
}

// The table of that name for the search, kept or opened now; nothing after
// the opening's alert.
TableFile* table_for_search(KeptTable& kept, const std::string& name) {
  if (kept.table && !kept_as(kept, name)) close_table(std::move(kept.table));
  if (!kept.table) {
    kept.table = open_dictionary(name);
    kept.name = name;
  }
  return kept.table.get();
}

// Whether the five tables of the set of that prefix are kept, and their
// files still those that were opened.
bool kept_set_in_place(const std::string& prefix) {
  for (std::size_t i = 0; i < result_columns.size(); ++i) {
    if (!kept_as(kept_tables()[i], concat_strings(prefix, dictionary_name(result_columns[i].length)))) return false;
  }
  return true;
}

}  // namespace

int every_word_of(TableFile& table, std::int32_t found, const std::string& key, int index, int limit,
                  const WordSink& sink) {
  std::string buffer = new_string(dictionary_field_max);
  std::int32_t first = found;
  while (first > 0 && compare_words(key.c_str(), read_record_key(table, first - 1, buffer).c_str()) == 0) {
    --first;
  }
  std::string word = new_string(dictionary_field_max);
  int count = 0;
  const std::int32_t held = records_held(table);
  for (std::int32_t r = first; r < held && (limit == 0 || index + count < limit); ++r) {
    if (compare_words(key.c_str(), read_record_key(table, r, buffer).c_str()) != 0) break;
    if (!get_field(table, 1, word)) break;
    sink(index + count, word);
    ++count;
  }
  return count;
}

ResultPlace result_word_place(int length, int index) {
  const ResultColumn& column = result_columns[static_cast<std::size_t>(longest_word - length)];
  return {static_cast<std::uint8_t>(first_word_row + index), column.word_col};
}

bool table_cut_short(const TableFile& table) { return records_held(table) < table.record_count; }

std::string dictionary_name(int length) {
  const std::string base = concat_strings("Palabra", unsigned_to_text(static_cast<std::uint32_t>(length)));
  return make_file_name(base, "dbf");
}

TablePtr open_dictionary(std::string_view name) {
  // A table of no bytes is there, and empty: no format to speak of.
  if (file_is_empty(name)) {
    alert_empty_file(name);
    return nullptr;
  }
  // A lookup probes a few dozen of the table's records: its pages are read
  // as they are probed.
  TablePtr table = open_table(name, false, Holding::map);
  if (!table) return nullptr;
  // Key and word are copied into buffers of nine characters, so a wider
  // field would overrun them. (The table layer has made sure already that
  // the fields lie inside the record.)
  const bool usable = table->field_count >= 2 && field_length(*table, 0) <= dictionary_field_max &&
                      field_length(*table, 1) <= dictionary_field_max;
  if (!usable) {
    close_table(std::move(table));
    alert_bad_format(name);
    return nullptr;
  }
  return table;
}

int find_words(TableFile& table, const KeyList& keys, int limit, bool every_word_of_key, const WordSink& sink) {
  std::string word = new_string(dictionary_field_max);
  int count = 0;
  for (const std::string& key : keys.keys) {
    if (limit != 0 && count >= limit) break;
    const std::int32_t found = find_key_record(table, key);
    if (found < 0) continue;
    if (every_word_of_key) {
      count += every_word_of(table, found, key, count, limit, sink);
    } else if (get_field(table, 1, word)) {
      sink(count, word);
      ++count;
    }
  }
  return count;
}

int find_column_words(TableFile& table, const KeyList& keys, ColumnOrder order, const WordSink& sink) {
  if (order == ColumnOrder::keys || !table_has_weights(table)) return find_words(table, keys, words_per_length, false, sink);
  const std::vector<KeyWord> words = best_known_words(table, keys, words_per_length);
  for (std::size_t i = 0; i < words.size(); ++i) sink(static_cast<int>(i), words[i].word);
  return static_cast<int>(words.size());
}

void draw_result_screen() {
  result_box.draw();
  set_colours(colour::box_heading);
  move_to(8, 29);
  write_text("Resultado de la búsqueda"_cp);
  set_colours(colour::box);
  // The lines between the columns, from the headings to the frame.
  for (std::uint8_t i = 0; i < 4; ++i) {
    const auto col = static_cast<std::uint8_t>(15 * i + 17);
    draw_line(0, heading_row, col, result_box.bottom() - 1, col, colour::box.back, colour::box.text);
  }
  for (const ResultColumn& column : result_columns) {
    move_to(heading_row, column.heading_col);
    write_text(column.heading);
  }
}

void prepare_search_tables(TableSet set) {
  const std::string prefix = set_prefix(choose_dictionary_folder(dictionary_places()).prefix, set);
  if (dictionary_switch_under_way(prefix)) return;
  for (std::size_t i = 0; i < result_columns.size(); ++i) {
    KeptTable& kept = kept_tables()[i];
    const QuietMessages quiet;
    const TableFile* table = table_for_search(kept, concat_strings(prefix, dictionary_name(result_columns[i].length)));
    if (table == nullptr || quiet.spoke() || table_cut_short(*table)) {
      if (kept.table) close_table(std::move(kept.table));
      continue;
    }
    make_key_filter_quietly(*kept.table);
  }
}

void close_search_tables() {
  for (KeptTable& kept : kept_tables()) {
    if (kept.table) close_table(std::move(kept.table));
    kept.name.clear();
  }
}

ShownWords search_words(std::string_view problem, ColumnOrder order, TableSet set) {
  ShownWords shown;
  if (problem.size() < problem_length) return shown;
  std::string letters = duplicate_string(problem.substr(0, problem_length));
  lower_string(letters);

  draw_result_screen();
  const std::string prefix = set_prefix(choose_dictionary_folder(dictionary_places()).prefix, set);
  // The set kept from the last search, every table still at its name, is
  // whole: a switch that has moved none of them leaves it as it was, and one
  // that has shows in their names. Otherwise a switch is settled first, and
  // tables left half switched are not read: every column then says Ninguna.
  const bool kept_whole = kept_set_in_place(prefix);
  const bool readable = kept_whole || settle_dictionary_switch(prefix);
  if (!readable) show_waiting_again();
  for (std::size_t i = 0; i < result_columns.size(); ++i) {
    const ResultColumn& column = result_columns[i];
    set_cursor(0);
    std::optional<KeyList> keys = build_keys(letters, column.length);
    int count = 0;
    const std::string name = concat_strings(prefix, dictionary_name(column.length));
    TableFile* table = kept_whole ? kept_tables()[i].table.get()
                       : readable ? table_for_search(kept_tables()[i], name)
                                  : nullptr;
    if (table) {
      count = find_column_words(*table, *keys, order, [&](int index, std::string_view word) {
        shown[i].emplace_back(word.substr(0, word.find_last_not_of(' ') + 1));
        set_colours(colour::plain);
        const ResultPlace place = result_word_place(column.length, index);
        move_to(place.row, place.col);
        write_text(word);
      });
    } else if (readable) {
      // The alert has been answered; the search goes on with the next length.
      show_waiting_again();
    }
    if (count == 0) {
      set_colours(colour::none_found);
      const ResultPlace place = result_word_place(column.length, 0);
      move_to(place.row, place.col);
      write_text("Ninguna");
    }
    // The column shows the words of the records the file holds; the user
    // learns, once the column is drawn, that the table lacks some.
    if (table && table_cut_short(*table)) {
      alert_bad_format(name);
      show_waiting_again();
    }
    free_key_list(*keys);
  }
  // The next search, as likely as not of the same tables, finds their keys
  // without a lookup; the tables are made ready while this screen is read.
  when_waiting([] {
    for (KeptTable& kept : kept_tables()) {
      if (kept.table) make_key_filter(*kept.table);
    }
  });
  return shown;
}

}  // namespace quenador
