// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on the Qt backend offscreen, with the built-in synthesiser writing to a file:
// the main window's width and the piano's pixels as the screen shows them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "exercise/piano.h"
#include "exercise/session.h"
#include "exercise/toolkit.h"
#include "platform/accessible_parts.h"
#include "platform/printing.h"
#include "platform/profile.h"
#include "platform/qt/qt_backend.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "real_program.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "score/score_window.h"
#include "scorelog/log_file.h"
#include "scorelog/log_window.h"
#include "scorelog/print_log.h"
#include "scorelog/score_log.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "support/local_time.h"
#include "support/temp_dir.h"
#include "window_support.h"

using namespace platform;
using windowtest::runUntil;

namespace {

// The white keys from left to right: the narrow upper part between the black keys and the full
// lower part, x from the left edge (included) to the right edge (excluded).
struct WhiteKey {
    int upperLeft, upperRight, lowerLeft, lowerRight;
};
// Neighbouring lower ranges leave one black pixel between them: the first ends before 39 and the
// second starts at 40, so x = 39 is the dividing line. The upper ranges leave wider gaps where a
// black key stands, such as 25 to 47, and a single pixel where none does, as at 157.
constexpr WhiteKey kWhiteKeys[15] = {
    {1, 25, 1, 39},       {48, 68, 40, 78},     {92, 112, 79, 118},   {134, 157, 119, 157},
    {158, 182, 158, 198}, {207, 231, 199, 238}, {254, 277, 239, 277}, {278, 302, 278, 316},
    {326, 345, 317, 355}, {369, 389, 356, 395}, {411, 434, 396, 434}, {435, 460, 435, 475},
    {484, 508, 476, 515}, {531, 554, 516, 554}, {555, 582, 555, 582},
};

class RealProgramTest : public windowtest::RealProgram {};

TEST_F(RealProgramTest, MainWindowIs612WideAndThePianoShowsEveryKeyWhereItBelongs) {
    ASSERT_EQ(started_, 1);
    const Hwnd main = shell::mainWindow;
    const Hwnd piano = shell::pianoWindow;
    ASSERT_TRUE(isWindow(main));
    ASSERT_TRUE(isWindow(piano));
    QWidget* outer = backend_->widget(main);
    ASSERT_NE(outer, nullptr);
    EXPECT_TRUE(outer->isVisible());
    // The window's own client width, the Qt client widget and the outer widget must all agree, so
    // no side border is counted in the outer widget's width.
    EXPECT_EQ(getClientRect(main).width(), 612);
    EXPECT_EQ(backend_->clientWidget(main)->width(), 612);
    EXPECT_EQ(outer->width(), 612);

    // The key bands from the metrics this backend reports.
    const int pianoHeight = getSystemMetrics(Metric::CyScreen) / 3;
    const int frameY = getSystemMetrics(Metric::CyDlgFrame);
    // The division comes before the doubling and both are whole-number steps, so the order
    // matters. With 260 inner rows this gives 86 * 2 = 172, while doubling first would give 173
    // and no longer match the layout.
    const int blackKeyBottom = ((pianoHeight - 2 * frameY) / 3) * 2;
    const int whiteKeyBottom = pianoHeight - 2 * frameY - 3;
    EXPECT_EQ(shell::mainLayout.blackKeyBottom, blackKeyBottom);
    EXPECT_EQ(shell::mainLayout.whiteKeyBottom, whiteKeyBottom);
    QWidget* keys = backend_->clientWidget(piano);
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->width(), 585);
    // The piano must reach below the white keys, so that the pixel loop also covers the black rows
    // under them.
    ASSERT_GT(keys->height(), whiteKeyBottom);

    // Painted once the message loop has run: the first key's upper part turns white.
    ASSERT_TRUE(runUntil([&] { return getPixel(piano, 2, 2) == kWhite; }));
    // The condition never holds, so the message loop simply runs until the time limit is up.
    runUntil([] { return false; }, 100);  // let the widgets repaint from the surface

