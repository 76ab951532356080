// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Boxes that open right after another one closed take the keyboard, under openbox on a real X
// server, with keys pressed through the X server as a user's are: the box that names the chord
// after "Wrong chord, retry?" was answered No, and the result of a timed test of 0 minutes. Each
// twenty times.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/startup.h"
#include "exercise/chords.h"
#include "exercise/intervals.h"
#include "exercise/keyboard.h"
#include "exercise/piano.h"
#include "exercise/session.h"
#include "exercise/toolkit.h"
#include "history/progress_window.h"
#include "platform/freedesktop/freedesktop.h"
#include "platform/midi.h"
#include "platform/qt/qt_backend.h"
#include "platform/sound/sound_midi.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "real/jack_server.h"
#include "real/window_support.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "support/temp_dir.h"

using namespace platform;
using namespace std::chrono_literals;
using windowtest::runUntil;

namespace {

// Checks that modal boxes receive real key presses again and again, by running the program on a
// private X server with a window manager. The suite shares Xvfb and openbox, while SetUp and
// TearDown start and close the program around each test. A test describes its scenario as a small
// state machine that Steps calls from a timer, also inside the nested loop of an open box. Each
// state waits for a condition, acts and moves on, or records trouble after a time limit. The test
// body waits for done and then checks the trouble text and the number of rounds.
constexpr int kTries = 20;

// xdotool finds the server through DISPLAY, and the key goes to whichever window has the focus.
// That is what the tests measure, so no widget is addressed here.
void xkey(const char* key) {
    const std::string command = std::string("xdotool key --clearmodifiers ") + key;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// Returns the box only if it is the active modal widget, visible and with exactly this text;
// another dialog on top gives null.
QMessageBox* boxSaying(const std::string& text) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible() && box->text().toStdString() == text ? box : nullptr;
}

// The processes are static and last for the suite; the ordinary members are built anew for each
// test.
class KeyboardReach : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new testsupport::TempDir("keys");
        xvfb_ = new realtest::Process;
        openbox_ = new realtest::Process;
        // The display has to be known first: openbox inherits DISPLAY, and the Qt application made
        // in SetUp reads it together with the platform name.
        const std::string display = realtest::startXvfb(*xvfb_, dir_->file("xvfb.txt"));
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ASSERT_TRUE(openbox_->start({"openbox", "--sm-disable"}, dir_->file("openbox.txt")));
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        bool managed = false;
        // A window manager that follows the EWMH standard sets this root property once it runs.
        // Without one, focus would not move between windows as on a desktop, so the tests wait for
        // up to 10 seconds.
        while (!managed && std::chrono::steady_clock::now() < deadline)
            managed = std::system(
                          "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | "
                          "grep -q 'window id'") == 0;
        ASSERT_TRUE(managed) << "openbox did not start";
    }
    static void TearDownTestSuite() {
        // The window manager goes before its X server, and the folder last, since both processes
        // write their output there.
        delete openbox_;
        delete xvfb_;
        delete dir_;
    }

    void SetUp() override {
        ASSERT_NE(xvfb_, nullptr);
        // The defaults and the three backends have to be in place before startProgram(), which
        // runs the program on them.
        windowtest::writeQuietDefaults(configDir(), audioDir_.file("out.raw"));
        installDesktopBackend(&desktop_);
        windowtest::application();
        backend_ = windowtest::installQtBackend();
        midi_ = std::make_unique<sound::SoundMidiBackend>();
        installMidiBackend(midi_.get());
        // Without MIDI In ports the notice comes once; it is answered like any box.
        noticeWatch_.setInterval(100);
        // The timer is needed because a modal box inside startProgram() would hold up this
        // function; the timeout is delivered by the box's own loop.
        QObject::connect(&noticeWatch_, &QTimer::timeout, [] {
            if (QMessageBox* box = boxSaying(resources::loadString(resources::IDS_NO_MIDI_IN)))
                box->close();
        });
        noticeWatch_.start();
        started_ = app::startProgram("", ShowCmd::Show);
        ASSERT_EQ(started_, 1);
        ASSERT_TRUE(runUntil([] { return isWindowVisible(shell::mainWindow); }));
        // Stopped once the main window shows, so that it cannot close boxes during the test
        // itself.
        noticeWatch_.stop();
    }
    void TearDown() override {
        // The close offers to update the score log after practice: its close box says No.
        QTimer closer;
        closer.setInterval(100);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer.start();
        // started_ stays 0 if SetUp failed before the program ran, and then there is no window to
        // close.
        if (started_ && isWindow(shell::mainWindow)) {
            backend_->widget(shell::mainWindow)->close();
            // The loop runs the close to its end and must return exit code 0.
            EXPECT_EQ(app::runMessageLoop(), 0);
        }
        backend_->forgetWindows();
        // Each backend is uninstalled before it is destroyed, so that the platform layer does not
        // keep a pointer to a dead object.
        installMidiBackend(nullptr);
        midi_.reset();
        platform::qt::installQtBackend(nullptr);
        backend_.reset();
        installDesktopBackend(nullptr);
    }
    // Searches the main window by exact label. Hidden buttons are passed over, and null means that
    // no visible one matches.
    QPushButton* mainButton(const QString& text) const {
        for (QPushButton* b : backend_->widget(shell::mainWindow)->findChildren<QPushButton*>())
            if (b->text() == text && b->isVisible())
                return b;
        return nullptr;
    }

    static realtest::Process* xvfb_;
    static realtest::Process* openbox_;
    static testsupport::TempDir* dir_;
    // Members are built in this order and destroyed in reverse, so these folders exist before
    // desktop_ and the other backends and outlast them.
    testsupport::XdgHome config_{"XDG_CONFIG_HOME", "config"};
    testsupport::XdgHome runtime_{"XDG_RUNTIME_DIR", "runtime"};
    testsupport::XdgHome data_{"XDG_DATA_HOME", "data"};
    testsupport::TempDir audioDir_{"audio"};
    freedesktop::FreedesktopBackend desktop_;
    std::unique_ptr<qt::QtBackend> backend_;
    std::unique_ptr<sound::SoundMidiBackend> midi_;
    QTimer noticeWatch_;
    int started_ = 0;
};

