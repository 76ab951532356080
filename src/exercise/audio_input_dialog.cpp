// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/audio_input_dialog.h"

#include <algorithm>
#include <vector>

#include "drills/drill_table.h"
#include "exercise/listening.h"
#include "platform/audio_input.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/defaults.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace exercise {

using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::WParam;

namespace {

// Runs the dialog that chooses an audio input, shows what it hears and sets which drills are
// answered by voice. Opening it fills the controls from the stored settings and opens the chosen
// input, whose level, pitch and silence messages then drive the meter and the tuner. Edits stay in
// the controls and in `shown` until OK, when accept writes them; Cancel drops them. `shown` serves
// one dialog at a time, and its input is closed before another is opened and before OK or Cancel
// ends the dialog.
constexpr int kQuietestShownTenths = 600;  // -60 dB

struct DrillChoice {
    int drill;
    bool on;
};

// Both vectors follow their lists by position: entry n of the device list is devices[n - 1], entry
// n of the drill list is drills[n].
struct DialogState {
    platform::AudioInHandle handle = 0;
    std::vector<std::string> devices;  // the list's entries after the default one
    std::vector<DrillChoice> drills;
    platform::Rect meter{};  // the full bar, in the dialog's client area
};
DialogState shown;

Hwnd item(Hwnd dialog, int id) {
    return platform::getDlgItem(dialog, id);
}

void setNumber(Hwnd dialog, int id, int value) {
    platform::setDlgItemText(dialog, id, std::to_string(value));
}

// Digits only (the fields take no others); an empty field keeps the value it had.
int number(Hwnd dialog, int id, int fallback) {
    // The short limit also keeps std::stoi from throwing on a number too large for an int: even
    // 99999999 fits.
    const std::string text = platform::getDlgItemText(dialog, id, 8);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return fallback;
    return std::stoi(text);
}

std::string chosenDevice(Hwnd dialog) {
    // An empty name stands for the default input, which is entry 0; no selection (-1) is taken the
    // same way. Entry 3 gives devices[2].
    const int index = platform::comboGetCurSel(item(dialog, resources::IDC_AUDIO_DEVICE));
    if (index <= 0 || index > static_cast<int>(shown.devices.size()))
        return std::string();
    return shown.devices[static_cast<std::size_t>(index - 1)];
}

void showLevel(Hwnd dialog, int tenths) {
    const platform::Rect& r = shown.meter;
    // At -60 dB or quieter meterLength gives 0, and the bar is still kept one pixel long.
    const int length = std::max(1, meterLength(tenths, r.right - r.left));
    platform::moveWindow(item(dialog, resources::IDC_AUDIO_METER), r.left, r.top, length,
                         r.bottom - r.top, true);
}

// A handle of 0 means no input is open, so closing twice does nothing the second time.
void closeInput() {
    if (shown.handle != 0)
        platform::audioInClose(shown.handle);
    shown.handle = 0;
}

// The input is opened for the meter and the tuner; one that cannot be greys the drills' option
// and says why.
void openInput(Hwnd dialog) {
    // Closed before anything can fail, so that a failed opening leaves the handle at 0 and not at
    // the earlier input.
    closeInput();
    std::string reason;
    platform::AudioInHandle handle = 0;
    // A stored input that is absent still counts as an entry in `devices`; opening is then tried
    // and its result gives the reason.
    if (shown.devices.empty() && platform::audioInputDevices().empty()) {
        reason = resources::loadString(resources::IDS_AUDIO_NO_DEVICE);
    } else {
        const platform::AudioInResult result =
            platform::audioInOpen(handle, chosenDevice(dialog), platform::PitchDetection{}, dialog);
        reason = audioInputReason(result);
        if (result == platform::AudioInResult::Ok)
            shown.handle = handle;
    }
    const std::string name = chosenDevice(dialog).empty()
                                 ? resources::loadString(resources::IDS_AUDIO_DEFAULT_NAMED)
                                 : chosenDevice(dialog);
    platform::setDlgItemText(
        dialog, resources::IDC_AUDIO_STATUS,
        reason.empty()
            ? shell::formatText(resources::loadString(resources::IDS_AUDIO_HEARING), {name})
            : reason);
    // An empty `reason` is the sign of success in the lines around this one; the tuner's line is
    // reset either way.
    platform::setDlgItemText(dialog, resources::IDC_AUDIO_TUNER,
                             resources::loadString(resources::IDS_AUDIO_NOTHING_HEARD));
    platform::enableWindow(item(dialog, resources::IDC_AUDIO_ANSWER), reason.empty());
    platform::enableWindow(item(dialog, resources::IDC_AUDIO_DRILL), reason.empty());
    // 1000 tenths lies beyond the 600 the meter shows, so the bar starts at its shortest until a
    // level message comes.
    showLevel(dialog, 1000);
}

// One check box serves all the listed drills: this loads it for the drill now selected, and
// keepDrillChoice stores it back.
void showDrillChoice(Hwnd dialog) {
    const int index = platform::comboGetCurSel(item(dialog, resources::IDC_AUDIO_DRILL));
    const bool on = index >= 0 && index < static_cast<int>(shown.drills.size()) &&
                    shown.drills[static_cast<std::size_t>(index)].on;
    platform::checkDlgButton(dialog, resources::IDC_AUDIO_ANSWER,
                             on ? platform::BST_CHECKED : platform::BST_UNCHECKED);
}

// Runs at the check box's own command, so the choice is already kept when another drill is
// selected and showDrillChoice overwrites the box.
void keepDrillChoice(Hwnd dialog) {
    const int index = platform::comboGetCurSel(item(dialog, resources::IDC_AUDIO_DRILL));
    if (index >= 0 && index < static_cast<int>(shown.drills.size()))
        shown.drills[static_cast<std::size_t>(index)].on =
            platform::isDlgButtonChecked(dialog, resources::IDC_AUDIO_ANSWER) != 0;
}

void initialise(Hwnd dialog) {
    shell::placeWindow(shell::mainWindow, dialog);
    // Clears the handle without closing it, which relies on OK and Cancel having closed the last
    // dialog's input.
    shown = DialogState{};
    const AudioInputSettings s = readAudioInputSettings();
    const Hwnd list = item(dialog, resources::IDC_AUDIO_DEVICE);
    // Must come first and keep its place: chosenDevice reads entry 0 as the default and finds the
    // others by position.
    platform::comboAddString(list, resources::loadString(resources::IDS_AUDIO_DEFAULT));
    int chosen = 0;
    // The size after push_back is the device's place in the list, since the default one stands
    // before it: the second device is entry 2.
    for (const platform::AudioInputDevice& d : platform::audioInputDevices()) {
        shown.devices.push_back(d.name);
        platform::comboAddString(list, d.name);
        if (d.name == s.device)
            chosen = static_cast<int>(shown.devices.size());
    }
    // A stored input that is not there now stays chosen, so that OK does not forget it.
    if (!s.device.empty() && chosen == 0) {
        shown.devices.push_back(s.device);
        chosen = platform::comboAddString(list, s.device);
    }
    platform::comboSetCurSel(list, chosen);
    // Confidence is stored at ten times the number shown, 850 for 85. The gate is stored negative
    // and shown without its sign, 45 for -45 dB, because number() takes digits only.
    setNumber(dialog, resources::IDC_AUDIO_CONFIDENCE, s.rules.confidence / 10);
    setNumber(dialog, resources::IDC_AUDIO_GATE, -s.rules.gateDb);
    setNumber(dialog, resources::IDC_AUDIO_TOLERANCE, s.rules.tolerance);
    setNumber(dialog, resources::IDC_AUDIO_STABLE, s.rules.stableFrames);
    platform::checkDlgButton(dialog, resources::IDC_AUDIO_HEADPHONES,
                             s.rules.headphones ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    platform::checkDlgButton(dialog, resources::IDC_AUDIO_FOLD,
                             s.rules.foldOctaves ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    const Hwnd drillList = item(dialog, resources::IDC_AUDIO_DRILL);
    for (int drill = 0; drill < drills::drillCount(); ++drill) {
        // Drills passed over here make list positions differ from drill numbers, which is why
        // DrillChoice carries the number.
        if (!answersByVoiceFit(drill))
            continue;
        shown.drills.push_back({drill, answersByVoice(drill)});
        platform::comboAddString(drillList, drills::drillName(drill));
    }
    platform::comboSetCurSel(drillList, 0);
    showDrillChoice(dialog);
    // The bar's full length is the tuner's line beside it.
    const platform::Rect meter = platform::getWindowRect(item(dialog, resources::IDC_AUDIO_METER));
    const platform::Rect tuner = platform::getWindowRect(item(dialog, resources::IDC_AUDIO_TUNER));
    const platform::Point at = platform::screenToClient(dialog, {meter.left, meter.top});
    shown.meter = {at.x, at.y, at.x + (tuner.right - tuner.left),
                   at.y + (meter.bottom - meter.top)};
    // Comes last because it reads the device selected above and draws the level within
    // shown.meter.
    openInput(dialog);
}

int accept(Hwnd dialog) {
    // Read afresh so that each field left empty or unreadable falls back to its stored value.
    AudioInputSettings s = readAudioInputSettings();
    s.device = chosenDevice(dialog);
    s.rules.confidence =
        number(dialog, resources::IDC_AUDIO_CONFIDENCE, s.rules.confidence / 10) * 10;
    // Negated both ways: with -45 stored, an empty field falls back to 45 and is written as -45
    // again.
    s.rules.gateDb = -number(dialog, resources::IDC_AUDIO_GATE, -s.rules.gateDb);
    s.rules.tolerance = number(dialog, resources::IDC_AUDIO_TOLERANCE, s.rules.tolerance);
    s.rules.stableFrames = number(dialog, resources::IDC_AUDIO_STABLE, s.rules.stableFrames);
    s.rules.headphones = platform::isDlgButtonChecked(dialog, resources::IDC_AUDIO_HEADPHONES) != 0;
    s.rules.foldOctaves = platform::isDlgButtonChecked(dialog, resources::IDC_AUDIO_FOLD) != 0;
    bool written = writeAudioInputSettings(s);
    // The call stands before `&& written` so that each drill is still stored after an earlier
    // write has failed.
    for (const DrillChoice& c : shown.drills)
        written = setAnswersByVoice(c.drill, c.on) && written;
    if (!written)
        settings::showDefaultsWriteError();
    return 1;
}

}  // namespace

// Linear in decibels: with a full bar of 300, -20 dB (200 tenths) gives 300 * 400 / 600 = 200.
// Full scale gives 300, and levels outside the range are clamped to its ends.
int meterLength(int levelTenthsBelowFullScale, int full) {
    const int below = std::clamp(levelTenthsBelowFullScale, 0, kQuietestShownTenths);
    return full * (kQuietestShownTenths - below) / kQuietestShownTenths;
}

LResult AUDIOINPUTDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam lParam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            initialise(dialog);
            return 1;
        case platform::MM_AUDIO_LEVEL:
            // A message still queued from an input since closed carries another handle and is
            // passed over; it counts as handled all the same.
            if (wParam == shown.handle)
                showLevel(dialog, static_cast<int>(lParam));
            return 1;
        case platform::MM_AUDIO_PITCH:
            if (wParam == shown.handle)
                platform::setDlgItemText(dialog, resources::IDC_AUDIO_TUNER,
                                         tunerText(platform::pitchCents(lParam)));
            return 1;
        case platform::MM_AUDIO_SILENT:
            if (wParam == shown.handle)
                platform::setDlgItemText(dialog, resources::IDC_AUDIO_TUNER,
                                         resources::loadString(resources::IDS_AUDIO_NOTHING_HEARD));
            return 1;
        case platform::MM_AUDIO_GONE:
            if (wParam == shown.handle) {
                closeInput();
                // Tries the same choice once more; if that fails, the status line says why and the
                // drill controls are greyed.
                openInput(dialog);
            }
            return 1;
        case platform::WM_COMMAND: {
            const int id = shell::commandId(wParam);
            // Closed here because endOnCancel, next, ends the dialog and returns at once.
            if (id == resources::IDC_CANCEL)
                closeInput();
            if (shell::endOnCancel(dialog, id))
                return 1;
            switch (id) {
                case resources::IDC_AUDIO_DEVICE:
                    openInput(dialog);
                    return 1;
                case resources::IDC_AUDIO_DRILL:
                    showDrillChoice(dialog);
                    return 1;
                case resources::IDC_AUDIO_ANSWER:
                    keepDrillChoice(dialog);
                    return 1;
                case resources::IDC_OK:
                    closeInput();
                    // accept is evaluated before endDialog is entered, so the controls it reads
                    // are still there.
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

}  // namespace exercise