    const QImage shot = outer->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The picture covers the whole main window, so piano coordinates have to be shifted by the
    // piano's place in it before a pixel is read.
    const QPoint origin = keys->mapTo(outer, QPoint(0, 0));
    // Works out the colour from the table alone: white inside a key's range for the band that
    // holds y, black for everything else. At x = 30 the upper band is black, because 30 lies
    // between 25 and 48, while the lower band is white, because 30 lies in 1 to 38. Row 0, column
    // 0 and the rows from whiteKeyBottom down match no key and stay black.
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
            // QImage::pixel carries alpha in the top byte; the mask drops it so that the value can
            // be compared with a plain colour. Black and white read the same in either byte order,
            // so red and blue need no swapping.
            const Color seen = shot.pixel(origin + QPoint(x, y)) & 0xFFFFFFu;
            // The count goes up only on a mismatch, since && stops at the first false operand. The
            // first five wrong pixels are reported one by one and the rest are only counted, which
            // keeps a wholly wrong picture from flooding the log.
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
    // The fourth key ends before 157 and the fifth starts at 158 in both bands, so this column is
    // black from top to bottom of the keys.
    EXPECT_EQ(shot.pixel(origin + QPoint(157, 5)) & 0xFFFFFFu, kBlack);
    EXPECT_EQ(shot.pixel(origin + QPoint(157, blackKeyBottom + 5)) & 0xFFFFFFu, kBlack);
    EXPECT_EQ(shot.pixel(origin + QPoint(160, blackKeyBottom + 5)) & 0xFFFFFFu, kWhite);

    // The picture the README shows.
    const std::string png = std::string(ZULTRA_SOURCE_DIR) + "/docs/main-window.png";
    // This rewrites the picture in the source tree. The pixel checks above are EXPECTs, which do
    // not stop the test, so the file is saved even when some of them fail.
    EXPECT_TRUE(shot.save(QString::fromStdString(png), "PNG")) << png;
}

TEST_F(RealProgramTest, ScoreWindowOpensUnderTheMainWindowAndShowsATopicsCounters) {
    ASSERT_EQ(started_, 1);
    auto* scoreButton = qobject_cast<QPushButton*>(backend_->widget(shell::exerciseButtons[5]));
    ASSERT_NE(scoreButton, nullptr);
    QWidget* main = backend_->widget(shell::mainWindow);
    ASSERT_TRUE(runUntil([&] { return main->isVisible(); }));
    scoreButton->click();
    // The handle is tested first, so no widget is looked up until the score window exists.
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

    // Reads a counter as the user sees it, from the label with that dialog id. A missing or
    // different control gives "(no label)", so the comparison fails with a readable text instead
    // of following a null pointer.
    auto field = [&](int id) {
        auto* label = qobject_cast<QLabel*>(backend_->widget(getDlgItem(shell::scoreWindow, id)));
        return label ? label->text().toStdString() : std::string("(no label)");
    };
    EXPECT_EQ(field(resources::IDC_SCORE_MELODIC_NOTES), "0");
    // An answer counted in Melodic Intervals, refreshed as a drill refreshes it.
    score::counters[0] = score::ScoreCounters{20, 15, 4, 2, 0, 0, 42};
    sendMessage(shell::scoreWindow, score::EXM_SCORE_REFRESH, 1024);
    ASSERT_TRUE(runUntil([&] { return field(resources::IDC_SCORE_MELODIC_NOTES) == "20"; }));
    // 15 of the 20 counted above make 75%.
    EXPECT_EQ(field(resources::IDC_SCORE_MELODIC_HITS), "75%");
    EXPECT_EQ(field(resources::IDC_SCORE_MELODIC_SCORE), "69");
    EXPECT_EQ(field(resources::IDC_SCORE_MELODIC_TIME), "00:00:42");
    // The counters are global and outlive the test, so they are cleared again for whatever runs
    // next in this process.
    score::counters[0] = score::ScoreCounters{};

    scoreButton->click();
    // The same button closes the window, and the handle going back to 0 is the sign that it is
    // gone.
    ASSERT_TRUE(runUntil([] { return shell::scoreWindow == 0; }));
    EXPECT_EQ(scoreButton->text().toStdString(), "Score >>");
}