realtest::Process* KeyboardReach::xvfb_ = nullptr;
realtest::Process* KeyboardReach::openbox_ = nullptr;
testsupport::TempDir* KeyboardReach::dir_ = nullptr;

// The steps of a scenario run from a timer: a click that opens a modal box returns only when the
// box closes, so the keys are pressed from inside the box's own loop, as a user's come.
class Steps {
  public:
    // Calls tick every 50 ms. The lambda holds this, so the object must stay where it is while the
    // timer runs. The constructor does not start since; the test does that before it waits.
    explicit Steps(std::function<void(Steps&)> tick) : tick_(std::move(tick)) {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick_(*this); });
        timer_.start();
    }
    int step = 0;
    bool done = false;
    std::string trouble;
    QElapsedTimer since;  // since the current step began
    // Restarting the clock here makes the limits in a tick count from the start of the current
    // step, not of the scenario.
    void next(int s) {
        step = s;
        since.restart();
    }
    // Stops the ticks, so the first trouble is the one reported, and sets done so that the waiting
    // test can go on to its checks.
    void fail(const std::string& why) {
        trouble = why;
        done = true;
        timer_.stop();
    }
    void finish() {
        done = true;
        timer_.stop();
    }

  private:
    std::function<void(Steps&)> tick_;
    QTimer timer_;
};

