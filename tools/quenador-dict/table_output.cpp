// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/quenador-dict/table_output.hpp"

#include "search/candidate_keys.hpp"
#include "search/word_lengths.hpp"
#include "text/cp437.hpp"
#include "text/letter_order.hpp"
#include "tools/common/tool_text.hpp"

namespace quenador::dict {

// Carries folder and table names between UTF-8 and code page 437, and derives from words the bytes
// that order records and the key that groups them.
std::string shown_name(const std::string& cp437_name) {
  return '"' + tools::shown_text(cp437_to_utf8(cp437_name)) + '"';
}

std::optional<std::string> folder_prefix(const std::string& folder, std::string& error) {
  std::optional<std::string> prefix = utf8_to_cp437(folder);
  if (!prefix) {
    error = "el nombre de la carpeta \"" + tools::shown_text(folder) +
            "\" tiene caracteres que faltan en la página de códigos 437";
    return std::nullopt;
  }
  // "dict" becomes "dict/", but an empty folder stays empty: a lone '/' would turn the relative
  // names into names at the root.
  if (!prefix->empty() && prefix->back() != '/') prefix->push_back('/');
  return prefix;
}

void weigh_into(std::string_view text, std::uint8_t* out) {
  // Bytes of out past the text are not written, so the caller must have zeroed them.
  for (std::size_t i = 0; i < text.size() && i < static_cast<std::size_t>(longest_word) && text[i] != '\0'; ++i) {
    out[i] = collation_weights[byte_of(text[i])];
  }
}

std::string word_key(const std::string& word) {
  std::string key = word;
  lower_string(key);
  return sort_letters(key, static_cast<int>(key.size()));
}

}  // namespace quenador::dict
