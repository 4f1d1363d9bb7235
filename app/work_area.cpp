// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/work_area.hpp"

#include "ui/screen.hpp"

namespace quenador {

void clear_work_area() { clear_rect(pc::black, 4, 0, 21, 79); }

}  // namespace quenador