// Descending sixths chosen in the real dialogs, as a user does: the Intervals dialog offers the
// sizes of the range chosen, the choice reaches the defaults file, and the drill asks a sixth
// downwards.
TEST_F(RealProgramTest, TheIntervalsDialogChoosesDescendingSixths) {
    ASSERT_EQ(started_, 1);
    ASSERT_TRUE(runUntil([&] { return backend_->widget(shell::mainWindow)->isVisible(); }));
    // Counts the dialogs answered so far. The settings dialog comes up twice under the same title,
    // before and after the Intervals dialog, and only this number tells the two visits apart: 0
    // opens the sizes, 1 chooses them, 2 confirms the settings, 3 is done.
    int step = 0;
    std::vector<std::string> offered;
    // Finds a button at any depth of the dialog by its exact text, or returns null when there is
    // none.
    auto buttonNamed = [](QWidget* modal, const char* text) -> QAbstractButton* {
        for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
            if (b->text() == QString::fromUtf8(text))
                return b;
        return nullptr;
    };
    // A click that opens a nested dialog is queued, so that this answer returns first.
    auto later = [](QAbstractButton* b) {
        // The button is also the timer's context object, so the queued click is dropped if the
        // button is destroyed first. A null button queues nothing; the dialog then stays open and
        // the wait for it to close fails.
        if (b)
            QTimer::singleShot(0, b, &QAbstractButton::click);
    };
    // Returns true only for a dialog whose title fits the current step; any other dialog is
    // reported as not answered here.
    watchdog_.answerWith([&](QWidget* modal, const std::string& text) {
        if (text == "Zultra - Melodic Intervals Settings" && step == 0) {
            // The range is set before the Intervals dialog opens, because the sizes that dialog
            // offers depend on it.
            if (QAbstractButton* octave = buttonNamed(modal, "1 Octave"))
                octave->click();
            later(buttonNamed(modal, "Intervals..."));
            step = 1;
            return true;
        }
        if (text == "Zultra - Intervals" && step == 1) {
            for (QCheckBox* box : modal->findChildren<QCheckBox*>()) {
                // The practice choices beside the sizes.
                if (box->text().startsWith(QStringLiteral("Ask My Weak")) ||
                    box->text() == QStringLiteral("Feedback in the window") ||
                    box->text() == QStringLiteral("Bring My Mistakes Back"))
                    continue;
                // Sizes outside the chosen range are hidden boxes; they are neither listed as
                // offered nor clicked.
                if (box->isVisible())
                    offered.push_back(box->text().toStdString());
                const bool sixth = box->text() == QStringLiteral("Minor 6th") ||
                                   box->text() == QStringLiteral("Major 6th");
                // Clicks only the boxes whose state differs from the wanted one, so the result
                // does not depend on what was checked before: a checked Minor 6th is left alone
                // and a checked Unison is cleared.
                if (box->isVisible() && box->isChecked() != sixth)
                    box->click();
            }
            if (QAbstractButton* down = buttonNamed(modal, "Descending"))
                down->click();
            later(buttonNamed(modal, "OK"));
            step = 2;
            return true;
        }
        if (text == "Zultra - Melodic Intervals Settings" && step == 2) {
            later(buttonNamed(modal, "OK"));
            step = 3;
            return true;
        }
        return false;
    });
    sendMessage(shell::mainWindow, WM_COMMAND, resources::IDM_MELODIC_SETTINGS, 0);
    // Both conditions are needed: step becomes 3 when the last OK is queued, which is before that
    // click has closed the dialog.
    ASSERT_TRUE(runUntil([&] { return step == 3 && !QApplication::activeModalWidget(); }, 10000))
        << "step " << step;
    // Unison to octave: what one octave allows.
    ASSERT_EQ(offered.size(), 13u);
    EXPECT_EQ(offered.front(), "Unison");
    EXPECT_EQ(offered.back(), "Octave");
    // The choice must be in the file, not only in memory. Sizes are stored in semitones, so the
    // two sixths are 8 and 9, and only the start of the list is compared.
    EXPECT_EQ(getPrivateProfileString("Melodic Intervals", "Direction", "", 10, "ZULTRA.INI"), "2");
    EXPECT_EQ(getPrivateProfileString("Melodic Intervals", "Intervals", "", 100, "ZULTRA.INI")
                  .substr(0, 4),
              "8,9,");

    settings::record.melodicQuick = 0;
    settings::record.melodicTimedTest = 0;
    auto* melodic = qobject_cast<QPushButton*>(backend_->widget(shell::exerciseButtons[0]));
    ASSERT_NE(melodic, nullptr);
    melodic->click();
    // The notes are read only once a drill is running and its first note sounds, so they belong to
    // a question that was really asked.
    ASSERT_TRUE(runUntil(
        [] { return exercise::host.currentModule != nullptr && exercise::question.sounding[0]; },
        5000));
    // First note minus second, so a downward interval is positive: 69 then 60 gives 9, a major
    // sixth. An ascending sixth would give a negative number and fail.
    const int drop = exercise::question.questionNotes[0] - exercise::question.questionNotes[1];
    EXPECT_TRUE(drop == 8 || drop == 9) << drop;
    auto* end = qobject_cast<QPushButton*>(backend_->widget(shell::exerciseButtons[2]));
    ASSERT_NE(end, nullptr);
    end->click();
    ASSERT_TRUE(runUntil([] { return exercise::host.currentModule == nullptr; }, 5000));
    // The flag is global like the settings record, so it is put back to 0 before the test ends.
    settings::settingsChanged = 0;
}

