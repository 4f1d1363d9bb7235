#include "tools/quenador-solve/problem_text.hpp"

#include "text/utf8.hpp"

namespace quenador::solve {

namespace {

constexpr std::size_t problem_length = 9;
constexpr char capital_enye = '\xA5';  // Ñ in code page 437

}  // namespace

std::optional<std::string> problem_from_utf8(std::string_view text) {
  std::string problem;
  while (!text.empty()) {
    const Utf8Result r = decode_utf8(text);
    if (r.status != Utf8Status::ok || problem.size() == problem_length) return std::nullopt;
    text.remove_prefix(r.decoded.length);
    const char32_t c = r.decoded.code_point;
    if (c >= U'a' && c <= U'z') {
      problem.push_back(static_cast<char>(c - U'a' + U'A'));
    } else if (c >= U'A' && c <= U'Z') {
      problem.push_back(static_cast<char>(c));
    } else if (c == U'ñ' || c == U'Ñ') {
      problem.push_back(capital_enye);
    } else {
      return std::nullopt;
    }
  }
  if (problem.size() != problem_length) return std::nullopt;
  return problem;
}

}  // namespace quenador::solve
