// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The quick answer boxes and the chord-name box as the screen shows them: every label whole, and
// every box inside the main window's width.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/qt/notice_box.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/translation.h"
#include "platform/translation.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "shell/main_layout.h"
#include "window_support.h"

using namespace platform;

namespace {

// The room a push button's style leaves for its text.
QString withoutAmp(QString text) {
    // An ampersand marks the access key and is not drawn as a character, so it must not count in
    // the width: "&Play" is measured as "Play".
    return text.remove(QLatin1Char('&'));
}

// Two limits apply and the narrower one counts: the contents rectangle that the style reports, and
// the button's width less the style's margin. With contents of 70, a width of 80 and a margin of
// 8, the room is min(70, 72) = 70.
int textRoom(const QPushButton* button) {
    QStyleOptionButton option;
    // The style works from the option alone, so the button's size, state and font must be copied
    // into it before the queries below.
    option.initFrom(button);
    option.text = button->text();
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    return std::min(contents.width(), button->width() - margin);
}

// Carries out no command, so the dialogs can be shown without running any of the program's own
// dialog code.
LResult quietProc(Hwnd, unsigned message, WParam, LParam) {
    return message == WM_INITDIALOG ? 1 : 0;
}

class QuickBoxes : public ::testing::Test {
  protected:
    void SetUp() override {
        windowtest::application();
        backend_ = windowtest::installQtBackend();
    }
    // The order matters: the windows go while the backend is still installed, and the installed
    // pointer is cleared before the object behind it is destroyed.
    void TearDown() override {
        backend_->forgetWindows();
        platform::qt::installQtBackend(nullptr);
        backend_.reset();
    }
    // Every label of the box's buttons, with what does not fit.
    std::vector<std::string> cutLabels(int templateId, int* outerWidth) {
        const Hwnd box = createDialog(resources::dialogTemplate(templateId), 0, quietProc);
        EXPECT_NE(box, 0u);
        showWindow(box, ShowCmd::Show);
        QWidget* outer = backend_->widget(box);
        // Sizes are read once the box is on screen; the width reported to the caller includes the
        // window frame.
        windowtest::runUntil([outer] { return outer && outer->isVisible(); }, 2000);
        *outerWidth = outer ? outer->frameGeometry().width() : 0;
        std::vector<std::string> cut;
        for (QPushButton* button : outer->findChildren<QPushButton*>()) {
            // The text is measured as it stands, with any ampersand counted. A label needing 64
            // where 60 is left is reported as "label (64 > 60)".
            const int need = button->fontMetrics().horizontalAdvance(button->text());
            if (need > textRoom(button))
                cut.push_back(button->text().toStdString() + " (" + std::to_string(need) + " > " +
                              std::to_string(textRoom(button)) + ")");
        }
        destroyWindow(box);
        return cut;
    }
    std::unique_ptr<qt::QtBackend> backend_;
};

// In English and in French, with the classic French labels.
TEST_F(QuickBoxes, EveryLabelFitsAndEveryBoxIsNoWiderThanTheMainWindow) {
    for (const char* language : {"en_US", "fr_FR"}) {
        // Installed by address and local to this pass, so it is uninstalled before the pass ends.
        qt::QtTranslation translation{QLocale(QString::fromLatin1(language))};
        // Only French is expected to load a translation; English is the text built into the
        // templates.
        EXPECT_EQ(translation.loaded(), std::string(language) == "fr_FR") << language;
        installTranslationBackend(&translation);
        for (int id : {resources::DLG_QUICK_INTERVALS, resources::DLG_QUICK_CHORDS3,
                       resources::DLG_QUICK_CHORDS4}) {
            int width = 0;
            const std::vector<std::string> cut = cutLabels(id, &width);
            // The streamed message is evaluated only when the check fails, so front() is never
            // called on an empty list.
            EXPECT_TRUE(cut.empty()) << language << " box " << id << ": " << cut.front();
            // A width of 0 would slip under the upper limit below, so it is ruled out here.
            EXPECT_GT(width, 0) << id;
            EXPECT_LE(width, shell::kMainWindowWidth) << language << " box " << id;
        }
        installTranslationBackend(nullptr);
    }
    qt::QtTranslation french{QLocale(QStringLiteral("fr_FR"))};
    installTranslationBackend(&french);
    const platform::DialogTemplate& chords4 =
        resources::dialogTemplate(resources::DLG_QUICK_CHORDS4);
    EXPECT_EQ(chords4.controls.back().text, "5te dim. et 7e min.");
    installTranslationBackend(nullptr);
    // The same template reads in English again once the translation is gone, so French text does
    // not stick.
    EXPECT_EQ(resources::dialogTemplate(resources::DLG_QUICK_CHORDS4).controls.back().text,
              "half-dim 7th");
}

// Every label, check box, radio button and button of every dialog shows its whole text, in
// both languages.
TEST_F(QuickBoxes, EveryDialogTextFitsItsControl) {
    for (const char* language : {"en_US", "fr_FR"}) {
        qt::QtTranslation translation{QLocale(QString::fromLatin1(language))};
        installTranslationBackend(&translation);
        // Ids are probed one by one, and numbers without a template are passed over.
        for (int id = 0; id < 4000; ++id) {
            if (!resources::hasDialogTemplate(id) || id == resources::DLG_SCORE)
                continue;
            const Hwnd dialog = createDialog(resources::dialogTemplate(id), 0, quietProc);
            showWindow(dialog, ShowCmd::Show);
            QWidget* outer = backend_->widget(dialog);
            ASSERT_NE(outer, nullptr);
            for (QAbstractButton* b : outer->findChildren<QAbstractButton*>()) {
                int room = b->width();
                if (auto* push = qobject_cast<QPushButton*>(b))
                    room = textRoom(push);
                else
                    room -= 20;  // the box or circle before the text
                const int need = b->fontMetrics().horizontalAdvance(withoutAmp(b->text()));
                EXPECT_LE(need, room)
                    << language << " dialog " << id << ": " << b->text().toStdString();
            }
            for (QLabel* l : outer->findChildren<QLabel*>()) {
                // A single-line width says nothing about wrapped text, and empty or picture labels
                // have no text to cut.
                if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull())
                    continue;
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width())
                    << language << " dialog " << id << ": " << l->text().toStdString();
            }
            destroyWindow(dialog);
        }
        installTranslationBackend(nullptr);
    }
}

