// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself: start-up, the main menu until a confirmed quit, and
// the screen given back. The host is whatever host() is when it runs: the
// terminal in the program, a virtual console in the tests.
#pragma once

#include "app/run_state.hpp"

namespace quenador {

// The whole run for a command line. "--help" and "--version" print to
// standard output and end without taking the screen; any other first
// argument names the configuration file. Returns the exit status.
int run_program(int argc, char** argv);
// The same, keeping what the run keeps in state, which is then left as the
// run left it. Pre: state is new, as at a program start.
int run_program(int argc, char** argv, RunState& state);

// The defaults of the settings, before the configuration file.
void set_default_settings(Settings& settings);
// The configuration file: the named one, reported when it cannot be read;
// without a name Quenador.cnf, only when it is there.
void read_start_configuration(Settings& settings, const char* name);
// The main menu bar until the user confirms the end.
void main_loop(RunState& state);

}  // namespace quenador