// The first start on the real desktop: the setup dialog shows both steps checked, and its OK
// writes the file types and the menu folder and counts the first run.
class RealFirstStart : public RealProgramTest {
  protected:
    // GoogleTest builds the fixture before it calls SetUp, so the flag is already set by then.
    RealFirstStart() { firstStart_ = true; }
    // The first-run dialog is answered with OK, noting its boxes.
    void beforeStart() override {
        watchdog_.answerWith([this](QWidget* modal, const std::string& text) {
            if (text != "Zultra Setup")
                return false;
            // The boxes are read before OK is clicked, since that click finishes the dialog.
            for (QCheckBox* check : modal->findChildren<QCheckBox*>())
                setupChecks_.push_back(check->isChecked());
            for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
                if (button->text() == QStringLiteral("OK"))
                    button->click();
            return true;
        });
    }

    // One entry for each check box in the setup dialog. Comparing the whole vector also proves
    // that there are exactly two boxes.
    std::vector<bool> setupChecks_;
};

TEST_F(RealFirstStart, SetupDialogRegistersAndCountsTheFirstRun) {
    ASSERT_EQ(started_, 1);
    // The checks on the files below do not wait, so they rely on the registration being complete
    // by the time the count reads 1.
    ASSERT_TRUE(
        runUntil([] { return getPrivateProfileInt("Zultra", "uc", 0, "ZULTRA.INI") == 1; }, 10000));
    EXPECT_EQ(setupChecks_, (std::vector<bool>{true, true}));
    namespace fs = std::filesystem;
    // Both variables must be set by now, because a path cannot be built from the null pointer that
    // getenv returns for a missing one.
    const fs::path data = std::getenv("XDG_DATA_HOME");
    const fs::path config = std::getenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(fs::is_regular_file(data / "mime/packages/zultra.xml"));
    EXPECT_TRUE(fs::is_regular_file(data / "applications/zultra-setup.desktop"));
    EXPECT_TRUE(fs::is_regular_file(config / "menus/applications-merged/zultra-zultra.menu"));
    EXPECT_TRUE(fs::is_regular_file(data / "applications/zultra-zultra-readme.desktop"));
}

