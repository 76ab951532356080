// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/setup_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/file_dialog.h"
#include "platform/program_files.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/defaults.h"
#include "settings/drill_options.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace settings {

// Opens and saves setup files, with the error messages and the save prompt that go with them.
// Opening ends in readSetupFile, which lets parseSetupFile judge the bytes and replaces the shared
// record only once they are accepted. Saving ends in writeSetupFile, which takes over the new name
// and clears the changed flag only after the file is written. This hook tells the rest of the
// program that a file has replaced the record; it may be null, and its argument is 1 when either
// port name differs.
void (*settingsReplaced)(int reopenPorts) = nullptr;

namespace {

constexpr std::size_t kSignatureChecked = 7;  // "ZULTRA" and a zero; the eighth byte is free
// Room for a dot and three characters, as in ".ZUL".
constexpr std::size_t kExtensionWindow = 4;

std::string setupExtension() {
    const std::string& dotted = resources::loadString(resources::IDS_SETUP_EXT);
    // Drops the leading dot, which replaceExtension adds itself. The empty case is kept apart
    // because substr(1) throws on an empty string.
    return dotted.empty() ? dotted : dotted.substr(1);
}

std::vector<platform::FileFilter> setupFilters() {
    return {{"Setup Files (*.ZUL)", "*.ZUL"}, {"All Files (*.*)", "*.*"}};
}

// The last "." or "/" among the name's last four characters, or npos.
std::size_t lastMarkInWindow(const std::string& name) {
    // Names of four characters or fewer are searched whole; the test also keeps the unsigned
    // subtraction from wrapping.
    const std::size_t stop = name.size() > kExtensionWindow ? name.size() - kExtensionWindow : 0;
    // Counts one above the index so that the loop can reach position 0 without an unsigned counter
    // passing below zero.
    for (std::size_t i = name.size(); i > stop; --i)
        if (name[i - 1] == '.' || name[i - 1] == '/')
            return i - 1;
    return std::string::npos;
}

}  // namespace

// Writes to out only when the result is Ok. Bytes beyond the record are ignored.
SetupReadResult parseSetupFile(const std::uint8_t* data, std::size_t size,
                               std::uint16_t recordVersion, SettingsRecord& out) {
    // Has to come first, as the checks after it read up to byte 9 without looking at the size
    // again.
    if (data == nullptr || size < kRecordSize)
        return SetupReadResult::TooShort;
    if (std::memcmp(data, "ZULTRA\0", kSignatureChecked) != 0)
        return SetupReadResult::NotZultra;
    const auto version = static_cast<std::uint16_t>(data[8] | (data[9] << 8));
    // Only newer files are refused; an equal or lower version is read with the same layout.
    if (version > recordVersion)
        return SetupReadResult::OtherVersion;
    RecordBytes bytes;
    std::copy(data, data + kRecordSize, bytes.begin());
    out = fromBytes(bytes);
    return SetupReadResult::Ok;
}

// With the extension "ZUL", "song.zul" becomes "song.ZUL", while "song.backup" has no dot in its
// last four characters and becomes "song.backup.ZUL". In "d.x/a" the slash is met before the dot,
// so the folder's name is not cut.
std::string replaceExtension(const std::string& name, const std::string& extension) {
    std::string result = name;
    const std::size_t mark = lastMarkInWindow(result);
    if (mark != std::string::npos && result[mark] == '.')
        result.resize(mark);
    // The search runs again because the cut moved the four-character window; a dot found there now
    // counts as an extension and nothing is added.
    const std::size_t again = lastMarkInWindow(result);
    if (again == std::string::npos || result[again] != '.')
        result += "." + extension;
    return result;
}

