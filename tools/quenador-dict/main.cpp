// SPDX-License-Identifier: GPL-3.0-or-later
// quenador-dict: makes the five dictionary tables from a word list.
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "search/search_run.hpp"
#include "tools/common/command_line.hpp"
#include "tools/common/tool_host.hpp"
#include "platform/program_output.hpp"
#include "tools/common/tool_text.hpp"
#include "tools/quenador-dict/dictionary_writer.hpp"
#include "tools/quenador-dict/word_list.hpp"

namespace {

using namespace quenador;

constexpr std::string_view synopsis = "Uso: quenador-dict [--dir CARPETA] LISTA\n";

constexpr std::string_view description =
    "\n"
    "Crea las tablas del diccionario Palabra5.dbf a Palabra9.dbf en CARPETA (si\n"
    "no, en la carpeta actual) a partir de LISTA, un fichero UTF-8 con una\n"
    "palabra por línea. Se descartan las palabras con mayúsculas, con caracteres\n"
    "que no son letras de la página de códigos 437 o de menos de 5 o más de 9\n"
    "letras, y se quitan las repetidas. La n y la ñ son letras distintas: la\n"
    "clave de una palabra lleva la ñ entre la n y la o. Tras la palabra puede\n"
    "ir un tabulador y su peso, un número entero: de las palabras hechas de\n"
    "las mismas letras, la búsqueda encuentra primero la de más peso. Las tablas\n"
    "anteriores se cambian solo cuando las cinco nuevas están escritas, y las\n"
    "cinco o ninguna: un cambio que se corta a mitad lo termina (o lo deshace) el\n"
    "siguiente programa que lea las tablas. El resumen nombra las tres primeras\n"
    "palabras descartadas por cada motivo, y cuántas más hay.\n"
    "\n"
    "  --dir CARPETA  escribe las tablas en CARPETA, que ha de existir; también\n"
    "                 --dir=CARPETA\n"
    "  --help, -h     muestra esta ayuda y termina\n"
    "  --version      muestra la versión y la licencia y termina\n"
    "\n"
    "Estado de salida: 0 cuando las tablas se han escrito; 1 cuando la lista no\n"
    "se ha podido leer, una tabla escribir o el resumen mostrar; 2 cuando la\n"
    "orden estaba mal escrita.\n";

// "2 con mayúsculas: Casa y ÑOÑO", the first words skipped for a reason
// and how many more; nothing when none was.
std::string skipped_line(int count, std::string_view reason, const std::vector<std::string>& named) {
  if (count == 0) return "";
  std::string text = std::to_string(count) + " " + std::string(reason) + ": ";
  const auto more = static_cast<std::size_t>(count) - named.size();
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (i > 0) text += i + 1 == named.size() && more == 0 ? " y " : ", ";
    text += tools::shown_text(named[i], 30);
  }
  if (more > 0) text += " y " + std::to_string(more) + " más";
  return text + "\n";
}

std::string skipped_lines(const dict::SkippedWords& s) {
  return skipped_line(s.with_capitals, "con mayúsculas", s.capitals_named) +
         skipped_line(s.with_other_characters, "con otros caracteres", s.other_characters_named) +
         skipped_line(s.of_other_lengths, "de otras longitudes", s.other_lengths_named) +
         skipped_line(s.duplicates, s.duplicates == 1 ? "repetida" : "repetidas", s.duplicates_named);
}

std::string summary(const dict::WordList& list) {
  std::string text;
  int total = 0;
  for (int length = shortest_word; length <= longest_word; ++length) {
    const auto n = static_cast<int>(list.by_length[static_cast<std::size_t>(length - shortest_word)].size());
    text += dictionary_name(length) + ": " + std::to_string(n) + (n == 1 ? " palabra\n" : " palabras\n");
    total += n;
  }
  const dict::SkippedWords& s = list.skipped;
  text += "Palabras en las tablas: " + std::to_string(total) + ". Descartadas: " + std::to_string(s.with_capitals) +
          " con mayúsculas, " + std::to_string(s.with_other_characters) + " con otros caracteres, " +
          std::to_string(s.of_other_lengths) + " de otras longitudes. Repetidas: " + std::to_string(s.duplicates) +
          ".\n";
  return text + skipped_lines(s);
}

}  // namespace

int main(int argc, char** argv) {
  tools::start_tool("quenador-dict");
  std::string folder;
  std::string word_list;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return tools::print_help(std::string(synopsis) + std::string(description));
    if (arg == "--version") return tools::print_version();
    const tools::OptionValue dir = tools::take_option_value("--dir", argc, argv, i, folder);
    if (dir == tools::OptionValue::missing) return tools::command_line_error("falta la CARPETA tras --dir", synopsis);
    if (dir == tools::OptionValue::taken) continue;
    if (arg.size() > 1 && arg[0] == '-') return tools::command_line_error(tools::unknown_option(arg), synopsis);
    if (!word_list.empty()) {
      return tools::command_line_error("sobra " + tools::quoted_excerpt(arg) + ": se admite una sola LISTA",
                                       synopsis);
    }
    word_list = arg;
  }
  if (word_list.empty()) return tools::command_line_error("falta la LISTA de palabras", synopsis);
  if (!folder.empty()) {
    const std::string fault = tools::folder_fault(folder);
    if (!fault.empty()) {
      complain(fault);
      return 1;
    }
  }

  std::string error;
  const std::optional<dict::WordList> list = dict::read_word_list(word_list, error);
  if (!list || !dict::write_dictionaries(folder, *list, error)) {
    complain(error);
    return 1;
  }
  return write_output(summary(*list)) && finish_output() ? 0 : 1;
}
