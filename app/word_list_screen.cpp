// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/word_list_screen.hpp"

#include <array>
#include <cstdint>

#include "text/cp437_literal.hpp"
#include "ui/frames.hpp"
#include "ui/keyboard.hpp"
#include "ui/page_keys.hpp"
#include "ui/screen.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

namespace {

// The box of the result screen, rows 7 to 21, columns 2 to 77: the title
// and the page number on row 8, the lines on rows 10 to 20.
constexpr Box list_box{.top = 7, .left = 2, .cell_height = 13, .cell_width = 74, .style = FrameStyle::all_double};
constexpr std::uint8_t first_line_row = 10;
constexpr std::uint8_t first_word_col = 6;
constexpr std::uint8_t word_step = 12;

constexpr std::array<std::string_view, 5> length_names{"Nueve letras", "Ocho letras", "Siete letras", "Seis letras",
                                                      "Cinco letras"};

constexpr KeyCode list_keys[] = {keys::pgup, keys::pgdn, keys::home, keys::end, keys::enter, keys::esc, 't', 'T', 0};

constexpr char marker = '\x10';  // the small triangle before the player's word

std::string heading_text(const ListLine& line, std::size_t count) {
  const std::string_view name = length_names[length_index(line.length)];
  if (line.continued) return concat_strings(name, " (sigue)");
  return concat_strings(name, ": ", unsigned_to_text(static_cast<std::uint32_t>(count)));
}

std::size_t word_count(const EveryWord& every) {
  std::size_t n = 0;
  for (const auto& words : every.by_length) n += words.size();
  return n;
}

void draw_page(const EveryWord& every, const std::vector<ListPage>& pages, std::size_t page,
               std::string_view players_word) {
  list_box.draw();
  set_colours(colour::box_heading);
  move_to(8, 5);
  write_text(concat_strings("Todas las palabras de estas letras: ",
                            unsigned_to_text(static_cast<std::uint32_t>(word_count(every)))));
  if (pages.empty()) {
    set_colours(colour::none_found);
    move_to(first_line_row, first_word_col);
    write_text("Ninguna");
    return;
  }
  set_colours(colour::box);
  const std::string number = concat_strings("Página "_cp, unsigned_to_text(static_cast<std::uint32_t>(page + 1)),
                                            " de ", unsigned_to_text(static_cast<std::uint32_t>(pages.size())));
  move_to(8, static_cast<std::uint8_t>(list_box.right() - 2 - number.size()));
  write_text(number);
  for (std::size_t i = 0; i < pages[page].size(); ++i) {
    const ListLine& line = pages[page][i];
    const auto row = static_cast<std::uint8_t>(first_line_row + i);
    if (line.heading) {
      set_colours(colour::box);
      move_to(row, 4);
      write_text(heading_text(line, every.by_length[length_index(line.length)].size()));
      continue;
    }
    for (std::size_t k = 0; k < line.words.size(); ++k) {
      const auto col = static_cast<std::uint8_t>(first_word_col + word_step * k);
      const bool players = line.words[k] == players_word;
      if (players) {
        set_colours(colour::box_heading);
        move_to(row, static_cast<std::uint8_t>(col - 1));
        write_char(marker);
      }
      set_colours(players ? colour::players_word : colour::plain);
      move_to(row, col);
      write_text(line.words[k]);
    }
  }
}

}  // namespace

std::vector<ListPage> every_word_pages(const EveryWord& every) {
  constexpr auto per_page = std::size_t{list_lines_per_page};
  std::vector<ListPage> pages;
  ListPage page;
  auto next_page = [&] {
    pages.push_back(std::move(page));
    page.clear();
  };
  for (std::size_t i = 0; i < word_length_count; ++i) {
    const std::vector<FoundWord>& words = every.by_length[i];
    if (words.empty()) continue;
    const int length = length_at(i);
    // A heading needs a line of its words after it on its page.
    if (page.size() + 2 > per_page) next_page();
    page.push_back({length, true, false, {}});
    for (std::size_t w = 0; w < words.size(); w += list_words_per_line) {
      if (page.size() == per_page) {
        next_page();
        page.push_back({length, true, true, {}});
      }
      ListLine line{length, false, false, {}};
      for (std::size_t k = w; k < words.size() && k < w + list_words_per_line; ++k) line.words.push_back(words[k].word);
      page.push_back(std::move(line));
    }
  }
  if (!page.empty()) next_page();
  return pages;
}

void show_every_word(const EveryWord& every, std::string_view players_word) {
  const std::vector<ListPage> pages = every_word_pages(every);
  const std::size_t last = pages.empty() ? 0 : pages.size() - 1;
  std::size_t page = 0;
  set_cursor(0);
  for (;;) {
    draw_page(every, pages, page, players_word);
    show_help_lines(page_keys_help(), "ENTER, ESC o T: vuelve al resultado."_cp);
    if (!turn_page(wait_key_in(list_keys), page, last)) break;
  }
  clear_status(pc::black);
}

}  // namespace quenador
