// What the tests of the whole real program share: the Qt backend as the program's entry makes
// it, and the program's real end.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

#include "app/startup.h"
#include "platform/backend.h"
#include "platform/midi.h"
#include "platform/qt/qt_backend.h"
#include "platform/sound/sound_midi.h"
#include "platform/window.h"
#include "resources/resources.h"
#include "shell/windows.h"

namespace programtest {

// Made and installed, with the program's images; a QApplication must exist.
inline std::unique_ptr<platform::qt::QtBackend> installBackend() {
    auto backend = std::make_unique<platform::qt::QtBackend>();
    backend->setImageLookup([](int id) -> const platform::ImageTemplate* {
        return resources::hasImage(id) ? &resources::image(id) : nullptr;
    });
    platform::installBackend(backend.get());
    return backend;
}

// The real end: the close box, the close sequence, the message loop returning.
inline void closeProgram(platform::qt::QtBackend& backend) {
    backend.widget(shell::mainWindow)->close();
    EXPECT_EQ(app::runMessageLoop(), 0);
    EXPECT_FALSE(platform::isWindow(shell::mainWindow));
}

// Both backends go; the program's JACK clients with the MIDI one, so before the test's server.
inline void uninstall(std::unique_ptr<platform::qt::QtBackend>& backend,
                      std::unique_ptr<platform::sound::SoundMidiBackend>& midi) {
    if (backend)
        backend->forgetWindows();
    platform::installMidiBackend(nullptr);
    midi.reset();
    platform::installBackend(nullptr);
    backend.reset();
}

}  // namespace programtest
