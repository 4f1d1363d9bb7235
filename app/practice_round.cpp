// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/practice_round.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "app/column_order.hpp"
#include "app/countdown_box.hpp"
#include "app/history_table.hpp"
#include "app/practice_draw.hpp"
#include "app/rules_in_force.hpp"
#include "app/problem_entry.hpp"
#include "app/word_list_screen.hpp"
#include "search/dictionary_folder.hpp"
#include "search/every_word.hpp"
#include "search/search_run.hpp"
#include "text/cp437_literal.hpp"
#include "text/letter_order.hpp"
#include "ui/frames.hpp"
#include "ui/keyboard.hpp"
#include "ui/line_editor.hpp"
#include "ui/screen.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

namespace {

// The countdown: rows 8 to 16, columns 28 to 51; its heading, the digits
// on rows 10 to 14 and their unit, each centred inside.
constexpr Box clock_box{.top = 8, .left = 28, .cell_height = 7, .cell_width = 22};

// The judgement: rows 8 to 18, columns 5 to 74.
constexpr Box judgement_box{.top = 8, .left = 5, .cell_height = 9, .cell_width = 68};
constexpr std::uint8_t judgement_text_col = 8;
constexpr std::uint8_t judgement_text_width = 64;

constexpr KeyCode draw_keys[] = {'v', 'V', 'c', 'C', keys::enter, keys::esc, 0};
constexpr KeyCode review_keys[] = {'t', 'T', keys::enter, keys::esc, 0};

// What may be typed as a word: the letters of the alphabet in both cases,
// and the accented vowels, which count as the plain ones.
constexpr auto word_characters = [] {
  constexpr std::string_view others = "\xA0\x82\xA1\xA2\xA3\x81\x90\x9A";  // á é í ó ú ü É Ü
  std::array<KeyCode, 2 * spanish_alphabet.size() + others.size() + 1> list{};
  std::size_t n = 0;
  for (char c : spanish_alphabet) {
    list[n++] = static_cast<std::uint8_t>(c);
    list[n++] = c == '\xA5' ? KeyCode{0xA4} : static_cast<KeyCode>(c - 'A' + 'a');
  }
  for (char c : others) list[n++] = static_cast<std::uint8_t>(c);
  list[n] = 0;
  return list;
}();

void draw_clock_screen(int seconds) {
  draw_countdown_box(clock_box, seconds);
  set_colours(colour::box);
  move_to(word_field_row, 29);
  write_text("Tu palabra:");
}

// The countdown as the line editor's clock: the time left at the start and
// at every whole second after it, until none is left.
EditClock countdown(int seconds) {
  EditClock clock{"Escribe tu palabra: solo letras, nueve como mucho."_cp,
                  "ENTER: la das ya. ESC: abandona la ronda. F5: borra"_cp, word_characters.data(), {},
                  [] { return ask_yes_no("¿Abandonas la ronda?"_cp); }};
  if (seconds <= 0) return clock;
  clock.tick = [seconds, start = std::optional<std::uint64_t>{}](std::uint64_t now) mutable
      -> std::optional<std::uint64_t> {
    if (!start) start = now;
    const auto elapsed = static_cast<int>((now - *start) / 1000);
    const int left = seconds - elapsed;
    show_seconds_left(clock_box, left > 0 ? left : 0);
    if (left <= 0) {
      time_up_tone();
      return std::nullopt;
    }
    if (left <= ticking_seconds) tick_tone();
    return *start + static_cast<std::uint64_t>(elapsed + 1) * 1000;
  };
  return clock;
}

// The folder of the tables of the rules in force.
std::string tables_prefix(const Settings& settings) {
  return set_prefix(choose_dictionary_folder(dictionary_places()).prefix, tables_for(settings.rules));
}

// The dictionary tables of the search's folder, opened without a word: a
// table that cannot be used is reported once a round, by the search that
// draws the result screen (and named by the judgement when it is the one
// of the word's length).
OpenDictionaries open_dictionaries_quietly(const std::string& prefix) {
  const QuietMessages quiet;
  return open_dictionaries(prefix);
}

// The judgement of the player's word, the forms table read without a word:
// a table that cannot be used only leaves the reasons out.
Judgement judge_quietly(std::string_view word, const Problem& problem, const EveryWord& every,
                        const std::string& prefix) {
  const QuietMessages quiet;
  return judge_word_with_forms(word, letters_of(problem), every, prefix);
}

const LetterCounts& letter_weights_of(RunState& state) {
  if (!state.letter_counts) {
    // The letters are weighed by the classic round's words, whatever the
    // rules: a plural's s would weigh more than the round's letters do.
    OpenDictionaries open = open_dictionaries_quietly(tables_prefix(Settings{}));
    state.letter_counts = count_letters(tables_of(open));
    close_dictionaries(open);
  }
  return *state.letter_counts;
}

// The lines of text, each at most width long, broken between words.
std::vector<std::string> wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  while (text.size() > width) {
    std::size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
  }
  lines.emplace_back(text);
  return lines;
}

void write_at(std::uint8_t row, std::string_view text, Colours colours) {
  set_colours(colours);
  move_to(row, judgement_text_col);
  write_text_cut(text, judgement_text_width);
}