// A week of practice: one record a day, some topics left out.
void writeWeekLog(const std::string& path, int copies) {
    // Opening for output empties an existing file, so a second call with the same path replaces
    // the log instead of adding to it. Binary mode keeps the record bytes unchanged.
    std::ofstream out(path, std::ios::binary);
    const scorelog::HeaderBytes header = scorelog::newFileHeader();
    out.write(reinterpret_cast<const char*>(header.data()), header.size());
    // One row for each day and one column for each topic; 0 marks a topic left out that day.
    const int scores[7][5] = {{64, 0, 0, 0, 0},   {71, 58, 0, 0, 0},   {75, 60, 42, 0, 0},
                              {80, 66, 0, 55, 0}, {82, 0, 47, 61, 38}, {85, 70, 51, 0, 44},
                              {88, 74, 0, 68, 50}};
    // Each copy repeats the same seven dates, so 20 copies give 140 records but no new days.
    for (int n = 0; n < copies; ++n) {
        for (int day = 0; day < 7; ++day) {
            scorelog::ScoreLogRecord r;
            // Day 0 is stamped 12-14-26 18:30 and day 6 is 12-20-26 18:36; the PDF test looks for
            // the first of these.
            const std::string stamp =
                scorelog::formatDateTime(testsupport::localTime(2026, 12, 14 + day, 18, 30 + day));
            // Copies the characters without a terminating zero and without a bounds check, so the
            // record's field must be at least as long as the stamp.
            std::copy(stamp.begin(), stamp.end(), r.dateTime.begin());
            int seconds = 0;
            for (int topic = 0; topic < 5; ++topic) {
                if (scores[day][topic] == 0)
                    continue;
                r.topics[topic] = {1, static_cast<std::int16_t>(scores[day][topic])};
                // Each practised topic adds its own time. Day 4 leaves out topic 1, so it comes to
                // 600 + 670 + 705 + 740 = 2715 seconds.
                seconds += 600 + 35 * topic;
            }
            // Even with all five topics the sum would be 3350, well within 16 bits.
            r.totalSeconds = static_cast<std::int16_t>(seconds);
            const scorelog::RecordBytes bytes = scorelog::toBytes(r);
            out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
    }
}

// Runs a shell command and returns what it writes to standard output. The exit status is dropped,
// so a command that cannot run shows up only as missing text, which the callers check for.
std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        // Appends by byte count rather than as a C string, so zero bytes in the output do not cut
        // it short.
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, got);
        ::pclose(pipe);
    }
    return out;
}

