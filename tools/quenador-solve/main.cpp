// SPDX-License-Identifier: GPL-3.0-or-later
// quenador-solve: the words of problems, as the result screen shows them.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "search/dictionary_folder.hpp"
#include "search/dictionary_lookup.hpp"
#include "search/dictionary_switch.hpp"
#include "search/every_word.hpp"
#include "search/search_run.hpp"
#include "search/word_judgement.hpp"
#include "search/word_lengths.hpp"
#include "text/cp437.hpp"
#include "text/letter_order.hpp"
#include "text/utf8.hpp"
#include "tools/common/command_line.hpp"
#include "tools/common/line_reader.hpp"
#include "tools/common/tool_host.hpp"
#include "platform/program_output.hpp"
#include "tools/common/tool_text.hpp"
#include "tools/quenador-solve/problem_text.hpp"
#include "tools/quenador-solve/watched_input.hpp"

namespace {

using namespace quenador;

constexpr std::string_view synopsis =
    "Uso: quenador-solve [--dir CARPETA] [--orden ORDEN] [--all] [PROBLEMA ...]\n"
    "     quenador-solve [--dir CARPETA] --check PALABRA LETRAS\n";

constexpr std::string_view description =
    "\n"
    "Escribe las palabras que da cada PROBLEMA, como las muestra la pantalla de\n"
    "resultados: el problema en mayúsculas, una línea \"N: palabras\" para cada\n"
    "longitud de 9 a 5 letras, con ocho palabras como mucho por longitud, y una\n"
    "línea vacía. Un PROBLEMA son nueve letras del alfabeto español, en\n"
    "mayúsculas o en minúsculas; la n y la ñ son letras distintas, y las vocales\n"
    "de una palabra cuentan igual con tilde o sin ella. Sin PROBLEMA, lee un\n"
    "problema por línea de la entrada estándar.\n"
    "\n"
    "  --dir CARPETA  lee Palabra5.dbf a Palabra9.dbf de CARPETA y de ninguna\n"
    "                 otra parte; también --dir=CARPETA. Sin ella, de la carpeta\n"
    "                 actual si tiene alguna, si no de la que nombra\n"
    "                 QUENADOR_DICCIONARIO, si no de las tablas instaladas\n"
    "  --orden ORDEN  el orden de las palabras de cada longitud: conocidas (lo\n"
    "                 normal), las ocho más conocidas de todas las claves, la\n"
    "                 más conocida primero; claves, la primera palabra de cada\n"
    "                 una de las ocho primeras claves que están en la tabla, en\n"
    "                 el orden de las claves; también --orden=ORDEN\n"
    "  --all          todas las palabras, sin el límite de ocho: de cada\n"
    "                 longitud, la más conocida primero, con cualquier ORDEN\n"
    "  --check PALABRA LETRAS\n"
    "                 dice si PALABRA vale con las nueve LETRAS, como la juzga\n"
    "                 la práctica con reloj del programa: el motivo, la mejor\n"
    "                 palabra y los puntos, una línea cada cosa; no hacen falta\n"
    "                 las tildes\n"
    "  --help, -h     muestra esta ayuda y termina\n"
    "  --version      muestra la versión y la licencia y termina\n"
    "\n"
    "Estado de salida: 0 cuando cada problema se ha resuelto con las cinco tablas;\n"
    "1 cuando la CARPETA de --dir no existe o no es una carpeta (se dice solo\n"
    "eso), cuando una tabla no se ha podido abrir (su longitud sale como \"N:\", sin\n"
    "palabras) o tiene menos registros de los que dice su cabecera (salen las\n"
    "palabras de los que tiene), cuando las claves de una tabla no estaban en\n"
    "orden o sus registros se repetían (se dice una vez), o la entrada no se ha\n"
    "podido leer o la salida escribir; 2 cuando un problema no era de nueve letras (los demás se\n"
    "resuelven igual) o la orden estaba mal escrita. Con --check: 0 cuando la\n"
    "palabra vale, 1 cuando no (o no se ha podido leer la tabla de su longitud),\n"
    "2 cuando las LETRAS no son nueve o la orden estaba mal escrita.\n";

struct Solver {
  std::string folder;  // CP437, ending in '/' unless empty
  bool folder_ok = true;
  std::string none_found;  // said once, before the tables' own messages
  bool all = false;
  ColumnOrder order = ColumnOrder::best_known;
  bool tables_opened = false;
  bool refused = false;  // the tables were half switched when last looked at
  OpenDictionaries tables;  // by length_index
  bool cut_short_told[word_length_count] = {};  // for the table open now
  bool tables_to_check = false;       // the solver has waited for input since it last looked
  bool table_missing = false;
  bool problem_refused = false;
  bool output_failed = false;
  std::string out;

