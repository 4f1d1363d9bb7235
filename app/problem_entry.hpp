// SPDX-License-Identifier: GPL-3.0-or-later
// Two of the ways to obtain a problem, the letter picker and the generator,
// and the problem row that shows the nine letters at the top of the work
// area (rows 4 to 6, columns 13 to 67), one framed cell per letter.
#pragma once

#include <array>
#include <cstdint>

#include "app/problem.hpp"
#include "platform/host.hpp"

namespace quenador {

inline constexpr std::size_t alphabet_size = 27;
inline constexpr std::size_t letter_pool_size = 69;

// The Spanish alphabet in capitals, Ñ (0xA5) between N and O; no terminator.
extern const std::array<char, alphabet_size> alphabet;
// How many times each letter of alphabet stands in the pool; they add up to
// letter_pool_size, so vowels come up more often than rare consonants.
extern const std::array<std::uint16_t, alphabet_size> letter_weights;

// Draws the problem row with the nine letters on black tiles.
void show_problem(const Problem& problem);
// Pre: position 0 to 8. The tile of one position, on row 5, in plain text
// colour on the given background (the field's red while it is picked).
void draw_letter_tile(int position, char letter, std::uint8_t back_colour);
// What one step of the picker gives: the letter to keep at the position
// (the capital of a letter typed, else the one it had) and the key that
// ended the step.
struct PickedLetter {
  char letter;
  KeyCode key;
};
// Highlights the position and waits for a letter or a moving key.
PickedLetter pick_letter(int position, char letter);
// The picker over all nine positions, from the problem it accepted last
// (ABCDEFGHI at start-up). True on ENTER with the problem in buffer, and
// in last_typed_problem; false on ESC, which leaves last_typed_problem.
bool type_problem(Problem& buffer, Problem& last_typed_problem);

// Every letter of alphabet in order, each repeated by its weight.
std::array<char, letter_pool_size> letter_pool();
// One letter drawn from the pool by the pseudo-random generator.
char draw_letter();
// Nine independent draws; always true.
bool generate_problem(Problem& buffer);

}  // namespace quenador
