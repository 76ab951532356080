// The main menu bar.
#include <cstdio>
#include <cstdlib>

#include "resources/resources.h"

namespace resources {

namespace {

using platform::MenuItemTemplate;
using platform::MenuTemplate;

MenuItemTemplate item(int id, const char* text, bool grayed = false) {
    MenuItemTemplate entry;
    entry.id = id;
    entry.text = text;
    entry.grayed = grayed;
    return entry;
}

MenuItemTemplate separator() {
    MenuItemTemplate entry;
    entry.separator = true;
    return entry;
}

MenuItemTemplate popup(const char* text, std::vector<MenuItemTemplate> items) {
    MenuItemTemplate entry;
    entry.text = text;
    entry.items = std::move(items);
    return entry;
}

MenuTemplate buildMainMenu() {
    MenuTemplate menu;
    menu.id = kMainMenu;
    // The score log items start grayed: they only make sense while a log is open or scores
    // exist, and the menu rules and the score log enable them when that becomes true.
    menu.popups = {
        popup("&File",
              {
                  item(IDM_OPEN_SETUP, "&Open Setup..."),
                  item(IDM_SAVE_SETUP, "&Save Setup"),
                  item(IDM_SAVE_SETUP_AS, "Save Setup &As..."),
                  separator(),
                  item(IDM_OPEN_DEFAULT, "Open &Default Setup"),
                  item(IDM_SAVE_DEFAULT, "Save Setup as De&fault"),
                  separator(),
                  item(IDM_OPEN_SCORE_LOG, "Open Score &Log..."),
                  item(IDM_UPDATE_SCORE_LOG, "&Update Score &Log...", true),
                  item(IDM_CLOSE_SCORE_LOG, "&Close Score Log", true),
                  item(IDM_PRINT_SCORE_LOG, "&Print Score Log ...", true),
                  separator(),
                  // The practice history.
                  item(IDM_EXPORT_HISTORY, "Export Practice &History..."),
                  separator(),
                  item(IDM_EXIT, "E&xit"),
              }),
        popup("&Edit",
              {
                  item(IDM_COPY_SCORE, "&Copy Score..."),
                  item(IDM_COPY_SCORE_LOG, "Copy Score &Log", true),
              }),
        popup("&Settings",
              {
                  item(IDM_MELODIC_SETTINGS, "&Melodic Intervals..."),
                  item(IDM_HARMONIC_SETTINGS, "&Harmonic Intervals..."),
                  item(IDM_MELODY_SETTINGS, "M&elody..."),
                  item(IDM_CHORDS3_SETTINGS, "&Three-Note Chords..."),
                  item(IDM_CHORDS4_SETTINGS, "&Four-Note Chords..."),
                  separator(),
                  item(IDM_KEY_NAMES, "Show Computer &Key Names"),
                  // Note names on the keys.
                  item(IDM_NOTE_NAMES, "Show &Note Names (C D E)"),
                  item(IDM_SOLFEGE_NAMES, "Show Note Names (&Do Ré Mi)"),
                  item(IDM_SOUND, "&Sound..."),
                  // The practice history.
                  separator(),
                  item(IDM_HISTORY_SETTINGS, "&Practice History..."),
              }),
        popup("S&core",
              {
                  item(IDM_FORMULA, "&Formula..."),
                  item(IDM_RESET, "&Reset..."),
                  // The practice history.
                  separator(),
                  item(IDM_PROGRESS, "&Progress..."),
                  item(IDM_COMPARE, "&Compare..."),
              }),
        popup("&Help",
              {
                  item(IDM_HELP_CONTENTS, "&Contents"),
                  separator(),
                  item(IDM_ABOUT, "&About Zultra..."),
              }),
    };
    return menu;
}

}  // namespace

const platform::MenuTemplate& menu(int id) {
    static const MenuTemplate mainMenu = buildMainMenu();
    if (id != kMainMenu) {
        std::fprintf(stderr, "resources: no menu %d\n", id);
        std::abort();
    }
    return mainMenu;
}

}  // namespace resources