  void open_table_of(int i) {
    if (folder_ok) tables[i] = open_dictionary(folder + dictionary_name(longest_word - i));
    cut_short_told[i] = false;
    table_missing = table_missing || !tables[i];
  }

  // Tables left half switched are not read: the alert says so, and every
  // length goes without words until they are settled.
  bool tables_readable(unsigned wait_ms = switch_wait_ms) {
    refused = folder_ok && !settle_dictionary_switch(folder, wait_ms);
    table_missing = table_missing || refused;
    return !refused;
  }

  void close_tables() { close_dictionaries(tables); }

  // The five tables, of one set: when another program switched them while
  // they were opened, the switch is waited for and they are opened again.
  // Switches that never stop coming are told as tables half switched.
  // The waits of all the attempts together last about as long as one.
  void open_whole_set() {
    const bool missing_before = table_missing;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point give_up = Clock::now() + std::chrono::milliseconds(switch_wait_ms);
    for (int attempt = 0; attempt == 0 || Clock::now() < give_up; ++attempt) {
      table_missing = missing_before;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(give_up - Clock::now()).count();
      if (!tables_readable(static_cast<unsigned>(std::max<long long>(left, 0)))) return;
      for (int i = 0; i < word_length_count; ++i) open_table_of(i);
      if (dictionary_tables_in_place(folder, tables)) return;
      close_tables();
      // A switch under way is given a moment to move its next table.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    alert_half_switched(folder);
    refused = true;
    table_missing = true;
  }

  void open_tables() {
    tables_opened = true;
    if (!none_found.empty()) complain(none_found);
    open_whole_set();
  }

  // Before the solver waits for more problems on its input it prints the
  // answers it has; a table that another program has changed meanwhile (a
  // new dictionary made, a file cut) is read afresh for the next problem.
  // Problems that came together are answered from the tables as they were.
  void before_waiting() {
    flush();
    output_failed = !flush_output() || output_failed;
    tables_to_check = tables_opened;
  }

  void reopen_changed_tables() {
    tables_to_check = false;
    const bool were_refused = refused;
    if (!tables_readable()) {
      close_tables();
      return;
    }
    if (were_refused) {
      open_whole_set();
      return;
    }
    for (int i = 0; i < word_length_count; ++i) {
      if (!tables[i] || !table_file_may_have_changed(*tables[i])) continue;
      close_table(std::move(tables[i]));
      open_table_of(i);
    }
    // Some of them new, some as they were: of one set only if no switch
    // moved them meanwhile.
    if (!dictionary_tables_in_place(folder, tables)) {
      close_tables();
      open_whole_set();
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

  // where: "" for a problem from the command line, or "línea N: ".
  void solve(std::string_view text, const std::string& where) {
    const std::optional<std::string> problem = solve::problem_from_utf8(text);
    if (!problem) {
      complain(where + tools::quoted_excerpt(text) + " no es un problema de nueve letras del alfabeto español");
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
    // Every word comes from the lookup that the practice round lists.
    const EveryWord every = all ? find_every_word(tables_of(tables), *problem) : EveryWord{};
    for (int i = 0; i < word_length_count; ++i) {
      const int length = longest_word - i;
      out += static_cast<char>('0' + length);
      out += ':';
      if (tables[i]) {
        if (all) {
          for (const FoundWord& w : every.by_length[static_cast<std::size_t>(i)]) {
            out += ' ';
            out += cp437_to_utf8(w.word);
          }
        } else {
          const std::optional<KeyList> keys = build_keys(letters, length);
          find_column_words(*tables[i], *keys, order, [this](int, std::string_view word) {
            out += ' ';
            out += cp437_to_utf8(word.substr(0, word.find_last_not_of(' ') + 1));
          });
        }
        tell_if_cut_short(i);
      }
      out += '\n';
    }
    out += '\n';
    flush_if_large();
  }

  // --check: the judgement of the word, a line for its reason, one for the
  // best word and one for the points. True when the word counts.
  bool check(std::string_view word, const std::string& problem) {
    open_tables();
    const EveryWord every = find_every_word(tables_of(tables), problem);
    for (int i = 0; i < word_length_count; ++i) {
      if (tables[i]) tell_if_cut_short(i);
    }
    const Judgement j = judge_word(word, problem, every);
    for (const std::string& line : {judgement_reason(j), best_word_text(j), points_text(j)}) {
      out += cp437_to_utf8(line);
      out += '\n';
    }
    return j.verdict == Verdict::valid;
  }

  void flush_if_large() {
    if (out.size() < 1 << 16) return;
    flush();
  }
  void flush() {
    output_failed = !write_output(out) || output_failed;
    out.clear();
  }
};

std::string none_found_message(const DictionaryFolder& chosen) {
  std::string text = "no hay tablas del diccionario (Palabra5.dbf a Palabra9.dbf) en ";
  for (std::size_t i = 0; i < chosen.looked_in.size(); ++i) {
    if (i > 0) text += " ni en ";
    text += chosen.looked_in[i].empty() ? "la carpeta actual" : tools::shown_text(chosen.looked_in[i]);
  }
  return text + "; --dir o " + dictionary_folder_variable + " nombran la carpeta que las tiene";
}

// What --check lacks when only left arguments follow it.
std::string check_arguments_missing(int left) {
  return left == 0 ? "faltan la PALABRA y las LETRAS tras --check" : "faltan las LETRAS tras --check PALABRA";
}

// A folder named by --dir that is none is told once, rather than each of
// its tables; false then.
bool dir_is_a_folder(const std::string& folder) {
  if (folder.empty()) return true;
  const std::string fault = tools::folder_fault(folder);
  if (fault.empty()) return true;
  complain(fault);
  return false;
}

// Problems from standard input, one a line; false when it could not be read.
bool solve_input(Solver& solver) {
  const std::function<void()> before_waiting = [&solver] { solver.before_waiting(); };
  const solve::WatchedInput input(STDIN_FILENO, before_waiting);
  tools::InputLine line;
  errno = 0;
  while (!solver.output_failed && tools::read_line(input.file(), line)) {
    const std::string where = "línea " + std::to_string(line.number) + ": ";
    if (line.too_long()) {
      complain(where + tools::too_long_message(line));
      solver.problem_refused = true;
      continue;
    }
    const std::string_view text = tools::trimmed(line.text);
    if (!text.empty()) solver.solve(text, where);
  }
  if (!std::ferror(input.file())) return true;
  complain("no se puede leer la entrada: " + system_reason(errno));
  return false;
}

// --orden ORDEN at argv[i]: taken (order set), missing (no ORDEN or not
// one of the two), or absent; error says what was wrong.
tools::OptionValue take_order(int argc, char** argv, int& i, ColumnOrder& order, std::string& error) {
  std::string value;
  const tools::OptionValue given = tools::take_option_value("--orden", argc, argv, i, value);
  if (given == tools::OptionValue::missing) error = "falta el ORDEN tras --orden (conocidas o claves)";
  if (given != tools::OptionValue::taken) return given;
  if (value == "conocidas") {
    order = ColumnOrder::best_known;
  } else if (value == "claves") {
    order = ColumnOrder::keys;
  } else {
    error = "el ORDEN " + tools::quoted_excerpt(value) + " no es conocidas ni claves";
    return tools::OptionValue::missing;
  }
  return given;
}

}  // namespace

int main(int argc, char** argv) {
  tools::start_tool("quenador-solve");
  Solver solver;
  std::string folder;
  bool dir_given = false;
  std::vector<std::string_view> problems;
  std::optional<std::pair<std::string_view, std::string_view>> check;  // PALABRA, LETRAS
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return tools::print_help(std::string(synopsis) + std::string(description));
    if (arg == "--version") return tools::print_version();
    const tools::OptionValue dir = tools::take_option_value("--dir", argc, argv, i, folder);
    if (dir == tools::OptionValue::missing) return tools::command_line_error("falta la CARPETA tras --dir", synopsis);
    if (dir == tools::OptionValue::taken) {
      dir_given = true;
      continue;
    }
    std::string order_error;
    const tools::OptionValue order = take_order(argc, argv, i, solver.order, order_error);
    if (order == tools::OptionValue::missing) return tools::command_line_error(order_error, synopsis);
    if (order == tools::OptionValue::taken) continue;
    if (arg == "--check") {
      if (i + 2 >= argc) return tools::command_line_error(check_arguments_missing(argc - i - 1), synopsis);
      check.emplace(argv[i + 1], argv[i + 2]);
      i += 2;
    } else if (arg == "--all") {
      solver.all = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return tools::command_line_error(tools::unknown_option(arg), synopsis);
    } else {
      problems.push_back(arg);
    }
  }

  std::optional<std::string> check_word;
  std::optional<std::string> check_letters;
  if (check) {
    if (solver.all || !problems.empty()) {
      return tools::command_line_error("--check no va con --all ni con otros problemas", synopsis);
    }
    check_letters = solve::problem_from_utf8(check->second);
    if (!check_letters) {
      return tools::command_line_error(
          "las LETRAS " + tools::quoted_excerpt(check->second) + " no son nueve letras del alfabeto español",
          synopsis);
    }
    // A word typed on macOS may come with its accents decomposed, as the
    // LETRAS may.
    check_word = utf8_to_cp437(compose_latin_letters(check->first));
    if (!check_word) {
      return tools::command_line_error(
          "la PALABRA " + tools::quoted_excerpt(check->first) + " tiene caracteres que faltan en la página de códigos 437",
          synopsis);
    }
  }

  if (dir_given && !dir_is_a_folder(folder)) return 1;
  if (!folder.empty()) {
    const std::optional<std::string> cp437 = utf8_to_cp437(folder);
    if (cp437) {
      solver.folder = *cp437;
      if (solver.folder.back() != '/') solver.folder.push_back('/');
    } else {
      complain("el nombre de la carpeta \"" + tools::shown_text(folder) +
                      "\" tiene caracteres que faltan en la página de códigos 437");
      solver.folder_ok = false;
    }
  } else if (!dir_given) {
    const DictionaryFolder chosen = choose_dictionary_folder(program_dictionary_places());
    solver.folder = chosen.prefix;
    if (!chosen.holds_tables) solver.none_found = none_found_message(chosen);
  }

  bool input_ok = true;
  bool counts = false;
  if (check) {
    counts = solver.check(*check_word, *check_letters);
  } else if (!problems.empty()) {
    for (std::string_view p : problems) {
      if (!solver.output_failed) solver.solve(p, "");
    }
  } else {
    input_ok = solve_input(solver);
  }
  solver.flush();
  const bool output_ok = finish_output();
  // The tables were only read: the system takes them back with the
  // process, all at once, faster than they are closed and unmapped one by
  // one. They stay where the program can still reach them.
  static auto* const left_open = new OpenDictionaries;
  *left_open = std::move(solver.tables);
  if (!output_ok || !input_ok) return 1;
  if (check) return counts ? 0 : 1;
  if (solver.problem_refused) return 2;
  // Tables whose keys are out of order may have missed words.
  return solver.table_missing || dictionary_disorder_told() ? 1 : 0;
}