void show_judgement(const Judgement& j, const PracticeTally& tally) {
  clear_rect(pc::black, 7, 0, 21, 79);
  judgement_box.draw();
  set_colours(colour::box_heading);
  move_to(judgement_box.top + 1, 29);
  write_text("Resultado de la ronda");
  const Colours reason_colours = j.verdict == Verdict::valid ? colour::box_heading : colour::none_found;
  const std::string reason = as_sentence(judgement_reason(j));
  const std::vector<std::string> reason_lines = wrapped(reason, judgement_text_width);
  for (std::size_t i = 0; i < reason_lines.size() && i < 2; ++i) {
    write_at(static_cast<std::uint8_t>(judgement_box.top + 3 + i), reason_lines[i], reason_colours);
  }
  write_at(judgement_box.top + 6, as_sentence(best_word_text(j)), colour::plain);
  write_at(judgement_box.top + 7, as_sentence(points_text(j)), colour::plain);
  write_at(judgement_box.top + 9, session_line(tally), colour::box);
  show_notice(reason);
}

// The player's word on the result screen, marked where the search wrote
// it; a word the column does not show goes on the line below the column.
void mark_players_word(const Judgement& j, const ShownWords& shown) {
  if (j.verdict != Verdict::valid) return;
  const std::vector<std::string>& words = shown[length_index(j.length)];
  const auto at = std::find(words.begin(), words.end(), j.dictionary_word);
  const int index = at == words.end() ? words_per_length : static_cast<int>(at - words.begin());
  const ResultPlace place = result_word_place(j.length, index);
  set_colours(colour::players_word);
  move_to(place.row, place.col);
  write_text(j.dictionary_word);
}

void show_results(const Problem& problem, const Judgement& j, const Settings& settings) {
  clear_rect(pc::black, 7, 0, 21, 79);
  show_wait("Buscando");
  mark_players_word(j, search_words(letters_of(problem), column_order(settings), tables_for(settings.rules)));
}

// The result screen until the player goes on; T shows every word and then
// the result screen again.
void review(const Problem& problem, const Judgement& j, const EveryWord& every, const RunState& state) {
  const PracticeTally& tally = state.practice;
  show_results(problem, j, state.settings);
  for (;;) {
    show_help_lines(session_line(tally), "T: todas las palabras. ENTER, ESC: sigue."_cp);
    const KeyCode key = wait_key_in(review_keys);
    if (key != 't' && key != 'T') break;
    show_every_word(every, j.verdict == Verdict::valid ? j.dictionary_word : std::string{});
    show_results(problem, j, state.settings);
  }
  clear_status(pc::black);
}

}  // namespace

std::string session_line(const PracticeTally& tally) {
  return concat_strings("Rondas: ", signed_to_text(tally.rounds), ". Tus puntos: ", signed_to_text(tally.points),
                        " de ", signed_to_text(tally.best_points), ".");
}

bool draw_practice_problem(const LetterCounts& weights, Problem& problem) {
  problem.fill(' ');
  problem[problem_length] = '\0';
  show_problem(problem);
  std::string drawn;
  auto place = [&](char letter) {
    draw_letter_tile(static_cast<int>(drawn.size()), letter, colour::plain.back);
    drawn.push_back(letter);
    problem[drawn.size() - 1] = letter;
  };
  // Why the last key was refused, told in place of the help's first line.
  std::string_view refused;
  while (drawn.size() < std::size_t{problem_length}) {
    const int position = static_cast<int>(drawn.size());
    draw_letter_tile(position, ' ', colour::field.back);
    const std::string letter = concat_strings("Letra ", signed_to_text(position + 1), " de 9. ");
    show_help_lines(concat_strings(letter, refused.empty() ? "V: vocal. C: consonante." : refused),
                    "ENTER: el programa elige las demás. ESC: abandona la ronda."_cp);
    refused = {};
    const KeyCode key = wait_key_in(draw_keys);
    if (key == keys::esc) {
      clear_status(pc::black);
      return false;
    }
    if (key == keys::enter) {
      for (bool vowel : kinds_to_complete(drawn)) place(draw_practice_letter(vowel, drawn, weights));
      continue;
    }
    const bool vowel = key == 'v' || key == 'V';
    if (!may_draw(vowel, drawn)) {
      error_beep();
      refused = vowel ? "Ya hay seis vocales: C, una consonante." : "Ya hay seis consonantes: V, una vocal.";
      continue;
    }
    place(draw_practice_letter(vowel, drawn, weights));
  }
  clear_status(pc::black);
  return true;
}

bool practice_round(RunState& state, Problem& problem) {
  return draw_practice_problem(letter_weights_of(state), problem) && play_practice_problem(state, problem);
}

bool play_practice_problem(RunState& state, const Problem& problem) {
  show_problem(problem);
  const int seconds = state.settings.clock_seconds;
  draw_clock_screen(seconds);
  const TimedEdit typed = edit_line_timed("", problem_length, word_field_row, word_field_col, colour::field.back,
                                          colour::field.text, countdown(seconds));
  const bool given_up = typed.end == EditEnd::cancelled;

  show_wait(given_up ? "Buscando" : "Comprobando tu palabra");
  const std::string prefix = tables_prefix(state.settings);
  OpenDictionaries open = open_dictionaries_quietly(prefix);
  const EveryWord every = find_every_word(tables_of(open), letters_of(problem));
  close_dictionaries(open);
  if (given_up) {
    // The answers all the same, with no word of the player's and no score.
    review(problem, Judgement{}, every, state);
    return false;
  }
  const Judgement j = judge_quietly(typed.text, problem, every, prefix);

  // Kept before it is shown: a round judged is a round of the history,
  // whatever happens while its result is read.
  append_history(history_file(state.settings.problems_file),
                 history_record(RoundKind::letters, letters_of(problem), typed.text, j.points, j.best_points));
  PracticeTally& tally = state.practice;
  ++tally.rounds;
  tally.points += j.points;
  tally.best_points += j.best_points;
  show_judgement(j, tally);
  review(problem, j, every, state);
  return true;
}

}  // namespace quenador
