// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drill_menu.h"

#include <algorithm>

#include "drills/drill_loader.h"
#include "drills/drill_table.h"
#include "exercise/listening.h"
#include "exercise/session.h"
#include "platform/window.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "settings/drill_settings_dialog.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace app {

namespace {

// A name shows its "&" as it is, not as a mnemonic.
std::string menuText(const std::string& name) {
    std::string text;
    for (char c : name) {
        if (c == '&')
            text += '&';
        text += c;
    }
    return text;
}

platform::MenuItemTemplate item(int id, const std::string& text) {
    platform::MenuItemTemplate entry;
    entry.id = id;
    entry.text = menuText(text);
    return entry;
}

int menuDrills() {
    return std::min(drills::drillCount(), resources::kMaxMenuDrills);
}

}  // namespace

std::vector<platform::MenuItemTemplate> drillMenuItems() {
    std::vector<platform::MenuItemTemplate> items;
    for (int drill = 0; drill < drills::kClassicDrillCount; ++drill)
        items.push_back(item(resources::IDM_DRILL_FIRST + drill, drills::drillName(drill)));
    // The table keeps the drills of files by group: one submenu for each run of a group.
    for (int drill = drills::kClassicDrillCount; drill < menuDrills(); ++drill) {
        const std::string group = drills::drillGroup(drill);
        if (items.size() == static_cast<std::size_t>(drills::kClassicDrillCount)) {
            platform::MenuItemTemplate separator;
            separator.separator = true;
            items.push_back(separator);
        }
        if (items.back().items.empty() || items.back().text != menuText(group)) {
            platform::MenuItemTemplate popup;
            popup.text = menuText(group);
            items.push_back(popup);
        }
        std::vector<platform::MenuItemTemplate>& entries = items.back().items;
        const std::string name = drills::drillName(drill);
        entries.push_back(item(resources::IDM_DRILL_FIRST + drill, name));
        entries.push_back(item(
            resources::IDM_DRILL_SETTINGS_FIRST + drill,
            shell::formatText(resources::loadString(resources::IDS_DRILL_SETTINGS_FMT), {name})));
    }
    return items;
}

std::vector<std::string> loadDrills() {
    const drills::LoadReport report = drills::loadDrillFiles();
    // Not by asking the sound system: that can wait on a stopped JACK client, and this runs
    // before a later start hands its files to the running copy.
    if (exercise::audioInputSetUp())
        (void)drills::addDrill(exercise::singTheNoteDrill());
    score::sizeCounters();
    resources::setDrillMenuItems(drillMenuItems);
    return report.faults;
}

void tellSkippedDrillFiles(const std::vector<std::string>& faults) {
    if (faults.empty())
        return;
    std::string text = resources::loadString(resources::IDS_DRILL_FILES_SKIPPED);
    for (const std::string& fault : faults)
        text += "\n" + fault;
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONEXCLAMATION | platform::MB_OK);
}

bool drillCommand(platform::Hwnd hwnd, int id) {
    const int start = id - resources::IDM_DRILL_FIRST;
    if (start >= 0 && start < menuDrills()) {
        // A classic drill starts as its button starts it.
        if (drills::isClassic(start))
            platform::sendMessage(shell::pianoWindow,
                                  exercise::kStartCommandFirst + static_cast<unsigned>(start));
        else
            platform::sendMessage(shell::pianoWindow, exercise::EXM_START_DRILL,
                                  static_cast<platform::WParam>(start));
        return true;
    }
    const int settingsOf = id - resources::IDM_DRILL_SETTINGS_FIRST;
    if (settingsOf >= drills::kClassicDrillCount && settingsOf < menuDrills()) {
        (void)settings::runDrillSettings(hwnd, settingsOf);
        return true;
    }
    return false;
}

}  // namespace app
