// SPDX-License-Identifier: GPL-3.0-or-later
// The window-size signal as a file descriptor to poll (the self-pipe
// trick): the handler only writes a byte; the wait loop wakes on the pipe
// and rereads the size itself.
#pragma once

namespace quenador {

// Installs the SIGWINCH handler. False when no pipe can be made.
bool watch_resizes();
void stop_watching_resizes();
// Readable once the window has changed since the last drain.
int resize_fd();
void drain_resizes();
// Makes resize_fd readable, as a resize does, for a screen that is to be
// drawn again. Safe in a signal handler.
void wake_for_redraw() noexcept;

}  // namespace quenador
