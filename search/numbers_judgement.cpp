// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/numbers_judgement.hpp"

#include <algorithm>
#include <cstdlib>

#include "text/cp437_literal.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

namespace {

constexpr char divide_sign = '\xF6';
// More digits than any value of the round has: such a number is no number.
constexpr std::size_t most_digits = 9;

struct Reader {
  std::string_view text;

  void skip_blanks() {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  }
  std::optional<int> number() {
    skip_blanks();
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
    if (n == 0 || n > most_digits) return std::nullopt;
    const int value = std::atoi(std::string(text.substr(0, n)).c_str());
    text.remove_prefix(n);
    return value;
  }
  std::optional<Operation> operation() {
    skip_blanks();
    if (text.empty()) return std::nullopt;
    const char c = text.front();
    text.remove_prefix(1);
    switch (c) {
      case '+':
        return Operation::add;
      case '-':
        return Operation::subtract;
      case 'x':
      case 'X':
      case '*':
        return Operation::multiply;
      case '/':
      case ':':
      case divide_sign:
        return Operation::divide;
      default:
        return std::nullopt;
    }
  }
  bool take(char c) {
    skip_blanks();
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
  }
  bool at_end() {
    skip_blanks();
    return text.empty();
  }
};

std::string_view without_blanks(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string number(int n) { return signed_to_text(n); }

}  // namespace

char operation_sign(Operation op) {
  switch (op) {
    case Operation::add:
      return '+';
    case Operation::subtract:
      return '-';
    case Operation::multiply:
      return 'x';
    case Operation::divide:
      return divide_sign;
  }
  return '?';
}

std::string step_text(const NumbersStep& step) {
  const char sign[] = {operation_sign(step.op), '\0'};
  return concat_strings(number(step.left), " ", sign, " ", number(step.right), " = ", number(step.result));
}

std::optional<WrittenLine> read_written_line(std::string_view text) {
  Reader r{text};
  WrittenLine line;
  const std::optional<int> first = r.number();
  if (!first) return std::nullopt;
  if (r.at_end()) {
    line.number = *first;
    return line;
  }
  const std::optional<Operation> op = r.operation();
  const std::optional<int> second = op ? r.number() : std::nullopt;
  if (!second) return std::nullopt;
  line.is_step = true;
  line.step = {*first, *op, *second, 0};
  if (r.take('=')) {
    const std::optional<int> result = r.number();
    if (!result) return std::nullopt;
    line.step.written_result = *result;
  }
  if (!r.at_end()) return std::nullopt;
  return line;
}

NumbersJudgement judge_numbers(const NumbersProblem& problem, const std::vector<std::string>& lines,
                               const NumbersReach& reach) {
  NumbersJudgement j;
  j.target = problem.target;
  j.best = nearest_value(reach, problem.target);
  j.best_points = j.best.value == problem.target ? exact_points : nearest_points;
  std::vector<int> available(problem.numbers.begin(), problem.numbers.end());
  j.left = available;
  auto take = [&](int n) {
    const auto it = std::find(available.begin(), available.end(), n);
    if (it == available.end()) return false;
    available.erase(it);
    return true;
  };
  const auto given_lines = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return !without_blanks(l).empty();
  });
  int step_number = 0;
  for (const std::string& given : lines) {
    const std::string_view text = without_blanks(given);
    if (text.empty()) continue;
    ++step_number;
    auto wrong = [&](StepFault fault, int n = 0) {
      j.verdict = NumbersVerdict::wrong_step;
      j.fault = fault;
      j.step = step_number;
      j.step_text = std::string(text);
      j.number = n;
      return j;
    };
    const std::optional<WrittenLine> line = read_written_line(text);
    // A number alone stands by itself, instead of the steps.
    if (!line || (!line->is_step && given_lines > 1)) return wrong(StepFault::badly_written);
    if (!line->is_step) {
      // Beyond the limit a number is farther from the target than a number
      // given, and scores nothing whether the numbers make it or not.
      const bool made = line->number > 0 && (static_cast<std::uint32_t>(line->number) > reach_limit ||
                                             reach.fewest[static_cast<std::size_t>(line->number)] != 0);
      if (!made) {
        j.verdict = NumbersVerdict::not_made;
        j.number = line->number;
        return j;
      }
      j.value = line->number;
      j.verdict = NumbersVerdict::reached;
      break;
    }
    const WrittenStep& s = line->step;
    if (!take(s.left)) return wrong(StepFault::not_available, s.left);
    if (!take(s.right)) return wrong(StepFault::not_available, s.right);
    const int result = step_result(s.left, s.op, s.right);
    if (result == 0) {
      return wrong(s.op == Operation::divide ? StepFault::not_exact : StepFault::not_positive);
    }
    if (s.written_result != 0 && s.written_result != result) return wrong(StepFault::wrong_result, result);
    available.push_back(result);
    j.left = available;
    j.steps.push_back({s.left, s.op, s.right, result});
    j.value = result;
    j.verdict = NumbersVerdict::reached;
  }
  if (j.verdict != NumbersVerdict::reached) return j;
  if (j.value == problem.target) {
    j.points = exact_points;
  } else if (j.best.value != problem.target && std::abs(j.value - problem.target) == std::abs(j.best.value - problem.target)) {
    j.points = nearest_points;
  }
  return j;
}

std::string value_against_target(int target, int value) {
  if (value == target) return concat_strings("sale exacto: ", number(target));
  return concat_strings("no sale exacto: ", number(target), " queda a ", number(std::abs(value - target)), " (",
                        number(value), ")");
}

std::string numbers_reason(const NumbersJudgement& j) {
  const std::string step = concat_strings("el paso ", number(j.step), " (", j.step_text, ")");
  switch (j.verdict) {
    case NumbersVerdict::no_answer:
      return "no has dado ningún número"_cp.data();
    case NumbersVerdict::not_made:
      return concat_strings("el ", number(j.number), " no se puede hacer con estos números"_cp);
    case NumbersVerdict::reached:
      return value_against_target(j.target, j.value);
    case NumbersVerdict::wrong_step:
      break;
  }
  switch (j.fault) {
    case StepFault::badly_written:
      return concat_strings(step, " está mal escrito: se escribe «a + b», con - x ÷ o un número solo"_cp);
    case StepFault::not_available:
      return concat_strings(step, " usa el ", number(j.number), ", que no está disponible"_cp);
    case StepFault::not_positive:
      return concat_strings(step, " no da un número positivo"_cp);
    case StepFault::not_exact:
      return concat_strings(step, " no es una división exacta"_cp);
    case StepFault::wrong_result:
      return concat_strings(step, " da ", number(j.number));
    case StepFault::none:
      break;
  }
  return {};
}

std::string numbers_best_text(const NumbersJudgement& j) {
  const std::string used = concat_strings("con ", number(j.best.numbers_used), j.best.numbers_used == 1 ? " número"_cp : " números"_cp);
  if (j.best.value == j.target) return concat_strings("lo mejor: ", number(j.target), " exacto, ", used);
  return concat_strings("lo mejor: ", number(j.best.value), ", a ", number(std::abs(j.best.value - j.target)), ", ",
                        used);
}

std::string numbers_points_text(const NumbersJudgement& j) {
  return concat_strings("puntos: ", number(j.points), " de ", number(j.best_points));
}

}  // namespace quenador