// Finds a file whose extension differs only in case: "song.ZUL" can find "song.zul" but not
// "Song.zul", since the part before the dot must match exactly. With no match the name comes back
// unchanged, so a later error message shows what was asked for.
std::string setupFileOnDisk(const std::string& name) {
    namespace fs = std::filesystem;
    if (platform::fileExists(name))
        return name;
    const fs::path path(name);
    const std::string file = path.filename().string();
    const std::size_t dot = file.rfind('.');
    if (dot == std::string::npos)
        return name;
    // A bare file name has an empty parent path, which cannot be listed, so the current folder is
    // named explicitly.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // With an error code the iterator does not throw: a folder that cannot be read just ends the
    // search.
    std::error_code ec;
    std::vector<std::string> matches;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        // Equal lengths are tested first, which also guarantees that the candidate reaches the
        // dot's position before substr is called on it.
        if (candidate.size() == file.size() && candidate.compare(0, dot, file, 0, dot) == 0 &&
            shell::sameIgnoringCase(candidate.substr(dot), file.substr(dot)))
            matches.push_back(candidate);
    }
    if (matches.empty())
        return name;
    // Several spellings: the same one every time.
    std::sort(matches.begin(), matches.end());
    return (path.has_parent_path() ? (path.parent_path() / matches.front())
                                   : fs::path(matches.front()))
        .string();
}

void showSetupError(int stringId, const std::string& name) {
    const std::string text = shell::formatText(resources::loadString(stringId), {name});
    shell::showMessage(0, text.c_str(), platform::MB_ICONEXCLAMATION | platform::MB_OK);
}

// Returns 1 after replacing the settings and 0 after showing an error. Every failure returns
// before the record, the name or the flags are touched.
int readSetupFile(const std::string& name) {
    // A relative name is taken from the current folder once, here: the messages and the title
    // bar then name the file wherever it was opened from.
    const std::string path = platform::absolutePath(name);
    std::vector<std::uint8_t> bytes;
    if (!platform::readFileStart(path, kRecordSize, bytes)) {
        showSetupError(resources::IDS_ERROR_OPENING, path);
        return 0;
    }
    // Parsed into a local, so a refused file leaves the running settings as they were.
    SettingsRecord read;
    switch (parseSetupFile(bytes.data(), bytes.size(), record.version, read)) {
        case SetupReadResult::TooShort:
            showSetupError(resources::IDS_ERROR_READING, path);
            return 0;
        case SetupReadResult::NotZultra:
            showSetupError(resources::IDS_NOT_VALID_FILE, path);
            return 0;
        case SetupReadResult::OtherVersion:
            showSetupError(resources::IDS_OTHER_VERSION, path);
            return 0;
        case SetupReadResult::Ok:
            break;
    }
    // Must be worked out before the record is overwritten, while the old names are still there.
    // Comparing through portName ignores leftover bytes after the terminating zero.
    const int portsChanged = (portName(read.midiOutPortName) != portName(record.midiOutPortName) ||
                              portName(read.midiInPortName) != portName(record.midiInPortName))
                                 ? 1
                                 : 0;
    record = read;
    currentSetupName = path;
    forgetFileDrillOptions();
    // Called after the record, the name and the drill options are in place, so the hook sees the
    // new state.
    if (settingsReplaced != nullptr)
        settingsReplaced(portsChanged);
    // Cleared after the hook, so a change flagged while it runs does not mark the fresh setup as
    // modified.
    settingsChanged = 0;
    settingsFromFile = 1;
    return 1;
}

int writeSetupFile(const std::string& name) {
    const std::string path = platform::absolutePath(name);
    const RecordBytes bytes = toBytes(record);
    // The string is built from the whole byte range, so the zeros inside the record do not cut it
    // short. On failure the name and settingsChanged stay as they were, and the unsaved changes
    // still count.
    switch (platform::replaceFile(path, std::string(bytes.begin(), bytes.end()))) {
        case platform::ReplaceResult::CannotCreate:
            showSetupError(resources::IDS_ERROR_CREATING, path);
            return 0;
        case platform::ReplaceResult::CannotWrite:
            showSetupError(resources::IDS_ERROR_WRITING, path);
            return 0;
        case platform::ReplaceResult::Ok:
            break;
    }
    // Set before updateTitle, which reads it.
    currentSetupName = path;
    updateTitle();
    settingsChanged = 0;
    return 1;
}

