// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: answers --version and --help without needing a display, otherwise runs the
// program on the Qt backend with the real MIDI devices.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "app/startup.h"
#include "platform/audio/audio_input_backend.h"
#include "platform/audio_input.h"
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
#include "platform/sound/built_in_synth.h"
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

    // The environment is written only here, before any thread starts: setenv() while another
    // thread calls getenv() can read freed memory (a start crashed once in about 300 that way,
    // with xkbcommon's getenv on this thread and FluidSynth's PulseAudio driver's g_setenv on the
    // synthesiser's). Every write on the program's paths, found with breakpoints on setenv,
    // putenv, unsetenv, clearenv, g_setenv and g_unsetenv (Xvfb, a dummy JACK server; Qt 6.4,
    // FluidSynth 2.3, libjack, libpulse, ALSA, glib):
    //  - DBUS_SESSION_BUS_ADDRESS, ours, when no session bus exists (prepareEnvironment);
    //  - JACK_NO_START_SERVER, ours, so that no JACK client starts a server;
    //  - PULSE_PROP_media.role, FluidSynth's PulseAudio driver on opening: written here instead,
    //    and the driver told to leave it (prepareSoundEnvironment);
    //  - DESKTOP_STARTUP_ID, removed by Qt's xcb platform in QApplication's constructor when a
    //    launcher set it (XDG_ACTIVATION_TOKEN on Wayland). That write stays Qt's: when either is
    //    set, the sound backend's workers start only once QApplication exists (by then Qt has
    //    written, and its one thread of its own, the X event reader, reads no environment).
    // libjack, ALSA, libgomp and Qt otherwise only read the environment; tests/real's
    // environment test fails on any write once a thread runs.
    platform::qt::QtApplication::prepareEnvironment();
    // Also fixes malloc's thresholds for the SoundFonts' large blocks, before the desktop's start
    // frees any.
    platform::sound::prepareSoundEnvironment();
    // The workers below read the settings: files are readable before the desktop is there.
    platform::posix::PosixSystem system;
    platform::installSystemBackend(&system);
    // Made first where nothing keeps it waiting: the device lists are read, and the synthesiser
    // loads its SoundFont and opens its audio output, on worker threads while the desktop
    // connects. Started after QApplication instead, the first paint came 7 to 17 % later on a
    // loaded machine (docs/performance.md).
    const bool qtRemovesStartupId =
        std::getenv("DESKTOP_STARTUP_ID") || std::getenv("XDG_ACTIVATION_TOKEN");
    std::optional<platform::sound::SoundMidiBackend> midi;
    if (!qtRemovesStartupId)
        midi.emplace(true);

    platform::qt::QtApplication application(argc, argv);
    if (!midi)
        midi.emplace(true);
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

    platform::installMidiBackend(&*midi);
    platform::sound::SynthSoundFonts soundFonts(*midi);
    platform::installSoundFontBackend(&soundFonts);
    platform::net::NetHttpBackend http;
    platform::installHttpBackend(&http);
    platform::sqlite::SqliteHistory history;
    platform::installPracticeHistoryBackend(&history);
    // Made after the window backend it posts through, so that its threads end before that goes.
    platform::audio::AudioInputBackendRt audioInput;
    platform::installAudioInputBackend(&audioInput);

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
    platform::installAudioInputBackend(nullptr);

    platform::installHttpBackend(nullptr);
    platform::installSoundFontBackend(nullptr);
    platform::installMidiBackend(nullptr);
    platform::installTranslationBackend(nullptr);
    return result;
}