TEST_F(RealProgramTest, TheScoreLogWindowShowsAWeekAndPrintsItToPdf) {
    ASSERT_EQ(started_, 1);
    const std::string log = configDir() + "/week.ZUS";
    writeWeekLog(log, 1);
    ASSERT_EQ(scorelog::openScoreLogByName(log), 1);
    const Hwnd window = shell::scoreLogWindow;
    ASSERT_NE(window, 0u);
    QWidget* outer = backend_->widget(window);
    QWidget* client = backend_->clientWidget(window);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(client, nullptr);
    // The green pixel shows that the window has painted; a picture taken earlier could miss the
    // band.
    ASSERT_TRUE(runUntil([&] { return getPixel(window, 2, 2) == 0x00FF00u; }));
    runUntil([] { return false; }, 100);

    // The band is green on the screen too, with the two scroll bars beside the client area.
    const QImage shot = outer->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QPoint origin = client->mapTo(outer, QPoint(0, 0));
    EXPECT_EQ(shot.pixel(origin + QPoint(2, 2)) & 0xFFFFFFu, 0x00FF00u);
    EXPECT_EQ(client->width(), getClientRect(window).width());
    EXPECT_LT(client->width(), outer->width()) << "the vertical bar takes its room";
    const std::string png = std::string(ZULTRA_SOURCE_DIR) + "/docs/score-log-window.png";
    EXPECT_TRUE(shot.save(QString::fromStdString(png), "PNG")) << png;

    // Twenty weeks printed to a PDF: the title on every page, as many pages as the page holds.
    writeWeekLog(log, 20);
    ASSERT_EQ(scorelog::openScoreLogByName(log), 1);
    ASSERT_EQ(scorelog::scoreLogCount(), 140);
    // The real vertical bar scrolls the rows by one.
    QScrollBar* vertical = nullptr;
    for (QScrollBar* bar : outer->findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Vertical)
            vertical = bar;
    ASSERT_NE(vertical, nullptr);
    // The bar's range is the rows that do not fit in view, so 140 records must leave more than 100
    // of them to scroll.
    EXPECT_GT(vertical->maximum(), 100);
    vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_TRUE(runUntil([] { return scorelog::logWindowState().firstRow == 1; }));
    EXPECT_EQ(vertical->value(), 1);
    const testsupport::TempDir printDir("print");
    const std::string pdf = printDir.file("week.pdf");
    // This printer context only supplies the font and page measurements. It is deleted before a
    // second one is made on the same path for the real printing.
    Hdc probe = createPdfPrinterDc(pdf);
    ASSERT_NE(probe, 0u);
    const scorelog::PrintGeometry page =
        scorelog::printGeometry(getDcTextMetrics(probe), getDeviceCaps(probe, DeviceCap::HorzRes),
                                getDeviceCaps(probe, DeviceCap::VertRes));
    deleteDc(probe);
    ASSERT_TRUE(page.fits);
    // Three lines of each page are not available for records.
    const int perPage = page.linesPerPage - 3;
    // Division rounded up, so a partly filled last page counts: with 50 records a page, (140 + 49)
    // / 50 = 3.
    const int pages = (140 + perPage - 1) / perPage;
    ASSERT_GT(pages, 1);
    ASSERT_EQ(scorelog::printScoreLogOn(createPdfPrinterDc(pdf)), 1);
    // The path is in single quotes for the shell, -layout keeps the columns in place and the final
    // dash sends the text to standard output. The pdftotext program has to be installed.
    const std::string text = commandOutput("pdftotext -layout '" + pdf + "' -");
    ASSERT_FALSE(text.empty()) << "pdftotext read nothing from " << pdf;
    EXPECT_NE(text.find("Zultra Score Log, " + log + ", page 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Zultra Score Log, " + log + ", page " + std::to_string(pages)),
              std::string::npos);
    EXPECT_EQ(text.find("page " + std::to_string(pages + 1)), std::string::npos);
    EXPECT_NE(text.find("12-14-26 18:30"), std::string::npos);
    EXPECT_NE(text.find("Chords(3)"), std::string::npos);
    const std::string info = commandOutput("pdfinfo '" + pdf + "'");
    const std::size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    // Skips the six characters of "Pages:"; atoi passes over the blanks that follow.
    EXPECT_EQ(std::atoi(info.c_str() + at + 6), pages) << info;
}

