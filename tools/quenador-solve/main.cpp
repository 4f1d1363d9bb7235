// quenador-solve: the words of problems, as the result screen shows them.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "search/dictionary_folder.hpp"
#include "search/search_run.hpp"
#include "tools/common/tool_host.hpp"
#include "tools/common/tool_text.hpp"
#include "text/cp437.hpp"
#include "text/letter_order.hpp"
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
    "  --dir DIR  read Palabra5.dbf to Palabra9.dbf from DIR, and from nowhere\n"
    "             else (default: the current folder when it holds any of them,\n"
    "             then $QUENADOR_DICCIONARIO, then the installed tables)\n"
    "  --all      every word of every matching key, with no limit of eight\n"
    "\n"
    "Exit status: 0 when every problem was solved with all five tables; 1 when a\n"
    "table could not be opened (its length then prints \"N:\"); 2 when a problem\n"
    "was not nine letters (the others are still solved).\n";

constexpr int lengths = 5;

struct Solver {
  std::string folder;  // CP437, ending in '/' unless empty
  bool folder_ok = true;
  std::string none_found;  // said once, before the tables' own messages
  bool all = false;
  bool tables_opened = false;
  TablePtr tables[lengths];  // index 9 - length
  bool table_missing = false;
  bool problem_refused = false;
  std::string out;

  void open_tables() {
    tables_opened = true;
    std::fputs(none_found.c_str(), stderr);
    for (int i = 0; i < lengths; ++i) {
      if (folder_ok) tables[i] = open_dictionary(folder + dictionary_name(9 - i));
      table_missing = table_missing || !tables[i];
    }
  }

  void solve(std::string_view text) {
    const std::optional<std::string> problem = solve::problem_from_utf8(text);
    if (!problem) {
      std::fprintf(stderr, "quenador-solve: \"%.*s\" is not nine letters of the Spanish alphabet\n",
                   static_cast<int>(text.size()), text.data());
      problem_refused = true;
      return;
    }
    if (!tables_opened) open_tables();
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

std::string none_found_message(const DictionaryFolder& chosen) {
  std::string text = "quenador-solve: no hay tablas del diccionario (Palabra5.dbf a Palabra9.dbf) en ";
  for (std::size_t i = 0; i < chosen.looked_in.size(); ++i) {
    if (i > 0) text += " ni en ";
    text += chosen.looked_in[i].empty() ? "la carpeta actual" : chosen.looked_in[i];
  }
  return text + "; --dir o " + dictionary_folder_variable + " nombran la carpeta que las tiene\n";
}

}  // namespace

int main(int argc, char** argv) {
  Solver solver;
  std::string folder;
  bool dir_given = false;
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
      dir_given = true;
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
  } else if (!dir_given) {
    const DictionaryFolder chosen = choose_dictionary_folder(program_dictionary_places());
    solver.folder = chosen.prefix;
    if (!chosen.holds_tables) solver.none_found = none_found_message(chosen);
  }

  if (!problems.empty()) {
    for (std::string_view p : problems) solver.solve(p);
  } else {
    char* line = nullptr;
    std::size_t capacity = 0;
    ssize_t length = 0;
    while ((length = getline(&line, &capacity, stdin)) >= 0) {
      const std::string_view text = tools::trimmed(std::string_view(line, static_cast<std::size_t>(length)));
      if (!text.empty()) solver.solve(text);
    }
    std::free(line);
  }
  solver.flush();
  for (TablePtr& t : solver.tables) {
    if (t) close_table(std::move(t));
  }
  if (solver.problem_refused) return 2;
  return solver.table_missing ? 1 : 0;
}
