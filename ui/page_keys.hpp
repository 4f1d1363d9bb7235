// SPDX-License-Identifier: GPL-3.0-or-later
// The keys that turn the pages of a list shown a page at a time: PgUp and
// PgDn one page back or on (the error beep at the first or the last), Home
// the first page and End the last.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/host.hpp"

namespace quenador {

// The help line that names them.
std::string_view page_keys_help();

// True when key is one of them, page then being the page it turns to (from
// 0, up to last).
bool turn_page(KeyCode key, std::size_t& page, std::size_t last);

}  // namespace quenador
