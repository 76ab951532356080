// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One real start under LANG=fr_FR.UTF-8: the program's menus, buttons, panes and quick answer
// labels are French, Qt's own buttons too, and ZULTRA.INI keeps its names.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "exercise/audio_input_dialog.h"
#include "exercise/session.h"
#include "platform/profile.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/translation.h"
#include "platform/system.h"
#include "platform/translation.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "real_program.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/defaults.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "window_support.h"

using namespace platform;
using windowtest::runUntil;

namespace {

class FrenchStart : public windowtest::RealProgram {
  protected:
    // Without MIDI In ports the notice comes, in French.
    FrenchStart()
        : RealProgram({"Aucun port d'entr\xC3\xA9\x65 MIDI disponible, l'option "
                       "MIDI Thru ne sera pas disponible."}) {}

    static void SetUpTestSuite() {
        // Only LANG speaks for the user here; a caller's LC_ALL, LC_MESSAGES or LANGUAGE would
        // outrank it.
        for (const char* stronger : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            ::unsetenv(stronger);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // As main() does: the catalogue of the system's locale, before the first window.
    void beforeWindows() override {
        translation_ = std::make_unique<qt::QtTranslation>();
        installTranslationBackend(translation_.get());
    }
    void uninstallWindows() override {
        installTranslationBackend(nullptr);
        translation_.reset();
    }
    std::vector<std::string> menuTitles() const {
        std::vector<std::string> titles;
        QWidget* main = backend_->widget(shell::mainWindow);
        if (QMenuBar* bar = main ? main->findChild<QMenuBar*>() : nullptr)
            for (QAction* action : bar->actions())
                titles.push_back(action->text().toStdString());
        return titles;
    }

    std::unique_ptr<qt::QtTranslation> translation_;
};

TEST_F(FrenchStart, MenusButtonsPanesAndQuickLabelsAreFrench) {
    ASSERT_EQ(QLocale::system().name(), QStringLiteral("fr_FR"));
    ASSERT_TRUE(translation_->loaded())
        << "no catalogue in " << qt::translationsDirectory().toStdString();
    EXPECT_EQ(translationLanguage(), "fr");
    ASSERT_EQ(started_, 1);
    EXPECT_EQ(menuTitles(),
              (std::vector<std::string>{"&Fichier", "\xC3\x89&\x64ition", "&R\xC3\xA9glages",
                                        "S&core", "E&xercices", "&Aide"}));
    // The exercise buttons and the panes as the screen shows them.
    std::vector<std::string> buttons;
    for (QPushButton* b : backend_->widget(shell::mainWindow)->findChildren<QPushButton*>())
        buttons.push_back(b->text().toStdString());
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Int. m\xC3\xA9lodiques"), buttons.end());
    for (QPushButton* b : backend_->widget(shell::mainWindow)->findChildren<QPushButton*>())
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width() - 8)
            << b->text().toStdString();
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Accords de 3 sons"), buttons.end());
    // French typography: a non-breaking space before a colon.
    EXPECT_EQ(getWindowText(shell::channelPane).rfind("Canal MIDI\xC2\xA0: ", 0), 0u)
        << getWindowText(shell::channelPane);
    EXPECT_EQ(getWindowText(shell::thruPane), "MIDI Thru\xC2\xA0: Non");
    EXPECT_EQ(getWindowText(shell::outPortPane),
              "Sortie\xC2\xA0: Synth\xC3\xA9tiseur int\xC3\xA9gr\xC3\xA9");
    EXPECT_EQ(getWindowText(shell::mainWindow), "Zultra - SANS TITRE");

    // The quick answer labels of a chord drill, the half-diminished one corrected, the
    // intervals abbreviated as everywhere else (7e, not 7ème).
    const DialogTemplate& chords4 = resources::dialogTemplate(resources::DLG_QUICK_CHORDS4);
    std::vector<std::string> labels;
    for (const auto& c : chords4.controls)
        if (c.kind == ControlKind::PushButton)
            labels.push_back(c.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"7e de dom.", "7e maj.", "7e min.",
                                                "7e diminu\xC3\xA9\x65", "5te dim. et 7e min."}));

