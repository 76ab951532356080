// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/ports.h"

#include <new>
#include <string>

#include "midi/midi_messages.h"
#include "midi/panes.h"
#include "midi/port_names.h"
#include "platform/notice.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/message_ids.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace midi {

using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::WParam;

platform::MidiOutHandle midiOut = 0;
platform::MidiInHandle midiIn = 0;
int standInTold = 0;
int outPortGone = 0;
int inPortGone = 0;

std::vector<PortEntry> outPortList;
std::vector<PortEntry> inPortList;
int outPortCount = 0;
int inPortCount = 0;

namespace {
Hwnd notifyWindow = 0;
// The names of the ports that went away and are not told yet; a box is asked for while not empty.
std::string goneOutToTell;
std::string goneInToTell;
void forgetGonePorts();
}  // namespace

void resetState() {
    notifyWindow = 0;
    forgetGonePorts();
    midiOut = 0;
    midiIn = 0;
    outPortList.clear();
    inPortList.clear();
    outPortCount = 0;
    inPortCount = 0;
    standInTold = 0;
    outPortGone = 0;
    inPortGone = 0;
}

namespace {

constexpr std::size_t kMaxErrorText = 127;
// ZULTRA.INI: NoMidiIn=0 once the user asked not to be told again that no In port exists.
constexpr const char* kNoticesSection = "Notices";
constexpr const char* kNoMidiInKey = "NoMidiIn";

// Room for every device plus the mapper, zero-filled; false when the memory is not there.
bool reservePortList(std::vector<PortEntry>& list, int deviceCount) {
    try {
        list.assign(static_cast<std::size_t>(deviceCount) + 1, PortEntry{});
        return true;
    } catch (const std::bad_alloc&) {
        list.clear();
        return false;
    }
}

// A port entry's name is the same 32-byte field as the stored port names, so it is filled and
// read the same way.
void setEntry(PortEntry& entry, int deviceId, const std::string& name) {
    entry.deviceId = static_cast<std::int16_t>(deviceId);
    settings::setPortName(entry.name, name);
}

std::string entryName(const PortEntry& entry) {
    return settings::portName(entry.name);
}

// Fills entries 0 to n - 1 from the devices and entry n from the mapper when it answers.
// Returns the default index of a freshly built list: the mapper's when there is one.
template <typename GetCaps>
int fillPortList(std::vector<PortEntry>& list, int& count, int deviceCount, GetCaps getCaps) {
    for (int i = 0; i < deviceCount; ++i) {
        platform::MidiCaps caps;
        getCaps(i, caps);
        setEntry(list[static_cast<std::size_t>(i)], i, caps.productName);
    }
    count = deviceCount;
    platform::MidiCaps mapperCaps;
    if (getCaps(platform::MIDI_MAPPER, mapperCaps) == platform::MMSYSERR_NOERROR) {
        setEntry(list[static_cast<std::size_t>(deviceCount)], platform::MIDI_MAPPER,
                 mapperCaps.productName);
        count = deviceCount + 1;
        return deviceCount;
    }
    return 0;
}

// The entry to open for the stored name: the first exact match, or entry 0 with `matched`
// false when the name names no listed port; with no name, the default entry.
const PortEntry* choosePort(const std::vector<PortEntry>& list, int count,
                            const std::string& stored, int defaultIndex, bool& matched) {
    matched = true;
    if (count <= 0 || static_cast<std::size_t>(count) > list.size())
        return nullptr;
    if (stored.empty()) {
        if (defaultIndex < 0 || defaultIndex >= count)
            return nullptr;
        return &list[static_cast<std::size_t>(defaultIndex)];
    }
    for (int i = 0; i < count; ++i) {
        const PortEntry& entry = list[static_cast<std::size_t>(i)];
        if (entryName(entry) == stored)
            return &entry;
    }
    matched = false;
    return &list[0];
}

std::string selectedName(Hwnd combo, const std::string& unchanged) {
    const int selection = platform::comboGetCurSel(combo);
    if (selection == platform::CB_ERR)
        return unchanged;
    return portStoredName(platform::comboGetItemText(combo, selection));
}

void addNames(Hwnd combo, const std::vector<PortEntry>& list, int count,
              const std::string& stored) {
    for (int i = 0; i < count && static_cast<std::size_t>(i) < list.size(); ++i)
        platform::comboAddString(combo,
                                 portDisplayName(entryName(list[static_cast<std::size_t>(i)])));
    platform::comboSelectString(combo, portDisplayName(stored));
}

enum class ListBuild { Built, NoDevice, NoMemory };

// Reads one direction's devices into its list. The default index is the mapper's in the first
// list the program builds and entry 0 in every later one, so that a port chosen by default once
// stays the default. A list that cannot be built is left empty (count 0).
template <typename GetNumDevs, typename GetCaps>
ListBuild buildPortList(std::vector<PortEntry>& list, int& count, int& defaultIndex,
                        GetNumDevs getNumDevs, GetCaps getCaps) {
    const bool first = count == 0;
    count = 0;
    defaultIndex = 0;
    const int deviceCount = getNumDevs();
    if (deviceCount <= 0) {
        list.clear();
        return ListBuild::NoDevice;
    }
    if (!reservePortList(list, deviceCount))
        return ListBuild::NoMemory;
    const int mapperIndex = fillPortList(list, count, deviceCount, getCaps);
    defaultIndex = first ? mapperIndex : 0;
    return ListBuild::Built;
}

ListBuild buildOutList(int& defaultIndex) {
    return buildPortList(
        outPortList, outPortCount, defaultIndex, [] { return platform::midiOutGetNumDevs(); },
        [](int id, platform::MidiCaps& caps) { return platform::midiOutGetDevCaps(id, caps); });
}

ListBuild buildInList(int& defaultIndex) {
    return buildPortList(
        inPortList, inPortCount, defaultIndex, [] { return platform::midiInGetNumDevs(); },
        [](int id, platform::MidiCaps& caps) { return platform::midiInGetDevCaps(id, caps); });
}

// The user picked a port in a list of the open dialog, even the one already shown: OK then
// reopens the ports, so that choosing a port that went away and came back restores it.
bool portChosen = false;

void forgetGonePorts() {
    outPortGone = 0;
    inPortGone = 0;
    goneOutToTell.clear();
    goneInToTell.clear();
    if (notifyWindow != 0)
        platform::killTimer(notifyWindow, kPortRetryTimerId);
}

// The entry that carries the stored name in a list just built, or nullptr when the system does
// not list it (yet).
const PortEntry* listedPort(const std::vector<PortEntry>& list, int count,
                            const std::string& stored) {
    bool matched = false;
    const PortEntry* entry = choosePort(list, count, stored, 0, matched);
    return !stored.empty() && matched ? entry : nullptr;
}

void reopenGoneOut() {
    int unused = 0;
    if (buildOutList(unused) != ListBuild::Built)
        return;
    const PortEntry* entry =
        listedPort(outPortList, outPortCount, settings::portName(settings::record.midiOutPortName));
    if (entry == nullptr)
        return;
    if (platform::midiOutOpen(midiOut, entry->deviceId) != platform::MMSYSERR_NOERROR) {
        midiOut = 0;
        return;
    }
    outPortGone = 0;
    // The server that came back knows nothing of the program chosen before.
    if (settings::record.sendPatch != 0)
        programChange(settings::record.midiProgram);
}

void reopenGoneIn() {
    int unused = 0;
    if (buildInList(unused) != ListBuild::Built)
        return;
    const PortEntry* entry =
        listedPort(inPortList, inPortCount, settings::portName(settings::record.midiInPortName));
    if (entry == nullptr)
        return;
    if (platform::midiInOpen(midiIn, entry->deviceId, notifyWindow) != platform::MMSYSERR_NOERROR) {
        midiIn = 0;
        return;
    }
    inPortGone = 0;
}

}  // namespace