// What a desktop user tries on a long log: the wheel over the rows and over the bar, the page
// and arrow keys, Home and End.
TEST_F(RealProgramTest, TheScoreLogWindowScrollsWithTheWheelAndTheKeys) {
    ASSERT_EQ(started_, 1);
    const std::string log = configDir() + "/weeks.ZUS";
    writeWeekLog(log, 20);
    ASSERT_EQ(scorelog::openScoreLogByName(log), 1);
    const Hwnd window = shell::scoreLogWindow;
    QWidget* outer = backend_->widget(window);
    QWidget* client = backend_->clientWidget(window);
    ASSERT_TRUE(outer && client);
    QScrollBar* vertical = nullptr;
    for (QScrollBar* bar : outer->findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Vertical)
            vertical = bar;
    ASSERT_NE(vertical, nullptr);
    runUntil([] { return false; }, 100);
    // A reference to the live state, not a copy, so the waits below see each scroll as it happens.
    const scorelog::LogWindowState& view = scorelog::logWindowState();
    ASSERT_GT(view.maxRow, 20);
    // Counts whole rows only; a row cut off at the bottom edge is not part of a page.
    const int page = view.rowsHeight / view.lineHeight;
    ASSERT_GT(page, 1);

    // Sends a wheel event straight to the given widget. Qt counts 120 as one notch, and a negative
    // value turns the wheel towards the user, which scrolls down.
    auto wheel = [](QWidget* over, int delta) {
        QWheelEvent event(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &event);
    };
    auto key = [outer](Qt::Key k) { QTest::keyClick(outer, k); };
    struct Step {
        const char* what;
        std::function<void()> act;
        // The first row expected after this step, counted from the top of the log and not from the
        // step before.
        int firstRow;
    };
    // The steps build on each other and cannot be reordered: the view goes 0, 3, 6, 9, 6, 7, 6, a
    // page down, back to 6, to the last position and to 0. A notch moves three rows, and two
    // halves of 60 must add up to one full notch instead of being lost.
    const Step steps[] = {
        {"wheel down over the rows", [&] { wheel(client, -120); }, 3},
        {"wheel down over the bar", [&] { wheel(vertical, -120); }, 6},
        {"half a notch twice", [&] { wheel(client, -60), wheel(client, -60); }, 9},
        {"wheel up", [&] { wheel(client, 120); }, 6},
        {"Down", [&] { key(Qt::Key_Down); }, 7},
        {"Up", [&] { key(Qt::Key_Up); }, 6},
        {"Page Down", [&] { key(Qt::Key_PageDown); }, 6 + page},
        {"Page Up", [&] { key(Qt::Key_PageUp); }, 6},
        {"End", [&] { key(Qt::Key_End); }, view.maxRow},
        {"Home", [&] { key(Qt::Key_Home); }, 0},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_TRUE(runUntil([&] { return view.firstRow == step.firstRow; }))
            << step.what << ": first row " << view.firstRow << ", expected " << step.firstRow;
        // The scroll bar has to follow the view even when the wheel or a key moved it.
        EXPECT_EQ(vertical->value(), step.firstRow) << step.what;
    }
    // Sideways scrolling exists only when the columns do not all fit, so these checks are skipped
    // in a window wide enough for them.
    if (view.maxColumn > 0) {
        key(Qt::Key_Right);
        EXPECT_TRUE(runUntil([&] { return view.firstColumn == 1; }));
        key(Qt::Key_Left);
        EXPECT_TRUE(runUntil([&] { return view.firstColumn == 0; }));
    }
}

