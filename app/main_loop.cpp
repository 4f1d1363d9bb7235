// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_loop.hpp"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "about/version.hpp"
#include "app/analyse_command.hpp"
#include "app/configuration.hpp"
#include "app/help_command.hpp"
#include "app/history_table.hpp"
#include "app/options_command.hpp"
#include "app/rules_in_force.hpp"
#include "app/settings.hpp"
#include "app/work_area.hpp"
#include "platform/host.hpp"
#include "platform/random.hpp"
#include "search/search_run.hpp"
#include "text/cp437.hpp"
#include "text/cp437_literal.hpp"
#include "platform/program_output.hpp"
#include "ui/file_open.hpp"
#include "ui/frames.hpp"
#include "ui/keyboard.hpp"
#include "ui/menus.hpp"
#include "ui/screen.hpp"
#include "ui/status.hpp"

namespace quenador {

using namespace literals;

namespace {

constexpr const char* main_items[] = {">Salida"_cp.data(), ">Explica"_cp.data(), ">Búsqueda"_cp.data(),
                                      ">Opciones"_cp.data(), nullptr};

enum MainItem : std::int32_t { item_quit = 1, item_help = 2, item_analyse = 3, item_options = 4 };

// Rows 1 to 3 across the screen, the main menu bar inside.
constexpr Box desktop{.top = 1, .left = 0, .cell_width = 78, .colours = colour::desktop};

constexpr std::string_view usage_text =
    "Uso: quenador [FICHERO]\n"
    "\n"
    "Resuelve la prueba de las letras: con nueve letras, las palabras más\n"
    "largas del diccionario, de nueve letras a cinco.\n"
    "\n"
    "  FICHERO    el fichero de configuración; sin él se lee Quenador.cnf\n"
    "             cuando existe\n"
    "  --help, -h muestra esta ayuda y termina\n"
    "  --version  muestra la versión y termina\n"
    "\n"
    "Quenador.cnf y la tabla de problemas Quenador.dbf se buscan en la carpeta\n"
    "actual. Las tablas del diccionario (Palabra5.dbf a Palabra9.dbf) también,\n"
    "y si allí no hay ninguna, en la carpeta que nombra QUENADOR_DICCIONARIO o,\n"
    "sin ella, en la carpeta donde se instalaron.\n"
    "\n"
    "Las rondas jugadas se guardan en Historial.dbf, junto a la tabla de\n"
    "problemas.\n"_cp;

// The answer to --help or --version, checked as the tools check theirs: a
// text that cannot be written (a full disk) is told on standard error, and
// the exit status is 1.
int print_and_end(std::string_view utf8) {
  set_tool_name("quenador");
  return write_output(utf8) && flush_output() ? 0 : 1;
}

}  // namespace

void set_default_settings(Settings& settings) { settings = Settings{}; }

void read_start_configuration(Settings& settings, const char* name) {
  if (name != nullptr) {
    // Opened by the name exactly as given, whatever its characters.
    read_configuration(settings, HostFileName{name});
    return;
  }
  const std::string default_name = make_file_name("Quenador", "cnf");
  if (file_exists(default_name)) read_configuration(settings, default_name);
}

void main_loop(RunState& state) {
  std::int32_t start = item_analyse;
  bool quit = false;
  while (!quit) {
    const std::int32_t chosen = run_bar_menu(2, 2, 77, main_items, start);
    switch (chosen) {
      case item_help:
        help_command();
        start = chosen;
        break;
      case item_analyse:
        analyse_command(state);
        start = chosen;
        break;
      case item_options:
        options_command(state.settings);
        start = chosen;
        break;
      default:  // ESC or Salida
        quit = ask_yes_no("¿Quieres terminar el programa?"_cp);
        start = item_quit;
        break;
    }
    clear_work_area();
  }
}

int run_program(int argc, char** argv) {
  RunState state;
  return run_program(argc, argv, state);
}

int run_program(int argc, char** argv, RunState& state) {
  const char* config_name = argc > 1 ? argv[1] : nullptr;
  if (config_name != nullptr && (std::strcmp(config_name, "--help") == 0 || std::strcmp(config_name, "-h") == 0)) {
    return print_and_end(cp437_to_utf8(usage_text));
  }
  if (config_name != nullptr && std::strcmp(config_name, "--version") == 0) return print_and_end(version_text("quenador"));

  // The tones obey the run's own sound setting, from the configuration on.
  const SoundSwitchInUse sound(state.settings.sound_on);
  if (!start_screen()) return 1;
  show_title("Quenador", "1.2", "Tramell", "Febrero 1998");
  seed_random(static_cast<std::uint16_t>(host().ticks_since_midnight() & 0xFFFFu));
  set_default_settings(state.settings);
  read_start_configuration(state.settings, config_name);
  // The tally goes on from the rounds of earlier runs.
  state.practice = tally_of_history(state.settings.problems_file);
  desktop.draw();
  // The first search finds its tables open and ready, made so while the
  // menu waits for its first key.
  when_waiting([&state] { prepare_search_tables(tables_for(state.settings.rules)); });
  main_loop(state);
  stop_screen();
  return 0;
}

}  // namespace quenador
