// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/options_command.hpp"

#include <optional>

#include "text/cp437_literal.hpp"
#include "ui/frames.hpp"
#include "ui/keyboard.hpp"
#include "ui/line_editor.hpp"
#include "ui/menus.hpp"
#include "ui/screen.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

namespace {

// In the order of the options' numbers, from 1.
enum Option : std::int32_t {
  sound_option = 1,
  recording_option,
  file_option,
  rules_option,
  order_option,
  letters_clock_option,
  numbers_clock_option,
};

constexpr const char* option_items[] = {">Sonido"_cp.data(), ">Grabación"_cp.data(), ">Fichero"_cp.data(),
                                        ">Reglas"_cp.data(), ">Orden"_cp.data(),     "Reloj >letras"_cp.data(),
                                        "Reloj >cifras"_cp.data(), nullptr};
// In the order of RecordingMode's values, from 1.
constexpr const char* mode_items[] = {">Automática"_cp.data(), ">Manual"_cp.data(), ">Nunca"_cp.data(), nullptr};

// Rows 4 to 12, columns 46 to 79: the menu on rows 5 to 11 and the values
// beside it from column 64. It stays until the main loop clears the work
// area; the smaller boxes open below it.
constexpr Box options_box{.top = 4, .left = 46, .cell_height = 7, .cell_width = 32};
constexpr std::uint8_t menu_top = options_box.top + 1;
constexpr std::uint8_t menu_left = options_box.left + 1;
constexpr std::uint8_t menu_bottom = menu_top + numbers_clock_option - 1;
constexpr std::uint8_t menu_right = 62;
constexpr std::uint8_t value_col = 64;
// Rows 14 to 21, columns 25 to 54.
constexpr Box mode_box{.top = 14, .left = 25, .cell_height = 6, .cell_width = 28};
// Rows 14 to 18, columns 19 to 59.
constexpr Box file_box{.top = 14, .left = 19, .cell_height = 3, .cell_width = 39};
// Rows 14 to 18, columns 19 to 59: the heading, the range and a field of
// three digits.
constexpr Box clock_box = file_box;
constexpr std::uint8_t clock_digits = 3;

void write_at(std::uint8_t row, std::uint8_t col, std::string_view text) {
  move_to(row, col);
  write_text(text);
}

void show_value(Option option, std::string_view text) {
  write_at(static_cast<std::uint8_t>(menu_top + option - 1), value_col, text);
}

void show_values(const Settings& settings) {
  set_colours(colour::box);
  show_value(sound_option, sound_value_text(settings.sound_on != 0));
  show_value(recording_option, recording_mode_text(settings.recording_mode));
  show_value(rules_option, rules_text(settings.rules));
  show_value(order_option, order_text(settings.order));
  show_value(letters_clock_option, clock_text(settings.clock_seconds));
  show_value(numbers_clock_option, clock_text(settings.numbers_clock_seconds));
}

constexpr KeyCode digit_keys[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 0};

constexpr std::string_view clock_help = "Escribe los segundos: de 10 a 300, o 0 para jugar sin reloj."_cp;
constexpr std::string_view clock_keys_help = "ENTER: acepta. ESC: anula. F4: original. F5: borra";

// The seconds of a clock as typed, when they are a clock's.
std::optional<std::uint16_t> clock_seconds_typed(std::string_view typed) {
  if (typed.empty()) return std::nullopt;
  unsigned n = 0;
  for (char c : typed) n = n * 10 + static_cast<unsigned>(c - '0');
  if (n != 0 && (n < clock_seconds_least || n > clock_seconds_most)) return std::nullopt;
  return static_cast<std::uint16_t>(n);
}

// Why the typed seconds were refused, on the status area's first line.
std::string refusal_of(std::string_view typed) {
  if (typed.empty()) return std::string("Faltan los segundos: de 10 a 300, o 0 para jugar sin reloj."_cp);
  return concat_strings(typed, " no está entre 10 y 300; 0 es jugar sin reloj."_cp);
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

std::string_view rules_text(RuleSet rules) { return rules == RuleSet::current ? "Actuales" : "Clásicas"_cp; }

std::string_view order_text(WordOrder order) { return order == WordOrder::keys ? "Claves   " : "Conocidas"; }

std::string clock_text(std::uint16_t seconds) {
  if (seconds == 0) return "Sin reloj";
  std::string text = concat_strings(unsigned_to_text(seconds), " s");
  text.resize(9, ' ');
  return text;
}

RecordingMode choose_recording_mode(RecordingMode mode) {
  mode_box.draw();
  write_at(mode_box.top + 1, 27, "Elige el modo de grabación"_cp);
  write_at(mode_box.top + 2, 27, "de los problemas:");
  const std::int32_t chosen = run_list_menu(mode_box.top + 4, 33, mode_box.top + 6, 53, mode_items,
                                            static_cast<std::int32_t>(mode));
  mode_box.clear();
  return chosen == 0 ? mode : static_cast<RecordingMode>(chosen);
}

void choose_problems_file(std::string& name) {
  file_box.draw();
  write_at(file_box.top + 1, 21, "Elige el nuevo fichero de problemas:");
  name = edit_line(name, static_cast<std::int16_t>(problems_file_max), file_box.top + 3, 21, colour::field.back,
                   colour::field.text);
  file_box.clear();
}

std::uint16_t choose_clock_seconds(std::uint16_t seconds, std::string_view heading) {
  clock_box.draw();
  write_at(clock_box.top + 1, 21, heading);
  std::string typed = unsigned_to_text(seconds);
  std::string help(clock_help);
  for (;;) {
    const TimedEdit edit = edit_line_timed(typed, clock_digits, clock_box.top + 3, 21, colour::field.back,
                                           colour::field.text, EditClock{help, clock_keys_help, digit_keys, {}});
    if (edit.end == EditEnd::cancelled) break;
    if (const std::optional<std::uint16_t> taken = clock_seconds_typed(edit.text)) {
      seconds = *taken;
      break;
    }
    error_beep();
    help = refusal_of(edit.text);
    typed = edit.text;
  }
  clock_box.clear();
  return seconds;
}

void options_command(Settings& settings) {
  options_box.draw();
  std::int32_t start = sound_option;
  for (;;) {
    show_values(settings);
    start = run_list_menu(menu_top, menu_left, menu_bottom, menu_right, option_items, start);
    switch (start) {
      case sound_option:
        settings.sound_on = settings.sound_on != 0 ? 0 : 1;
        break;
      case recording_option:
        settings.recording_mode = choose_recording_mode(settings.recording_mode);
        break;
      case file_option:
        choose_problems_file(settings.problems_file);
        break;
      case rules_option:
        settings.rules = settings.rules == RuleSet::classic ? RuleSet::current : RuleSet::classic;
        break;
      case order_option:
        settings.order = settings.order == WordOrder::best_known ? WordOrder::keys : WordOrder::best_known;
        break;
      case letters_clock_option:
        settings.clock_seconds = choose_clock_seconds(settings.clock_seconds, "Segundos del reloj de las letras:");
        break;
      case numbers_clock_option:
        settings.numbers_clock_seconds =
            choose_clock_seconds(settings.numbers_clock_seconds, "Segundos del reloj de las cifras:");
        break;
      default:
        return;
    }
  }
}

}  // namespace quenador
