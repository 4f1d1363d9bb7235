// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/countdown_box.hpp"

#include <cstdint>
#include <string_view>

#include "ui/big_digits.hpp"
#include "ui/keyboard.hpp"
#include "ui/screen.hpp"

namespace quenador {

namespace {

constexpr std::uint16_t tick_hz = 1000;
constexpr float tick_seconds = 0.05f;
constexpr std::uint16_t time_up_hz = 440;
constexpr float time_up_seconds = 0.8f;

// The heading on the box's first row inside, the digits two rows below.
std::uint8_t digits_row(const Box& box) { return static_cast<std::uint8_t>(box.top + 2); }

void centre_in(const Box& box, std::uint8_t row, std::string_view text, Colours colours) {
  set_colours(colours);
  move_to(row, static_cast<std::uint8_t>(box.left + 1 + (box.cell_width - text.size()) / 2));
  write_text(text);
}

}  // namespace

void show_seconds_left(const Box& box, int seconds) {
  const std::uint8_t top = digits_row(box);
  const auto inside = static_cast<std::uint8_t>(box.left + 1);
  clear_rect(pc::black, top, inside, top + big_digit_rows - 1, static_cast<std::uint8_t>(box.right() - 1));
  const auto value = static_cast<std::uint32_t>(seconds);
  const auto left = static_cast<std::uint8_t>(inside + (box.cell_width - big_number_width(value)) / 2);
  draw_big_number(value, top, left, seconds <= ticking_seconds ? colour::countdown_ending : colour::countdown);
}

void draw_countdown_box(const Box& box, int seconds) {
  box.draw();
  centre_in(box, box.top + 1, "Tiempo", colour::box_heading);
  if (seconds > 0) {
    show_seconds_left(box, seconds);
    centre_in(box, digits_row(box) + big_digit_rows, "segundos", colour::box);
  } else {
    centre_in(box, digits_row(box) + 2, "Sin reloj", colour::plain);
  }
}

void tick_tone() { tone(tick_hz, tick_seconds); }

void time_up_tone() { tone(time_up_hz, time_up_seconds); }

}  // namespace quenador
