// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the user reads names things of this desktop: no Windows-only programs or places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "resources/resources.h"
#include "resources/strings.h"

namespace {

using namespace resources;

// Each name, matched as whole words in its own capitals, is of something a Linux desktop lacks;
// in small letters "file manager" is the desktop's own.
const char* const kForbidden[] = {
    "Windows",   "Windows 3",     "File Manager", "Program Manager", "Excel",
    "worksheet", "hard disk",     "DDE",          "PROGMAN",         "Win32",
    "MS-DOS",    "Control Panel", "WIN.INI",      "Notepad",
};

// Texts that programs read, never people: a window class and two commands of the old group
// protocol that nothing sends any more.
bool isStoredKey(int id) {
    return id == 224 || id == 225;
}

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The forbidden words the text holds as whole words.
std::vector<std::string> forbiddenIn(const std::string& text) {
    std::vector<std::string> found;
    const std::string& hay = text;
    for (const char* word : kForbidden) {
        const std::string needle = word;
        for (std::size_t at = hay.find(needle); at != std::string::npos;
             at = hay.find(needle, at + 1)) {
            const bool startsWord = at == 0 || !isWordChar(hay[at - 1]);
            const std::size_t end = at + needle.size();
            const bool endsWord = end == hay.size() || !isWordChar(hay[end]);
            if (startsWord && endsWord) {
                found.push_back(word);
                break;
            }
        }
    }
    return found;
}

std::string joined(const std::vector<std::string>& words) {
    std::string s;
    for (const auto& w : words)
        s += (s.empty() ? "" : ", ") + w;
    return s;
}

TEST(DesktopWords, TheMatcherFindsWholeWordsOnly) {
    struct Case {
        const char* text;
        const char* found;
    };
    const Case cases[] = {
        {"Zultra needs Windows 3.1 or higher", "Windows, Windows 3"},
        {"Unable to add sample Excel worksheet", "Excel, worksheet"},
        {"in a File Manager window", "File Manager"},
        {"double clicked in the file manager", ""},
        {"Windows-only", "Windows"},
        {"Excellent", ""},
        {"Rewrite the windowsill", ""},
        {"Live Scores Spreadsheet", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joined(forbiddenIn(c.text)), c.found) << c.text;
}

TEST(DesktopWords, NoStringNamesAWindowsThing) {
    for (const auto& [id, text] : stringTable()) {
        if (isStoredKey(id))
            continue;
        EXPECT_EQ(joined(forbiddenIn(text)), "") << "string " << id << ": " << text;
    }
}

void expectMenuClean(const platform::MenuItemTemplate& item) {
    EXPECT_EQ(joined(forbiddenIn(item.text)), "") << "menu item: " << item.text;
    for (const auto& sub : item.items)
        expectMenuClean(sub);
}

TEST(DesktopWords, NoMenuItemOrDialogNamesAWindowsThing) {
    for (const auto& popup : menu(kMainMenu).popups)
        expectMenuClean(popup);
    int dialogs = 0;
    for (int id = 0; id < 4000; ++id) {
        if (!hasDialogTemplate(id))
            continue;
        ++dialogs;
        const platform::DialogTemplate& d = dialogTemplate(id);
        EXPECT_EQ(joined(forbiddenIn(d.caption)), "") << "dialog " << id << " caption";
        for (const auto& c : d.controls)
            EXPECT_EQ(joined(forbiddenIn(c.text)), "") << "dialog " << id << ": " << c.text;
    }
    EXPECT_GE(dialogs, 22);
}

TEST(DesktopWords, NoHelpPageNamesAWindowsThing) {
    namespace fs = std::filesystem;
    int pages = 0;
    for (const auto& entry : fs::recursive_directory_iterator(ZULTRA_HELP_DIR)) {
        if (entry.path().extension() != ".html")
            continue;
        ++pages;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(joined(forbiddenIn(text.str())), "") << entry.path();
    }
    EXPECT_GE(pages, 9);
}

}  // namespace
