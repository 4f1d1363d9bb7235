// SPDX-License-Identifier: GPL-3.0-or-later
// What the writers of the dictionary tables and of the forms table share:
// the names in their messages, the folder their names start with, the key
// of a word, and records written in blocks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/table_file.hpp"

namespace quenador::dict {

// A name in a message: the file system's UTF-8, outside bytes escaped.
std::string shown_name(const std::string& cp437_name);

// The folder given on the command line as the code page 437 start of the
// tables' names, ending in '/' unless it is empty; nothing, with error
// saying why, when it has characters code page 437 lacks.
std::optional<std::string> folder_prefix(const std::string& folder, std::string& error);

// The key of a word: its letters in lower case, in the letter order.
std::string word_key(const std::string& word);

// The weights of the letters of text (compare_words), up to its first NUL
// and at most longest_word of them, into out, which holds that many: an
// order of records by such bytes, compared one by one and padded with 0
// (which no letter weighs), is that of compare_words.
void weigh_into(std::string_view text, std::uint8_t* out);

// The records go out in blocks of about this many bytes, each with one
// seek and one write.
inline constexpr std::size_t record_block_size = std::size_t{1} << 20;

// Appends count records to a table made anew: make(i) makes record i in
// the record buffer, blanked first, as one appended alone, and answers
// whether it could. Stops at the first that fails.
template <typename MakeRecord>
bool append_in_blocks(TableFile& table, std::size_t count, MakeRecord make) {
  const std::size_t record_length = table.record.size();
  const std::size_t per_block = std::max<std::size_t>(1, record_block_size / record_length);
  std::vector<std::uint8_t> block;
  block.reserve(std::min(count, per_block) * record_length);
  bool ok = true;
  for (std::size_t i = 0; ok && i < count; ++i) {
    std::fill(table.record.begin(), table.record.end(), static_cast<std::uint8_t>(' '));
    ok = make(i);
    block.insert(block.end(), table.record.begin(), table.record.end());
    if (ok && (block.size() == per_block * record_length || i + 1 == count)) {
      std::int32_t first = 0;
      ok = append_records(table, block, first);
      block.clear();
    }
  }
  return ok;
}

}  // namespace quenador::dict
