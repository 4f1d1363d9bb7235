// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/terminal_caps.hpp"

#include <cstdlib>
#include <cstring>

#include "text/cp437.hpp"
#include "text/cp437_literal.hpp"

// Last: curses.h and term.h define many common words (move, lines,
// cursor_normal, ...) as macros.
#include <curses.h>
#include <term.h>

namespace quenador {
namespace {

using namespace literals;

std::string string_cap(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

bool flag_cap(const char* name) { return tigetflag(name) > 0; }

struct NamedKey {
  const char* cap;
  KeyCode key;
};

constexpr NamedKey named_keys[] = {
    {"kcuu1", keys::up},  {"kcud1", keys::down}, {"kcub1", keys::left}, {"kcuf1", keys::right},
    {"khome", keys::home}, {"kend", keys::end},  {"kpp", keys::pgup},   {"knp", keys::pgdn},
    {"kich1", keys::ins}, {"kdch1", keys::del},  {"kf1", keys::f1},     {"kf2", keys::f2},
    {"kf3", keys::f3},    {"kf4", keys::f4},     {"kf5", keys::f5},     {"kf6", keys::f6},
    {"kf7", keys::f7},    {"kf8", keys::f8},     {"kf9", keys::f9},     {"kf10", keys::f10},
    {"kf11", keys::f11},  {"kf12", keys::f12},   {"kcbt", keys::shift_tab}, {"kent", keys::enter},
};

std::string quoted(const char* term) { return std::string("\"") + term + "\""; }

}  // namespace

ColourDepth colour_depth(const char* colorterm, int terminfo_colours, bool terminfo_rgb) {
  if (colorterm != nullptr && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
    return ColourDepth::direct;
  }
  if (terminfo_rgb || terminfo_colours >= 0x1000000) return ColourDepth::direct;
  if (terminfo_colours >= 16) return ColourDepth::sixteen;
  if (terminfo_colours >= 8) return ColourDepth::eight;
  return ColourDepth::none;
}

std::optional<TerminalCaps> read_terminal_caps(int fd, std::string& why) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    why = cp437_to_utf8("quenador: la variable TERM no dice qué terminal es este"_cp);
    return std::nullopt;
  }
  int status = 0;
  if (setupterm(term, fd, &status) != OK) {
    why = status == -1 ? cp437_to_utf8("quenador: no se encuentra la base de datos terminfo"_cp)
                       : cp437_to_utf8("quenador: el terminal "_cp) + quoted(term) +
                             cp437_to_utf8(" no figura en terminfo"_cp);
    return std::nullopt;
  }

  TerminalCaps caps;
  const bool addressable = !string_cap("cup").empty();
  caps.enter_screen = string_cap("smcup");
  caps.exit_screen = string_cap("rmcup");
  caps.keypad_on = string_cap("smkx");
  caps.keypad_off = string_cap("rmkx");
  caps.cursor_hidden = string_cap("civis");
  caps.cursor_usual = string_cap("cnorm");
  const std::string set_style = string_cap("Ss");
  if (!set_style.empty()) {
    // DECSCUSR 2: a steady block. The toolkit's cursor is the PC's tall block.
    caps.cursor_block = caps.cursor_usual + tiparm(set_style.c_str(), 2);
    // DECSCUSR 0: the shape the user set for the terminal (terminfo's Se
    // often names the block instead).
    caps.cursor_usual = "\x1b[0 q" + caps.cursor_usual;
  } else {
    // Without a cursor style, cvvis is the most visible cursor there is: on
    // the Linux console it is the full block.
    const std::string very_visible = string_cap("cvvis");
    caps.cursor_block = very_visible.empty() ? caps.cursor_usual : very_visible;
  }
  caps.line_drawing = {string_cap("acsc"), string_cap("enacs"), string_cap("smacs"), string_cap("rmacs")};
  caps.colours = colour_depth(std::getenv("COLORTERM"), tigetnum("colors"), flag_cap("RGB") || flag_cap("Tc"));
  for (const NamedKey& k : named_keys) {
    std::string bytes = string_cap(k.cap);
    if (!bytes.empty()) caps.keys.push_back({std::move(bytes), k.key});
  }
  del_curterm(cur_term);

  if (!addressable) {
    why = cp437_to_utf8("quenador: el terminal "_cp) + quoted(term) +
          cp437_to_utf8(" no puede situar el cursor"_cp);
    return std::nullopt;
  }
  return caps;
}

}  // namespace quenador