// The box that names the chord after a wrong answer shows its whole caption.
TEST_F(QuickBoxes, AShortMessageBoxHasRoomForItsCaption) {
    const Hwnd owner =
        createDialog(resources::dialogTemplate(resources::DLG_QUICK_CHORDS3), 0, quietProc);
    int width = 0;
    // messageBox does not return until the box closes, so this must be queued beforehand; it then
    // runs inside the box's own event loop.
    QTimer::singleShot(0, [&width] {
        QWidget* box = QApplication::activeModalWidget();
        windowtest::runUntil(
            [&box] {
                // Asked afresh on each try, as the box may not be up yet; the capture by reference
                // hands the result to the code after the wait.
                box = QApplication::activeModalWidget();
                return box && box->isVisible();
            },
            2000);
        if (box) {
            width = box->width();
            // Closing lets messageBox return, so the width is taken first. If no box appears, the
            // width stays 0.
            box->close();
        }
    });
    messageBox(owner, "Major chord", "Zultra", MB_OK);
    // The caption is measured in bold, which is normally wider than the plain application font.
    QFont title = QApplication::font();
    title.setBold(true);
    EXPECT_GE(width, qt::captionRoom(QFontMetrics(title).horizontalAdvance("Zultra")));
    destroyWindow(owner);
}

}  // namespace
