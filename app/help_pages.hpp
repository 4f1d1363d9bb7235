// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the help command: its introduction and the six pages, each a
// fixed list of CP437 lines, an empty line being an empty string.
#pragma once

#include <span>
#include <string_view>

namespace quenador {

using HelpPage = std::span<const std::string_view>;

extern const HelpPage help_introduction;
extern const HelpPage help_page_problema;
extern const HelpPage help_page_programa;
extern const HelpPage help_page_autores;
extern const HelpPage help_page_contacto;
extern const HelpPage help_page_practica;
extern const HelpPage help_page_cifras;

}  // namespace quenador
