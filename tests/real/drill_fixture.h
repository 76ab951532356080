// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the whole-drill tests share: the real program on the Qt backend offscreen, the real MIDI
// backend, and jack_midi_dump on a JACK dummy server of the test's own as the peer that receives
// the notes; every step a click or key press on the real widgets.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "exercise/intervals.h"
#include "exercise/piano.h"
#include "exercise/session.h"
#include "exercise/toolkit.h"
#include "platform/midi.h"
#include "platform/qt/qt_backend.h"
#include "platform/sound/sound_midi.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "real/jack_server.h"
#include "real/window_support.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "support/temp_dir.h"

namespace drilltest {

using namespace std::chrono_literals;
using windowtest::application;
using windowtest::runUntil;

const char* const kDumpPort = "dump:input";
const QString kPortsDialogTitle = QStringLiteral("Zultra - MIDI Ports");
constexpr long long kFramesPerSecond = 48000;  // the dummy server's rate

// A visible widget of that kind whose text is exactly `text` (or starts with it).
template <class W>
W* visibleWidget(const QString& text, bool prefix = false, QWidget* within = nullptr) {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* typed = qobject_cast<W*>(widget);
        if (!typed || !typed->isVisible())
            continue;
        if (within && typed->window() != within)
            continue;
        const QString shown = typed->text();
        if (prefix ? shown.startsWith(text) : shown == text)
            return typed;
    }
    return nullptr;
}

inline QWidget* visibleWindowTitled(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    }
    return nullptr;
}

// The middle of a key in the piano's client coordinates: of its lower band for a white key, of
// the gap between its two white neighbours' upper parts for a black one.
inline QPoint keyPoint(int key) {
    const int blackBottom = shell::mainLayout.blackKeyBottom;
    const int whiteBottom = shell::mainLayout.whiteKeyBottom;
    int i = 0;
    while (exercise::whiteKeyNumbers[i] < key)
        ++i;
    const exercise::WhiteKeyGeometry& g = exercise::keyGeometry[i];
    if (exercise::whiteKeyNumbers[i] == key)
        return {(g.lowerLeft + g.lowerRight) / 2, (blackBottom + whiteBottom) / 2};
    return {(exercise::keyGeometry[i - 1].upperRight + g.upperLeft) / 2, blackBottom / 2};
}

inline std::string hexByte(int value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02x", value & 0xFF);
    return text;
}

// As jack_midi_dump shows a message on the program's channel 13 at velocity 100.
inline std::string noteMessage(bool on, int key) {
    return std::string(on ? "9c " : "8c ") + hexByte(key + exercise::kMidiNoteOffset) + " 64";
}

inline std::string joined(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& m : messages)
        text += (text.empty() ? "" : " | ") + m;
    return text;
}

class DrillTest : public ::testing::Test {
  protected:
    // Peers of a test's own that must be there before the program lists its ports.
    virtual void startPeers() {}

