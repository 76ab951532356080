// The real program on the Qt backend offscreen, with the built-in synthesiser writing to a file:
// the main window's width and the piano's pixels as the screen shows them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/backend.h"
#include "platform/desktop/freedesktop.h"
#include "platform/midi.h"
#include "platform/profile.h"
#include "platform/qt/qt_backend.h"
#include "platform/sound/sound_midi.h"
#include "platform/system.h"
#include "platform/window.h"
#include "resources/dialog.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "score/score_window.h"
#include "shell/windows.h"
#include "support/temp_dir.h"
#include "window_support.h"

using namespace platform;
using windowtest::application;
using windowtest::runUntil;

namespace {

// The white keys from left to right: the narrow upper part between the black keys and the full
// lower part, x from the left edge (included) to the right edge (excluded).
struct WhiteKey {
    int upperLeft, upperRight, lowerLeft, lowerRight;
};
constexpr WhiteKey kWhiteKeys[15] = {
    {1, 25, 1, 39},       {48, 68, 40, 78},     {92, 112, 79, 118},   {134, 157, 119, 157},
    {158, 182, 158, 198}, {207, 231, 199, 238}, {254, 277, 239, 277}, {278, 302, 278, 316},
    {326, 345, 317, 355}, {369, 389, 356, 395}, {411, 434, 396, 434}, {435, 460, 435, 475},
    {484, 508, 476, 515}, {531, 554, 516, 554}, {555, 582, 555, 582},
};

class RealProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        audioFile_ = audioDir_.file("out.raw");
        windowtest::writeQuietDefaults(configDir(), audioFile_, firstStart_);
        installDesktopBackend(&desktop_);
        application();
        backend_ = windowtest::installQtBackend();
        midi_ = std::make_unique<sound::SoundMidiBackend>();
        installMidiBackend(midi_.get());
        // The first-run dialog is answered with OK when the test wants it, noting its boxes.
        watchdog_.answerWith([this](QWidget* modal, const std::string& text) {
            if (!firstStart_ || text != "Zultra Setup")
                return false;
            for (QCheckBox* check : modal->findChildren<QCheckBox*>())
                setupChecks_.push_back(check->isChecked());
            for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
                if (button->text() == QStringLiteral("OK"))
                    button->click();
            return true;
        });
        watchdog_.start(200);
        started_ = app::startProgram("", ShowCmd::Show);
    }

    void TearDown() override {
        if (started_ && isWindow(shell::mainWindow)) {
            // The real end: the close box, the close sequence, the message loop returning.
            backend_->widget(shell::mainWindow)->close();
            EXPECT_EQ(app::runMessageLoop(), 0);
            EXPECT_FALSE(isWindow(shell::mainWindow));
        }
        watchdog_.stop();
        EXPECT_TRUE(watchdog_.unexpected().empty())
            << "unexpected modal window: " << watchdog_.unexpected().front();
        backend_->forgetWindows();
        installMidiBackend(nullptr);
        midi_.reset();
        installBackend(nullptr);
        backend_.reset();
        installDesktopBackend(nullptr);
    }

    testsupport::XdgHome config_{"XDG_CONFIG_HOME", "config"};
    testsupport::XdgHome runtime_{"XDG_RUNTIME_DIR", "runtime"};
    testsupport::TempDir audioDir_{"audio"};
    testsupport::XdgHome data_{"XDG_DATA_HOME", "data"};
    bool firstStart_ = false;  // set in a derived constructor: no defaults file yet
    std::vector<bool> setupChecks_;
    desktop::FreedesktopBackend desktop_;
    std::string audioFile_;
    std::unique_ptr<qt::QtBackend> backend_;
    std::unique_ptr<sound::SoundMidiBackend> midi_;
    // A box or dialog that nobody expects would stop the test; it is recorded and answered. A
    // machine without MIDI In ports is told once that Thru is off: that one is fine.
    windowtest::ModalWatchdog watchdog_{{resources::loadString(resources::IDS_NO_MIDI_IN)}};
    int started_ = 0;
};

