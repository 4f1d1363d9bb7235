// The settings of the run: one record from start-up to the end, never
// written to a file. The defaults come first, the configuration file
// overrides them, the options menu changes them for the run. The sound switch
// is the toolkit's sound_on.
#pragma once

#include <cstdint>
#include <string>

namespace quenador {

// Which typed or generated problems are saved after their search.
enum class RecordingMode : std::uint8_t {
  automatic = 1,  // "Automática": save without asking
  manual = 2,     // "Manual": ask "¿Quieres grabar este problema?"
  never = 3,      // "Nunca"
};

inline constexpr std::size_t problems_file_max = 36;

struct Settings {
  RecordingMode recording_mode = RecordingMode::manual;
  std::string problems_file = "Quenador.dbf";  // at most problems_file_max characters
};

// The one settings record of the run.
Settings& settings();

}  // namespace quenador
