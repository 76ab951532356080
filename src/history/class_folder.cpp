// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/class_folder.h"

#include <algorithm>

#include "drills/course_file.h"
#include "history/export.h"
#include "history/items.h"
#include "history/progress_window.h"
#include "platform/file_dialog.h"
#include "platform/profile.h"
#include "platform/program_files.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace history {

namespace {

using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::WParam;

// Part of the defaults file's format: never translated.
constexpr const char* kSection = "ClassFolder";
constexpr const char* kFolderKey = "Folder";
constexpr const char* kNameKey = "Name";
constexpr const char* kAfterSessionKey = "PublishAfterSession";
// One limit for both ways in: the values read from the defaults file and the text taken from the
// dialog's fields.
constexpr std::size_t kMaxSetting = 4096;
// Counted in bytes of UTF-8, not in characters, and without the suffix.
constexpr std::size_t kMaxNameBytes = 100;
// Publishing builds its path with this and reading the class lists the folder by it, so the two
// must agree.
constexpr const char* kSnapshotSuffix = ".sqlite";
// The column a grade import matches its users by; its name is the one the import offers first
// for e-mail addresses, so it is not a translated text.
constexpr const char* kIdentifierColumn = "Email address";

// Set by the first failure told after a session. A later success does not clear it; only
// resetClassFolderState does.
bool afterSessionFailureTold = false;

const std::string& defaultsFile() {
    return resources::loadString(resources::IDS_DEFAULTS_FILE);
}

void tell(int stringId, const std::string& value) {
    const std::string text = shell::formatText(resources::loadString(stringId), {value});
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONEXCLAMATION | platform::MB_OK);
}

void inform(int stringId, const std::string& value) {
    const std::string text = shell::formatText(resources::loadString(stringId), {value});
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONINFORMATION | platform::MB_OK);
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The folder without the slashes that end it ("/" stays).
std::string folderName(std::string folder) {
    // Blanks go first, since one after the last slash would hide it from the loop: "/srv/class// "
    // becomes "/srv/class".
    folder = trimmed(folder);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Takes an unsigned char because the bytes of a UTF-8 character are 0x80 and above: as a signed
// char they would be negative, pass the test for less than 0x20, and every accented letter would
// be replaced.
bool forbidden(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
           c == '"' || c == '<' || c == '>' || c == '|';
}

// A field that a spreadsheet would take for a formula gets a quote mark before it: the file is
// opened by people as well as imported.
std::string gradebookField(const std::string& value) {
    // Only the first character matters. The mark is added before csvField, so that it becomes part
    // of the field's value: "=1+2" goes in as "'=1+2".
    if (!value.empty() && (value[0] == '=' || value[0] == '+' || value[0] == '-' ||
                           value[0] == '@' || value[0] == '\t' || value[0] == '\r'))
        return csvField("'" + value);
    return csvField(value);
}

// What publishing gives; the string that tells it and what goes into its "%s".
struct Outcome {
    bool written = false;
    int stringId = 0;
    // Empty for the outcomes whose text names no file or folder.
    std::string value;
};

// Writes the snapshot and shows nothing: the callers decide whether and how the outcome is told.
// The settings are read afresh, so a change made in the dialog counts at once.
Outcome publish() {
    const ClassFolderSettings settings = classFolderSettings();
    // The cleaned name is tested, not the typed one: "..." is not empty, but nothing is left of it
    // for a file name.
    if (settings.folder.empty() || safeLearnerName(settings.name).empty())
        return {false, resources::IDS_CLASS_NOT_SET, ""};
    const std::string path = snapshotPath(settings.folder, settings.name);
    switch (platform::historySnapshot(path)) {
        case platform::SnapshotResult::Written:
            return {true, resources::IDS_CLASS_PUBLISHED, path};
        case platform::SnapshotResult::NotOpen:
            return {false, resources::IDS_CLASS_NO_HISTORY, ""};
        case platform::SnapshotResult::CannotWrite:
            return {false, resources::IDS_CLASS_CANNOT_WRITE, settings.folder};
        default:
            return {false, resources::IDS_CLASS_FAILED, path};
    }
}

// Every snapshot of the folder, read; the ones that cannot be read named in `skipped`.
std::vector<ClassLearner> readClass(const std::string& folder, std::string& skipped) {
    std::vector<ClassLearner> learners;
    for (const std::string& name : platform::listFolder(folder, kSnapshotSuffix)) {
        ClassLearner learner;
        // The learner is known by the file's name, which is the name after safeLearnerName and can
        // differ from the one typed.
        learner.id = name.substr(0, name.size() - std::string(kSnapshotSuffix).size());
        const std::string path = folder + "/" + name;
        const int reason = readLearnerFile(path, learner.rows);
        // 0 means read; any other value is the id of the string that says why not. The learner is
        // then dropped whole, with whatever rows had been read, and the others go on.
        if (reason != 0) {
            // Each entry starts with a line break, because tellSkipped puts the whole list
            // straight after its heading.
            skipped += "\n" + shell::formatText(resources::loadString(reason), {path});
            continue;
        }
        learners.push_back(std::move(learner));
    }
    return learners;
}

void tellSkipped(const std::string& skipped) {
    if (skipped.empty())
        return;
    const std::string text = resources::loadString(resources::IDS_CLASS_SKIPPED) + skipped;
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONEXCLAMATION | platform::MB_OK);
}

