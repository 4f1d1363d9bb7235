// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/version.hpp"

#ifndef QUENADOR_VERSION
#error "the build gives the version"
#endif

namespace quenador {

std::string_view program_version() { return QUENADOR_VERSION; }

std::string version_text(std::string_view program) {
  std::string text(program);
  text += ' ';
  text += program_version();
  text += '\n';
  text += licence_line;
  text +=
      "\nEs software libre: puedes cambiarlo y redistribuirlo.\n"
      "No hay NINGUNA GARANTÍA, en la medida en que lo permita la ley.\n";
  return text;
}

}  // namespace quenador
