// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers round's problem: six numbers from the pool and a target. The
// pool holds the small numbers 1 to 10 twice each and the large ones 25, 50,
// 75 and 100 once each; the target is from 101 to 999.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quenador {

inline constexpr int numbers_in_draw = 6;
inline constexpr int least_target = 101;
inline constexpr int most_target = 999;
inline constexpr int target_count = most_target - least_target + 1;
inline constexpr int largest_small_number = 10;
inline constexpr int copies_of_small = 2;
inline constexpr std::array<int, 4> large_numbers = {25, 50, 75, 100};

using NumbersDraw = std::array<int, numbers_in_draw>;

struct NumbersProblem {
  NumbersDraw numbers{};
  int target = 0;
};

bool is_small_number(int n);
bool is_large_number(int n);

// What keeps a problem from being one of the round's, the first found
// going through the numbers in their order, then the target.
enum class DrawFault : std::uint8_t {
  none,
  outside_pool,    // a number neither small nor large
  small_repeated,  // a small number more than twice
  large_repeated,  // a large number more than once
  target_outside,  // a target outside 101 to 999
};

struct DrawCheck {
  DrawFault fault = DrawFault::none;
  int number = 0;  // the number or target at fault
};

DrawCheck check_numbers_problem(const NumbersProblem& problem);
// The reason, CP437, lower case without a full stop: "el 11 no está
// entre los números del juego".
std::string draw_fault_text(const DrawCheck& check);

// Every draw the pool allows, as the multisets of its numbers (13 243 of
// them), each largest number first, in a fixed order.
std::vector<NumbersDraw> every_pool_draw();

// "75 50 3 3 8 1": the numbers with a blank between them.
std::string numbers_text(const NumbersDraw& numbers);

}  // namespace quenador