// A screen reader sees the piano's 25 keys by name, reads their marks and presses them.
TEST_F(RealProgramTest, ThePianoShowsAScreenReaderTwentyFiveKeysItCanPress) {
    ASSERT_EQ(started_, 1);
    QWidget* surface = backend_->clientWidget(shell::pianoWindow);
    ASSERT_NE(surface, nullptr);
    // The accessible children are built from the parts the piano reports, so the test waits for
    // all 25 before it asks for any.
    ASSERT_TRUE(runUntil([] { return platform::accessibleParts(shell::pianoWindow).size() == 25; }))
        << "the piano never told its keys";
    QAccessibleInterface* piano = QAccessible::queryAccessibleInterface(surface);
    ASSERT_NE(piano, nullptr);
    ASSERT_EQ(piano->childCount(), 25);
    // The index counts semitones up from F3, so 7 is C4, 12 is F4 and 24 is F5.
    const std::vector<std::pair<int, const char*>> names = {{0, "F3"},  {1, "F#3"}, {7, "C4"},
                                                            {12, "F4"}, {23, "E5"}, {24, "F5"}};
    for (const auto& [index, name] : names) {
        QAccessibleInterface* key = piano->child(index);
        ASSERT_NE(key, nullptr) << index;
        EXPECT_EQ(key->text(QAccessible::Name).toStdString(), name);
        EXPECT_EQ(key->role(), QAccessible::Button);
        EXPECT_EQ(key->parent(), piano);
        EXPECT_FALSE(key->rect().isEmpty()) << name;
    }
    // A black key lies over the white keys' upper part, inside the piano.
    EXPECT_TRUE(QRect(surface->mapToGlobal(QPoint(0, 0)), surface->size())
                    .contains(piano->child(1)->rect()));
    // drawMark numbers the keys from 1 and the accessible children start at 0, so mark 5 belongs
    // to child 4 and mark 10 to child 9.
    EXPECT_FALSE(piano->child(4)->state().checked);
    exercise::drawMark(5, 1);
    EXPECT_TRUE(piano->child(4)->state().checked);
    exercise::drawMark(5, 0);
    EXPECT_FALSE(piano->child(4)->state().checked);
    // The key's description tells a note shown from the learner's answer; its name stays.
    {
        QAccessibleInterface* key = piano->child(9);  // D4
        EXPECT_EQ(key->text(QAccessible::Description).toStdString(), "");
        exercise::drawMark(10, 1);
        EXPECT_TRUE(key->state().checked);
        EXPECT_EQ(key->text(QAccessible::Description).toStdString(), "marked");
        // Marks the same key again without clearing it first: it stays checked and only the
        // description changes.
        exercise::drawMark(10, 1, true);
        EXPECT_TRUE(key->state().checked);
        EXPECT_EQ(key->text(QAccessible::Description).toStdString(), "answered");
        EXPECT_EQ(key->text(QAccessible::Name).toStdString(), "D4");
        exercise::drawMark(10, 0);
        EXPECT_FALSE(key->state().checked);
        EXPECT_EQ(key->text(QAccessible::Description).toStdString(), "");
    }
    // Pressed through the screen reader, a key plays as a click on it does.
    QAccessibleActionInterface* press = piano->child(7)->actionInterface();
    ASSERT_NE(press, nullptr);
    press->doAction(QAccessibleActionInterface::pressAction());
    // Child 7 is C4, MIDI note 60. Both parts are needed: the inactive state alone is also true
    // before the press, while the note together with it shows that the key was played and has
    // ended.
    EXPECT_TRUE(runUntil([] {
        return exercise::freePlay.freePlayNote == 60 && exercise::freePlay.freePlayActive == 0;
    })) << "note "
        << exercise::freePlay.freePlayNote;
}

TEST_F(RealProgramTest, PrintScoreLogOffersThePrintDialogWithPrintToFile) {
    ASSERT_EQ(started_, 1);
    const std::string log = configDir() + "/week.ZUS";
    writeWeekLog(log, 1);
    ASSERT_EQ(scorelog::openScoreLogByName(log), 1);
    // The dialog runs its own loop inside the command; a timer looks at it and cancels it.
    QStringList printers;
    // Lets the timer act on the dialog once only, although it keeps firing every 20 ms until it is
    // stopped.
    bool seen = false;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = true;
        // Gathers the entries of every combo box in the dialog, so the search does not depend on
        // which one lists the printers.
        for (QComboBox* combo : dialog->findChildren<QComboBox*>())
            for (int i = 0; i < combo->count(); ++i)
                printers << combo->itemText(i);
        dialog->reject();
    });
    look.start();
    // Posted, not sent, so the call returns at once and the command runs inside the loop below,
    // where the timer can reach the dialog.
    postMessage(shell::mainWindow, WM_COMMAND, resources::IDM_PRINT_SCORE_LOG, 0);
    EXPECT_TRUE(runUntil([&] { return seen && !QApplication::activeModalWidget(); }, 10000));
    look.stop();
    // The separator keeps the end of one entry and the start of the next from forming the word by
    // chance.
    EXPECT_TRUE(printers.join(QLatin1Char('|')).contains(QStringLiteral("PDF")))
        << printers.join(QStringLiteral(", ")).toStdString();
    // The main window must accept input again once the modal dialog has been cancelled.
    EXPECT_TRUE(isWindowEnabled(shell::mainWindow));
}

}  // namespace
