// One melodic-interval drill as a user does it, on the real program: the Qt backend offscreen,
// the real MIDI backend, and jack_midi_dump on a JACK dummy server of the test's own as the peer
// that receives the notes. Every step is a click or key press on the real widgets.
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
#include "platform/backend.h"
#include "platform/midi.h"
#include "platform/qt/qt_backend.h"
#include "platform/sound/sound_midi.h"
#include "platform/system.h"
#include "platform/window.h"
#include "real/jack_server.h"
#include "real/window_support.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "settings/settings_record.h"
#include "shell/windows.h"

using namespace std::chrono_literals;
using windowtest::application;
using windowtest::runUntil;

namespace {

const char* const kDumpPort = "dump:input";
const QString kPortsDialogTitle = QStringLiteral("Zultra - MIDI Ports");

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

QWidget* visibleWindowTitled(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    }
    return nullptr;
}

// The middle of a key in the piano's client coordinates: of its lower band for a white key, of
// the gap between its two white neighbours' upper parts for a black one.
QPoint keyPoint(int key) {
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

std::string hexByte(int value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02x", value & 0xFF);
    return text;
}

// As jack_midi_dump shows a message on the program's channel 13 at velocity 100.
std::string noteMessage(bool on, int key) {
    return std::string(on ? "9c " : "8c ") + hexByte(key + exercise::kMidiNoteOffset) + " 64";
}

std::string joined(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& m : messages)
        text += (text.empty() ? "" : " | ") + m;
    return text;
}

class MelodicDrill : public ::testing::Test {
  protected:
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
        // The peer is there before start-up, so that the program's first opening finds it.
        ASSERT_TRUE(server_.start()) << "jackd -d dummy did not start";
        ASSERT_TRUE(dump_.start({"jack_midi_dump", "dump"}, dumpFile()));
        ASSERT_TRUE(server_.waitForPort(kDumpPort, 5s)) << "jack_midi_dump did not come up";

        application();
        backend_ = std::make_unique<platform::qt::QtBackend>();
        backend_->setImageLookup([](int id) -> const platform::ImageTemplate* {
            return resources::hasImage(id) ? &resources::image(id) : nullptr;
        });
        platform::installBackend(backend_.get());
        midi_ = std::make_unique<platform::sound::SoundMidiBackend>();
        platform::installMidiBackend(midi_.get());
        startWatchdog();
        started_ = app::startProgram("", platform::ShowCmd::Show);
    }

    void TearDown() override {
        if (started_ && platform::isWindow(shell::mainWindow)) {
            // The real end: the close box, the close sequence, the message loop returning.
            backend_->widget(shell::mainWindow)->close();
            EXPECT_EQ(app::runMessageLoop(), 0);
            EXPECT_FALSE(platform::isWindow(shell::mainWindow));
        }
        watchdog_.stop();
        EXPECT_TRUE(unexpected_.empty()) << "unexpected modal window: " << unexpected_.front();
        if (backend_)
            backend_->forgetWindows();
        // The program's JACK client goes while the server still runs; then the peer and server.
        platform::installMidiBackend(nullptr);
        midi_.reset();
        platform::installBackend(nullptr);
        backend_.reset();
        dump_.stop();
        server_.stop();
    }

    // The boxes the program shows on this machine are answered; anything else is a fault. The
    // MIDI Ports dialog is left to the step that drives it.
    void startWatchdog() {
        watchdog_.setInterval(100);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box && modal->windowTitle() == kPortsDialogTitle)
                return;
            const std::string text =
                box ? box->text().toStdString() : modal->windowTitle().toStdString();
            // The dummy server has no MIDI In port: the program says so whenever it opens ports.
            if (text != resources::loadString(resources::IDS_NO_MIDI_IN))
                unexpected_.push_back(text);
            modal->close();
        });
        watchdog_.start();
    }

    std::string dumpFile() const { return config_.file("dump.txt"); }
    std::vector<std::string> dumped() const {
        return realtest::dumpedMessages(realtest::readFile(dumpFile()));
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

    realtest::TempDir config_;
    realtest::TempDir runtime_;
    realtest::JackServer server_;
    realtest::Process dump_;
    std::unique_ptr<platform::qt::QtBackend> backend_;
    std::unique_ptr<platform::sound::SoundMidiBackend> midi_;
    QTimer watchdog_;
    std::vector<std::string> unexpected_;
    int started_ = 0;
};

