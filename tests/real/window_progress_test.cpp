// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Progress window of the real program on the Qt backend offscreen, over a practice history
// in the real store: the series are drawn inside the plot area as the screen shows them.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <ctime>
#include <string>

#include "history/progress_window.h"
#include "history/recorder.h"
#include "platform/practice_history.h"
#include "platform/qt/qt_backend.h"
#include "platform/sqlite/sqlite_history.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "real_program.h"
#include "resources/resources.h"
#include "shell/main_layout.h"
#include "window_support.h"

using namespace platform;
using windowtest::runUntil;

namespace {

class RealProgressTest : public windowtest::RealProgram {
  protected:
    // Three days of melodic intervals, the last one today.
    void writeFiles() override {
        sqlite::SqliteHistory filler;
        ASSERT_EQ(filler.open(history::historyPath()), HistoryOpenResult::Opened);
        const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
        for (int day = 0; day < 3; ++day)
            for (int i = 0; i < 12; ++i) {
                AnswerRow r;
                r.time = now - day * 86400 - i * 60;
                r.drill = 0;
                r.asked = i % 3 == 0 ? "-3" : "+7";
                r.firstTryRight = i % (day == 0 ? 4 : 3) != 0;
                r.answered = r.firstTryRight ? r.asked : "-4";
                r.keys = r.firstTryRight ? 1 : 2;
                r.hits = 1;
                r.retries = r.firstTryRight ? 0 : 1;
                r.repeats = day == 1 ? 1 : 0;  // a score apart from the first-try share
                filler.append(r);
            }
        filler.commit();
        filler.close();
    }
    void beforeStart() override { installPracticeHistoryBackend(&store_); }
    void uninstallStart() override { installPracticeHistoryBackend(nullptr); }

    sqlite::SqliteHistory store_;
};

TEST_F(RealProgressTest, TheChartIsDrawnInsideThePlotArea) {
    ASSERT_EQ(started_, 1);
    ASSERT_TRUE(history::recording());
    postMessage(shell::mainWindow, WM_COMMAND, static_cast<WParam>(resources::IDM_PROGRESS));
    ASSERT_TRUE(runUntil([] { return history::progress.window != 0; }));
    const Hwnd window = history::progress.window;
    QWidget* client = backend_->clientWidget(window);
    ASSERT_NE(client, nullptr);
    const TextMetrics metrics = getTextMetrics(window);
    const Rect area = getClientRect(window);
    const history::ProgressLayout layout =
        history::progressLayout(area.width(), area.height(), metrics.aveCharWidth, metrics.height);

    // The series colour where the screen shows the plot area, once the window has painted.
    auto seriesPixels = [&](QRgb color) {
        const QImage shot = client->grab().toImage();
        int count = 0;
        for (int y = layout.plot.top; y < layout.plot.bottom && y < shot.height(); ++y)
            for (int x = layout.plot.left; x < layout.plot.right && x < shot.width(); ++x)
                if ((shot.pixel(x, y) & 0xFFFFFF) == color)
                    ++count;
        return count;
    };
    ASSERT_TRUE(runUntil([&] { return seriesPixels(history::kFirstTryColor) > 0; }));
    EXPECT_GT(seriesPixels(history::kScoreColor), 0);
    // A point on each of the last three days of the 30 shown, where the screen shows them (the
    // score's point covers the first-try one where the two agree).
    const QImage plotted = client->grab().toImage();
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    history::LocalOffsets offsets;
    const std::int64_t today = history::dayOf(now, offsets.at(now));
    for (std::int64_t day = today - 2; day <= today; ++day) {
        const int x = history::chartX(day, today - 29, 30, layout.plot);
        int found = 0;
        for (int y = layout.plot.top - 3; y <= layout.plot.bottom; ++y)
            if ((plotted.pixel(x, y) & 0xFFFFFF) == history::kFirstTryColor ||
                (plotted.pixel(x, y) & 0xFFFFFF) == history::kScoreColor)
                ++found;
        EXPECT_GE(found, 7) << "day " << day;
    }
    // Outside the plot area, above the buttons' row, nothing of the series.
    const QImage shot = client->grab().toImage();
    for (int y = 0; y < layout.buttons.bottom; ++y)
        for (int x = 0; x < shot.width(); ++x)
            ASSERT_NE(shot.pixel(x, y) & 0xFFFFFF, history::kFirstTryColor) << x << "," << y;
    if (const char* picture = std::getenv("ZULTRA_PROGRESS_PICTURE")) {
        sendMessage(window, WM_COMMAND, static_cast<WParam>(history::IDC_PROGRESS_RANGE_FIRST));
        updateWindow(window);
        runUntil([] { return false; }, 200);
        EXPECT_TRUE(backend_->widget(window)->grab().save(QString::fromUtf8(picture)));
    }
}

}  // namespace
