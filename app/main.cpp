// SPDX-License-Identifier: GPL-3.0-or-later
// The quenador program: the real terminal as host, the places of the
// dictionary, then the run itself.
#include <memory>

#include "app/main_loop.hpp"
#include "platform/host.hpp"
#include "platform/terminal/terminal_host.hpp"
#include "search/dictionary_folder.hpp"

int main(int argc, char** argv) {
  quenador::set_dictionary_places(quenador::program_dictionary_places());
  const std::unique_ptr<quenador::Host> terminal = quenador::make_terminal_host();
  quenador::set_host(terminal.get());
  const int status = quenador::run_program(argc, argv);
  quenador::set_host(nullptr);
  return status;
}
