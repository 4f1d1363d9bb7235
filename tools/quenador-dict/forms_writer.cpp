// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/quenador-dict/forms_writer.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/file_stream.hpp"
#include "platform/program_output.hpp"
#include "search/candidate_keys.hpp"
#include "search/word_forms.hpp"
#include "table/table_file.hpp"
#include "text/cp437.hpp"
#include "text/letter_order.hpp"
#include "tools/common/tool_text.hpp"
#include "tools/quenador-dict/table_output.hpp"

namespace quenador::dict {

namespace {

struct FormRecord {
  // The order of the records, as bytes compared one by one: the weights of
  // the key's letters, then of the word's, each padded with 0 (which no
  // letter weighs), then the word's bytes.
  std::array<std::uint8_t, 3 * longest_word> order{};
  std::array<char, longest_word> key{};
  std::uint8_t key_size = 0;
  const LeftOutWord* word = nullptr;
};

FormRecord form_record(const LeftOutWord& w) {
  FormRecord r;
  const std::string key = word_key(w.word);
  r.key_size = static_cast<std::uint8_t>(std::min(key.size(), r.key.size()));
  std::copy_n(key.begin(), r.key_size, r.key.begin());
  r.word = &w;
  weigh_into(key, r.order.data());
  weigh_into(w.word, r.order.data() + longest_word);
  std::copy_n(w.word.begin(), std::min(w.word.size(), static_cast<std::size_t>(longest_word)),
              r.order.begin() + 2 * longest_word);
  return r;
}

// The reasons cut at a comma so that they fit the field.
std::string_view fitted(std::string_view reason) {
  const auto most = static_cast<std::size_t>(forms_field_most);
  if (reason.size() <= most) return reason;
  const std::size_t comma = reason.rfind(',', most);
  return reason.substr(0, comma == std::string_view::npos ? most : comma);
}

bool write_records(const std::string& name, const std::vector<FormRecord>& records) {
  const auto width = static_cast<std::int16_t>(longest_word);
  std::size_t widest = 1;
  for (const FormRecord& r : records) widest = std::max(widest, fitted(r.word->reason).size());
  TablePtr table = create_table(name, {"CLAVE", "PALABRA", "FORMA"}, "CCC",
                                {width, width, static_cast<std::int16_t>(widest)}, {0, 0, 0}, Overwrite::never);
  if (!table) return false;
  set_language_driver(*table, 0x01);
  const bool ok = append_in_blocks(*table, records.size(), [&](std::size_t i) {
    const FormRecord& r = records[i];
    return put_field(*table, 0, std::string_view(r.key.data(), r.key_size)) && put_field(*table, 1, r.word->word) && put_field(*table, 2, fitted(r.word->reason));
  });
  return close_table(std::move(table)) && ok;
}

}  // namespace

bool write_forms_table(const std::string& folder, const WordList& list, std::string& error) {
  const std::optional<std::string> prefix = folder_prefix(folder, error);
  if (!prefix) return false;
  const std::string name = *prefix + std::string(forms_table_name);
  const std::string part = name + ".part";
  // Nothing left out: no table, and none of an earlier list to mislead.
  if (list.left_out.empty()) {
    if (remove_named_file(name) || errno == ENOENT) return true;
    error = "no se puede quitar " + shown_name(name) + ": " + system_reason(errno);
    return false;
  }

  std::vector<FormRecord> records;
  records.reserve(list.left_out.size());
  for (const LeftOutWord& w : list.left_out) records.push_back(form_record(w));
  // Each word is there once: key, word and, for words the letter order
  // weighs alike (quedo, quedó), their bytes order every record.
  std::sort(records.begin(), records.end(), [](const FormRecord& a, const FormRecord& b) { return a.order < b.order; });

  remove_named_file(part);
  if (!write_records(part, records)) {
    remove_named_file(part);
    error = "no se puede escribir " + shown_name(part);
    return false;
  }
  if (!rename_named_file(part, name)) {
    error = "no se puede poner " + shown_name(part) + " en lugar de " + shown_name(name) + ": " + system_reason(errno);
    remove_named_file(part);
    return false;
  }
  return true;
}

}  // namespace quenador::dict
