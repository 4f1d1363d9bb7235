// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/word_forms.hpp"

#include "platform/file_stream.hpp"
#include "search/candidate_keys.hpp"
#include "search/dictionary_lookup.hpp"
#include "search/word_lengths.hpp"
#include "table/table_file.hpp"
#include "text/letter_order.hpp"
#include "ui/strings.hpp"

namespace quenador {

namespace {

// A string of blanks alone finds no last character and becomes empty.
std::string without_trailing_blanks(std::string s) {
  const std::size_t end = s.find_last_not_of(' ');
  s.resize(end == std::string::npos ? 0 : end + 1);
  return s;
}

// Fields 0 and 1 keep to the width limit of the dictionary tables; field 2 must be there, but its
// width is not limited here.
bool usable(const TableFile& table) {
  return table.field_count >= 3 && field_length(table, 0) <= dictionary_field_max &&
         field_length(table, 1) <= dictionary_field_max;
}

}  // namespace

std::vector<WordForm> find_word_forms(std::string_view set_prefix, std::string_view word) {
  std::vector<WordForm> forms;
  if (word.size() < static_cast<std::size_t>(shortest_word) || word.size() > static_cast<std::size_t>(longest_word)) {
    return forms;
  }
  const std::string name = concat_strings(set_prefix, forms_table_name);
  // Tested before opening, so a missing table gives an empty list without an alert.
  if (name_state(name) != NameState::file) return forms;
  TablePtr table = open_table(name, false, Holding::map);
  if (!table) return forms;
  if (!usable(*table)) {
    close_table(std::move(table));
    alert_bad_format(name);
    return forms;
  }
  // The key is the word's letters in lower case and sorted, so all words made of the same letters
  // share one key.
  std::string key(word);
  lower_string(key);
  sort_letters(key, static_cast<int>(key.size()));
  const std::int32_t found = find_key_record(*table, key);
  if (found >= 0) {
    std::string buffer;
    // The lookup may land anywhere in a run of equal keys. If records 10 to 12 share the key and
    // found is 11, r steps back to 10, and the loop below then reads forward to 12.
    std::int32_t r = found;
    while (r > 0 && compare_words(key.c_str(), read_record_key(*table, r - 1, buffer).c_str()) == 0) --r;
    const std::int32_t held = records_held(*table);
    for (; r < held; ++r) {
      if (compare_words(key.c_str(), read_record_key(*table, r, buffer).c_str()) != 0) break;
      WordForm form;
      // get_field takes no record number: it relies on read_record_key having just read record r.
      // A field that cannot be read ends the walk, and the forms gathered so far are kept.
      if (!get_field(*table, 1, form.word) || !get_field(*table, 2, form.forms)) break;
      forms.push_back({without_trailing_blanks(std::move(form.word)), without_trailing_blanks(std::move(form.forms))});
    }
  }
  close_table(std::move(table));
  return forms;
}

}  // namespace quenador
