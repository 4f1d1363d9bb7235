// SPDX-License-Identifier: GPL-3.0-or-later
// A count that goes up whenever some map is seen to hold less of its file
// than before: a reader that notes it before reading in place, and finds it
// moved afterwards, reads again from what the maps still hold. The maps
// (platform/mapped_file.cpp) keep it; it is read inline, since the lookups
// ask for it before every record they read in place.
#pragma once

#include <atomic>
#include <cstdint>

namespace quenador {

namespace map_cuts_detail {
extern std::atomic<std::uint32_t> count;
}  // namespace map_cuts_detail

inline std::uint32_t map_cuts_seen() { return map_cuts_detail::count.load(std::memory_order_relaxed); }

}  // namespace quenador
