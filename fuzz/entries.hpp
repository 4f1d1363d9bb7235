// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz entries: each takes arbitrary bytes to one piece of the program
// through its real code, and aborts (through a sanitizer or a broken
// expectation) on a fault. They answer 0, as libFuzzer wants.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quenador::fuzz {

// The bytes are a table file: opened read-only, every record and field read;
// then opened for update, a record appended, closed and opened again; then
// browsed as the problems table.
int run_table_input(const std::uint8_t* data, std::size_t size);

// A flag byte (bit i: no table of length 5 + i; bit 5: sound on), nine
// bytes of problem, a line of blank-separated keys, then a table file that
// stands for every dictionary table: the keys are looked up in it, then a
// whole search run is drawn on the virtual console.
int run_search_input(const std::uint8_t* data, std::size_t size);

// The bytes are a configuration file, read into the settings.
int run_configuration_input(const std::uint8_t* data, std::size_t size);

// The bytes are what a terminal sends; decoded key by key.
int run_keys_input(const std::uint8_t* data, std::size_t size);

// The bytes are taken as CP437 text and as UTF-8 text and converted both
// ways.
int run_text_input(const std::uint8_t* data, std::size_t size);

// A colour depth byte, then edits of the screen model (cells, the cursor,
// a window of another size) and presentations: each shown through the
// terminal's screen writer on a small terminal of the test, which must show
// the model exactly.
int run_screen_input(const std::uint8_t* data, std::size_t size);

}  // namespace quenador::fuzz
