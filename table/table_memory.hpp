// SPDX-License-Identifier: GPL-3.0-or-later
// What the table files share inside this folder: buffers that may fail to
// be allocated, and the messages that say so.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace quenador {

// Zero-filled; false when the memory is not there.
template <typename T>
bool allocate_zeroed(std::vector<T>& buffer, std::size_t count) {
  try {
    buffer.assign(count, T{});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void alert_no_memory_for_handle();
void alert_no_memory_for_buffers();

}  // namespace quenador
