// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/quenador-dict/dictionary_writer.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

#include "platform/file_stream.hpp"
#include "search/candidate_keys.hpp"
#include "search/search_run.hpp"
#include "search/word_lengths.hpp"
#include "table/table_file.hpp"
#include "text/cp437.hpp"
#include "text/letter_order.hpp"
#include "tools/common/tool_output.hpp"
#include "tools/common/tool_text.hpp"
#include "tools/quenador-dict/record_order.hpp"

namespace quenador::dict {

namespace {


// The names of one table, CP437 as the file layer takes them: the table, the
// new one while it is written, and the old one while the new ones are put in
// place.
struct TableNames {
  std::string final_name;
  std::string part_name;
  std::string old_name;
};

using AllNames = std::array<TableNames, word_length_count>;

constexpr std::string_view nothing_changed = "; las tablas anteriores siguen como estaban";

// A name in a message: the file system's UTF-8, outside bytes escaped.
std::string shown(const std::string& cp437_name) { return '"' + tools::shown_text(cp437_to_utf8(cp437_name)) + '"'; }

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

void remove_parts(const AllNames& names) {
  for (const TableNames& n : names) remove_named_file(n.part_name);
}

// lstat of a CP437 name: false when nothing has that name.
bool name_taken(const std::string& cp437_name, struct stat& st) {
  return lstat(cp437_to_utf8(cp437_name).c_str(), &st) == 0;
}

// A name that a rename can put a file on: free, a file, or a link (which is
// replaced, not followed). Anything else, a folder above all, stops the run
// before any table is touched.
bool can_take_file(const std::string& cp437_name, std::string& error) {
  struct stat st {};
  if (!name_taken(cp437_name, st)) {
    if (errno == ENOENT) return true;
    error = "no se puede consultar " + shown(cp437_name) + ": " + tools::system_reason(errno);
    return false;
  }
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return true;
  error = shown(cp437_name) + " no es un fichero";
  return false;
}

// The tables put in place one by one, each old one kept aside under its old
// name until all five new ones are in; undone from the last, should one step
// fail.
struct Swap {
  const AllNames& names;
  std::array<bool, word_length_count> had_old{};
  std::size_t started = 0;  // tables whose old one may be aside: placed, or placed + 1
  std::size_t placed = 0;   // new tables in place

  bool run(std::string& error) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      const TableNames& n = names[i];
      struct stat st {};
      had_old[i] = name_taken(n.final_name, st);
      if (had_old[i] && !rename_named_file(n.final_name, n.old_name)) {
        error = "no se puede apartar la tabla anterior " + shown(n.final_name) + ": " + tools::system_reason(errno);
        return false;
      }
      started = i + 1;
      if (!rename_named_file(n.part_name, n.final_name)) {
        error = "no se puede poner " + shown(n.part_name) + " en lugar de " + shown(n.final_name) + ": " +
                tools::system_reason(errno);
        return false;
      }
      placed = i + 1;
    }
    return true;
  }

  // Puts every old table back where it was and takes away a new one that
  // had none; error then says so, or which table could not be put back.
  void undo(std::string& error) {
    bool all_back = true;
    for (std::size_t i = started; i-- > 0;) {
      const TableNames& n = names[i];
      if (had_old[i] ? rename_named_file(n.old_name, n.final_name)
                     : i >= placed || remove_named_file(n.final_name)) {
        continue;
      }
      error += all_back ? "; " : ", ";
      error += had_old[i] ? "no se ha podido devolver a su sitio " + shown(n.final_name) + " (la anterior está en " +
                                shown(n.old_name) + ")"
                          : "no se ha podido quitar la tabla nueva " + shown(n.final_name);
      all_back = false;
    }
    if (all_back) error += nothing_changed;
  }

  void drop_old() {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (had_old[i]) remove_named_file(names[i].old_name);
    }
  }
};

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
    error = "el nombre de la carpeta \"" + tools::shown_text(folder) +
            "\" tiene caracteres que faltan en la página de códigos 437";
    return false;
  }
  if (!prefix->empty() && prefix->back() != '/') prefix->push_back('/');

  AllNames names;
  for (int i = 0; i < word_length_count; ++i) {
    const std::string name = *prefix + dictionary_name(shortest_word + i);
    names[static_cast<std::size_t>(i)] = {name, name + ".part", name + ".old"};
  }
  for (const TableNames& n : names) {
    if (!can_take_file(n.final_name, error) || !can_take_file(n.old_name, error)) {
      error += nothing_changed;
      return false;
    }
  }
  // A part left by an earlier run would make the table layer ask before
  // overwriting it, and a tool answers no.
  remove_parts(names);
  for (int i = 0; i < word_length_count; ++i) {
    const TableNames& n = names[static_cast<std::size_t>(i)];
    if (!write_table(n.part_name, shortest_word + i, table_records(list, static_cast<std::size_t>(i)))) {
      error = "no se puede escribir " + shown(n.part_name) + std::string(nothing_changed);
      remove_parts(names);
      return false;
    }
  }
  Swap swap{names};
  if (!swap.run(error)) {
    swap.undo(error);
    remove_parts(names);
    return false;
  }
  swap.drop_old();
  return true;
}

}  // namespace quenador::dict