    // The MIDI Ports dialog, opened from the out-port pane as a user does, choosing
    // jack_midi_dump as the Out port.
    void chooseDumpAsOutPort() {
        QPushButton* pane = visibleWidget<QPushButton>(QStringLiteral("Out Port: "), true);
        ASSERT_NE(pane, nullptr) << "no \"Out Port: ...\" pane";
        EXPECT_EQ(pane, backend_->widget(shell::outPortPane));
        // The dialog runs its own loop inside the click's handling; a timer drives it from there,
        // and closes it when it does not go, so that a fault cannot hang the run in that loop.
        std::string dialogTrouble = "the dialog never appeared";
        bool dialogDriven = false;
        QElapsedTimer sinceClick;
        QTimer driver;
        driver.setInterval(20);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget* dialog = visibleWindowTitled(kPortsDialogTitle);
            if (!dialog)
                return;
            if (!dialogDriven && sinceClick.elapsed() < 10000) {
                if (QApplication::activeModalWidget() != dialog)
                    return;
                dialogTrouble = choosePort(dialog, QString::fromLatin1(kDumpPort));
                dialogDriven = true;
                return;
            }
            // Still open, long after the OK or without ever becoming modal.
            if (sinceClick.elapsed() < 15000)
                return;
            if (!dialogDriven) {
                dialogTrouble = "the dialog never became modal";
            } else if (dialogTrouble.empty()) {
                dialogTrouble = "OK did not close the dialog";
            }
            dialogDriven = true;
            dialog->close();
        });
        driver.start();
        sinceClick.start();
        QTest::mouseClick(pane, Qt::LeftButton);
        const bool dialogDone = runUntil(
            [&] { return dialogDriven && !visibleWindowTitled(kPortsDialogTitle); }, 20000);
        driver.stop();
        ASSERT_TRUE(dialogDone) << dialogTrouble;
        ASSERT_EQ(dialogTrouble, "");
        EXPECT_EQ(settings::portName(settings::record.midiOutPortName), kDumpPort);
        EXPECT_EQ(pane->text().toStdString(), std::string("Out Port: ") + kDumpPort);
    }

    void SetUp() override {
        ASSERT_FALSE(config_.path().empty());
        ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        {
            // No first-run questions, and the synthesiser renders into a file instead of a card.
            std::ofstream ini(platform::configDir() + "/ZULTRA.INI");
            ini << "[Zultra]\nuc=1\n[Synthesizer]\nAudioDriver=file\nAudioFile="
                << config_.file("synth.raw") << "\n";
        }
        // The peer must be there before start-up: the port lists are built once, when the
        // program first opens its ports. Its timestamps count frames from its own start.
        ASSERT_TRUE(server_.start()) << "jackd -d dummy did not start";
        ASSERT_TRUE(dump_.start({"jack_midi_dump", "-a", "dump"}, dumpFile()));
        ASSERT_TRUE(server_.waitForPort(kDumpPort, 5s)) << "jack_midi_dump did not come up";
        startPeers();
        if (HasFatalFailure())
            return;

        application();
        backend_ = windowtest::installQtBackend();
        midi_ = std::make_unique<platform::sound::SoundMidiBackend>();
        platform::installMidiBackend(midi_.get());
        startWatchdog();
        started_ = app::startProgram("", platform::ShowCmd::Show);
    }

    void TearDown() override {
        if (started_ && platform::isWindow(shell::mainWindow)) {
            // The real end: the close box, the close sequence, the message loop returning. The
            // port chosen is no setting these tests keep, so the close has nothing to offer.
            settings::settingsChanged = 0;
            backend_->widget(shell::mainWindow)->close();
            EXPECT_EQ(app::runMessageLoop(), 0);
            EXPECT_FALSE(platform::isWindow(shell::mainWindow));
        }
        watchdog_.stop();
        EXPECT_TRUE(watchdog_.unexpected().empty())
            << "unexpected modal window: " << watchdog_.unexpected().front();
        if (backend_)
            backend_->forgetWindows();
        // The program's JACK client goes while the server still runs; then the peer and server.
        platform::installMidiBackend(nullptr);
        midi_.reset();
        platform::qt::installQtBackend(nullptr);
        backend_.reset();
        dump_.stop();
        server_.stop();
    }

    // The boxes the program shows on this machine are answered; anything else is a fault. The
    // MIDI Ports dialog is left to the step that drives it.
    // A short melodic question (30 hundredths a note, no quick answer box, the first note marked),
    // started with a real click, and waited for until its second note sounds.
    void startMelodicQuestion() {
        settings::record.melodicQuick = 0;
        settings::record.melodicDuration = 30;
        settings::record.melodicReference = 1;
        QPushButton* melodic = visibleWidget<QPushButton>(QStringLiteral("Melodic Intervals"));
        ASSERT_NE(melodic, nullptr);
        QTest::mouseClick(melodic, Qt::LeftButton);
        ASSERT_TRUE(runUntil(
            [] {
                return exercise::melodicModule.state == exercise::STATE_WAITING &&
                       exercise::question.sounding[1] == 1;
            },
            10000))
            << "the second note never came; module state " << exercise::melodicModule.state;
    }

    void startWatchdog() {
        // The close after a practised question offers to log it; these runs keep no log.
        watchdog_.answerWith([](QWidget* modal, const std::string&) {
            if (qobject_cast<QMessageBox*>(modal) ||
                !visibleWidget<QLabel>(QStringLiteral("Update Score Log?"), false, modal))
                return false;
            if (QPushButton* no = visibleWidget<QPushButton>(QStringLiteral("No"), false, modal))
                QTest::mouseClick(no, Qt::LeftButton);
            return true;
        });
        watchdog_.start(100);
    }

    std::string dumpFile() const { return config_.file("dump.txt"); }
    std::vector<std::string> dumped() const {
        return realtest::dumpedMessages(realtest::readFile(dumpFile()));
    }
    // Only the Note-On and Note-Off messages, with their frames.
    std::vector<realtest::DumpedEvent> dumpedNotes() const {
        std::vector<realtest::DumpedEvent> notes;
        for (const realtest::DumpedEvent& e :
             realtest::dumpedEvents(realtest::readFile(dumpFile())))
            if (e.bytes.size() == 8 && (e.bytes[0] == '8' || e.bytes[0] == '9'))
                notes.push_back(e);
        return notes;
    }

    // Picks the port in the dialog's "MIDI Out Port:" list with the arrow keys and presses OK;
    // on any trouble it presses Cancel so that the dialog's loop ends. "" when all went well.
    std::string choosePort(QWidget* dialog, const QString& port) {
        QPushButton* cancel = visibleWidget<QPushButton>(QStringLiteral("Cancel"), false, dialog);
        auto fail = [cancel, dialog](const std::string& why) {
            if (cancel) {
                QTest::mouseClick(cancel, Qt::LeftButton);
            } else {
                dialog->close();
            }
            return why;
        };
        QLabel* label = visibleWidget<QLabel>(QStringLiteral("MIDI Out Port:"), false, dialog);
        if (!label)
            return fail("no \"MIDI Out Port:\" label");
        // The list is the drop-down right under its label.
        QComboBox* list = nullptr;
        const int labelBottom = label->mapTo(dialog, QPoint(0, label->height())).y();
        for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
            const int top = combo->mapTo(dialog, QPoint(0, 0)).y();
            if (!combo->isVisible() || top < labelBottom)
                continue;
            if (!list || top < list->mapTo(dialog, QPoint(0, 0)).y())
                list = combo;
        }
        if (!list)
            return fail("no list under \"MIDI Out Port:\"");
        const int target = list->findText(port);
        if (target < 0) {
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            return fail(port.toStdString() + " not offered; the list holds: " +
                        items.join(QStringLiteral(", ")).toStdString());
        }
        for (int presses = 0; presses < list->count() && list->currentIndex() != target; ++presses)
            QTest::keyClick(list, list->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        if (list->currentIndex() != target)
            return fail("the arrow keys did not reach the port");
        QPushButton* ok = visibleWidget<QPushButton>(QStringLiteral("OK"), false, dialog);
        if (!ok)
            return fail("no OK button");
        QTest::mouseClick(ok, Qt::LeftButton);
        return {};
    }

    testsupport::TempDir config_;
    testsupport::TempDir runtime_;
    realtest::JackServer server_;
    realtest::Process dump_;
    std::unique_ptr<platform::qt::QtBackend> backend_;
    std::unique_ptr<platform::sound::SoundMidiBackend> midi_;
    // The dummy server has no MIDI In port: the program says so whenever it opens ports.
    windowtest::ModalWatchdog watchdog_{{resources::loadString(resources::IDS_NO_MIDI_IN)},
                                        {kPortsDialogTitle.toStdString()}};
    int started_ = 0;
};

}  // namespace drilltest