// A share that is away reads as an empty folder: told as what it is.
bool folderThere(const std::string& folder) {
    // A folder is there but is no regular file, so NotRegular is the answer hoped for; any other
    // one is told as an error in opening.
    if (platform::checkRegularFile(folder, 0) == platform::FileCheck::NotRegular)
        return true;
    tell(resources::IDS_ERROR_OPENING, folder);
    return false;
}

// The class folder's learners, or none after telling why.
bool classOf(std::vector<ClassLearner>& learners) {
    // True only with at least one learner read; snapshots that were skipped do not stop the rest.
    // Each way to false has told its reason.
    const std::string folder = classFolderSettings().folder;
    if (folder.empty()) {
        tell(resources::IDS_CLASS_NOT_SET, "");
        return false;
    }
    if (!folderThere(folder))
        return false;
    std::string skipped;
    learners = readClass(folder, skipped);
    tellSkipped(skipped);
    // With files skipped the folder was not empty, and tellSkipped has already spoken.
    if (learners.empty() && skipped.empty())
        inform(resources::IDS_CLASS_EMPTY, folder);
    return !learners.empty();
}

}  // namespace

// The values are cleaned on reading as well as on writing, since the defaults file can be edited
// by hand. With nothing set, folder and name are empty and publishing after a session is off.
ClassFolderSettings classFolderSettings() {
    ClassFolderSettings s;
    s.folder = folderName(
        platform::getPrivateProfileString(kSection, kFolderKey, "", kMaxSetting, defaultsFile()));
    s.name = trimmed(
        platform::getPrivateProfileString(kSection, kNameKey, "", kMaxSetting, defaultsFile()));
    s.publishAfterSession =
        platform::getPrivateProfileInt(kSection, kAfterSessionKey, 0, defaultsFile()) != 0;
    return s;
}

bool writeClassFolderSettings(const ClassFolderSettings& s) {
    return platform::writePrivateProfileStrings(
        {{kSection, kFolderKey, folderName(s.folder)},
         {kSection, kNameKey, trimmed(s.name)},
         {kSection, kAfterSessionKey, s.publishAfterSession ? "1" : "0"}},
        defaultsFile());
}

// Turns a name into a file name without its suffix; the result can be empty, which callers must
// test. Forbidden characters are replaced before the ends are trimmed: "../Ann" becomes ".._Ann",
// then "_Ann", while "/" alone gives "_" and not an empty name.
std::string safeLearnerName(const std::string& name) {
    std::string safe;
    for (char c : name)
        safe += forbidden(static_cast<unsigned char>(c)) ? '_' : c;
    const std::size_t first = safe.find_first_not_of(". ");
    safe = first == std::string::npos ? std::string() : safe.substr(first);
    if (safe.size() > kMaxNameBytes) {
        // safe[cut] is the first byte to be dropped. If a two-byte character lies at bytes 99 and
        // 100, safe[100] is its second byte, so the cut moves back to 99 and the character goes
        // whole.
        std::size_t cut = kMaxNameBytes;
        // Back to the start of a UTF-8 character: never half of one.
        while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80)
            --cut;
        safe.resize(cut);
    }
    // Done after the cut, which can leave a blank or a point at the new end.
    while (!safe.empty() && (safe.back() == '.' || safe.back() == ' '))
        safe.pop_back();
    return safe;
}

// Both parts should have been found not empty before, as publish does. The root is made empty here
// so that its slash is not doubled: "/" and "Ann" give "/Ann.sqlite".
std::string snapshotPath(const std::string& folder, const std::string& name) {
    const std::string f = folderName(folder);
    return (f == "/" ? std::string() : f) + "/" + safeLearnerName(name) + kSnapshotSuffix;
}

