// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program as its entry point runs it, with the MIDI Out port named by the first
// argument and one press of "Melodic Intervals" once the main window is up: the process that the
// ending tests end from outside during a question.
#include "app/startup.h"
#include "midi/ports.h"
#include "platform/midi.h"
#include "platform/qt/qt_backend.h"
#include "platform/sound/sound_midi.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "resources/resources.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

int main(int argc, char** argv) {
    platform::qt::QtApplication application(argc, argv);
    platform::qt::QtBackend backend;
    backend.setImageLookup([](int id) -> const platform::ImageTemplate* {
        return resources::hasImage(id) ? &resources::image(id) : nullptr;
    });
    platform::qt::installQtBackend(&backend);
    platform::sound::SoundMidiBackend midi;
    platform::installMidiBackend(&midi);
    int result = 3;  // start-up failed
    if (argc > 1 && app::startProgram("", platform::ShowCmd::Show) != 0) {
        // Long notes, so that the end comes while one sounds; no quick box, no timed test.
        settings::record.melodicDuration = 400;
        settings::record.melodicQuick = 0;
        settings::record.melodicTimedTest = 0;
        settings::setPortName(settings::record.midiOutPortName, argv[1]);
        midi::closeMidiPorts();
        if (midi::openMidiPorts(shell::mainWindow) == 0)
            return 4;  // the port named could not be opened
        platform::postMessage(shell::mainWindow, platform::WM_COMMAND,
                              static_cast<platform::WParam>(shell::kFirstExerciseButton));
        result = app::runMessageLoop();
    }
    platform::installMidiBackend(nullptr);
    return result;
}