void onMidiPortGone(WParam handle, LParam out) {
    const bool wasTelling = !goneOutToTell.empty() || !goneInToTell.empty();
    if (out != 0) {
        if (midiOut == 0 || handle != midiOut)
            return;
        platform::midiOutClose(midiOut);
        midiOut = 0;
        outPortGone = 1;
        goneOutToTell = portDisplayName(settings::portName(settings::record.midiOutPortName));
        updateOutPortPane();
    } else {
        if (midiIn == 0 || handle != midiIn)
            return;
        platform::midiInStop(midiIn);
        platform::midiInClose(midiIn);
        midiIn = 0;
        inPortGone = 1;
        goneInToTell = settings::portName(settings::record.midiInPortName);
    }
    // The notices of one server's end arrive together: the box comes after all of them.
    if (!wasTelling)
        platform::postMessage(notifyWindow, resources::ZM_TELL_PORTS_GONE, 0, 0);
    (void)platform::setTimer(notifyWindow, kPortRetryTimerId, kPortRetryMilliseconds);
}

void tellPortsGone() {
    std::string text;
    if (!goneOutToTell.empty())
        text =
            shell::formatText(resources::loadString(resources::IDS_MIDI_OUT_GONE), {goneOutToTell});
    if (!goneInToTell.empty())
        text +=
            (text.empty() ? "" : "\n") +
            shell::formatText(resources::loadString(resources::IDS_MIDI_IN_GONE), {goneInToTell});
    goneOutToTell.clear();
    goneInToTell.clear();
    if (text.empty())
        return;
    (void)shell::showMessage(0, text.c_str(),
                             platform::MB_SYSTEMMODAL | platform::MB_ICONINFORMATION);
}