// A click that may open a modal box: made from the event loop, so that the caller goes on.
void clickLater(QPushButton* button) {
    // The button is also the context object: if it is destroyed before the click is due, Qt drops
    // the call.
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

TEST_F(KeyboardReach, TheChordsNameAfterNoAnswersReturnEveryTime) {
    settings::SettingsRecord& s = settings::record;
    // Clears all the chord types first, so that just the two set below can be asked and the third
    // in the chord decides the answer.
    for (auto& flag : s.chords3Types)
        flag = 0;
    s.chords3Types[0] = 1;  // major and minor, fundamental position
    s.chords3Types[3] = 1;
    s.chords3Augmented = 0;
    s.chords3Quick = 1;
    s.chords3Reference = 0;
    s.chords3Duration = 30;
    s.chords3TimedTest = 0;
    QPushButton* start = mainButton(QStringLiteral("Three-Note Chords"));
    ASSERT_NE(start, nullptr);
    QTest::mouseClick(start, Qt::LeftButton);

    // One round goes Question, Retry, Name, NameGone and back to Question; step 0 is Question, so
    // the scenario starts there.
    enum { Question, Retry, Name, NameGone };
    int named = 0;
    std::string name;
    const std::string retry = resources::loadString(resources::IDS_WRONG_CHORD);
    Steps steps([&](Steps& at) {
        switch (at.step) {
            case Question: {
                // Waits until a chord is being asked, the quick answer box exists and no modal box
                // from the last round is left.
                if (exercise::chords3Module.state != exercise::STATE_PLAYING ||
                    shell::quickBox == 0 || QApplication::activeModalWidget())
                    return;
                // The wrong name: minor for a major chord (a major third at the bottom), and back.
                const bool major =
                    exercise::question.questionNotes[1] - exercise::question.questionNotes[0] == 4;
                // The text expected once the retry is declined. Notes 60 and 64 lie 4 semitones
                // apart, so the chord is major, the first name is expected and "minor" is clicked;
                // 60 and 63 give the second name and a click on "major".
                name = resources::loadString(major ? resources::IDS_CHORD3_NAME_FIRST
                                                   : resources::IDS_CHORD3_NAME_FIRST + 1);
                for (QPushButton* b :
                     backend_->widget(shell::quickBox)->findChildren<QPushButton*>())
                    if (b->text() == (major ? QStringLiteral("minor") : QStringLiteral("major")))
                        clickLater(b);
                // The click is merely queued, so the step changes before the retry box opens and
                // the next ticks already look for it.
                at.next(Retry);
                return;
            }
            case Retry:
                // Escape goes to the focused window, so it is sent only after this box has become
                // active.
                if (QMessageBox* box = boxSaying(retry); box && box->isActiveWindow()) {
                    xkey("Escape");  // No
                    at.next(Name);
                } else if (at.since.elapsed() > 5000) {
                    at.fail("the retry question never took the keyboard, after " +
                            std::to_string(named));
                }
                return;
            case Name:
                // The user sees the box, then presses Return.
                if (boxSaying(name) && at.since.elapsed() > 150) {
                    xkey("Return");
                    at.next(NameGone);
                } else if (at.since.elapsed() > 5000) {
                    at.fail("no chord name after No, after " + std::to_string(named));
                }
                return;
            case NameGone:
                if (!boxSaying(name)) {
                    // A round counts once the box has gone. The twentieth ends the scenario, the
                    // others lead back to Question.
                    if (++named == kTries)
                        at.finish();
                    else
                        at.next(Question);
                } else if (at.since.elapsed() > 3000) {
                    // Closed by hand, because an open modal box would keep the click that led to
                    // it from returning.
                    boxSaying(name)->close();
                    at.fail("the chord's name ignored Return, after " + std::to_string(named));
                }
                return;
        }
    });
    // Started before the event loop runs, so that the first tick has a valid clock.
    steps.since.start();
    EXPECT_TRUE(runUntil([&] { return steps.done; }, 180000));
    EXPECT_EQ(steps.trouble, "");
    // Also catches a scenario that ran out of time without recording any trouble.
    EXPECT_EQ(named, kTries);
    // Ends the exercise and waits until the host has no module, so that TearDown closes an idle
    // program.
    if (QPushButton* end = mainButton(QStringLiteral("End")))
        QTest::mouseClick(end, Qt::LeftButton);
    EXPECT_TRUE(runUntil([] { return exercise::host.currentModule == nullptr; }));
}

TEST_F(KeyboardReach, TheResultOfAZeroMinuteTestAnswersReturnEveryTime) {
    settings::SettingsRecord& s = settings::record;
    // A timed test of length 0 is over as soon as it starts, so the click leads to the result
    // without a question to answer.
    s.melodicTimedTest = 1;
    s.melodicTestDuration = 0;
    s.melodicQuick = 0;
    enum { Idle, Result, ResultGone };
    int closed = 0;
    // True when the modal widget is visible and active for Qt and the platform layer's active
    // window holds the score control, which tells the result from other dialogs.
    auto resultOpen = [] {
        QWidget* modal = QApplication::activeModalWidget();
        const Hwnd active = getActiveWindow();
        return modal && modal->isVisible() && modal->isActiveWindow() && active != 0 &&
               getDlgItem(active, resources::IDC_TIMED_SCORE) != 0;
    };
    Steps steps([&](Steps& at) {
        switch (at.step) {
            case Idle:
                // The last round must be over completely: no modal box and no current module.
                if (QApplication::activeModalWidget() || exercise::host.currentModule)
                    return;
                // The button is looked up anew each round, and a disabled one is left for a later
                // tick.
                if (QPushButton* start = mainButton(QStringLiteral("Melodic Intervals"));
                    start && start->isEnabled()) {
                    clickLater(start);
                    at.next(Result);
                }
                return;
            case Result:
                // Unlike the chord name above, the result must already be active, so a missing
                // focus is reported here and an ignored key in the next step.
                if (resultOpen() && at.since.elapsed() > 150) {
                    xkey("Return");
                    at.next(ResultGone);
                } else if (at.since.elapsed() > 5000) {
                    at.fail("the result never came or never took the keyboard, after " +
                            std::to_string(closed));
                }
                return;
            case ResultGone:
                if (!QApplication::activeModalWidget()) {
                    if (++closed == kTries)
                        at.finish();
                    else
                        at.next(Idle);
                } else if (at.since.elapsed() > 3000) {
                    at.fail("the result ignored Return, after " + std::to_string(closed));
                    // The trouble is recorded first; then the windows holding the score control
                    // are ended, so that the modal loop returns and the test can finish.
                    for (Hwnd t : topLevelWindows())
                        if (getDlgItem(t, resources::IDC_TIMED_SCORE) != 0)
                            endDialog(t, 0);
                }
                return;
        }
    });
    steps.since.start();
    EXPECT_TRUE(runUntil([&] { return steps.done; }, 180000));
    EXPECT_EQ(steps.trouble, "");
    // Twenty closed results are needed; an empty trouble text alone would not show that the
    // scenario reached its end.
    EXPECT_EQ(closed, kTries);
}

// The letter keys answer while the quick answer box is shown, whether the keyboard is the box's
// or the main window's: a wrong note asks "Wrong note, retry?", which Escape answers No.
TEST_F(KeyboardReach, TheLetterKeysAnswerWithTheQuickBoxShown) {
    settings::SettingsRecord& s = settings::record;
    s.melodicQuick = 1;
    QPushButton* start = mainButton(QStringLiteral("Melodic Intervals"));
    ASSERT_NE(start, nullptr);
    QTest::mouseClick(start, Qt::LeftButton);

    enum { Question, Retry, RetryGone };
    constexpr int kAnswers = 6;
    int answered = 0;
    const std::string retry = resources::loadString(resources::IDS_WRONG_NOTE);
    Steps steps([&](Steps& at) {
        switch (at.step) {
            case Question: {
                if (exercise::melodicModule.state != exercise::STATE_PLAYING ||
                    shell::quickBox == 0 || !isWindowVisible(shell::quickBox) ||
                    QApplication::activeModalWidget() || at.since.elapsed() < 150)
                    return;
                // Every other answer from the box, the others from the main window.
                QWidget* owner =
                    backend_->widget(answered % 2 ? shell::mainWindow : shell::quickBox);
                owner->activateWindow();
                if (!owner->isActiveWindow()) {
                    if (at.since.elapsed() > 5000)
                        at.fail("the window never took the keyboard");
                    return;
                }
                // A key that is neither of the question's notes (and not the doubled F).
                int key = 2;
                while (key == exercise::question.questionNotes[0] ||
                       key == exercise::question.questionNotes[1])
                    ++key;
                std::string name = exercise::computerKeyName(key);
                for (char& c : name)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                xkey(name.c_str());
                at.next(Retry);
                return;
            }
            case Retry:
                if (QMessageBox* box = boxSaying(retry); box && box->isActiveWindow()) {
                    xkey("Escape");  // No: the answer is shown, the next question comes
                    at.next(RetryGone);
                } else if (at.since.elapsed() > 5000) {
                    at.fail("a letter key did not answer, after " + std::to_string(answered));
                }
                return;
            case RetryGone:
                if (!boxSaying(retry)) {
                    if (++answered == kAnswers)
                        at.finish();
                    else
                        at.next(Question);
                } else if (at.since.elapsed() > 3000) {
                    boxSaying(retry)->close();
                    at.fail("the retry question ignored Escape");
                }
                return;
        }
    });
    steps.since.start();
    EXPECT_TRUE(runUntil([&] { return steps.done; }, 120000));
    EXPECT_EQ(steps.trouble, "");
    EXPECT_EQ(answered, kAnswers);
    if (QPushButton* end = mainButton(QStringLiteral("End")))
        QTest::mouseClick(end, Qt::LeftButton);
    EXPECT_TRUE(runUntil([] { return exercise::host.currentModule == nullptr; }));
}

// A focused button presses on Space, Return and keypad Enter outside dialogs: the main window's
// drill buttons, which Tab reaches through Qt's own focus chain, and the Progress window's.
TEST_F(KeyboardReach, SpaceReturnAndEnterPressTheFocusedButton) {
    settings::record.melodicTimedTest = 0;
    QWidget* main = backend_->widget(shell::mainWindow);
    for (const char* key : {"space", "Return", "KP_Enter"}) {
        SCOPED_TRACE(key);
        QPushButton* start = mainButton(QStringLiteral("Melodic Intervals"));
        ASSERT_NE(start, nullptr);
        main->activateWindow();
        ASSERT_TRUE(runUntil([&] { return main->isActiveWindow(); }));
        start->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(runUntil([&] { return start->hasFocus(); }));
        xkey(key);
        EXPECT_TRUE(runUntil([] { return exercise::host.currentModule != nullptr; }));
        if (QPushButton* end = mainButton(QStringLiteral("End")))
            QTest::mouseClick(end, Qt::LeftButton);
        ASSERT_TRUE(runUntil([] {
            return exercise::host.currentModule == nullptr && !QApplication::activeModalWidget();
        }));
    }

    history::showProgress();
    ASSERT_NE(history::progress.window, 0u);
    QWidget* window = backend_->widget(history::progress.window);
    const char* keys[] = {"space", "Return", "KP_Enter"};
    for (int range = 0; range < 3; ++range) {
        SCOPED_TRACE(keys[range]);
        history::progress.range = 3;
        QWidget* button = backend_->widget(
            getDlgItem(history::progress.window, history::IDC_PROGRESS_RANGE_FIRST + range));
        ASSERT_NE(button, nullptr);
        window->activateWindow();
        ASSERT_TRUE(runUntil([&] { return window->isActiveWindow(); }));
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(runUntil([&] { return button->hasFocus(); }));
        xkey(keys[range]);
        EXPECT_TRUE(runUntil([&] { return history::progress.range == range; }));
    }
    backend_->widget(history::progress.window)->close();
}

// The piano's keys are places on the keyboard: under a French (AZERTY) and a German (QWERTZ)
// layout the bottom-left letter key still plays F3 and the key left of the digit 3 still plays
// the F sharp above middle C, and the piano names each key by the letter that layout prints.
TEST_F(KeyboardReach, TheKeysAreFoundByTheirPlaceUnderOtherLayouts) {
    struct Layout {
        const char* name;
        const char* bottomLeft;  // the keysym at the place of Z
        const char* aboveIt;     // at the place of S
        const char* topLeft;     // at the place of Q
        const char* digitTwo;    // at the place of 2
        std::string bottomLeftName, topLeftName, digitTwoName;
    };
    const Layout layouts[] = {
        {"fr", "w", "s", "a", "eacute", "W", "A", "\xC3\xA9"},
        {"de", "y", "s", "q", "2", "Y", "Q", "2"},
        {"us", "z", "s", "q", "2", "Z", "Q", "2"},
    };
    QWidget* main = backend_->widget(shell::mainWindow);
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(std::system((std::string("setxkbmap ") + l.name).c_str()), 0);
        main->activateWindow();
        ASSERT_TRUE(runUntil([&] { return main->isActiveWindow(); }));
        // The layout is read again at most once a second.
        ASSERT_TRUE(
            runUntil([&] { return exercise::computerKeyName(1) == l.bottomLeftName; }, 3000))
            << exercise::computerKeyName(1);
        EXPECT_EQ(exercise::computerKeyName(13), l.topLeftName);
        EXPECT_EQ(exercise::computerKeyName(14), l.digitTwoName);
        const std::pair<const char*, int> presses[] = {
            {l.bottomLeft, 1}, {l.aboveIt, 2}, {l.topLeft, 13}, {l.digitTwo, 14}};
        for (const auto& [keysym, pianoKey] : presses) {
            SCOPED_TRACE(keysym);
            ASSERT_EQ(std::system((std::string("xdotool keydown ") + keysym).c_str()), 0);
            EXPECT_TRUE(runUntil([pianoKey = pianoKey] {
                return exercise::freePlay.freePlayActive == 1 &&
                       exercise::freePlay.freePlayNote == pianoKey + exercise::kMidiNoteOffset;
            })) << exercise::freePlay.freePlayNote;
            ASSERT_EQ(std::system((std::string("xdotool keyup ") + keysym).c_str()), 0);
            EXPECT_TRUE(runUntil([] { return exercise::freePlay.freePlayActive == 0; }));
        }
    }
}

}  // namespace
