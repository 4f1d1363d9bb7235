// SPDX-License-Identifier: GPL-3.0-or-later
// One instance of the program saving problems, as a process of its own, for
// the tests and trials of instances saving into one problems table at once
// (under strace's fault injection, say):
//
//   save_instance [--historial|--cifras] TABLE LETTER FIRST COUNT [PAUSE_MS]
//
// saves COUNT problems through the program's own save_problem, each its
// LETTER followed by its number (FIRST, FIRST + 1, ...) in eight letters;
// with --historial, COUNT rounds into the history TABLE through
// append_history, each with such a PROBLEM as its answer; with --cifras,
// COUNT numbers problems into the numbers TABLE through
// save_numbers_problem, each such a PROBLEM told by its numbers: the first
// the LETTER's code, the other five and the target its number in base 1000,
// most significant first,
// with every question answered yes, PAUSE_MS milliseconds apart (none when
// not given), as a user who saves now and then. Each problem saved without an alert is
// written "saved PROBLEM" on standard output as soon as it is saved; each
// alert "alert: MESSAGE" on standard error, in UTF-8. The exit status is 0
// when every problem was saved, 1 when an alert was shown, 2 for bad
// arguments.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "app/history_table.hpp"
#include "app/numbers_table.hpp"
#include "app/problems_table.hpp"
#include "platform/virtual_console.hpp"
#include "text/cp437.hpp"
#include "ui/status.hpp"

namespace {

using namespace quenador;

int alerts = 0;

bool yes(std::string_view) { return true; }
void nothing(std::string_view) {}
void tell_alert(std::string_view message) {
  ++alerts;
  const std::string text = cp437_to_utf8(message);
  std::fprintf(stderr, "alert: %s\n", text.c_str());
}
constexpr MessagePath answering{yes, nothing, tell_alert, nothing};

Problem numbered_problem(char letter, long n) {
  Problem p{};
  p[0] = letter;
  for (int i = 8; i >= 1; --i, n /= 26) p[static_cast<std::size_t>(i)] = static_cast<char>('A' + n % 26);
  p[9] = '\0';
  return p;
}

// The numbers problem that stands for the numbered problem p.
NumbersProblem numbers_for(char letter, long n) {
  NumbersProblem problem;
  problem.numbers[0] = static_cast<unsigned char>(letter);
  for (int i = numbers_in_draw; i >= 1; --i, n /= 1000) {
    const int digits = static_cast<int>(n % 1000);
    if (i == numbers_in_draw) {
      problem.target = digits;
    } else {
      problem.numbers[static_cast<std::size_t>(i)] = digits;
    }
  }
  return problem;
}

}  // namespace

int main(int argc, char** argv) {
  const bool history = argc > 1 && std::string_view(argv[1]) == "--historial";
  const bool numbers = argc > 1 && std::string_view(argv[1]) == "--cifras";
  if (history || numbers) {
    --argc;
    ++argv;
  }
  if ((argc != 5 && argc != 6) || std::string_view(argv[2]).size() != 1) {
    std::fprintf(stderr, "usage: save_instance [--historial|--cifras] TABLE LETTER FIRST COUNT [PAUSE_MS]\n");
    return 2;
  }
  const long pause_ms = argc == 6 ? std::strtol(argv[5], nullptr, 10) : 0;
  const std::string table = argv[1];
  const char letter = argv[2][0];
  const long first = std::strtol(argv[3], nullptr, 10);
  const long count = std::strtol(argv[4], nullptr, 10);
  VirtualConsole console;
  set_host(&console);
  set_message_path(answering);
  std::int32_t position = 0;
  for (long n = first; n < first + count; ++n) {
    const int before = alerts;
    const Problem p = numbered_problem(letter, n);
    if (history) {
      append_history(table, history_record(RoundKind::letters, "CANOERASX", letters_of(p), 5, 9));
    } else if (numbers) {
      save_numbers_problem(table, numbers_for(letter, n), position);
    } else {
      save_problem(table, p, position);
    }
    if (alerts == before) {
      std::printf("saved %s\n", p.data());
      std::fflush(stdout);
    }
    if (pause_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
  }
  set_message_path(screen_message_path());
  set_host(nullptr);
  return alerts == 0 ? 0 : 1;
}
