// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The four status panes under the piano, which show the MIDI settings.
#pragma once

#include "platform/types.h"

namespace midi {

void updateOutPortPane();
void updateChannelPane();
void updatePatchPane();
void updateThruPane();

}  // namespace midi
