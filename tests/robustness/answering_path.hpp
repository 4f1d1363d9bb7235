// SPDX-License-Identifier: GPL-3.0-or-later
// A message path for an instance of the program run where no screen is:
// every question answered yes and counted, every alert counted and written
// on standard error, wait messages and notices dropped.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "ui/status.hpp"

namespace quenador::robustness_test {

inline int alerts_shown = 0;
inline int questions_asked = 0;
// The last alert shown, as the program has it (CP437).
inline std::string last_alert;

inline bool yes(std::string_view) {
  ++questions_asked;
  return true;
}
inline void nothing(std::string_view) {}
inline void count_alert(std::string_view message) {
  ++alerts_shown;
  last_alert = message;
  std::fprintf(stderr, "alert: %.*s\n", static_cast<int>(message.size()), message.data());
}
inline constexpr MessagePath answering{yes, nothing, count_alert, nothing};

}  // namespace quenador::robustness_test