TEST_F(MelodicDrill, PlaysTheQuestionToTheChosenPortAndTakesTheAnswerFromThePiano) {
    ASSERT_EQ(started_, 1);
    ASSERT_TRUE(runUntil([] { return platform::isWindowVisible(shell::mainWindow); }));

    // -- The MIDI Ports dialog, opened from the out-port pane.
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
    const bool dialogDone =
        runUntil([&] { return dialogDriven && !visibleWindowTitled(kPortsDialogTitle); }, 20000);
    driver.stop();
    ASSERT_TRUE(dialogDone) << dialogTrouble;
    ASSERT_EQ(dialogTrouble, "");
    EXPECT_EQ(settings::portName(settings::record.midiOutPortName), kDumpPort);
    EXPECT_EQ(pane->text().toStdString(), std::string("Out Port: ") + kDumpPort);
    // Nothing has been played yet.
    EXPECT_EQ(joined(dumped()), "");

    // -- A short question, no quick answer box, the first note marked.
    settings::record.melodicQuick = 0;
    settings::record.melodicDuration = 30;
    settings::record.melodicReference = 1;

    QPushButton* melodic = visibleWidget<QPushButton>(QStringLiteral("Melodic Intervals"));
    ASSERT_NE(melodic, nullptr);
    QTest::mouseClick(melodic, Qt::LeftButton);
    // The first note sounds for its duration; then the second, and the answer is awaited.
    ASSERT_TRUE(runUntil(
        [] {
            return exercise::melodicModule.state == exercise::STATE_WAITING &&
                   exercise::question.sounding[1] == 1;
        },
        10000))
        << "the second note never came; module state " << exercise::melodicModule.state;
    const int first = exercise::question.questionNotes[0];
    const int second = exercise::question.questionNotes[1];
    ASSERT_GE(first, 1);
    ASSERT_LE(first, exercise::kKeyCount);
    ASSERT_GE(second, 1);
    ASSERT_LE(second, exercise::kKeyCount);
    EXPECT_EQ(exercise::question.answered[0], 1) << "the reference note is not marked";
    QPushButton* end = visibleWidget<QPushButton>(QStringLiteral("End"));
    ASSERT_NE(end, nullptr) << "the session did not relabel its buttons";
    EXPECT_FALSE(pane->isEnabled()) << "the panes stay usable during the session";

    // -- The answer: a click on the second note's key, at the pixel the keyboard draws it,
    //    given to the main window so that Qt finds the piano's client area under it.
    QWidget* mainOuter = backend_->widget(shell::mainWindow);
    QWidget* pianoOuter = backend_->widget(shell::pianoWindow);
    QWidget* keys = backend_->clientWidget(shell::pianoWindow);
    ASSERT_NE(mainOuter, nullptr);
    ASSERT_NE(pianoOuter, nullptr);
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(mainOuter->windowHandle(), nullptr);
    const QPoint frame(platform::getSystemMetrics(platform::Metric::CxDlgFrame),
                       platform::getSystemMetrics(platform::Metric::CyDlgFrame));
    EXPECT_EQ(keys->mapTo(pianoOuter, QPoint(0, 0)), frame)
        << "the keys are not inset by the frame";
    const QPoint inClient = keyPoint(second);
    ASSERT_EQ(exercise::keyAtPoint(inClient.x(), inClient.y()), second);
    const QPoint inWindow = pianoOuter->mapTo(mainOuter, frame + inClient);
    QTest::mouseClick(mainOuter->windowHandle(), Qt::LeftButton, {}, inWindow);

    // Answered: the note goes on for a second, then a second of silence, then the next question.
    ASSERT_TRUE(
        runUntil([] { return exercise::melodicModule.state == exercise::STATE_PAUSE; }, 10000))
        << "the answer was not taken; module state " << exercise::melodicModule.state;
    EXPECT_EQ(score::counters[0].notes, 1);
    EXPECT_EQ(score::counters[0].hits, 1);
    EXPECT_EQ(score::counters[0].retry, 0);
    ASSERT_TRUE(runUntil(
        [&] {
            return exercise::melodicModule.state != exercise::STATE_PAUSE &&
                   exercise::question.sounding[0] == 1 && dumped().size() >= 5;
        },
        10000))
        << "no next question; the peer saw: " << joined(dumped());

    // -- "End" stops the next question where it is.
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(runUntil([] { return exercise::host.currentModule == nullptr; }))
        << "the session did not end";
    EXPECT_EQ(melodic->text(), QStringLiteral("Melodic Intervals"));
    EXPECT_EQ(end->text(), QStringLiteral("Melody"));

    // -- What the peer received: the question's two notes, each on then off, in order; then the
    //    next question's notes, every one of them silenced by the end.
    const auto balanced = realtest::notesBalanced;
    runUntil([&] { return balanced(dumped()); }, 3000);
    const std::vector<std::string> messages = dumped();
    const std::vector<std::string> question = {noteMessage(true, first), noteMessage(false, first),
                                               noteMessage(true, second),
                                               noteMessage(false, second)};
    ASSERT_GE(messages.size(), 6u) << joined(messages);
    EXPECT_EQ(joined({messages.begin(), messages.begin() + 4}), joined(question))
        << "notes " << first << " and " << second << "; the peer saw: " << joined(messages);
    const std::vector<std::string> rest(messages.begin() + 4, messages.end());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // One note at a time: each Note-On is followed by its own Note-Off.
        const std::string expected = i % 2 == 0 ? "9c " : "8c ";
        EXPECT_EQ(rest[i].substr(0, 3), expected) << joined(rest);
        EXPECT_EQ(rest[i].substr(6), "64") << rest[i];
        if (i % 2 == 1) {
            EXPECT_EQ(rest[i].substr(3, 2), rest[i - 1].substr(3, 2)) << joined(rest);
        }
    }
    EXPECT_EQ(rest.size() % 2, 0u) << "a note of the next question still sounds: " << joined(rest);
    EXPECT_TRUE(balanced(messages)) << joined(messages);
}

}  // namespace
