// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen writer sent, played on a VtScreen, against the model it
// was given: the check that the screen writer's tests and its fuzz entry
// both make.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/host.hpp"
#include "platform/terminal/screen_writer.hpp"
#include "tests/common/vt_screen.hpp"

namespace quenador::test_support {

// The writer's style with the cursor sequences the VtScreen knows.
ScreenStyle vt_screen_style(ColourDepth colours = ColourDepth::sixteen);

// The SGR parameters the writer sends for attr: its sequence without the
// CSI and the final 'm'.
std::string sgr_of(std::uint8_t attr, ColourDepth colours);

// Where the terminal does not show the model at the model's place (top,
// left) in the window: the first fault, cell or cursor that differs, as a
// line for a message. Nothing when it shows the model exactly.
std::optional<std::string> shown_difference(const VtScreen& vt, const ScreenImage& model, int top, int left,
                                            ColourDepth colours);

}  // namespace quenador::test_support
