// quenador-solve: the words of problems, as the result screen shows them.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "search/search_run.hpp"
#include "tools/common/tool_host.hpp"
#include "tools/common/tool_text.hpp"
#include "text/cp437.hpp"
#include "text/letter_order.hpp"
#include "tools/quenador-solve/input_lines.hpp"
#include "tools/quenador-solve/problem_text.hpp"

namespace {

using namespace quenador;

constexpr std::string_view usage =
    "Usage: quenador-solve [--dir DIR] [--all] [PROBLEM ...]\n"
    "\n"
    "Prints the words that each PROBLEM (nine letters of the Spanish alphabet,\n"
    "either case, n and ñ alike allowed) gives, as the result screen shows them:\n"
    "the problem in capitals, then a line \"N: words\" for each length from 9 down\n"
    "to 5, at most eight words a length, then an empty line. With no PROBLEM,\n"
    "reads one problem per line from standard input.\n"
    "\n"
    "  --dir DIR  read Palabra5.dbf to Palabra9.dbf from DIR (default: the\n"
    "             current folder)\n"
    "  --all      every word of every matching key, with no limit of eight\n"
    "\n"
    "Exit status: 0 when every problem was solved with all five tables; 1 when a\n"
    "table could not be opened (its length then prints \"N:\") or lacks records\n"
    "its header counts (the words of those it holds are printed); 2 when a\n"
    "problem was not nine letters (the others are still solved).\n";

constexpr int lengths = 5;

struct Solver {
  std::string folder;  // CP437, ending in '/' unless empty
  bool folder_ok = true;
  bool all = false;
  bool tables_opened = false;
  TablePtr tables[lengths];  // index 9 - length
  bool cut_short_told[lengths] = {};  // for the table open now
  bool tables_to_check = false;       // the solver has waited for input since it last looked
  bool table_missing = false;
  bool problem_refused = false;
  std::string out;

  void open_table_of(int i) {
    if (folder_ok) tables[i] = open_dictionary(folder + dictionary_name(9 - i));
    cut_short_told[i] = false;
    table_missing = table_missing || !tables[i];
  }

  void open_tables() {
    tables_opened = true;
    for (int i = 0; i < lengths; ++i) open_table_of(i);
  }

  // Before the solver waits for more problems on its input it prints the
  // answers it has; a table that another program has changed meanwhile (a
  // new dictionary made, a file cut) is read afresh for the next problem.
  // Problems that came together are answered from the tables as they were.
  void before_waiting() {
    flush();
    std::fflush(stdout);
    tables_to_check = tables_opened;
  }

  void reopen_changed_tables() {
    tables_to_check = false;
    for (int i = 0; i < lengths; ++i) {
      if (!tables[i] || !table_file_changed(*tables[i])) continue;
      close_table(std::move(tables[i]));
      open_table_of(i);
    }
  }

  // The words of a table cut short are those of the records it holds; the
  // user is told once, and the exit status says it.
  void tell_if_cut_short(int i) {
    if (cut_short_told[i] || !table_cut_short(*tables[i])) return;
    cut_short_told[i] = true;
    table_missing = true;
    alert_bad_format(tables[i]->file.name);
  }

  void solve(std::string_view text) {
    const std::optional<std::string> problem = solve::problem_from_utf8(text);
    if (!problem) {
      std::fprintf(stderr, "quenador-solve: \"%.*s\" is not nine letters of the Spanish alphabet\n",
                   static_cast<int>(text.size()), text.data());
      problem_refused = true;
      return;
    }
    if (!tables_opened) {
      open_tables();
    } else if (tables_to_check) {
      reopen_changed_tables();
    }
    std::string letters = *problem;
    lower_string(letters);
    out += cp437_to_utf8(*problem);
    out += '\n';
    for (int i = 0; i < lengths; ++i) {
      const int length = 9 - i;
      out += static_cast<char>('0' + length);
      out += ':';
      if (tables[i]) {
        const std::optional<KeyList> keys = build_keys(letters, length);
        find_words(*tables[i], *keys, all ? 0 : words_per_length, all, [this](int, std::string_view word) {
          out += ' ';
          out += cp437_to_utf8(word.substr(0, word.find_last_not_of(' ') + 1));
        });
        tell_if_cut_short(i);
      }
      out += '\n';
    }
    out += '\n';
    flush_if_large();
  }

  void flush_if_large() {
    if (out.size() < 1 << 16) return;
    flush();
  }
  void flush() {
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
  }
};

}  // namespace

int main(int argc, char** argv) {
  Solver solver;
  std::string folder;
  std::vector<std::string_view> problems;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(usage.data(), stdout);
      return 0;
    }
    if (arg == "--all") {
      solver.all = true;
    } else if (arg == "--dir" && i + 1 < argc) {
      folder = argv[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      std::fputs(usage.data(), stderr);
      return 2;
    } else {
      problems.push_back(arg);
    }
  }

  tools::start_tool();
  if (!folder.empty()) {
    const std::optional<std::string> cp437 = utf8_to_cp437(folder);
    if (cp437) {
      solver.folder = *cp437;
      if (solver.folder.back() != '/') solver.folder.push_back('/');
    } else {
      std::fprintf(stderr, "quenador-solve: the folder name %s has characters that code page 437 lacks\n",
                   folder.c_str());
      solver.folder_ok = false;
    }
  }

  if (!problems.empty()) {
    for (std::string_view p : problems) solver.solve(p);
  } else {
    solve::InputLines input(STDIN_FILENO);
    while (const std::optional<std::string_view> line = input.next([&solver] { solver.before_waiting(); })) {
      const std::string_view text = tools::trimmed(*line);
      if (!text.empty()) solver.solve(text);
    }
  }
  solver.flush();
  for (TablePtr& t : solver.tables) {
    if (t) close_table(std::move(t));
  }
  if (solver.problem_refused) return 2;
  return solver.table_missing ? 1 : 0;
}
