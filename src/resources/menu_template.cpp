// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu bar.
#include <cstdio>
#include <cstdlib>

#include "platform/translation.h"
#include "resources/marked_text.h"
#include "resources/resources.h"

namespace resources {

namespace {

using platform::MenuItemTemplate;
using platform::MenuTemplate;

// Makes one command entry; id is the IDM_ number of the command. The text is translated here, when
// the menu is built, so an entry keeps its language until menu() builds the whole menu again. The
// ampersand in a text marks the access key that follows it.
MenuItemTemplate item(int id, const MarkedText& text, bool grayed = false) {
    MenuItemTemplate entry;
    entry.id = id;
    entry.text = translated(text);
    entry.grayed = grayed;
    return entry;
}

// Only the flag is set; the id and text keep their defaults, as a dividing line is no command and
// shows no words.
MenuItemTemplate separator() {
    MenuItemTemplate entry;
    entry.separator = true;
    return entry;
}

// Makes an entry that opens a list of others. It gets no id, because opening it is not a command;
// the commands come from the entries inside.
MenuItemTemplate popup(const MarkedText& text, std::vector<MenuItemTemplate> items) {
    MenuItemTemplate entry;
    entry.text = translated(text);
    // The list was passed by value, so it belongs to this function and can be moved on without
    // copying every entry again.
    entry.items = std::move(items);
    return entry;
}

DrillMenuItems drillMenuItems = nullptr;
unsigned drillMenuGeneration = 0;

MenuTemplate buildMainMenu() {
    MenuTemplate menu;
    menu.id = kMainMenu;
    // The score log items start grayed: they only make sense while a log is open or scores
    // exist, and the menu rules and the score log enable them when that becomes true.
    menu.popups = {
        popup(ZULTRA_TR("Menu", "&File"),
              {
                  item(IDM_OPEN_SETUP, ZULTRA_TR("Menu", "&Open Setup...")),
                  item(IDM_SAVE_SETUP, ZULTRA_TR("Menu", "&Save Setup")),
                  item(IDM_SAVE_SETUP_AS, ZULTRA_TR("Menu", "Save Setup &As...")),
                  separator(),
                  item(IDM_OPEN_DEFAULT, ZULTRA_TR("Menu", "Open &Default Setup")),
                  item(IDM_SAVE_DEFAULT, ZULTRA_TR("Menu", "Save Setup as De&fault")),
                  separator(),
                  item(IDM_OPEN_SCORE_LOG, ZULTRA_TR("Menu", "Open Score &Log...")),
                  item(IDM_UPDATE_SCORE_LOG, ZULTRA_TR("Menu", "&Update Score Log..."), true),
                  item(IDM_CLOSE_SCORE_LOG, ZULTRA_TR("Menu", "&Close Score Log"), true),
                  item(IDM_PRINT_SCORE_LOG, ZULTRA_TR("Menu", "&Print Score Log..."), true),
                  separator(),
                  // The practice history.
                  item(IDM_EXPORT_HISTORY, ZULTRA_TR("Menu", "Export Practice &History...")),
                  separator(),
                  item(IDM_EXIT, ZULTRA_TR("Menu", "E&xit")),
              }),
        popup(ZULTRA_TR("Menu", "&Edit"),
              {
                  item(IDM_COPY_SCORE, ZULTRA_TR("Menu", "&Copy Score...")),
                  item(IDM_COPY_SCORE_LOG, ZULTRA_TR("Menu", "Copy Score &Log"), true),
              }),
        popup(ZULTRA_TR("Menu", "&Settings"),
              {
                  item(IDM_MELODIC_SETTINGS, ZULTRA_TR("Menu", "&Melodic Intervals...")),
                  item(IDM_HARMONIC_SETTINGS, ZULTRA_TR("Menu", "&Harmonic Intervals...")),
                  item(IDM_MELODY_SETTINGS, ZULTRA_TR("Menu", "M&elody...")),
                  item(IDM_CHORDS3_SETTINGS, ZULTRA_TR("Menu", "&Three-Note Chords...")),
                  item(IDM_CHORDS4_SETTINGS, ZULTRA_TR("Menu", "&Four-Note Chords...")),
                  separator(),
                  item(IDM_KEY_NAMES, ZULTRA_TR("Menu", "Show Computer &Key Names")),
                  // Note names on the keys.
                  item(IDM_NOTE_NAMES, ZULTRA_TR("Menu", "Show &Note Names (C D E)")),
                  item(IDM_SOLFEGE_NAMES, ZULTRA_TR("Menu", "Show Note Names (&Do Ré Mi)")),
                  item(IDM_SOUND, ZULTRA_TR("Menu", "&Sound...")),
                  item(IDM_STAFF, ZULTRA_TR("Menu", "St&aff...")),
                  item(IDM_AUDIO_INPUT, ZULTRA_TR("Menu", "Audio &Input...")),
                  // The practice history.
                  separator(),
                  item(IDM_HISTORY_SETTINGS, ZULTRA_TR("Menu", "&Practice History...")),
                  item(IDM_CLASS_FOLDER, ZULTRA_TR("Menu", "&Class Folder...")),
                  item(IDM_DAILY_GOAL, ZULTRA_TR("Menu", "Daily &Goal...")),
              }),
        popup(ZULTRA_TR("Menu", "S&core"),
              {
                  item(IDM_FORMULA, ZULTRA_TR("Menu", "&Formula...")),
                  item(IDM_RESET, ZULTRA_TR("Menu", "&Reset...")),
                  // The practice history.
                  separator(),
                  item(IDM_PROGRESS, ZULTRA_TR("Menu", "&Progress...")),
                  item(IDM_COMPARE, ZULTRA_TR("Menu", "&Compare...")),
                  item(IDM_PUBLISH_CLASS, ZULTRA_TR("Menu", "P&ublish to Class Folder...")),
                  item(IDM_EXPORT_GRADEBOOK, ZULTRA_TR("Menu", "Export &Gradebook...")),
                  // Its text names the page's address once the server listens (app/).
                  separator(),
                  item(IDM_LIVE_PAGE, ZULTRA_TR("Menu", "&Live Scores Page"), true),
              }),
        popup(ZULTRA_TR("Menu", "&Drills"),
              drillMenuItems ? drillMenuItems() : std::vector<MenuItemTemplate>{}),
        popup(ZULTRA_TR("Menu", "&Help"),
              {
                  item(IDM_HELP_CONTENTS, ZULTRA_TR("Menu", "&Contents")),
                  separator(),
                  item(IDM_ABOUT, ZULTRA_TR("Menu", "&About Zultra...")),
              }),
    };
    // The drills come between the scores and the help; no drill items, no Drills popup (the
    // "&Log!" item of a score log goes in at position 4, before it).
    if (menu.popups[4].items.empty())
        menu.popups.erase(menu.popups.begin() + 4);
    return menu;
}

}  // namespace

void setDrillMenuItems(DrillMenuItems items) {
    drillMenuItems = items;
    ++drillMenuGeneration;
}

const platform::MenuTemplate& menu(int id) {
    // Made again in the user's language when it changes; windows keep pointing at the same one.
    static MenuTemplate mainMenu;
    static unsigned madeFor = platform::translationGeneration() + 1;
    static unsigned madeWithDrills = drillMenuGeneration;
    if (madeFor != platform::translationGeneration() || madeWithDrills != drillMenuGeneration) {
        madeFor = platform::translationGeneration();
        madeWithDrills = drillMenuGeneration;
        mainMenu = buildMainMenu();
    }
    if (id != kMainMenu) {
        std::fprintf(stderr, "resources: no menu %d\n", id);
        std::abort();
    }
    return mainMenu;
}

}  // namespace resources