TEST_F(RealProgramTest, MainWindowIs612WideAndThePianoShowsEveryKeyWhereItBelongs) {
    ASSERT_EQ(started_, 1);
    const Hwnd main = shell::mainWindow;
    const Hwnd piano = shell::pianoWindow;
    ASSERT_TRUE(isWindow(main));
    ASSERT_TRUE(isWindow(piano));
    QWidget* outer = backend_->widget(main);
    ASSERT_NE(outer, nullptr);
    EXPECT_TRUE(outer->isVisible());
    EXPECT_EQ(getClientRect(main).width(), 612);
    EXPECT_EQ(backend_->clientWidget(main)->width(), 612);
    EXPECT_EQ(outer->width(), 612);

    // The key bands from the metrics this backend reports.
    const int pianoHeight = getSystemMetrics(Metric::CyScreen) / 3;
    const int frameY = getSystemMetrics(Metric::CyDlgFrame);
    const int blackKeyBottom = ((pianoHeight - 2 * frameY) / 3) * 2;
    const int whiteKeyBottom = pianoHeight - 2 * frameY - 3;
    EXPECT_EQ(shell::mainLayout.blackKeyBottom, blackKeyBottom);
    EXPECT_EQ(shell::mainLayout.whiteKeyBottom, whiteKeyBottom);
    QWidget* keys = backend_->clientWidget(piano);
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->width(), 585);
    ASSERT_GT(keys->height(), whiteKeyBottom);

    // Painted once the message loop has run: the first key's upper part turns white.
    ASSERT_TRUE(runUntil([&] { return getPixel(piano, 2, 2) == kWhite; }));
    runUntil([] { return false; }, 100);  // let the widgets repaint from the surface

    const QImage shot = outer->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QPoint origin = keys->mapTo(outer, QPoint(0, 0));
    auto expected = [&](int x, int y) -> Color {
        for (const WhiteKey& k : kWhiteKeys) {
            if (y >= 1 && y < blackKeyBottom && x >= k.upperLeft && x < k.upperRight)
                return kWhite;
            if (y >= blackKeyBottom && y < whiteKeyBottom && x >= k.lowerLeft && x < k.lowerRight)
                return kWhite;
        }
        return kBlack;
    };
    int wrong = 0;
    for (int y = 0; y < keys->height(); ++y) {
        for (int x = 0; x < keys->width(); ++x) {
            const Color seen = shot.pixel(origin + QPoint(x, y)) & 0xFFFFFFu;
            if (seen != expected(x, y) && ++wrong <= 5) {
                ADD_FAILURE() << "piano pixel " << x << "," << y << " is " << std::hex << seen;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // Spot checks that name the geometry: the first F sharp, the line between F and G, the
    // line between B and C through both bands.
    EXPECT_EQ(shot.pixel(origin + QPoint(30, blackKeyBottom / 2)) & 0xFFFFFFu, kBlack);
    EXPECT_EQ(shot.pixel(origin + QPoint(39, blackKeyBottom + 5)) & 0xFFFFFFu, kBlack);
    EXPECT_EQ(shot.pixel(origin + QPoint(157, 5)) & 0xFFFFFFu, kBlack);
    EXPECT_EQ(shot.pixel(origin + QPoint(157, blackKeyBottom + 5)) & 0xFFFFFFu, kBlack);
    EXPECT_EQ(shot.pixel(origin + QPoint(160, blackKeyBottom + 5)) & 0xFFFFFFu, kWhite);

    // The picture the README shows.
    const std::string png = std::string(ZULTRA_SOURCE_DIR) + "/docs/main-window.png";
    EXPECT_TRUE(shot.save(QString::fromStdString(png), "PNG")) << png;
}

TEST_F(RealProgramTest, ScoreWindowOpensUnderTheMainWindowAndShowsATopicsCounters) {
    ASSERT_EQ(started_, 1);
    auto* scoreButton = qobject_cast<QPushButton*>(backend_->widget(shell::exerciseButtons[5]));
    ASSERT_NE(scoreButton, nullptr);
    QWidget* main = backend_->widget(shell::mainWindow);
    ASSERT_TRUE(runUntil([&] { return main->isVisible(); }));
    scoreButton->click();
    ASSERT_TRUE(runUntil([&] {
        return shell::scoreWindow != 0 && backend_->widget(shell::scoreWindow)->isVisible();
    }));
    EXPECT_EQ(scoreButton->text().toStdString(), "<< Score");
    QWidget* window = backend_->widget(shell::scoreWindow);
    runUntil([] { return false; }, 200);  // let the window system settle the geometry
    // The score window's frame starts where the main window's frame ends: its title bar is
    // below the main window, never over it. (QRect's bottom is its last row.)
    const QRect mainFrame = main->frameGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_EQ(frame.top(), mainFrame.bottom() + 1)
        << "main frame " << mainFrame.top() << ".." << mainFrame.bottom() << ", score frame "
        << frame.top();
    EXPECT_GT(window->geometry().top(), main->geometry().bottom());

    auto field = [&](int id) {
        auto* label = qobject_cast<QLabel*>(backend_->widget(getDlgItem(shell::scoreWindow, id)));
        return label ? label->text().toStdString() : std::string("(no label)");
    };
    EXPECT_EQ(field(resources::IDC_SCORE_MELODIC_NOTES), "0");
    // An answer counted in Melodic Intervals, refreshed as a drill refreshes it.
    score::counters[0] = score::ScoreCounters{20, 15, 4, 2, 0, 0, 42};
    sendMessage(shell::scoreWindow, score::EXM_SCORE_REFRESH, 1024);
    ASSERT_TRUE(runUntil([&] { return field(resources::IDC_SCORE_MELODIC_NOTES) == "20"; }));
    EXPECT_EQ(field(resources::IDC_SCORE_MELODIC_HITS), "75%");
    EXPECT_EQ(field(resources::IDC_SCORE_MELODIC_SCORE), "69");
    EXPECT_EQ(field(resources::IDC_SCORE_MELODIC_TIME), "00:00:42");
    score::counters[0] = score::ScoreCounters{};

    scoreButton->click();
    ASSERT_TRUE(runUntil([] { return shell::scoreWindow == 0; }));
    EXPECT_EQ(scoreButton->text().toStdString(), "Score >>");
}

// The first start on the real desktop: the setup dialog shows both steps checked, and its OK
// writes the file types and the menu folder and counts the first run.
class RealFirstStart : public RealProgramTest {
  protected:
    RealFirstStart() { firstStart_ = true; }
};

TEST_F(RealFirstStart, SetupDialogRegistersAndCountsTheFirstRun) {
    ASSERT_EQ(started_, 1);
    ASSERT_TRUE(
        runUntil([] { return getPrivateProfileInt("Zultra", "uc", 0, "ZULTRA.INI") == 1; }, 10000));
    EXPECT_EQ(setupChecks_, (std::vector<bool>{true, true}));
    namespace fs = std::filesystem;
    const fs::path data = std::getenv("XDG_DATA_HOME");
    const fs::path config = std::getenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(fs::is_regular_file(data / "mime/packages/zultra.xml"));
    EXPECT_TRUE(fs::is_regular_file(data / "applications/zultra-setup.desktop"));
    EXPECT_TRUE(fs::is_regular_file(config / "menus/applications-merged/zultra-zultra.menu"));
    EXPECT_TRUE(fs::is_regular_file(data / "applications/zultra-zultra-readme.desktop"));
}

}  // namespace
