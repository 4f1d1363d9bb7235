#include "app/work_area.hpp"

#include "ui/screen.hpp"

namespace quenador {

void clear_work_area() { clear_rect(0, 4, 0, 21, 79); }

}  // namespace quenador
