// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/usage.h"

#include <QCoreApplication>

#include "platform/qt/translation.h"

namespace platform::qt {

namespace {

const char* const kUsage = QT_TRANSLATE_NOOP(
    "Usage",
    "Usage: zultra [FILE]... [/s FILE...]\n"
    "Ear training: intervals, melodies and chords played on a MIDI synthesiser.\n"
    "\n"
    "  FILE       a setup file (.ZUL) or a score log (.ZUS) to open; at most two\n"
    "  /s         open the files that follow as score logs, whatever their extension\n"
    "  --version  print the version and exit\n"
    "  --help     print this help and exit\n");

}  // namespace

std::string usageText(int& argc, char** argv) {
    // The core application only: it finds the catalogue beside the program, and needs no display.
    QCoreApplication core(argc, argv);
    QtTranslation translation;
    return translation.translate("Usage", kUsage);
}

}  // namespace platform::qt
