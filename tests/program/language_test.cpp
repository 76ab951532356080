// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program in another language: every text people read comes through the catalogue, and the
// names that files keep do not.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/sim/sim_translation.h"
#include "platform/translation.h"
#include "platform/window.h"
#include "program/program_fixture.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/defaults.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;

// Every text in guillemets: one the catalogue never saw stays bare.
class Language : public testsupport::ProgramTest {
  protected:
    void beforeStart() override {
        catalogue_.everything([](const std::string& source) { return "«" + source + "»"; });
        platform::installTranslationBackend(&catalogue_);
    }
    void TearDown() override {
        ProgramTest::TearDown();
        platform::installTranslationBackend(nullptr);
    }
    static bool marked(const std::string& text) {
        return text.rfind("«", 0) == 0 || text.find("«") != std::string::npos;
    }
    // Numbers, blanks and symbols are no words to translate.
    static bool hasWords(const std::string& text) {
        for (char c : text)
            if (std::isalpha(static_cast<unsigned char>(c)))
                return true;
        return false;
    }
    sim::Catalogue catalogue_{"xx"};
};

TEST_F(Language, EveryTextPeopleReadComesThroughTheCatalogue) {
    ASSERT_EQ(started, 1);
    // Held to the button's old buffer, the caption keeps whole characters.
    EXPECT_EQ(platform::getWindowText(child(1024)), "«Melodic Intervals");
    const platform::Hmenu bar = platform::getMenu(shell::mainWindow);
    ASSERT_GT(platform::getMenuItemCount(bar), 0);
    for (int p = 0; p < platform::getMenuItemCount(bar); ++p) {
        const std::string title =
            platform::getMenuString(bar, static_cast<unsigned>(p), platform::MF_BYPOSITION);
        EXPECT_TRUE(marked(title)) << title;
        const platform::Hmenu popup = platform::getSubMenu(bar, p);
        for (int i = 0; i < platform::getMenuItemCount(popup); ++i) {
            const std::string item =
                platform::getMenuString(popup, static_cast<unsigned>(i), platform::MF_BYPOSITION);
            EXPECT_TRUE(item.empty() || marked(item)) << title << ": " << item;
        }
    }
    int dialogs = 0;
    for (int id = 0; id < 4000; ++id) {
        if (!resources::hasDialogTemplate(id))
            continue;
        ++dialogs;
        const platform::DialogTemplate& d = resources::dialogTemplate(id);
        EXPECT_TRUE(!hasWords(d.caption) || marked(d.caption)) << id << ": " << d.caption;
        for (const auto& c : d.controls) {
            if (c.kind == platform::ControlKind::Icon)
                continue;
            EXPECT_TRUE(!hasWords(c.text) || marked(c.text)) << id << ": " << c.text;
        }
    }
    EXPECT_GE(dialogs, 22);
    for (const auto& [id, text] : resources::stringTable()) {
        if (resources::isUserText(id))
            EXPECT_EQ(resources::loadString(id), "«" + text + "»") << id;
        else
            EXPECT_EQ(resources::loadString(id), text) << id;
    }
}

// Sections and keys of ZULTRA.INI, window classes and signatures are names that files and other
// programs read: never translated.
TEST_F(Language, NamesThatFilesKeepStayAsWritten) {
    ASSERT_EQ(started, 1);
    for (int id : {0,  1,  2,  4,  16, 17, 19,  20,  21,  22,  23, 24,
                   31, 34, 48, 79, 80, 89, 128, 144, 160, 176, 177})
        EXPECT_FALSE(resources::isUserText(id)) << id;
    settings::record.melodicDuration = 77;
    ASSERT_EQ(settings::writeDefaults(), 1);
    std::ifstream in(configHome.path() + "/zultra/ZULTRA.INI");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string ini = text.str();
    EXPECT_NE(ini.find("[Melodic Intervals]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("[Four-Note Chords]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("MIDI Thru="), std::string::npos) << ini;
    EXPECT_EQ(ini.find("«"), std::string::npos) << ini;
    settings::record.melodicDuration = 0;
    settings::readDefaults();
    EXPECT_EQ(settings::record.melodicDuration, 77);
}

}  // namespace
