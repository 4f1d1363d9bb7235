// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page_keys.hpp"

#include "text/cp437_literal.hpp"
#include "ui/keyboard.hpp"

namespace quenador {

using namespace literals;

// Moves a page index owned by the caller according to a key, and supplies the matching help line;
// no state is kept here.
std::string_view page_keys_help() {
  return "RE PAG: página anterior. AV PAG: siguiente. INICIO: primera. FIN: última."_cp;
}

bool turn_page(KeyCode key, std::size_t& page, std::size_t last) {
  if (key == keys::pgup || key == keys::pgdn) {
    // Tested before the step: page is unsigned, so going back from 0 would wrap to a huge index.
    // With last 0 both keys beep.
    const bool can = key == keys::pgup ? page > 0 : page < last;
    if (!can) {
      error_beep();
    } else {
      page = key == keys::pgup ? page - 1 : page + 1;
    }
  } else if (key == keys::home) {
    page = 0;
  } else if (key == keys::end) {
    page = last;
  } else {
    return false;
  }
  // A refused PgUp or PgDn also ends here, so the caller treats it as handled.
  return true;
}

}  // namespace quenador
