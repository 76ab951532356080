// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: answers --version and --help without needing a display, otherwise runs the
// program on the Qt backend with the real MIDI devices.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/startup.h"
#include "platform/freedesktop/freedesktop.h"
#include "platform/freedesktop/system_file_types.h"
#include "platform/http.h"
#include "platform/midi.h"
#include "platform/net/http_server.h"
#include "platform/posix/posix_system.h"
#include "platform/posix/running_copy.h"
#include "platform/practice_history.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/translation.h"
#include "platform/qt/usage.h"
#include "platform/qt/window_front.h"
#include "platform/running_copy.h"
#include "platform/sound/sound_fonts_backend.h"
#include "platform/sound/sound_midi.h"
#include "platform/sound_fonts.h"
#include "platform/sqlite/sqlite_history.h"
#include "platform/system_file_types.h"
#include "platform/translation.h"
#include "platform/window_backend.h"
#include "platform/window_front.h"
#include "resources/resources.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("zultra " ZULTRA_VERSION "\n", stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(platform::qt::usageText(argc, argv).c_str(), stdout);
            return 0;
        }
    }

    // The environment is settled before the sound backend's workers start reading it: setenv()
    // while another thread calls getenv() can read freed memory.
    platform::qt::QtApplication::prepareEnvironment();
    // The workers below read the settings: files are readable before the desktop is there.
    platform::posix::PosixSystem system;
    platform::installSystemBackend(&system);
    // Made first: the device lists are read, and the synthesiser loads its SoundFont and opens
    // its audio output, on worker threads while the desktop connects.
    platform::sound::SoundMidiBackend midi(true);

    platform::qt::QtApplication application(argc, argv);
    // The texts follow the user's locale; the catalogue is chosen before the first window.
    platform::qt::QtTranslation translation;
    platform::installTranslationBackend(&translation);
    platform::qt::QtBackend backend;
    backend.setImageLookup([](int id) -> const platform::ImageTemplate* {
        return resources::hasImage(id) ? &resources::image(id) : nullptr;
    });
    platform::qt::installQtBackend(&backend);
    platform::freedesktop::FreedesktopBackend desktop;
    platform::installDesktopBackend(&desktop);
    platform::freedesktop::SystemFileTypes systemTypes;
    platform::installSystemFileTypesBackend(&systemTypes);
    platform::qt::WindowFront front;
    platform::installWindowFrontBackend(&front);
    // Made after the backend it posts through, so that its thread has ended before that goes.
    platform::posix::RunningCopy runningCopy;
    platform::installRunningCopyBackend(&runningCopy);

    platform::installMidiBackend(&midi);
    platform::sound::SynthSoundFonts soundFonts(midi);
    platform::installSoundFontBackend(&soundFonts);
    platform::net::NetHttpBackend http;
    platform::installHttpBackend(&http);
    platform::sqlite::SqliteHistory history;
    platform::installPracticeHistoryBackend(&history);

    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (!commandLine.empty())
            commandLine += ' ';
        commandLine += argv[i];
    }
    const int result = app::winMain(commandLine, platform::ShowCmd::Show);
    platform::installRunningCopyBackend(nullptr);
    platform::installWindowFrontBackend(nullptr);
    platform::installSystemFileTypesBackend(nullptr);
    platform::installDesktopBackend(nullptr);
    platform::installPracticeHistoryBackend(nullptr);

    platform::installHttpBackend(nullptr);
    platform::installSoundFontBackend(nullptr);
    platform::installMidiBackend(nullptr);
    platform::installTranslationBackend(nullptr);
    return result;
}
