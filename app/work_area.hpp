// SPDX-License-Identifier: GPL-3.0-or-later
// The work area, rows 4 to 21, where every command draws; it is cleared
// after every command.
#pragma once

namespace quenador {

void clear_work_area();

}  // namespace quenador
