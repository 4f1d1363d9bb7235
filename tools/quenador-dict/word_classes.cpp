// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/quenador-dict/word_classes.hpp"

#include <array>

namespace quenador::dict {

namespace {

// Decides from a word's comma-separated classes whether a set takes it, and names the classes that
// keep it out. Both answers walk the tokens with for_each_class, and kept_out_by asks in_set
// first.
constexpr std::array<std::string_view, 6> classic_classes{"lema",    "femenino",      "infinitivo",
                                                          "gerundio", "participio-ms", "participio-fs"};

bool is_classic(std::string_view token) {
  for (const std::string_view c : classic_classes) {
    if (token == c) return true;
  }
  return false;
}

// Calls f with every non-empty token of the classes.
template <class F>
void for_each_class(std::string_view classes, F&& f) {
  while (!classes.empty()) {
    const std::size_t comma = classes.find(',');
    const std::string_view token = classes.substr(0, comma);
    if (!token.empty()) f(token);
    // Without this break, npos + 1 would wrap to 0, nothing would be removed and the last token
    // would repeat for ever.
    if (comma == std::string_view::npos) break;
    classes.remove_prefix(comma + 1);
  }
}

}  // namespace

bool in_set(std::string_view classes, TableSet set) {
  if (set == TableSet::current) return true;
  bool any = false;
  bool classic = false;
  for_each_class(classes, [&](std::string_view token) {
    any = true;
    classic = classic || is_classic(token);
  });
  // One classic class is enough: "plural,lema" is taken. A lone "," yields no token and counts as
  // no classes.
  return !any || classic;
}

std::string kept_out_by(std::string_view classes, TableSet set) {
  if (in_set(classes, set)) return {};
  std::string reasons;
  // No token needs filtering here, since a refused word has no classic class.
  for_each_class(classes, [&](std::string_view token) {
    if (!reasons.empty()) reasons += ',';
    reasons += token;
  });
  return reasons;
}

}  // namespace quenador::dict