int openSetupFile() {
    // Asked before the file dialog, because a successful read overwrites the record. The 1 enables
    // the button that saves the settings as defaults.
    if (settingsChanged == 1)
        askSaveChanges(1);
    platform::OpenFileName request;
    request.owner = shell::mainWindow;
    request.filters = setupFilters();
    request.filterIndex = 1;
    request.title = resources::loadString(resources::IDS_OPEN_SETUP_TITLE);
    request.flags = platform::OFN_FILEMUSTEXIST | platform::OFN_HIDEREADONLY;
    // Cancelling returns 0, just as a failed read does.
    if (!platform::getOpenFileName(request))
        return 0;
    return readSetupFile(request.file);
}

int openSetupFileByName(const std::string& name) {
    // The name keeps its case: on this file system another case names another file.
    return readSetupFile(setupFileOnDisk(replaceExtension(name, setupExtension())));
}

void saveSetup() {
    // The untitled text doubles as the mark for a setup without a file, so the name has to hold
    // exactly this string for Save to ask for one.
    if (currentSetupName == resources::loadString(resources::IDS_UNTITLED))
        saveSetupAs();
    else
        (void)writeSetupFile(currentSetupName);  // a failure has been shown
}

void saveSetupAs() {
    platform::OpenFileName request;
    request.owner = shell::mainWindow;
    request.filters = setupFilters();
    request.filterIndex = 1;
    request.file = currentSetupName;
    request.title = resources::loadString(resources::IDS_SAVE_SETUP_AS_TITLE);
    request.flags =
        platform::OFN_PATHMUSTEXIST | platform::OFN_OVERWRITEPROMPT | platform::OFN_HIDEREADONLY;
    request.defaultExtension = setupExtension();
    if (platform::getSaveFileName(request))
        (void)writeSetupFile(request.file);  // a failure has been shown
}

platform::LResult FILEWARNINGDLGPROC(platform::Hwnd dialog, unsigned message,
                                     platform::WParam wParam, platform::LParam lParam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            shell::placeWindow(shell::mainWindow, dialog);
            platform::setDlgItemText(
                dialog, resources::IDC_SAVE_TEXT,
                shell::formatText(resources::loadString(resources::IDS_SAVE_CHANGES_FMT),
                                  {currentSetupName}));
            // lParam is the defaultAllowed value that askSaveChanges passed to the dialog.
            platform::enableWindow(platform::getDlgItem(dialog, resources::IDC_SAVE_AS_DEFAULT),
                                   lParam == 1);
            return 1;
        case platform::WM_COMMAND:
            switch (shell::commandId(wParam)) {
                case resources::IDC_OK:
                    // For an untitled setup this opens the Save As dialog while the prompt is
                    // still up.
                    saveSetup();
                    platform::endDialog(dialog, resources::IDC_OK);
                    return 1;
                case resources::IDC_SAVE_AS_DEFAULT:
                    // The prompt ends whatever the outcome; a failure has been shown.
                    (void)writeDefaults();
                    platform::endDialog(dialog, resources::IDC_SAVE_AS_DEFAULT);
                    return 1;
                case resources::IDC_CANCEL:
                    platform::endDialog(dialog, resources::IDC_CANCEL);
                    return 1;
                default:
                    return 1;
            }
        default:
            return 0;
    }
}

// Returns the id of the button that ended the prompt, which tells what was chosen and not whether
// a save succeeded.
int askSaveChanges(int defaultAllowed) {
    return platform::dialogBox(resources::dialogTemplate(resources::DLG_SAVE_CHANGES),
                               shell::mainWindow, FILEWARNINGDLGPROC, defaultAllowed);
}

void updateTitle() {
    // "%s - %s": the product name, then the setup file's path or UNTITLED.
    platform::setWindowText(shell::mainWindow,
                            std::string(resources::kProductName) + " - " + currentSetupName);
}

}  // namespace settings
