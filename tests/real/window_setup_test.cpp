// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program offscreen saves its settings through the real file dialog and opens them
// again, answering the save-changes prompt on the way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QListView>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/qt_backend.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "real_program.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "support/qt_file_dialog.h"
#include "support/temp_dir.h"
#include "window_support.h"

using namespace platform;
using windowtest::runUntil;

namespace {

// Binary mode keeps every byte as it is on disk. A file that cannot be opened gives an empty
// string, which the size check in the test then catches.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names the dialog's list shows as choosable in its current folder.
std::set<std::string> listedNames(QFileDialog* dialog) {
    std::set<std::string> names;
    // "listView" is the object name Qt gives the list inside its own file dialog; without such a
    // list the result is empty, which the caller takes as not ready yet.
    auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (!list || !list->model())
        return names;
    const QAbstractItemModel* model = list->model();
    // Rows are counted under the list's root index, the folder on view, and not from the top of
    // the model's tree.
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        // Entries shown but disabled cannot be chosen, so they do not count as offered.
        if (model->flags(index) & Qt::ItemIsEnabled)
            names.insert(model->data(index).toString().toStdString());
    }
    return names;
}

class RealSetupTest : public windowtest::RealProgram {
  protected:
    // The save-changes prompt (captioned "Zultra") is answered No here; the file dialogs are the
    // test's driver's.
    RealSetupTest()
        : RealProgram({resources::loadString(resources::IDS_NO_MIDI_IN)},
                      {"Zultra", resources::loadString(resources::IDS_OPEN_SETUP_TITLE),
                       resources::loadString(resources::IDS_SAVE_SETUP_AS_TITLE)},
                      100) {}

    // The prompt blocks inside the menu command that raises it, so a timer set going before the
    // program starts looks for it every 50 ms. File dialogs have other titles and are passed over.
    void beforeStart() override {
        promptAnswer_.setInterval(50);
        QObject::connect(&promptAnswer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal->windowTitle() != QStringLiteral("Zultra"))
                return;
            for (QPushButton* button : modal->findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("No")) {
                    // Counted so that the test can tell the prompt came up exactly once.
                    ++prompts_;
                    button->click();
                    return;
                }
            }
        });
        promptAnswer_.start();
    }
    // With the changed mark cleared, closing the program has no unsaved setup to ask about.
    void beforeClose() override { settings::settingsChanged = 0; }
    void afterClose() override {
        promptAnswer_.stop();
        EXPECT_EQ(testsupport::visibleFileDialog(), nullptr) << "a file dialog was left open";
    }

    // The scroll is followed by a dispatch, so its effects on the settings are in place when this
    // returns.
    void setVolume(int value) {
        input::scrolled(shell::volumeScrollBar, SB_THUMBPOSITION, value);
        dispatchPending();
    }

    testsupport::TempDir filesDir_{"setups"};
    // Initialised from filesDir_, so it must stay declared after it.
    const std::string files_ = filesDir_.path();
    QTimer promptAnswer_;
    int prompts_ = 0;
};

// The round trip rests on two values: 77 is saved, the volume is moved to 10, and only the opened
// file can bring 77 back.
TEST_F(RealSetupTest, SavesThroughTheFileDialogAndOpensTheFileAgain) {
    ASSERT_EQ(started_, 1);
    const std::string saved = files_ + "/lesson.ZUL";
    setVolume(77);
    ASSERT_EQ(settings::settingsChanged, 1);

    // Save Setup As: the name typed without an extension gets .ZUL.
    bool failed = false;
    // The answer is armed before the command because the dialog then holds control until it is
    // closed.
    testsupport::answerNextQtFileDialog(files_ + "/lesson", {}, &failed);
    input::menuCommand(shell::mainWindow, 21);
    // Waits for either outcome, so a dialog that could not be driven ends the wait at once instead
    // of running into the time limit.
    ASSERT_TRUE(runUntil([&] { return settings::settingsChanged == 0 || failed; }));
    ASSERT_FALSE(failed) << "the save dialog could not be driven";
    const std::string bytes = readBytes(saved);
    // Stops here on a short file, since the checks below read fixed positions up to byte 84.
    ASSERT_EQ(bytes.size(), 208u);
    // The length 8 is given because the mark ends in two zero bytes, at which a plain C string
    // would stop.
    EXPECT_EQ(bytes.compare(0, 8, std::string("ZULTRA\0\0", 8)), 0);
    EXPECT_EQ(static_cast<unsigned char>(bytes[84]), 77);
    EXPECT_EQ(getWindowText(shell::mainWindow), "Zultra - " + saved);

    // Other files beside it: a setup file with its extension in lower case is offered too.
    std::ofstream(files_ + "/other.zul", std::ios::binary) << bytes;
    std::ofstream(files_ + "/notes.txt") << "not a setup";
    // Besides replacing 77, this marks the setup as changed again, without which opening another
    // would raise no prompt.
    setVolume(10);

    // Open Setup: the prompt (answered No), then the dialog in the folder of the files.
    std::set<std::string> shown;
    bool navigated = false;
    testsupport::answerNextQtFileDialog(
        saved,
        [&](QFileDialog* dialog) {
            // The folder is set only on the first call; later calls just read the list until both
            // setup files have appeared in it.
            if (!navigated) {
                dialog->setDirectory(QString::fromStdString(files_));
                navigated = true;
            }
            shown = listedNames(dialog);
            return shown.count("lesson.ZUL") && shown.count("other.zul");
        },
        &failed);
    input::menuCommand(shell::mainWindow, 19);
    ASSERT_TRUE(runUntil([&] { return settings::settingsFromFile == 1 || failed; }));
    EXPECT_FALSE(failed) << "the open dialog listed only the files it showed";
    EXPECT_EQ(prompts_, 1);
    EXPECT_EQ(shown.count("notes.txt"), 0u);
    EXPECT_EQ(settings::record.velocity, 77);
    EXPECT_EQ(getScrollPos(shell::volumeScrollBar), 77);
    EXPECT_EQ(getWindowText(shell::mainWindow), "Zultra - " + saved);
    // The title is checked twice: above as the program's window layer reports it, here on the Qt
    // widget that the user sees.
    EXPECT_EQ(backend_->widget(shell::mainWindow)->windowTitle().toStdString(),
              "Zultra - " + saved);
}

}  // namespace
