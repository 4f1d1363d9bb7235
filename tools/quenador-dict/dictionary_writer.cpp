#include "tools/quenador-dict/dictionary_writer.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/file_stream.hpp"
#include "search/candidate_keys.hpp"
#include "search/search_run.hpp"
#include "table/table_file.hpp"
#include "text/cp437.hpp"
#include "text/letter_order.hpp"
#include "tools/quenador-dict/record_order.hpp"

namespace quenador::dict {

namespace {

constexpr int table_count = longest_word - shortest_word + 1;

struct TableNames {
  std::string final_name;  // CP437, as the table layer takes it
  std::string part_name;
};

std::string key_of(const std::string& word) {
  std::string key = word;
  lower_string(key);
  return sort_letters(key, static_cast<int>(key.size()));
}

bool write_table(const std::string& name, int length, const std::vector<DictionaryRecord>& records) {
  const auto width = static_cast<std::int16_t>(length);
  TablePtr table = create_table(name, {"CLAVE", "PALABRA"}, "CC", {width, width}, {0, 0});
  if (!table) return false;
  bool ok = true;
  for (const DictionaryRecord& r : records) {
    std::fill(table->record.begin(), table->record.end(), static_cast<std::uint8_t>(' '));
    std::int32_t number = 0;
    ok = put_field(*table, 0, r.key) && put_field(*table, 1, r.word) && append_record(*table, number);
    if (!ok) break;
  }
  return close_table(std::move(table)) && ok;
}

void remove_parts(const std::array<TableNames, table_count>& names) {
  for (const TableNames& n : names) remove_named_file(n.part_name);
}

}  // namespace

std::vector<DictionaryRecord> sorted_records(const std::vector<std::string>& words) {
  std::vector<DictionaryRecord> records;
  records.reserve(words.size());
  for (const std::string& w : words) records.push_back({key_of(w), w});
  std::stable_sort(records.begin(), records.end(), [](const DictionaryRecord& a, const DictionaryRecord& b) {
    const int by_key = compare_words(a.key.c_str(), b.key.c_str());
    return by_key != 0 ? by_key < 0 : compare_words(a.word.c_str(), b.word.c_str()) < 0;
  });
  return records;
}

bool write_dictionaries(const std::string& folder, const WordList& list, std::string& error) {
  std::optional<std::string> prefix = utf8_to_cp437(folder);
  if (!prefix) {
    error = "the folder name " + folder + " has characters that code page 437 lacks";
    return false;
  }
  if (!prefix->empty() && prefix->back() != '/') prefix->push_back('/');

  std::array<TableNames, table_count> names;
  for (int i = 0; i < table_count; ++i) {
    const std::string name = *prefix + dictionary_name(shortest_word + i);
    names[static_cast<std::size_t>(i)] = {name, name + ".part"};
  }
  // A part left by an earlier run would make the table layer ask before
  // overwriting it, and a tool answers no.
  remove_parts(names);
  for (int i = 0; i < table_count; ++i) {
    const TableNames& n = names[static_cast<std::size_t>(i)];
    if (!write_table(n.part_name, shortest_word + i, table_records(list, static_cast<std::size_t>(i)))) {
      error = "cannot write " + cp437_to_utf8(n.part_name);
      remove_parts(names);
      return false;
    }
  }
  for (const TableNames& n : names) {
    const std::string from = cp437_to_utf8(n.part_name);
    const std::string to = cp437_to_utf8(n.final_name);
    if (std::rename(from.c_str(), to.c_str()) != 0) {
      error = "cannot rename " + from + " to " + to + ": " + std::strerror(errno);
      remove_parts(names);
      return false;
    }
  }
  return true;
}

}  // namespace quenador::dict
