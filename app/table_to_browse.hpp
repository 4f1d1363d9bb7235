// SPDX-License-Identifier: GPL-3.0-or-later
// The table of saved problems that a browser reads, for the problems table
// and the numbers table alike: opened read-only, with its count cut down to
// the records the file holds.
#pragma once

#include <cstddef>
#include <string_view>

#include "table/table_file.hpp"

namespace quenador {

// The table at name, holding at least one record to browse, with at least
// fields_needed fields; nothing, told, when it cannot be read, has fewer
// fields (the wrong format) or holds no problem. An empty file is a table
// whose making was cut short: no problems in it yet. A header that counts
// records the file does not hold (a file cut short, a header from
// elsewhere) is told as a bad format is, and only the records the file
// holds are given; the count is never written back.
TablePtr open_to_browse(std::string_view name, std::size_t fields_needed);

}  // namespace quenador