// The percentage of the assignment's answers that were right at the first try, or -1 when there
// are none, which is not the same as 0.
int assignmentResult(const std::vector<platform::AnswerRow>& rows, const Assignment& assignment) {
    // Each lesson keeps its answers under "<course>.<lesson>"; a lesson file is a course of one.
    const std::string prefix = drills::lessonDrillId(assignment.id, "");
    long long answers = 0;
    long long right = 0;
    // Only ids that begin with the prefix count, whatever the lesson. The point that ends the
    // prefix keeps "scales" from taking the answers of "scales2".
    for (const platform::AnswerRow& r : rows)
        if (r.drillId.compare(0, prefix.size(), prefix) == 0) {
            ++answers;
            right += r.firstTryRight ? 1 : 0;
        }
    if (answers == 0)
        return -1;
    // Rounds to the nearest whole number, halves upward, without floating point: 2 right of 3 is
    // 403 / 6 = 67, and 1 of 8 (12.5) is 208 / 16 = 13.
    return static_cast<int>((200 * right + answers) / (2 * answers));
}

// One row for each learner, its columns in the order of `assignments` as in the heading, so both
// loops must run over the same list.
std::string gradebookCsv(const std::vector<ClassLearner>& learners,
                         const std::vector<Assignment>& assignments) {
    std::string out = kIdentifierColumn;
    for (const Assignment& a : assignments)
        out += "," + gradebookField(a.id);
    out += "\r\n";
    for (const ClassLearner& l : learners) {
        out += gradebookField(l.id);
        for (const Assignment& a : assignments) {
            // No answers leave the field empty, so that a learner who has not begun is not given a
            // 0. A number or nothing needs no quoting.
            const int result = assignmentResult(l.rows, a);
            out += "," + (result < 0 ? std::string() : std::to_string(result));
        }
        out += "\r\n";
    }
    return out;
}

// After this the next failure to publish after a session is told again.
void resetClassFolderState() {
    afterSessionFailureTold = false;
}

void publishCommand() {
    const Outcome outcome = publish();
    if (outcome.written)
        inform(outcome.stringId, outcome.value);
    else
        tell(outcome.stringId, outcome.value);
}

// Silent on success. A history that is not open is tested here, since publish would report it as a
// failure and use up the one message.
void publishAfterSession() {
    const ClassFolderSettings settings = classFolderSettings();
    if (!settings.publishAfterSession || !platform::historyIsOpen())
        return;
    const Outcome outcome = publish();
    // Once per run: a share that is away for the day must not interrupt every session.
    if (!outcome.written && !afterSessionFailureTold) {
        afterSessionFailureTold = true;
        tell(outcome.stringId, outcome.value);
    }
}

// False only when no class folder is set, with nothing shown. A folder that is away gives true,
// because the user has been told.
bool compareClassFolder() {
    const std::string folder = classFolderSettings().folder;
    if (folder.empty())
        return false;
    if (!folderThere(folder))
        return true;
    std::string skipped;
    const std::vector<ClassLearner> learners = readClass(folder, skipped);
    openCompareWindow();
    // The class as it is now, not added to what an earlier look showed.
    progress.learners.clear();
    for (const ClassLearner& l : learners)
        addLearnerRows(l.id, l.rows);
    // The window may not exist even after openCompareWindow, so it is tested before it is asked to
    // repaint with the new rows.
    if (platform::isWindow(progress.compareWindow))
        platform::invalidateWindow(progress.compareWindow);
    tellSkipped(skipped);
    if (learners.empty() && skipped.empty())
        inform(resources::IDS_CLASS_EMPTY, folder);
    return true;
}

void exportGradebookCommand(Hwnd owner) {
    // The class is read before a file is asked for, so nobody chooses a name for a gradebook that
    // would have no learners.
    std::vector<ClassLearner> learners;
    if (!classOf(learners))
        return;
    const std::vector<Assignment> assignments = readAssignments(classFolderSettings().folder);
    platform::OpenFileName request;
    request.owner = owner;
    // One string holds four parts: the title, the filter's name, its pattern and the extension.
    request.title = stringPart(resources::IDS_CLASS_GRADEBOOK, 0);
    request.filters = {{stringPart(resources::IDS_CLASS_GRADEBOOK, 1),
                        stringPart(resources::IDS_CLASS_GRADEBOOK, 2)}};
    request.defaultExtension = stringPart(resources::IDS_CLASS_GRADEBOOK, 3);
    request.file = "gradebook." + request.defaultExtension;
    request.flags =
        platform::OFN_OVERWRITEPROMPT | platform::OFN_PATHMUSTEXIST | platform::OFN_HIDEREADONLY;
    if (!platform::getSaveFileName(request))
        return;
    // The file is created only once the whole text is ready and the dialog was not cancelled.
    const std::string text = gradebookCsv(learners, assignments);
    const platform::Hfile file = platform::createFile(request.file);
    if (file == 0) {
        tell(resources::IDS_ERROR_CREATING, request.file);
        return;
    }
    const bool written = platform::writeFile(file, text.data(), text.size()) == text.size();
    // closeFile stands first so that the file is closed even when the write fell short; a failure
    // in closing counts as a failed write too.
    if (!platform::closeFile(file) || !written)
        tell(resources::IDS_ERROR_WRITING, request.file);
}

