// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host.hpp"

#include <cstdio>
#include <cstdlib>

namespace quenador {
namespace {
Host* current_host = nullptr;
}

Host& host() {
  if (current_host == nullptr) {
    std::fputs("quenador: no host installed\n", stderr);
    std::abort();
  }
  return *current_host;
}

void set_host(Host* h) { current_host = h; }

}  // namespace quenador