void reopenGonePorts() {
    if (outPortGone != 0 || inPortGone != 0) {
        platform::midiRescanDevices();
        if (outPortGone != 0) {
            reopenGoneOut();
            updateOutPortPane();
        }
        if (inPortGone != 0)
            reopenGoneIn();
    }
    if (outPortGone == 0 && inPortGone == 0 && notifyWindow != 0)
        platform::killTimer(notifyWindow, kPortRetryTimerId);
}

// A configured SoundFont that could not be used is told once in a run, at the first opening
// or drill start that finds it replaced (a font that is one only in its first bytes is found out
// when it has loaded, after the opening), naming it and the one used instead.
void tellStandIn() {
    std::string wanted, used;
    if (standInTold != 0 || !platform::midiOutGetStandIn(midiOut, wanted, used))
        return;
    standInTold = 1;
    (void)shell::showMessage(
        0,
        shell::formatText(resources::loadString(resources::IDS_SOUNDFONT_REPLACED), {wanted, used})
            .c_str(),
        platform::MB_SYSTEMMODAL | platform::MB_ICONINFORMATION);
}

int openOutPort(int defaultIndex) {
    auto& field = settings::record.midiOutPortName;
    bool matched = true;
    const PortEntry* entry =
        choosePort(outPortList, outPortCount, settings::portName(field), defaultIndex, matched);
    if (entry == nullptr)
        return 0;
    const platform::MmResult result = platform::midiOutOpen(midiOut, entry->deviceId);
    if (result != platform::MMSYSERR_NOERROR)
        midiOut = 0;
    settings::setPortName(field, matched ? entryName(*entry) : std::string());
    return result == platform::MMSYSERR_NOERROR ? 1 : 0;
}

int openInPort(Hwnd notificationWindow, int defaultIndex) {
    auto& field = settings::record.midiInPortName;
    bool matched = true;
    const PortEntry* entry =
        choosePort(inPortList, inPortCount, settings::portName(field), defaultIndex, matched);
    if (entry == nullptr)
        return 0;
    const platform::MmResult result =
        platform::midiInOpen(midiIn, entry->deviceId, notificationWindow);
    if (result != platform::MMSYSERR_NOERROR)
        midiIn = 0;
    settings::setPortName(field, matched ? entryName(*entry) : std::string());
    return result == platform::MMSYSERR_NOERROR ? 1 : 0;
}

bool handlePortNotice(unsigned message, WParam wParam, LParam lParam) {
    switch (message) {
        case platform::MM_MIDI_GONE:
            onMidiPortGone(wParam, lParam);
            return true;
        case resources::ZM_TELL_PORTS_GONE:
            tellPortsGone();
            return true;
        case platform::WM_TIMER:
            if (wParam != kPortRetryTimerId)
                return false;
            reopenGonePorts();
            return true;
        default:
            return false;
    }
}

int openMidiPorts(Hwnd notificationWindow) {
    notifyWindow = notificationWindow;
    platform::midiWatchPorts(notificationWindow);
    // The system's ports are read again at every opening: a port plugged in or started since
    // the last one is offered, one that went away is not.
    if (midiOut == 0 || midiIn == 0)
        platform::midiRescanDevices();
    if (midiOut == 0) {
        int defaultIndex = 0;
        switch (buildOutList(defaultIndex)) {
            case ListBuild::NoDevice:
                showMidiError(resources::IDS_NO_MIDI_OUT, 1);
                return 0;
            case ListBuild::NoMemory:
                showMidiError(resources::IDS_MIDI_OUT_LIST_NOMEM, 1);
                return 0;
            case ListBuild::Built:
                break;
        }
        if (openOutPort(defaultIndex) == 0) {
            showMidiError(resources::IDS_MIDI_OUT_INIT_FAILED, 1);
            return 0;
        }
        tellStandIn();
        if (settings::record.sendPatch != 0)
            programChange(settings::record.midiProgram);
    }

    if (midiIn != 0)
        return 1;
    int defaultIndex = 0;
    switch (buildInList(defaultIndex)) {
        case ListBuild::NoDevice:
            settings::record.midiThru = 0;
            tellNoMidiIn();
            return 1;
        case ListBuild::NoMemory:
            showMidiError(resources::IDS_MIDI_IN_LIST_NOMEM, 0);
            return 1;
        case ListBuild::Built:
            break;
    }
    if (openInPort(notificationWindow, defaultIndex) == 0) {
        inPortList.clear();
        inPortCount = 0;
        midiIn = 0;
        settings::record.midiThru = 0;
        showMidiError(resources::IDS_MIDI_IN_INIT_FAILED, 0);
    }
    return 1;
}

