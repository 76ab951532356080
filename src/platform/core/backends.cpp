// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The backends for what is shown modally, printing and the system, each installed on its own,
// with the stand-ins that answer until one is.
#include <atomic>

#include "platform/core/state.h"

namespace platform {
namespace {

class NoDialogs final : public DialogBackend {
  public:
    int messageBox(Hwnd, const std::string&, const std::string&, unsigned) override {
        return IDCANCEL;
    }
    bool showHelp(Hwnd, const std::string&) override { return false; }
    std::string helpLocation(const std::string&) override { return ""; }
    void closeHelp() override {}
};

class NoPrinter final : public PrintBackend {};

class NoSystem final : public SystemBackend {
  public:
    FileCheck readRegularFile(const std::string&, std::uint64_t, std::string*) override {
        return FileCheck::Unreadable;
    }
};

DialogBackend*& installedDialogs() {
    static DialogBackend* backend = nullptr;
    return backend;
}

PrintBackend*& installedPrinter() {
    static PrintBackend* backend = nullptr;
    return backend;
}

// The sound backend's workers read files while the main thread installs the desktop's backend.
std::atomic<SystemBackend*>& installedSystem() {
    static std::atomic<SystemBackend*> backend{nullptr};
    return backend;
}

}  // namespace

void installDialogBackend(DialogBackend* backend) {
    installedDialogs() = backend;
}

void installPrintBackend(PrintBackend* backend) {
    installedPrinter() = backend;
}

void installSystemBackend(SystemBackend* backend) {
    installedSystem().store(backend);
}

namespace core {

DialogBackend& dialogBackend() {
    static NoDialogs none;
    return installedDialogs() ? *installedDialogs() : none;
}

PrintBackend& printBackend() {
    static NoPrinter none;
    return installedPrinter() ? *installedPrinter() : none;
}

SystemBackend& systemBackend() {
    static NoSystem none;
    SystemBackend* installed = installedSystem().load();
    return installed ? *installed : none;
}

}  // namespace core
}  // namespace platform
