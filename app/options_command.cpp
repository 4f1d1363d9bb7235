// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/options_command.hpp"

#include <cstdint>

#include "text/cp437_literal.hpp"
#include "ui/frames.hpp"
#include "ui/keyboard.hpp"
#include "ui/line_editor.hpp"
#include "ui/menus.hpp"
#include "ui/screen.hpp"

namespace quenador {

using namespace literals;

namespace {

constexpr const char* option_items[] = {">Sonido"_cp.data(), ">Grabación"_cp.data(), ">Fichero"_cp.data(), nullptr};
// In the order of RecordingMode's values, from 1.
constexpr const char* mode_items[] = {">Automática"_cp.data(), ">Manual"_cp.data(), ">Nunca"_cp.data(), nullptr};

// Rows 4 to 8, columns 54 to 79: the menu and the values beside it. It stays
// until the main loop clears the work area.
constexpr Box options_box{.top = 4, .left = 54, .cell_height = 3, .cell_width = 24};
// Rows 10 to 17, columns 25 to 54.
constexpr Box mode_box{.top = 10, .left = 25, .cell_height = 6, .cell_width = 28};
// Rows 10 to 14, columns 19 to 59.
constexpr Box file_box{.top = 10, .left = 19, .cell_height = 3, .cell_width = 39};

void write_at(std::uint8_t row, std::uint8_t col, std::string_view text) {
  move_to(row, col);
  write_text(text);
}

void show_values(const Settings& settings) {
  set_colours(colour::box);
  write_at(5, 68, sound_value_text(settings.sound_on != 0));
  write_at(6, 68, recording_mode_text(settings.recording_mode));
}

}  // namespace

std::string_view sound_value_text(bool on) { return on ? "Encendido" : "Apagado  "; }

std::string_view recording_mode_text(RecordingMode mode) {
  switch (mode) {
    case RecordingMode::automatic:
      return "Automática"_cp;
    case RecordingMode::manual:
      return "Manual    ";
    case RecordingMode::never:
      return "Nunca     ";
  }
  return "          ";
}

RecordingMode choose_recording_mode(RecordingMode mode) {
  mode_box.draw();
  write_at(11, 27, "Elige el modo de grabación"_cp);
  write_at(12, 27, "de los problemas:");
  const std::int32_t chosen = run_list_menu(14, 33, 16, 53, mode_items, static_cast<std::int32_t>(mode));
  mode_box.clear();
  return chosen == 0 ? mode : static_cast<RecordingMode>(chosen);
}

void choose_problems_file(std::string& name) {
  file_box.draw();
  write_at(11, 21, "Elige el nuevo fichero de problemas:");
  name = edit_line(name, static_cast<std::int16_t>(problems_file_max), 13, 21, colour::field.back, colour::field.text);
  file_box.clear();
}

void options_command(Settings& settings) {
  options_box.draw();
  std::int32_t start = 1;
  for (;;) {
    show_values(settings);
    start = run_list_menu(5, 55, 7, 66, option_items, start);
    switch (start) {
      case 1:
        settings.sound_on = settings.sound_on != 0 ? 0 : 1;
        break;
      case 2:
        settings.recording_mode = choose_recording_mode(settings.recording_mode);
        break;
      case 3:
        choose_problems_file(settings.problems_file);
        break;
      default:
        return;
    }
  }
}

}  // namespace quenador
