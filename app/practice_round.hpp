// SPDX-License-Identifier: GPL-3.0-or-later
// The fourth way of the analyse command, ">Práctica con reloj": a round of
// the contest against the clock. The player asks for the nine letters one by
// one (V a vowel, C a consonant, ENTER lets the program choose the rest),
// types a word while the clock counts down, and reads whether it counts
// and why, the best word, the points, the result screen of the search and,
// on T, every word the letters allow.
#pragma once

#include <string>

#include "app/problem.hpp"
#include "app/run_state.hpp"
#include "search/word_judgement.hpp"

namespace quenador {

// The countdown's box, rows 8 to 16, and the player's field on row 18.
inline constexpr std::uint8_t word_field_row = 18;
inline constexpr std::uint8_t word_field_col = 41;

// True when the round was played to its judgement: problem holds its nine
// letters, to be saved as the recording mode says, and state.practice
// counts it. False when the player gave up (ESC while the letters were
// drawn or the clock ran): nothing is judged, counted or saved.
bool practice_round(RunState& state, Problem& problem);

// The letters of a round, one tile after the other: false on ESC.
bool draw_practice_problem(const LetterCounts& weights, Problem& problem);
// The rest of a round on letters drawn: the clock and the player's word,
// the judgement, the result screen and the list of every word. False when
// the player gave the round up (ESC while the clock runs, and yes to the
// question): the result screen and the list then show the answers, and
// nothing is judged or counted.
bool play_practice_problem(RunState& state, const Problem& problem);

// The session's tally, letters and numbers rounds together: the rounds, and
// the player's points of those the best answers would have given, as the
// round's own "Puntos: 7 de 9.": "Rondas: 3. Tus puntos: 20 de 25."
std::string session_line(const PracticeTally& tally);

}  // namespace quenador