    // The string table's newer texts come in French, and every translated text keeps the
    // placeholders formatText fills and the tab-separated parts the windows split, in order.
    for (const auto& [id, french] : std::vector<std::pair<int, std::string>>{
             {resources::IDS_SOUND_OTHER_TITLE, "Choisir une SoundFont"},
             {resources::IDS_RUNNING_COPY_NO_ANSWER,
              "Zultra est d\xC3\xA9j\xC3\xA0 lanc\xC3\xA9 mais ne r\xC3\xA9pond pas."},
             {resources::IDS_HISTORY_PROGRESS_TITLE, "Zultra - Progr\xC3\xA8s"},
             {resources::IDS_HISTORY_INTERVAL_FIRST + 7, "quinte juste"},
             {resources::IDS_INTERVAL_NAME_FIRST + 3, "une tierce mineure"},
             {resources::IDS_ANSWERED_AND_ASKED,
              "Votre r\xC3\xA9ponse\xC2\xA0: %s ; c'\xC3\xA9tait %s."}})
        EXPECT_EQ(resources::loadString(id), french) << id;
    const auto shape = [](const std::string& text) {
        std::string marks;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\t')
                marks += '\t';
            else if (text[i] == '%' && i + 1 < text.size())
                for (++i; i < text.size(); ++i) {
                    marks += text[i];
                    if (std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '%')
                        break;
                }
        }
        return marks;
    };
    for (const auto& [id, text] : resources::stringTable())
        if (resources::isUserText(id)) {
            EXPECT_FALSE(resources::loadString(id).empty()) << id;
            EXPECT_EQ(shape(resources::loadString(id)), shape(text)) << id << ": " << text;
        }

    // Qt's own buttons speak French too.
    std::string cancel;
    QTimer::singleShot(0, [&cancel] {
        runUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); });
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (QAbstractButton* b = box->button(QMessageBox::Cancel))
                cancel = b->text().toStdString();
            box->close();
        }
    });
    watchdog_.stop();
    messageBox(shell::mainWindow, "?", "Zultra", MB_OKCANCEL);
    watchdog_.start(200);
    EXPECT_EQ(cancel, "Annuler");

    // Help > Contents opens the French pages.
    EXPECT_TRUE(qt::localizedHelpIndex(QString::fromStdString(qt::helpDirectory()))
                    .endsWith(QStringLiteral("/fr/index.html")));

    // The defaults file keeps its English names.
    ASSERT_EQ(settings::writeDefaults(), 1);
    std::ifstream in(configDir() + "/ZULTRA.INI");
    std::ostringstream ini;
    ini << in.rdbuf();
    EXPECT_NE(ini.str().find("[Melodic Intervals]"), std::string::npos) << ini.str();
    EXPECT_EQ(ini.str().find("Int. m"), std::string::npos) << ini.str();
}

// The Audio Input dialog's longest texts are the French ones: every label and box shows its text
// whole.
TEST_F(FrenchStart, TheAudioInputDialogShowsItsTextsWhole) {
    ASSERT_EQ(started_, 1);
    std::vector<std::string> cut;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        runUntil([] { return QApplication::activeModalWidget() != nullptr; });
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        seen = dialog->windowTitle() == QStringLiteral("Zultra - Entr\u00e9e audio");
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->sizeHint().width() > label->width())
                cut.push_back(label->text().toStdString());
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            if (box->sizeHint().width() > box->width())
                cut.push_back(box->text().toStdString());
        if (const char* picture = std::getenv("ZULTRA_AUDIO_INPUT_PICTURE")) {
            EXPECT_TRUE(dialog->grab().save(QString::fromUtf8(picture)));
        }
        dialog->close();
    });
    watchdog_.stop();
    dialogBox(resources::dialogTemplate(resources::DLG_AUDIO_INPUT), shell::mainWindow,
              exercise::AUDIOINPUTDLGPROC);
    watchdog_.start(200);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(cut.empty()) << "cut: " << cut.front();
}

}  // namespace
