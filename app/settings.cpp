#include "app/settings.hpp"

namespace quenador {

Settings& settings() {
  static Settings the_settings;
  return the_settings;
}

}  // namespace quenador