void closeMidiPorts() {
    forgetGonePorts();
    if (midiOut != 0) {
        platform::midiOutClose(midiOut);
        midiOut = 0;
    }
    if (midiIn != 0) {
        platform::midiInStop(midiIn);
        platform::midiInClose(midiIn);
        midiIn = 0;
    }
}

void showMidiError(int stringId, int closeProgram) {
    // MIDI texts are held to a shorter buffer than other messages.
    std::string text = resources::loadString(stringId);
    shell::cutToBytes(text, kMaxErrorText);
    (void)shell::showMessage(stringId, text.c_str(),
                             platform::MB_SYSTEMMODAL | platform::MB_ICONINFORMATION);
    // While the main window is being created its handle is not stored yet; its creation step
    // then ends the program itself.
    if (closeProgram == 1 && shell::mainWindow != 0)
        platform::sendMessage(shell::mainWindow, platform::WM_CLOSE, 0, 0);
}

void tellNoMidiIn() {
    const std::string& file = resources::loadString(resources::IDS_DEFAULTS_FILE);
    if (platform::getPrivateProfileInt(kNoticesSection, kNoMidiInKey, 1, file) == 0)
        return;
    platform::setNoticeCheckText(resources::loadString(resources::IDS_DO_NOT_SHOW_AGAIN));
    const int answer = shell::showMessage(
        resources::IDS_NO_MIDI_IN, nullptr,
        platform::MB_SYSTEMMODAL | platform::MB_ICONINFORMATION | platform::MB_NEVERAGAIN);
    // Should the choice not be written, the notice simply comes again at the next opening.
    if ((answer & platform::IDF_NEVERAGAIN) != 0)
        (void)platform::writePrivateProfileString(kNoticesSection, kNoMidiInKey, "0", file);
}

void fillPortLists(Hwnd dialog) {
    addNames(platform::getDlgItem(dialog, resources::IDC_MIDI_OUT_LIST), outPortList, outPortCount,
             settings::portName(settings::record.midiOutPortName));
    addNames(platform::getDlgItem(dialog, resources::IDC_MIDI_IN_LIST), inPortList, inPortCount,
             settings::portName(settings::record.midiInPortName));
}

LResult MIDIDEVDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam lParam) {
    switch (message) {
        case platform::WM_INITDIALOG: {
            // The lists show the ports the system has now; an open port stays open meanwhile.
            platform::midiRescanDevices();
            int unused = 0;
            buildOutList(unused);
            buildInList(unused);
            portChosen = false;
            fillPortLists(dialog);
            return 1;
        }
        case platform::WM_COMMAND:
            if (shell::endOnCancel(dialog, shell::commandId(wParam)))
                return 1;
            switch (shell::commandId(wParam)) {
                case resources::IDC_OK: {
                    const std::string storedOut =
                        settings::portName(settings::record.midiOutPortName);
                    const std::string storedIn =
                        settings::portName(settings::record.midiInPortName);
                    // A list without a selection (no port of that direction) keeps the stored name,
                    // so it reopens nothing by itself.
                    const std::string outName = selectedName(
                        platform::getDlgItem(dialog, resources::IDC_MIDI_OUT_LIST), storedOut);
                    const std::string inName = selectedName(
                        platform::getDlgItem(dialog, resources::IDC_MIDI_IN_LIST), storedIn);
                    if (outName != storedOut || inName != storedIn || portChosen) {
                        closeMidiPorts();
                        settings::setPortName(settings::record.midiOutPortName, outName);
                        settings::setPortName(settings::record.midiInPortName, inName);
                        // A failure was told to the user by the opening itself.
                        (void)openMidiPorts(shell::mainWindow);
                    } else if (outPortGone != 0 || inPortGone != 0) {
                        // OK is also the user's way of saying "look now" for a port that went away.
                        reopenGonePorts();
                    }
                    midi::updateOutPortPane();
                    // The built-in synthesiser names its instruments, another port numbers them.
                    midi::updatePatchPane();
                    platform::endDialog(dialog, 1);
                    return 1;
                }
                case resources::IDC_MIDI_OUT_LIST:
                case resources::IDC_MIDI_IN_LIST:
                    if (platform::hiWord(lParam) == platform::CBN_SELCHANGE)
                        portChosen = true;
                    return 1;
                default:
                    return 0;
            }
        default:
            return 0;
    }
}

}  // namespace midi
