// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_command.hpp"

#include <array>
#include <cstdint>

#include "app/work_area.hpp"
#include "text/cp437_literal.hpp"
#include "ui/menus.hpp"
#include "ui/screen.hpp"
#include "ui/status.hpp"

namespace quenador {

using namespace literals;

namespace {

// Problema has the P, so Práctica marks its first free letter, as Programa
// does; Contacto has the C, and Cifras the i.
constexpr const char* help_items[] = {">Problema"_cp.data(), "P>rograma"_cp.data(), ">Autores"_cp.data(),
                                      ">Contacto"_cp.data(), "Prác>tica"_cp.data(), "C>ifras"_cp.data(), nullptr};

// In the order of the items.
const std::array<HelpPage, 6> help_pages{help_page_problema, help_page_programa, help_page_autores, help_page_contacto,
                                         help_page_practica, help_page_cifras};

constexpr std::int32_t help_item_count = static_cast<std::int32_t>(std::size(help_items) - 1);
static_assert(help_item_count == std::tuple_size_v<decltype(help_pages)>);

void write_lines(HelpPage lines, std::uint8_t top, std::uint8_t col) {
  set_colours(colour::plain);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    move_to(static_cast<std::uint8_t>(top + i), col);
    write_text(lines[i]);
  }
}

}  // namespace

void show_help_page(HelpPage lines) {
  write_lines(lines, 5, 10);
  show_notice("");
}

void help_command() {
  std::int32_t start = 1;
  for (;;) {
    clear_work_area();
    write_lines(help_introduction, 6, 15);
    const std::int32_t chosen =
        run_list_menu(11, 34, static_cast<std::uint8_t>(10 + help_item_count), 50, help_items, start);
    clear_work_area();
    if (chosen <= 0 || chosen > help_item_count) return;
    show_help_page(help_pages[static_cast<std::size_t>(chosen - 1)]);
    start = chosen + 1 > help_item_count ? 1 : chosen + 1;
  }
}

}  // namespace quenador
