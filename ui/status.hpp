// SPDX-License-Identifier: GPL-3.0-or-later
// The status area, rows 22 and 23: questions, alerts, notices, wait messages
// and key help. It is also the one way the lower layers tell the user of a
// failure, so the messages go through a replaceable path: the program shows
// them on the screen, a command-line tool sends them to standard error and
// answers every question with no.
#pragma once

#include <cstdint>
#include <string_view>

namespace quenador {

// The status area's two rows: the message or question, then the key prompt
// or the second line of key help.
inline constexpr std::uint8_t message_row = 22;
inline constexpr std::uint8_t prompt_row = 23;

void clear_status(std::uint8_t back_colour);
bool ask_yes_no(std::string_view question);
void show_wait(std::string_view message);
void show_alert(std::string_view message);
void show_notice(std::string_view message);
void show_help_lines(std::string_view first, std::string_view second);

// Where ask_yes_no, show_wait, show_alert and show_notice go. Texts are CP437.
struct MessagePath {
  bool (*ask_yes_no)(std::string_view question);
  void (*show_wait)(std::string_view message);
  void (*show_alert)(std::string_view message);
  void (*show_notice)(std::string_view message);
};

// The screen's own path (the default).
const MessagePath& screen_message_path();
// Standard error, in UTF-8, a line per alert; questions are answered no and
// wait messages and notices are dropped.
const MessagePath& stderr_message_path();
// Pre: path outlives its use. Returns the path that was in force.
const MessagePath& set_message_path(const MessagePath& path);

// While one lives, nothing is said: questions are answered no, and waits,
// alerts and notices are dropped. spoke() tells whether any would have been
// said meanwhile. The path in force before comes back with its end.
class QuietMessages {
 public:
  QuietMessages();
  ~QuietMessages();
  QuietMessages(const QuietMessages&) = delete;
  QuietMessages& operator=(const QuietMessages&) = delete;
  bool spoke() const;

 private:
  const MessagePath& previous_;
  unsigned long said_before_;
};

}  // namespace quenador
