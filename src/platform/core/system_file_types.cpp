// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The system-wide file types, forwarded to the installed backend.
#include "platform/system_file_types.h"

namespace platform {
namespace {
SystemFileTypesBackend*& installed() {
    static SystemFileTypesBackend* backend = nullptr;
    return backend;
}
}  // namespace

void installSystemFileTypesBackend(SystemFileTypesBackend* backend) {
    installed() = backend;
}

bool fileTypesKnownSystemWide(const std::vector<FileType>& types) {
    return installed() && !types.empty() && installed()->knownSystemWide(types);
}

}  // namespace platform
