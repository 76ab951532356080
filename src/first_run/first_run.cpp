// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "first_run/first_run.h"

#include <cctype>
#include <string>

#include "platform/profile.h"
#include "platform/system_file_types.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/marked_text.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace first_run {

using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::WParam;

namespace {

// The defaults section, the menu folder and the program's entry all carry the product name.
using resources::kProductName;

// "*.ZUL" and "*.zul": file managers on other systems write the extension in either case.
std::vector<std::string> globsFor(int extensionId) {
    const std::string extension = resources::loadString(extensionId);
    std::string lower = extension;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return {"*" + extension, "*" + lower};
}

// The switch " /s" of the string table, as a word of its own.
std::string scoreLogSwitch() {
    std::string text = resources::loadString(resources::IDS_SCORE_LOG_SWITCH);
    while (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

void addItem(const platform::MenuItem& item, int failureId) {
    if (!platform::addMenuItem(kProductName, item))
        shell::showMessage(failureId, nullptr, platform::MB_ICONINFORMATION);
}

}  // namespace

std::vector<platform::FileType> zultraFileTypes(const std::string& modulePath) {
    // Both signatures end in a zero byte; a setup file's "ZULTRA" is followed by two.
    const std::string setupMagic("ZULTRA\0", 7);
    const std::string logMagic = resources::loadString(resources::IDS_SCORE_LOG_SIGNATURE) + '\0';
    return {
        {"zultra-setup",
         resources::translated(ZULTRA_TR("FirstRun", "Zultra setup")),
         kProductName,
         globsFor(resources::IDS_SETUP_EXT),
         setupMagic,
         {modulePath, "%f"}},
        {"zultra-score-log",
         resources::translated(ZULTRA_TR("FirstRun", "Zultra score log")),
         kProductName,
         globsFor(resources::IDS_SCORE_LOG_EXT),
         logMagic,
         {modulePath, scoreLogSwitch(), "%f"}},
    };
}

bool fileTypesKnownSystemWide() {
    // The types' names and globs do not depend on the program's path.
    return platform::fileTypesKnownSystemWide(zultraFileTypes(platform::getModuleFileName()));
}

int registerExtensions() {
    const std::string program = platform::getModuleFileName();
    if (program.empty())
        return 0;
    return platform::registerFileTypes(zultraFileTypes(program)) ? 1 : 0;
}

void createProgramGroup() {
    if (!platform::createMenuFolder(kProductName)) {
        shell::showMessage(resources::IDS_GROUP_FAILED, nullptr, platform::MB_ICONINFORMATION);
        return;
    }
    const std::string program = platform::getModuleFileName();
    // Beside a package, whose own entry starts the program for everyone, the folder holds only
    // what the package did not put in the menu: a second launcher would show the program twice.
    if (!platform::programEntryInstalledSystemWide())
        addItem({kProductName, {program}, program}, resources::IDS_ADD_PROGRAM_FAILED);
    // An entry without a command opens its file with the desktop's application for it.
    addItem({resources::translated(ZULTRA_TR("FirstRun", "Zultra Help")),
             {},
             platform::shippedFilePath(platform::ShippedFile::HelpIndex)},
            resources::IDS_ADD_HELP_FAILED);
    addItem({resources::translated(ZULTRA_TR("FirstRun", "Live Scores Spreadsheet")),
             {},
             platform::shippedFilePath(platform::ShippedFile::Spreadsheet)},
            resources::IDS_ADD_WORKSHEET_FAILED);
    addItem({resources::translated(ZULTRA_TR("FirstRun", "Readme")),
             {},
             platform::shippedFilePath(platform::ShippedFile::Readme)},
            resources::IDS_ADD_README_FAILED);
    // Writing files takes the activation from no window, so the main window keeps it.
}

LResult INITDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            shell::placeWindow(shell::mainWindow, dialog);
            // Types that an installed package declares for everyone are not declared again for the
            // user: a copy in the user's folders would outlive the package and hide its updates.
            if (fileTypesKnownSystemWide()) {
                platform::checkDlgButton(dialog, resources::IDC_FIRST_RUN_REGISTER, 0);
                platform::enableWindow(
                    platform::getDlgItem(dialog, resources::IDC_FIRST_RUN_REGISTER), false);
            } else {
                platform::checkDlgButton(dialog, resources::IDC_FIRST_RUN_REGISTER, 1);
            }
            platform::checkDlgButton(dialog, resources::IDC_FIRST_RUN_GROUP, 1);
            return 1;
        case platform::WM_COMMAND:
            if (wParam == static_cast<WParam>(resources::IDC_OK)) {
                const bool doRegister =
                    platform::isDlgButtonChecked(dialog, resources::IDC_FIRST_RUN_REGISTER) != 0 &&
                    platform::isWindowEnabled(
                        platform::getDlgItem(dialog, resources::IDC_FIRST_RUN_REGISTER));
                const bool doGroup =
                    platform::isDlgButtonChecked(dialog, resources::IDC_FIRST_RUN_GROUP) != 0;
                platform::setCursor(platform::Cursor::Wait);
                if (doRegister)
                    registerExtensions();
                if (doGroup)
                    createProgramGroup();
                platform::setCursor(platform::Cursor::Arrow);
                platform::endDialog(dialog, 1);
            } else if (wParam == static_cast<WParam>(resources::IDC_CANCEL)) {
                platform::endDialog(dialog, 0);
            }
            return 1;
        default:
            return 0;
    }
}

void runFirstRunSetup() {
    platform::dialogBox(resources::dialogTemplate(resources::DLG_FIRST_RUN), shell::mainWindow,
                        INITDLGPROC);
    settings::record.firstRunCount = static_cast<std::int16_t>(settings::record.firstRunCount + 1);
    // Should the counter not be written, the dialog is simply offered again at the next start.
    (void)platform::writePrivateProfileString(
        kProductName, resources::loadString(resources::IDS_KEY_FIRST_RUN),
        shell::formatSingleValue(resources::IDS_INT_FMT, settings::record.firstRunCount),
        resources::loadString(resources::IDS_DEFAULTS_FILE));
}

}  // namespace first_run
