// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/sound_dialog.h"

#include <algorithm>
#include <cstdio>

#include "drills/drill_table.h"
#include "platform/file_dialog.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/defaults.h"
#include "settings/practice_options.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace settings {

using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::WParam;
using resources::loadString;

namespace {

// Lets the learner pick the synthesiser's SoundFont and the drills that vary their instrument, and
// keeps both in the defaults file. On opening, the stored, pending and playing fonts are merged
// with those found on the machine into g_choices, and the list box is filled from it in the same
// order, so an index means the same font in both. Choices are only held in the controls until OK,
// which writes the instrument options first, then stores the font path and asks the platform to
// load it. The text helpers at the end turn the program set into its stored form and back.
constexpr const char* kSection = "Synthesizer";
constexpr const char* kKey = "SoundFont";
// The size limit passed when the font path is read, and also when the program list is read.
constexpr std::size_t kPathSize = 4096;
constexpr const char* kVaryKey = "Vary Instrument";
constexpr const char* kProgramsKey = "Instruments";

// Refilled each time the dialog opens and extended by chooseOtherFile. An entry must be added here
// and to the list box together, at the end of both, because selected uses the box's index here.
std::vector<platform::SoundFontInfo> g_choices;  // what the open dialog's list shows
// Set by acceptFont and kept after the dialog has closed, so that soundFontBeforeChoice can still
// give it when loading ends.
std::string g_beforeChoice;

// Two fonts of one name (a copy, an edited font) are told apart by their file names.
std::string itemText(const platform::SoundFontInfo& font) {
    std::string name = font.name;
    // The font itself is counted too, so it must already be in g_choices: one match means the name
    // is unique, two or more that it is shared.
    const bool shared = std::count_if(g_choices.begin(), g_choices.end(), [&](const auto& other) {
                            return other.name == font.name;
                        }) > 1;
    // A path without a slash is shown whole: rfind gives npos, and npos + 1 wraps round to 0.
    if (shared)
        name = shell::formatText(loadString(resources::IDS_SOUND_SAME_NAME),
                                 {font.name, font.path.substr(font.path.rfind('/') + 1)});
    return shell::formatText(loadString(resources::IDS_SOUND_ITEM), {name, megabytes(font.bytes)});
}

// By the file: the default-GM.sf2 that plays is the FluidR3_GM.sf2 of the list.
int indexOf(const std::string& path) {
    // An exact path wins over another path to the same file, even one that stands earlier in the
    // list, so the second loop runs only when no entry has this very path.
    for (std::size_t i = 0; i < g_choices.size(); ++i)
        if (g_choices[i].path == path)
            return static_cast<int>(i);
    for (std::size_t i = 0; i < g_choices.size(); ++i)
        if (platform::sameSoundFontFile(g_choices[i].path, path))
            return static_cast<int>(i);
    return -1;
}

// Null when nothing is selected. The pointer leads into g_choices and is good only until that
// vector grows or is replaced, so use it at once and do not keep it.
const platform::SoundFontInfo* selected(Hwnd dialog) {
    const int index =
        platform::comboGetCurSel(platform::getDlgItem(dialog, resources::IDC_SOUND_LIST));
    if (index < 0 || index >= static_cast<int>(g_choices.size()))
        return nullptr;
    return &g_choices[static_cast<std::size_t>(index)];
}

// Falls back to the path for a font that is not in g_choices, so the list must be built before
// this gives proper names.
std::string nameOf(const std::string& path) {
    const int index = indexOf(path);
    return index >= 0 ? g_choices[static_cast<std::size_t>(index)].name : path;
}

// With nothing selected the text stays empty, which clears the licence of an earlier selection. A
// font without a licence text gets a sentence saying so instead.
void showLicence(Hwnd dialog) {
    const platform::SoundFontInfo* font = selected(dialog);
    std::string text;
    if (font)
        text = font->licence.empty() ? loadString(resources::IDS_SOUND_NO_LICENCE) : font->licence;
    platform::setDlgItemText(dialog, resources::IDC_SOUND_LICENCE, text);
}

// Expects g_choices to be complete and the box to be empty. When `select` is not in the list
// nothing is selected, and OK then leaves the font as it is.
void fillList(Hwnd dialog, const std::string& select) {
    const Hwnd list = platform::getDlgItem(dialog, resources::IDC_SOUND_LIST);
    for (const platform::SoundFontInfo& font : g_choices)
        platform::comboAddString(list, itemText(font));
    const int index = indexOf(select);
    if (index >= 0)
        platform::comboSetCurSel(list, index);
    // Shown from here as well, so that the licence matches the first selection before the learner
    // touches the list.
    showLicence(dialog);
}

// Must run after g_choices is filled, since the names come from it and an empty list is reported
// as no fonts found. That report appears only while no font is pending; a pending font takes the
// same line.
void showState(Hwnd dialog) {
    const std::string playing = platform::playingSoundFont();
    const std::string pending = platform::pendingSoundFont();
    platform::setDlgItemText(dialog, resources::IDC_SOUND_PLAYING,
                             playing.empty()
                                 ? loadString(resources::IDS_SOUND_NOT_PLAYING)
                                 : shell::formatText(loadString(resources::IDS_SOUND_PLAYING),
                                                     {nameOf(playing), playing}));
    platform::setDlgItemText(
        dialog, resources::IDC_SOUND_PENDING,
        pending.empty()
            ? (g_choices.empty() ? loadString(resources::IDS_SOUND_NONE_FOUND) : "")
            : shell::formatText(loadString(resources::IDS_SOUND_PENDING), {nameOf(pending)}));
}

std::string drillSection(int topic) {
    return drills::drillAt(topic).section;
}

// The dialog has a box for each classic drill; the drills of files have theirs in their own
// settings dialog.
static_assert(resources::IDC_SOUND_PROGRAM_FIRST - resources::IDC_SOUND_VARY_FIRST >=
                  drills::kClassicDrillCount,
              "a Vary box per classic drill");

void showVary(Hwnd dialog) {
    for (int topic = 0; topic < drills::kClassicDrillCount; ++topic)
        platform::checkDlgButton(
            dialog, resources::IDC_SOUND_VARY_FIRST + topic,
            varyInstrument(topic) ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    // Candidate number i belongs to the box IDC_SOUND_PROGRAM_FIRST + i. storeVary reads the boxes
    // by the same rule, so the order of varyCandidates and the order of the box ids must change
    // together.
    const std::vector<int> ticked = varyPrograms();
    for (std::size_t i = 0; i < varyCandidates().size(); ++i) {
        const bool on =
            std::find(ticked.begin(), ticked.end(), varyCandidates()[i]) != ticked.end();
        platform::checkDlgButton(dialog, resources::IDC_SOUND_PROGRAM_FIRST + static_cast<int>(i),
                                 on ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    }
}

// True when the dialog's choices differ from what was stored; false also when a write failed.
bool storeVary(Hwnd dialog, bool& written) {
    std::vector<platform::ProfileEntry> entries;
    for (int topic = 0; topic < drills::kClassicDrillCount; ++topic) {
        const bool on =
            platform::isDlgButtonChecked(dialog, resources::IDC_SOUND_VARY_FIRST + topic) != 0;
        // Only drills whose box differs from the stored option are written, so an untouched drill
        // gets no key of its own and keeps following the default.
        if (on != varyInstrument(topic))
            entries.push_back({drillSection(topic), kVaryKey, on ? "1" : "0"});
    }
    std::vector<int> ticked;
    for (std::size_t i = 0; i < varyCandidates().size(); ++i)
        if (platform::isDlgButtonChecked(
                dialog, resources::IDC_SOUND_PROGRAM_FIRST + static_cast<int>(i)) != 0)
            ticked.push_back(varyCandidates()[i]);
    // The vectors are compared in order. Ticks are gathered in candidate order, and the default
    // set 0, 48, 73, 24 follows that order too, so an untouched dialog on a fresh start adds no
    // entry.
    if (ticked != varyPrograms())
        entries.push_back({kSection, kProgramsKey, formatPrograms(ticked)});
    // Nothing to write counts as written, which lets accept go on to the font. Otherwise all the
    // changes go to the file in one call.
    written = entries.empty() || platform::writePrivateProfileStrings(entries, defaultsFile());
    if (!written)
        (void)shell::showMessage(0,
                                 shell::formatText(loadString(resources::IDS_ERROR_WRITING),
                                                   {platform::profilePath(defaultsFile())})
                                     .c_str(),
                                 platform::MB_ICONEXCLAMATION | platform::MB_OK);
    return !entries.empty() && written;
}

void initialise(Hwnd dialog) {
    shell::placeWindow(shell::mainWindow, dialog);
    showVary(dialog);
    const std::string playing = platform::playingSoundFont();
    const std::string pending = platform::pendingSoundFont();
    const std::string stored = storedSoundFont();
    // The three fonts are passed in so that each can be found in the list and named, even when it
    // lies outside the places that are searched.
    g_choices = soundFontChoices(platform::listSoundFonts(), {stored, pending, playing});
    // A font still waiting to load is preselected before the one that plays, because it is the
    // learner's latest choice. The stored one is used when there is neither.
    fillList(dialog, !pending.empty() ? pending : !playing.empty() ? playing : stored);
    showState(dialog);
}

void chooseOtherFile(Hwnd dialog) {
    platform::OpenFileName request;
    request.owner = dialog;
    request.filters = {
        {loadString(resources::IDS_SOUND_FILTER), loadString(resources::IDS_SOUND_FILTER_PATTERN)}};
    request.title = loadString(resources::IDS_SOUND_OTHER_TITLE);
    request.flags = platform::OFN_FILEMUSTEXIST | platform::OFN_HIDEREADONLY;
    if (!platform::getOpenFileName(request))
        return;
    // A file already listed, under this path or another, is only selected and not added again.
    if (indexOf(request.file) < 0) {
        platform::SoundFontInfo font;
        // A file that is no SoundFont is still listed: choosing it is reported like any font
        // that cannot be used, at the next drill.
        if (!platform::readSoundFontInfo(request.file, font)) {
            font.path = request.file;
            const std::size_t slash = request.file.rfind('/');
            font.name = slash == std::string::npos ? request.file : request.file.substr(slash + 1);
        }
        // Has to come before itemText, which counts this entry when it looks for a shared name.
        // The new item goes to the end of the box as the font does in g_choices.
        g_choices.push_back(font);
        platform::comboAddString(platform::getDlgItem(dialog, resources::IDC_SOUND_LIST),
                                 itemText(font));
    }
    platform::comboSetCurSel(platform::getDlgItem(dialog, resources::IDC_SOUND_LIST),
                             indexOf(request.file));
    showLicence(dialog);
}

// The programs the next drill starts with: the patch when it is sent, else the synthesiser's own.
std::vector<int> nextPrograms() {
    // The mask keeps the number within the MIDI range 0 to 127: 130 would become 2. Without a
    // patch to send the answer is program 0.
    return {record.sendPatch != 0 ? record.midiProgram & 0x7F : 0};
}

int acceptFont(Hwnd dialog) {
    const platform::SoundFontInfo* font = selected(dialog);
    const std::string pending = platform::pendingSoundFont();
    // Choosing the font that is already on its way changes nothing. The playing font is compared
    // only when none is pending, because choosing it during a load is a real change.
    if (!font || (!pending.empty() && platform::sameSoundFontFile(font->path, pending)))
        return 0;
    const std::string playing = platform::playingSoundFont();
    if (pending.empty() && !playing.empty() && platform::sameSoundFontFile(font->path, playing))
        return 0;
    // Read before storeSoundFont overwrites it. Say A is stored and B is chosen: A is remembered.
    // If C is chosen while B is still pending, the stored value is B, but A stays remembered.
    const std::string before = storedSoundFont();
    // While a choice is pending, the value to go back to is still the one before it.
    const bool first = pending.empty();
    // The load is requested only after the path is stored, so a failed write leaves both the
    // remembered value and the synthesiser as they were.
    if (!storeSoundFont(font->path))
        return 0;
    if (first)
        g_beforeChoice = before;
    // The font that plays, chosen again, takes back a choice that is still loading.
    platform::requestSoundFont(font->path, nextPrograms());
    return 1;
}

// 1 when anything was changed.
int accept(Hwnd dialog) {
    bool written = true;
    const bool varied = storeVary(dialog, written);
    // After a failed write the font is not tried, so the learner sees one error message rather
    // than two for the same file.
    if (!written)
        return 0;
    // acceptFont stands first so that it runs even when the instrument options have changed
    // already; with `varied` in front, the short circuit would skip the font.
    return acceptFont(dialog) != 0 || varied ? 1 : 0;
}

}  // namespace

// The order here fixes which dialog box stands for which program. parsePrograms also accepts only
// these numbers, so a program taken out of the list is dropped from stored sets when they are
// read.
const std::vector<int>& varyCandidates() {
    // Piano, strings, flute, guitar, organ, trumpet: timbres far apart that every General MIDI
    // font has.
    static const std::vector<int> programs = {0, 48, 73, 24, 19, 56};
    return programs;
}

// Takes the drills of files as well as the classic ones, and answers false for a topic outside the
// table.
bool varyInstrument(int topic) {
    if (topic < 0 || topic >= drills::drillCount())
        return false;
    return readDrillInt(topic, kVaryKey, 0) != 0;
}

std::vector<int> varyPrograms() {
    // The newline default marks a missing key, since a one-line value cannot hold it. This tells
    // "never set", which gives the four default programs, from an empty value, which gives an
    // empty set.
    const std::string text =
        platform::getPrivateProfileString(kSection, kProgramsKey, "\n", kPathSize, defaultsFile());
    return text == "\n" ? std::vector<int>{0, 48, 73, 24} : parsePrograms(text);
}

std::string formatPrograms(const std::vector<int>& programs) {
    std::string text;
    for (int program : programs)
        text += (text.empty() ? "" : " ") + std::to_string(program);
    return text;
}

// Splits at spaces and commas and keeps the order of first appearance. "0, 48 999 48" gives 0 and
// 48: the empty word between comma and space is skipped, 999 is no candidate and the second 48 is
// a duplicate.
std::vector<int> parsePrograms(const std::string& text) {
    std::vector<int> programs;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find_first_of(" ,", at), text.size());
        const std::string word = text.substr(at, end - at);
        // Steps over the separator. After the last word this is one past the size, which ends the
        // loop.
        at = end + 1;
        // These tests must come before std::stoi, which throws on a word without digits and on a
        // number too large for int. At most three digits are left, so neither can happen.
        if (word.empty() || word.size() > 3 ||
            word.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int program = std::stoi(word);
        const auto& candidates = varyCandidates();
        if (std::find(candidates.begin(), candidates.end(), program) != candidates.end() &&
            std::find(programs.begin(), programs.end(), program) == programs.end())
            programs.push_back(program);
    }
    return programs;
}

std::string megabytes(std::uint64_t bytes) {
    char text[32];
    // 1,572,864 bytes give "1.5". Even the largest 64-bit size needs only 16 characters, so the
    // buffer is ample.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return shell::formatText(loadString(resources::IDS_SOUND_MEGABYTES), {text});
}

std::vector<platform::SoundFontInfo> soundFontChoices(std::vector<platform::SoundFontInfo> found,
                                                      const std::vector<std::string>& extra) {
    // Each path is compared with the list as it has grown so far, so a font that is both stored
    // and playing is added once. Empty paths are skipped.
    for (const std::string& path : extra) {
        if (path.empty() || std::any_of(found.begin(), found.end(), [&](const auto& f) {
                return platform::sameSoundFontFile(f.path, path);
            }))
            continue;
        platform::SoundFontInfo font;
        // A font whose details cannot be read is still listed, with its path as the name, so that
        // the current choice does not vanish from the dialog.
        if (!platform::readSoundFontInfo(path, font)) {
            font.path = path;
            font.name = path;
        }
        found.push_back(font);
    }
    return found;
}

std::string storedSoundFont() {
    return platform::getPrivateProfileString(kSection, kKey, "", kPathSize, defaultsFile());
}

bool storeSoundFont(const std::string& path) {
    if (platform::writePrivateProfileString(kSection, kKey, path, defaultsFile()))
        return true;
    (void)shell::showMessage(0,
                             shell::formatText(loadString(resources::IDS_ERROR_WRITING),
                                               {platform::profilePath(defaultsFile())})
                                 .c_str(),
                             platform::MB_ICONEXCLAMATION | platform::MB_OK);
    return false;
}

// Refers to the live variable, whose text changes with a later choice; copy it to keep the value.
const std::string& soundFontBeforeChoice() {
    return g_beforeChoice;
}

// Returns 1 for a message it has dealt with and 0 for the rest. The dialog's own result is
// separate: OK ends it with what accept returns, which is 1 for changed instrument options too,
// and closes it even after a failed write.
LResult SOUNDDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            initialise(dialog);
            return 1;
        case platform::WM_COMMAND: {
            const int id = shell::commandId(wParam);
            if (shell::endOnCancel(dialog, id))
                return 1;
            switch (id) {
                case resources::IDC_SOUND_LIST:
                    showLicence(dialog);
                    return 1;
                case resources::IDC_SOUND_OTHER:
                    chooseOtherFile(dialog);
                    return 1;
                case resources::IDC_OK:
                    platform::endDialog(dialog, accept(dialog));
                    return 1;
                default:
                    return 0;
            }
        }
        default:
            return 0;
    }
}

}  // namespace settings
