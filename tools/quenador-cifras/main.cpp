// SPDX-License-Identifier: GPL-3.0-or-later
// quenador-cifras: the numbers round's games solved, judged and counted.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/program_output.hpp"
#include "search/numbers_judgement.hpp"
#include "search/numbers_solver.hpp"
#include "text/cp437.hpp"
#include "tools/common/command_line.hpp"
#include "tools/common/line_reader.hpp"
#include "tools/common/tool_host.hpp"
#include "tools/common/tool_text.hpp"
#include "tools/quenador-cifras/every_game.hpp"
#include "tools/quenador-cifras/numbers_text.hpp"

namespace {

using namespace quenador;

constexpr std::string_view synopsis =
    "Uso: quenador-cifras [--todas] [N N N N N N OBJETIVO]\n"
    "     quenador-cifras --check PASOS N N N N N N OBJETIVO\n"
    "     quenador-cifras --todos-los-juegos [--detalle] [--hilos H]\n";

constexpr std::string_view description =
    "\n"
    "Resuelve la prueba de cifras: con los seis números N y las operaciones\n"
    "+, -, × y ÷, cada número una vez como mucho, cada resultado un entero\n"
    "positivo y cada división exacta, llega al OBJETIVO o lo más cerca posible.\n"
    "Escribe el problema, la mejor solución con los menos números, un paso por\n"
    "línea, y el valor al que llega: \"Sale exacto: 300\" o \"No sale exacto: 954\n"
    "queda a 1 (955)\"; después, una línea vacía. Los números son del juego (1 a\n"
    "10 dos veces cada uno; 25, 50, 75 y 100 una vez) y el OBJETIVO de 101 a 999.\n"
    "Sin problema en la orden, lee uno por línea de la entrada estándar: siete\n"
    "números separados por blancos.\n"
    "\n"
    "  --todas        todas las soluciones distintas, las de menos números primero;\n"
    "                 dos soluciones son la misma si hacen los mismos resultados\n"
    "                 intermedios con los mismos números\n"
    "  --check PASOS  juzga los PASOS de un jugador, como la práctica con reloj:\n"
    "                 el motivo, lo mejor y los puntos, una línea cada cosa. Los\n"
    "                 pasos, separados por comas o puntos y comas, se escriben\n"
    "                 \"a + b\" (también - x * ÷ / :); o un número solo\n"
    "  --todos-los-juegos\n"
    "                 resuelve cada juego posible (cada sorteo de seis números con\n"
    "                 cada objetivo) y dice cuántos salen exactos\n"
    "  --detalle      con --todos-los-juegos, además una línea por sorteo: sus\n"
    "                 números y, para cada objetivo, distancia/números usados\n"
    "  --hilos H      con --todos-los-juegos, H hilos; sin ella, uno por núcleo\n"
    "  --help, -h     muestra esta ayuda y termina\n"
    "  --version      muestra la versión y la licencia y termina\n"
    "\n"
    "Estado de salida: 0 cuando todo ha ido bien; 1 cuando la entrada no se ha\n"
    "podido leer o la salida escribir; 2 cuando un problema no era del juego (los\n"
    "demás se resuelven igual) o la orden estaba mal escrita. Con --check: 0\n"
    "cuando los pasos llegan al objetivo, 1 cuando no, 2 cuando la orden estaba\n"
    "mal escrita.\n";

struct Options {
  bool every_way = false;
  std::optional<std::string> check;
  bool every_game = false;
  bool detail = false;
  unsigned threads = 0;
  std::vector<std::string_view> words;
};

std::string solve(const NumbersProblem& problem, bool every) {
  if (!every) return cifras::best_block(problem, solve_numbers(problem));
  const NumbersReach reach = reach_numbers(problem.numbers);
  const NumbersNearest best = nearest_value(reach, problem.target);
  return cifras::every_way_block(problem, quenador::every_way(reach, best.value), best);
}

// Problems from standard input, one a line; the exit status.
int solve_input(bool every) {
  tools::InputLine line;
  bool refused = false;
  bool output_ok = true;
  errno = 0;
  while (output_ok && tools::read_line(stdin, line)) {
    const std::string where = "línea " + std::to_string(line.number) + ": ";
    if (line.too_long()) {
      complain(where + tools::too_long_message(line));
      refused = true;
      continue;
    }
    const std::string_view text = tools::trimmed(line.text);
    if (text.empty()) continue;
    std::string why;
    const std::optional<NumbersProblem> problem = cifras::problem_from_line(text, why);
    if (!problem) {
      complain(where + why);
      refused = true;
      continue;
    }
    output_ok = write_output(solve(*problem, every)) && flush_output();
  }
  if (std::ferror(stdin)) {
    complain("no se puede leer la entrada: " + system_reason(errno));
    output_ok = false;
  }
  if (!finish_output() || !output_ok) return 1;
  return refused ? 2 : 0;
}

int check(std::string_view steps_text, const NumbersProblem& problem) {
  const std::optional<std::vector<std::string>> steps = cifras::steps_from_utf8(steps_text);
  if (!steps) {
    return tools::command_line_error("los PASOS tienen caracteres que faltan en la página de códigos 437", synopsis);
  }
  const NumbersJudgement j = judge_numbers(problem, *steps, reach_numbers(problem.numbers));
  std::string out;
  for (const std::string& line : {numbers_reason(j), numbers_best_text(j), numbers_points_text(j)}) {
    out += cp437_to_utf8(line) + "\n";
  }
  if (!write_output(out) || !finish_output()) return 1;
  return j.verdict == NumbersVerdict::reached && j.value == problem.target ? 0 : 1;
}

int every_game(const Options& o) {
  const unsigned threads = o.threads != 0 ? o.threads : std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::string> detail;
  const cifras::EveryGameCount count = cifras::solve_every_game(threads, o.detail ? &detail : nullptr);
  bool ok = true;
  for (const std::string& line : detail) ok = ok && write_output(line);
  ok = ok && write_output("Juegos: " + std::to_string(count.games) + "\nExactos: " + std::to_string(count.exact) + "\n");
  return finish_output() && ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  tools::start_tool("quenador-cifras");
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return tools::print_help(std::string(synopsis) + std::string(description));
    if (arg == "--version") return tools::print_version();
    std::string value;
    const tools::OptionValue threads = tools::take_option_value("--hilos", argc, argv, i, value);
    if (threads == tools::OptionValue::missing) return tools::command_line_error("falta el número H tras --hilos", synopsis);
    if (threads == tools::OptionValue::taken) {
      const int h = std::atoi(value.c_str());
      if (h < 1 || h > 1024 || value.find_first_not_of("0123456789") != std::string::npos) {
        return tools::command_line_error("--hilos pide un número de 1 a 1024, no " + tools::quoted_excerpt(value), synopsis);
      }
      o.threads = static_cast<unsigned>(h);
      continue;
    }
    const tools::OptionValue steps = tools::take_option_value("--check", argc, argv, i, value);
    if (steps == tools::OptionValue::missing) return tools::command_line_error("faltan los PASOS tras --check", synopsis);
    if (steps == tools::OptionValue::taken) {
      o.check = value;
      continue;
    }
    if (arg == "--todas") {
      o.every_way = true;
    } else if (arg == "--todos-los-juegos") {
      o.every_game = true;
    } else if (arg == "--detalle") {
      o.detail = true;
    } else if (arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9')) {
      return tools::command_line_error(tools::unknown_option(arg), synopsis);
    } else {
      o.words.push_back(arg);
    }
  }
  if (o.every_game) {
    if (!o.words.empty() || o.check || o.every_way) {
      return tools::command_line_error("--todos-los-juegos no va con problemas, --check ni --todas", synopsis);
    }
    return every_game(o);
  }
  if (o.detail || o.threads != 0) return tools::command_line_error("--detalle y --hilos van con --todos-los-juegos", synopsis);
  if (o.check && o.every_way) return tools::command_line_error("--check no va con --todas", synopsis);
  if (o.words.empty()) {
    if (o.check) return tools::command_line_error("--check pide el problema tras los PASOS", synopsis);
    return solve_input(o.every_way);
  }
  std::string why;
  const std::optional<NumbersProblem> problem = cifras::problem_from_words(o.words, why);
  if (!problem) return tools::command_line_error(why, synopsis);
  if (o.check) return check(*o.check, *problem);
  const bool ok = write_output(solve(*problem, o.every_way));
  return finish_output() && ok ? 0 : 1;
}