// The dialog's result is not needed: the dialog procedure has saved the settings before it closes
// with OK.
void classFolderCommand(Hwnd owner) {
    (void)platform::dialogBox(resources::dialogTemplate(resources::DLG_CLASS_FOLDER), owner,
                              CLASSFOLDERDLGPROC);
}

namespace {

// The file dialog has no folder mode: the learner opens any file in the folder, or types a
// name there, and the folder it is in is the class folder.
void browse(Hwnd dialog) {
    platform::OpenFileName request;
    request.owner = dialog;
    request.title = stringPart(resources::IDS_CLASS_CHOOSE, 0);
    request.filters = {
        {stringPart(resources::IDS_CLASS_CHOOSE, 1), stringPart(resources::IDS_CLASS_CHOOSE, 2)},
        {stringPart(resources::IDS_CLASS_CHOOSE, 3), "*"}};
    // There is no flag that the file must exist, or a name typed in an empty folder would be
    // refused.
    request.flags = platform::OFN_HIDEREADONLY | platform::OFN_PATHMUSTEXIST;
    if (!platform::getOpenFileName(request))
        return;
    // Made absolute first, so that a bare file name also has a folder to take. For "/a.txt" the
    // last slash is at 0 and the part before it is empty, hence the "/" below. Only the field
    // changes; OK saves it.
    const std::string chosen = platform::absolutePath(request.file);
    const std::size_t slash = chosen.rfind('/');
    if (slash == std::string::npos)
        return;
    platform::setDlgItemText(dialog, resources::IDC_CLASS_FOLDER,
                             slash == 0 ? std::string("/") : chosen.substr(0, slash));
}

// False keeps the dialog open for a correction. The settings are written last, so a refused name
// leaves the stored ones as they were.
bool apply(Hwnd dialog) {
    ClassFolderSettings s;
    s.folder =
        folderName(platform::getDlgItemText(dialog, resources::IDC_CLASS_FOLDER, kMaxSetting));
    s.name = trimmed(platform::getDlgItemText(dialog, resources::IDC_CLASS_NAME, kMaxSetting));
    s.publishAfterSession =
        platform::isDlgButtonChecked(dialog, resources::IDC_CLASS_PUBLISH_AFTER) != 0;
    // An empty name is accepted and just means that nothing can be published; one that cleaning
    // reduces to nothing is refused.
    if (!s.name.empty() && safeLearnerName(s.name).empty()) {
        tell(resources::IDS_CLASS_NAME_EMPTY, s.name);
        return false;
    }
    // Said once, when the name is set: the file's name is what the teacher sees.
    if (!s.name.empty() && safeLearnerName(s.name) != s.name &&
        s.name != classFolderSettings().name)
        inform(resources::IDS_CLASS_SAFE_NAME, safeLearnerName(s.name) + kSnapshotSuffix);
    if (!writeClassFolderSettings(s)) {
        tell(resources::IDS_ERROR_WRITING, platform::profilePath(defaultsFile()));
        return false;
    }
    return true;
}

}  // namespace

// Returns 1 for what it handled and 0 for the rest. The fields are filled from the stored
// settings, and Cancel closes without writing any.
LResult CLASSFOLDERDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    switch (message) {
        case platform::WM_INITDIALOG: {
            shell::placeWindow(shell::mainWindow, dialog);
            const ClassFolderSettings s = classFolderSettings();
            platform::setDlgItemText(dialog, resources::IDC_CLASS_FOLDER, s.folder);
            platform::setDlgItemText(dialog, resources::IDC_CLASS_NAME, s.name);
            platform::checkDlgButton(
                dialog, resources::IDC_CLASS_PUBLISH_AFTER,
                s.publishAfterSession ? platform::BST_CHECKED : platform::BST_UNCHECKED);
            return 1;
        }
        case platform::WM_COMMAND:
            switch (shell::commandId(wParam)) {
                case resources::IDC_CLASS_BROWSE:
                    browse(dialog);
                    return 1;
                case resources::IDC_OK:
                    if (apply(dialog))
                        platform::endDialog(dialog, 1);
                    return 1;
                case resources::IDC_CANCEL:
                    platform::endDialog(dialog, 0);
                    return 1;
                default:
                    return 0;
            }
        default:
            return 0;
    }
}

}  // namespace history
