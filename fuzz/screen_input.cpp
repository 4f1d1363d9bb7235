// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/entries.hpp"
#include "fuzz/expect.hpp"
#include "platform/terminal/screen_writer.hpp"
#include "tests/common/screen_shown.hpp"
#include "tests/common/vt_screen.hpp"

namespace quenador::fuzz {

namespace {

using test_support::shown_difference;
using test_support::VtScreen;

// Windows the screen is shown in: the exact size, larger ones that centre
// it, and ones too small, which show a notice instead.
struct Window {
  int rows, cols;
};
constexpr std::array<Window, 4> windows{{{25, 80}, {27, 83}, {40, 120}, {24, 79}}};

constexpr std::array<ColourDepth, 4> depths{ColourDepth::none, ColourDepth::eight, ColourDepth::sixteen,
                                            ColourDepth::direct};

// The terminal shows the model exactly: every cell's glyph in its colours,
// the cursor where the model has it, and nothing else was sent.
void check_shown(const VtScreen& vt, const ScreenImage& model, Window w, ColourDepth colours) {
  const std::optional<std::string> difference =
      shown_difference(vt, model, (w.rows - screen_rows) / 2, (w.cols - screen_cols) / 2, colours);
  if (difference) std::fprintf(stderr, "%s\n", difference->c_str());
  FUZZ_EXPECT(!difference);
}

}  // namespace

int run_screen_input(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ColourDepth colours = depths[data[0] & 3];
  ScreenWriter writer(test_support::vt_screen_style(colours));
  Window window = windows[0];
  auto vt = std::make_unique<VtScreen>(window.rows, window.cols);
  ScreenImage model;
  writer.set_window(window.rows, window.cols);

  const auto present = [&] {
    vt->play(writer.update(model));
    if (writer.fits()) {
      check_shown(*vt, model, window, colours);
    } else {
      FUZZ_EXPECT(vt->faults().empty());
    }
    // An unchanged screen sends nothing.
    FUZZ_EXPECT(writer.update(model).empty());
  };

  constexpr int presents_max = 32;
  int presents = 0;
  std::size_t i = 1;
  const auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
  while (i < size) {
    const std::uint8_t op = next();
    if (op < 192) {
      const int position = (op * 256 + next()) % (screen_rows * screen_cols);
      Cell& cell = model.cells[static_cast<std::size_t>(position)];
      cell.ch = next();
      cell.attr = next();
    } else if (op < 224) {
      model.cursor_row = next() % screen_rows;
      model.cursor_col = next() % screen_cols;
    } else if (op < 240) {
      model.cursor_visible = !model.cursor_visible;
    } else if (op < 252) {
      // Each check walks the whole screen: a bound keeps inputs quick.
      if (++presents <= presents_max) present();
    } else {
      const Window w = windows[op - 252];
      writer.set_window(w.rows, w.cols);
      // A window of another size starts blank.
      if (w.rows != window.rows || w.cols != window.cols) vt = std::make_unique<VtScreen>(w.rows, w.cols);
      window = w;
    }
  }
  present();
  return 0;
}

}  // namespace quenador::fuzz
