// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Termination signals (SIGTERM, SIGINT, SIGHUP) through a self-pipe: the handler only writes a
// byte, and the program's loop, watching the pipe, runs its own close sequence. A second signal
// while the first is handled ends the process the default way, so that a program stuck
// elsewhere can still be stopped.
#pragma once

namespace platform::posix {

// Installs the handlers; the pipe's read end to watch, or -1 when they are installed already or
// no pipe could be made.
int installEndSignals();
// Empties the pipe once its read end showed ready.
void drainEndSignals();
// Puts the handlers that were there before back and closes the pipe.
void removeEndSignals();

}  // namespace platform::posix
