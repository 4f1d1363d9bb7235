// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/status.hpp"

#include <cstdio>
#include <string>

#include "text/cp437.hpp"
#include "text/cp437_literal.hpp"
#include "ui/keyboard.hpp"
#include "ui/screen.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

namespace {

// Sends each question, wait message, alert and notice through one table of four functions, held in
// current_path and replaceable at run time. The screen table clears both status rows, writes text
// and key prompt, and, except for the wait message, blocks for a key and clears to black. The
// other tables write alerts to standard error or merely count what they drop. Clearing the area
// and showing key help bypass the table and write to the screen model whichever path is in force.
constexpr std::uint8_t message_width = 80;

constexpr KeyCode yes_no_keys[] = {'s', 'S', keys::enter, 'n', 'N', keys::esc, 0};
constexpr KeyCode space_keys[] = {keys::space, 0};

void write_at(std::uint8_t row, std::string_view text) {
  move_to(row, 0);
  write_text(text);
}

void write_message(std::string_view message) {
  move_to(message_row, 0);
  write_text_cut(message, message_width);
}

bool screen_ask_yes_no(std::string_view question) {
  clear_status(pc::black);
  set_colours(colour::prompt);
  write_at(prompt_row, "ENTER, s: Sí.  ESC, n: No"_cp);
  set_colours(colour::message);
  write_message(question);
  // The cursor waits one blank after the question when that is on the row.
  const std::size_t after = up_to_nul(question).size() + 1;
  // Compared before the cast, so a long question cannot wrap into a small column. With 80 columns,
  // a question of 78 characters puts the cursor at 79; one of 79 gives 80 and skips the move.
  if (after < screen_cols) move_to(message_row, static_cast<std::uint8_t>(after));
  set_cursor(1);
  const KeyCode key = wait_key_in(yes_no_keys);
  clear_status(pc::black);
  return key == keys::enter || key == 's' || key == 'S';
}

void screen_show_wait(std::string_view message) {
  clear_status(pc::black);
  const std::string text = concat_strings(up_to_nul(message), "... ");
  set_colours(colour::prompt);
  write_at(prompt_row, "Espera un momento, por favor.");
  set_colours(colour::message);
  // Written after the prompt row, so that the cursor ends up behind the message and not behind the
  // prompt.
  write_at(message_row, text);
  set_cursor(1);
  // The caller's long work follows without a wait, so the host must show
  // the notice now.
  present_screen();
}

void screen_show_alert(std::string_view message) {
  clear_status(colour::alert.back);
  set_colours(colour::alert);
  write_message(message);
  write_at(prompt_row, "Pulsa ESPACIO para continuar: ");
  set_cursor(1);
  // With the sound on, the key wait starts only after this one-second tone; with it off, at once.
  tone(100, 1.0f);
  wait_key_in(space_keys);
  clear_status(pc::black);
}

void screen_show_notice(std::string_view message) {
  clear_status(pc::black);
  set_colours(colour::message);
  write_message(message);
  set_colours(colour::prompt);
  write_at(prompt_row, "Pulsa una tecla para continuar: ");
  set_cursor(1);
  read_key();
  clear_status(pc::black);
}

bool stderr_ask_yes_no(std::string_view) { return false; }
void stderr_drop(std::string_view) {}

void stderr_show_alert(std::string_view message) {
  const std::string line = cp437_to_utf8(up_to_nul(message)) + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

// Entries are matched by position to the members of MessagePath. The last three share one type, so
// swapping them would still compile.
constexpr MessagePath screen_path{screen_ask_yes_no, screen_show_wait, screen_show_alert, screen_show_notice};
constexpr MessagePath stderr_path{stderr_ask_yes_no, stderr_drop, stderr_show_alert, stderr_drop};

const MessagePath* current_path = &screen_path;

}  // namespace

// The back colour stays set afterwards, so callers choose their own colours after this call, not
// before.
void clear_status(std::uint8_t back_colour) {
  set_back_colour(back_colour);
  move_to(message_row, 0);
  clear_to_eol();
  move_to(prompt_row, 0);
  clear_to_eol();
}

bool ask_yes_no(std::string_view question) { return current_path->ask_yes_no(question); }
void show_wait(std::string_view message) { current_path->show_wait(message); }
void show_alert(std::string_view message) { current_path->show_alert(message); }
void show_notice(std::string_view message) { current_path->show_notice(message); }

// The help goes up while a menu or key loop waits with its cursor in place,
// so the cursor is put back where it was.
void show_help_lines(std::string_view first, std::string_view second) {
  const ScreenImage& image = screen_image();
  // Copied now because image refers to the live model, whose cursor moves with the writes below.
  const std::uint8_t row = static_cast<std::uint8_t>(image.cursor_row);
  const std::uint8_t col = static_cast<std::uint8_t>(image.cursor_col);
  clear_status(colour::key_help.back);
  set_colours(colour::key_help);
  write_at(message_row, first);
  write_at(prompt_row, second);
  move_to(row, col);
}

const MessagePath& screen_message_path() { return screen_path; }
const MessagePath& stderr_message_path() { return stderr_path; }

const MessagePath& set_message_path(const MessagePath& path) {
  // Bound to the table itself, not to the pointer, so the assignment below leaves it referring to
  // the old path.
  const MessagePath& previous = *current_path;
  current_path = &path;
  return previous;
}

namespace {

// Never reset, so that nested QuietMessages can share it: each compares it with its own starting
// value. If an outer one starts at 5 and an inner one at 7, a message making it 8 counts for both.
unsigned long quietly_said = 0;
bool answer_no_quietly(std::string_view) {
  ++quietly_said;
  return false;
}
void drop_quietly(std::string_view) { ++quietly_said; }
constexpr MessagePath quiet_path{answer_no_quietly, drop_quietly, drop_quietly, drop_quietly};

}  // namespace

QuietMessages::QuietMessages() : previous_(set_message_path(quiet_path)), said_before_(quietly_said) {}
// Nested objects must end in reverse order of creation, as scopes ensure, or an outdated path
// would be put back.
QuietMessages::~QuietMessages() { set_message_path(previous_); }
bool QuietMessages::spoke() const { return quietly_said != said_before_; }

}  // namespace quenador
