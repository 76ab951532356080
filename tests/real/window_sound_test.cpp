// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Settings > Sound on the real program (Qt backend offscreen, the built-in synthesiser writing to
// a file), as a new user meets it: another installed font chosen in the dialog plays from the
// next drill on, the patch pane names its instrument, and the choice is kept for the next start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "exercise/session.h"
#include "platform/profile.h"
#include "platform/qt/qt_backend.h"
#include "platform/sound/built_in_synth.h"
#include "platform/sound/sound_fonts_backend.h"
#include "platform/sound_fonts.h"
#include "platform/system.h"
#include "platform/window.h"
#include "real_program.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "scorelog/score_log.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "support/sound_font_files.h"
#include "window_support.h"

namespace {

using windowtest::runUntil;

class RealSoundTest : public windowtest::RealProgram {
  protected:
    RealSoundTest()
        : RealProgram({resources::loadString(resources::IDS_NO_MIDI_IN)}, {"Zultra - Sound"}) {}

    void SetUp() override {
        RealProgram::SetUp();
        ASSERT_EQ(started_, 1);
    }
    void writeFiles() override {
        // The test's own font, in the user's SoundFont folder: TimGM6mb with piano and flute
        // exchanged, so that its program 1 is named (and sounds) "Flute TB".
        std::filesystem::create_directories(data_.path() + "/soundfonts");
        swapped_ = data_.path() + "/soundfonts/Swapped.sf2";
        ASSERT_TRUE(testsupport::writeBytes(swapped_, testsupport::swappedPrograms(0, 73)));
        // The defaults file ends in its [Synthesizer] section.
        std::ofstream(platform::configDir() + "/ZULTRA.INI", std::ios::app)
            << "SoundFont=" << testsupport::kTestSoundFont << "\n";
    }
    void beforeStart() override {
        fonts_ = std::make_unique<platform::sound::SynthSoundFonts>(*midi_);
        platform::installSoundFontBackend(fonts_.get());
    }
    void beforeClose() override {
        scorelog::scoresUnlogged = 0;
        settings::settingsChanged = 0;
    }
    void uninstallStart() override {
        platform::installSoundFontBackend(nullptr);
        fonts_.reset();
    }

    std::string patchPane() {
        auto* pane = qobject_cast<QPushButton*>(backend_->widget(shell::patchPane));
        return pane ? pane->text().toStdString() : "";
    }

    std::string swapped_;
    std::unique_ptr<platform::sound::SynthSoundFonts> fonts_;
};

TEST_F(RealSoundTest, AnotherFontChosenInTheDialogPlaysFromTheNextDrillAndIsKept) {
    EXPECT_EQ(platform::playingSoundFont(), testsupport::kTestSoundFont);
    EXPECT_EQ(patchPane(), "Patch: Piano 1");

    // The dialog runs its own loop inside the command; a timer acts in it as the user would, and
    // closes it when that does not work, so that a fault cannot hang the run in that loop.
    std::string listed, playingLine, trouble = "the dialog never appeared";
    bool done = false;
    QElapsedTimer since;
    since.start();
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->windowTitle() != QStringLiteral("Zultra - Sound"))
            return;
        if (done) {
            if (since.elapsed() > 10000) {
                trouble = "OK did not close the dialog";
                dialog->close();
            }
            return;
        }
        done = true;
        trouble.clear();
        QComboBox* list = dialog->findChild<QComboBox*>();
        QPushButton* ok = nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("OK"))
                ok = button;
        if (!list || !ok) {
            trouble = "no list or no OK button";
            dialog->close();
            return;
        }
        for (int i = 0; i < list->count(); ++i)
            listed += list->itemText(i).toStdString() + "|";
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral("Playing now")))
                playingLine = label->text().toStdString();
        // The user's own folder comes last: down the list with the arrow keys.
        for (int presses = 0; presses < list->count(); ++presses)
            QTest::keyClick(list, Qt::Key_Down);
        if (list->currentIndex() != list->count() - 1)
            trouble = "the arrow keys did not reach the last font";
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    user.start();
    platform::postMessage(shell::mainWindow, platform::WM_COMMAND, resources::IDM_SOUND, 0);
    const bool closed = runUntil([&] { return done && !QApplication::activeModalWidget(); }, 15000);
    user.stop();
    ASSERT_TRUE(closed) << trouble;
    ASSERT_EQ(trouble, "");
    EXPECT_NE(listed.find("TimGM6mb1.sf2 (Swapped.sf2), 5.7 MB|"), std::string::npos) << listed;
    EXPECT_EQ(playingLine,
              std::string("Playing now: TimGM6mb1.sf2 (") + testsupport::kTestSoundFont + ")");
    EXPECT_EQ(platform::pendingSoundFont(), swapped_);
    EXPECT_EQ(platform::playingSoundFont(), testsupport::kTestSoundFont);
    EXPECT_EQ(patchPane(), "Patch: Piano 1");

    // The font loads meanwhile; the next drill starts with it.
    runUntil([] { return false; }, 500);
    platform::postMessage(shell::mainWindow, platform::WM_COMMAND,
                          static_cast<platform::WParam>(shell::kFirstExerciseButton), 0);
    ASSERT_TRUE(runUntil([] { return exercise::host.currentModule != nullptr; }, 5000));
    EXPECT_EQ(platform::playingSoundFont(), swapped_);
    EXPECT_EQ(patchPane(), "Patch: Flute TB");
    platform::postMessage(shell::mainWindow, platform::WM_COMMAND,
                          static_cast<platform::WParam>(shell::kEndButtonId), 0);
    runUntil([] { return exercise::host.currentModule == nullptr; }, 5000);

    // What the next start reads.
    EXPECT_EQ(platform::sound::readSynthSettings().soundFont, swapped_);
}

}  // namespace
