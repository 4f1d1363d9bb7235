// SPDX-License-Identifier: GPL-3.0-or-later
// The journal of a switch of the dictionary tables: a few lines for
// whoever finds the file, then what the switch puts in, so that whoever
// finishes it can check each new table before it takes the place of an
// old one. A line a table, from Palabra5.dbf to Palabra9.dbf: its name, the
// size of the new table in bytes and its checksum in hexadecimal; then a
// line "fin", written last.
//
// A journal that does not end so (empty, cut short, garbage, or written by
// an earlier version of the program, with its first lines only) proves
// nothing: the switch it stands for is undone by the names alone.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_digest.hpp"
#include "search/word_lengths.hpp"

namespace quenador {

// The new tables, by length from 5 to 9.
using SwitchDigests = std::array<FileDigest, word_length_count>;

std::string switch_journal_text(const SwitchDigests& digests);

// The digests of a journal's text; nothing when it is not whole.
std::optional<SwitchDigests> read_switch_journal(std::string_view text);

}  // namespace quenador
