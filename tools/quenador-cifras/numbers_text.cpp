// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/quenador-cifras/numbers_text.hpp"

#include <charconv>
#include <cstdlib>

#include "search/numbers_judgement.hpp"
#include "text/cp437.hpp"
#include "tools/common/tool_text.hpp"

namespace quenador::cifras {

namespace {

// Turns text into a numbers problem and solved problems back into text. A line is split at blanks
// into words, the words become integers, and the finished problem goes through the draw check
// before anyone gets it. The other way, a block is the problem line, the steps and a closing value
// line. Text made here is UTF-8, so what the shared judgement code says in code page 437 is
// converted first. The words are views into the caller's line, which must outlive them.
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  const std::string_view blanks = " \t\r\n";
  while (true) {
    const std::size_t first = line.find_first_not_of(blanks);
    if (first == std::string_view::npos) break;
    line.remove_prefix(first);
    // The last word has no blank after it: find_first_of then gives npos, and the minimum turns
    // that into the length left.
    const std::size_t end = std::min(line.find_first_of(blanks), line.size());
    words.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
  return words;
}

std::string problem_line(const NumbersProblem& problem) {
  return "Números: " + numbers_text(problem.numbers) + ". Objetivo: " + std::to_string(problem.target) + "\n";
}

std::string value_line(int target, int value) {
  std::string text = cp437_to_utf8(value_against_target(target, value));
  // ASCII arithmetic, so the text must begin with a letter from a to z: 'e' - 'a' + 'A' gives 'E'.
  text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text + "\n";
}

}  // namespace

std::optional<NumbersProblem> problem_from_words(const std::vector<std::string_view>& words, std::string& why) {
  if (words.size() != numbers_in_draw + 1) {
    why = "un problema son seis números y el objetivo, siete números en total; hay " + std::to_string(words.size());
    return std::nullopt;
  }
  NumbersProblem problem;
  for (std::size_t i = 0; i < words.size(); ++i) {
    int value = 0;
    const std::string_view w = words[i];
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    // from_chars stops at the first character that is no digit, so "12x" parses as 12 and only the
    // end test refuses it. It also takes a minus sign, hence the last test, which turns away "-0"
    // too. A number too big for int comes back as an error.
    if (error != std::errc{} || end != w.data() + w.size() || w.empty() || w[0] == '-') {
      why = tools::quoted_excerpt(w) + " no es un número entero positivo";
      return std::nullopt;
    }
    if (i < numbers_in_draw) {
      problem.numbers[i] = value;
    } else {
      problem.target = value;
    }
  }
  const DrawCheck check = check_numbers_problem(problem);
  if (check.fault != DrawFault::none) {
    why = cp437_to_utf8(draw_fault_text(check));
    return std::nullopt;
  }
  return problem;
}

std::optional<NumbersProblem> problem_from_line(std::string_view line, std::string& why) {
  return problem_from_words(words_of(line), why);
}

std::string utf8_step_text(const NumbersStep& step) {
  // Indexed by the value of the step's op, so the order here must follow that enumeration.
  // Strings, not characters: × and ÷ take two bytes each in UTF-8.
  static constexpr const char* signs[] = {"+", "-", "×", "÷"};
  return std::to_string(step.left) + " " + signs[static_cast<int>(step.op)] + " " + std::to_string(step.right) +
         " = " + std::to_string(step.result);
}

std::string best_block(const NumbersProblem& problem, const NumbersWay& way) {
  std::string out = problem_line(problem);
  for (const NumbersStep& s : way.steps) out += utf8_step_text(s) + "\n";
  out += value_line(problem.target, way.value);
  out += "\n";
  return out;
}

std::string every_way_block(const NumbersProblem& problem, const std::vector<NumbersWay>& ways,
                            const NumbersNearest& best) {
  std::string out = problem_line(problem);
  for (std::size_t i = 0; i < ways.size(); ++i) {
    const int used = ways[i].numbers_used;
    out += "Solución " + std::to_string(i + 1) + ", con " + std::to_string(used) + (used == 1 ? " número:\n" : " números:\n");
    for (const NumbersStep& s : ways[i].steps) out += "  " + utf8_step_text(s) + "\n";
  }
  // The value comes from best, not from the ways, so the block still ends with it when ways is
  // empty.
  out += value_line(problem.target, best.value);
  out += "\n";
  return out;
}

std::optional<std::vector<std::string>> steps_from_utf8(std::string_view text) {
  std::vector<std::string> steps;
  while (true) {
    const std::size_t cut = text.find_first_of(",;\n");
    const std::optional<std::string> step = utf8_to_cp437(text.substr(0, cut));
    if (!step) return std::nullopt;
    // Added before the end test, so the piece after the last separator counts as a step, even an
    // empty one.
    steps.push_back(*step);
    if (cut == std::string_view::npos) break;
    // Drops the separator too: in "75+25=100;100-1=99" cut is 9, and 10 bytes go.
    text.remove_prefix(cut + 1);
  }
  return steps;
}

}  // namespace quenador::cifras
