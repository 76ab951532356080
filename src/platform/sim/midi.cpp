// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulation of MIDI devices from a table, with records of what was sent and opened.
#include "platform/sim/simulated.h"

#include <map>

namespace platform::sim {
namespace {

// Plays the MIDI devices of a table that the test sets, and records opens, closes, starts, stops
// and sent messages. Opening checks the table and makes a port under a new handle; the later calls
// find the port by that handle and give MMSYSERR_INVALHANDLE when it is unknown. Each port
// remembers its device's index and name, so when the table is replaced, ports whose device is gone
// can be marked dead. Input runs the other way: receiveMidi posts a message to the window of a
// started port and then pumps.
struct OutPort {
    int deviceId = 0;
    std::string name;   // of the device when it opened
    bool dead = false;  // its device went away: the handle never works again
};

// The window gets the port's open, data and close messages. Data arrives only while started is set
// and dead is not; a dead port keeps its entry until it is closed.
struct InPort {
    int deviceId = 0;
    Hwnd window = 0;
    bool started = false;
    std::string name;  // of the device when it opened
    bool dead = false;
};

// Ports hold no pointer into the device table, only an index and a name, so the table can be
// replaced as a whole while handles are open.
class SimMidi final : public MidiBackend, public Part {
  public:
    using Part::Part;

    MidiConfig midi;
    std::map<MidiOutHandle, OutPort> outs;
    std::map<MidiInHandle, InPort> ins;
    // Shared by inputs and outputs and raised before use: the first handle is 1, an input and an
    // output do not get the same number, and 0 stays free to mean no handle.
    std::uint32_t lastHandle = 0;
    std::vector<SentMidi> sent;
    std::function<void(const SentMidi&)> sentHook;
    std::vector<MidiEvent> events;
    // While 0, ports are still marked dead but no window is told.
    Hwnd watchWindow = 0;

    void watch(Hwnd window) override { watchWindow = window; }

    // A port whose device left the table (or whose place another device took) is gone for good,
    // and told once to the window that watches.
    template <typename Ports>
    void markGone(Ports& ports, const std::vector<MidiDevice>& list, bool out) {
        // Compares each port with whatever now stands at its index. A port opened on index 1 as
        // "B" dies when the list shrinks to "A" and also when it becomes "A", "C"; it lives on
        // when index 1 is still named "B".
        for (auto& [handle, port] : ports) {
            const MidiDevice* d = device(list, port.deviceId);
            // Skipping dead ports is what keeps the notice to one per port. The mapper belongs to
            // no entry of the table, so its ports are left alone.
            if (port.dead || port.deviceId == MIDI_MAPPER || (d && d->name == port.name))
                continue;
            port.dead = true;
            // The last argument tells the window which kind of handle this is: 1 for an output, 0
            // for an input.
            if (watchWindow != 0)
                postMessage(watchWindow, MM_MIDI_GONE, handle, out ? 1 : 0);
        }
    }

    // The result points into the list and is good only until that list changes; null for an index
    // outside it.
    const MidiDevice* device(const std::vector<MidiDevice>& list, int id) const {
        if (id < 0 || id >= static_cast<int>(list.size()))
            return nullptr;
        return &list[static_cast<std::size_t>(id)];
    }

    int outCount() override { return static_cast<int>(midi.outs.size()); }

    MmResult outCaps(int deviceId, MidiCaps& caps) override {
        return capsOf(midi.outs, midi.outMapper, deviceId, caps);
    }

    MmResult outOpen(MidiOutHandle& handle, int deviceId) override {
        // Cleared first, so that the caller holds 0 after a failed open.
        handle = 0;
        MmResult r = checkOpen(midi.outs, midi.outMapper, deviceId, true);
        if (r != MMSYSERR_NOERROR)
            return r;
        handle = ++lastHandle;
        const MidiDevice* opened = device(midi.outs, deviceId);
        // The name is what later tells this device from another one at the same index. An open
        // mapper may have no entry to take it from; its empty name does no harm, since mapper
        // ports are not compared.
        outs[handle] = OutPort{deviceId, opened ? opened->name : std::string(), false};
        events.push_back(MidiEvent{MidiEvent::OutOpen, deviceId});
        return MMSYSERR_NOERROR;
    }

    MmResult outShortMsg(MidiOutHandle handle, std::uint32_t message) override {
        auto it = outs.find(handle);
        if (it == outs.end())
            return MMSYSERR_INVALHANDLE;
        OutPort& port = it->second;
        const MidiDevice* d = device(midi.outs, port.deviceId);
        // A device removed from the table is gone for its open handles, even when it comes back.
        if (port.deviceId != MIDI_MAPPER && (!d || d->name != port.name))
            port.dead = true;
        // A dead port refuses for good, while failSend refuses only as long as the table says so
        // and leaves the port alive.
        if (port.dead || (d && d->failSend))
            return MMSYSERR_ERROR;
        sent.push_back(SentMidi{it->second.deviceId, message, clock});
        // Called after the message is stored, so the hook finds it in sentMidi() too. Its argument
        // refers into that list and lasts only until the list grows or is cleared.
        if (sentHook)
            sentHook(sent.back());
        return MMSYSERR_NOERROR;
    }

    bool outStandIn(MidiOutHandle handle, std::string& wanted, std::string& used) override {
        auto it = outs.find(handle);
        if (it == outs.end() || midi.rejectedSoundFont.empty() ||
            (it->second.deviceId != 0 && it->second.deviceId != MIDI_MAPPER))
            return false;
        wanted = midi.rejectedSoundFont;
        used = midi.soundFontUsed;
        return true;
    }

    MmResult outClose(MidiOutHandle handle) override {
        auto it = outs.find(handle);
        if (it == outs.end())
            return MMSYSERR_INVALHANDLE;
        // Recorded before the erase, which ends the life of the port that the iterator points to.
        // A dead port closes like a live one.
        events.push_back(MidiEvent{MidiEvent::OutClose, it->second.deviceId});
        outs.erase(it);
        return MMSYSERR_NOERROR;
    }

    int inCount() override { return static_cast<int>(midi.ins.size()); }

    MmResult inCaps(int deviceId, MidiCaps& caps) override {
        return capsOf(midi.ins, midi.inMapper, deviceId, caps);
    }

    MmResult inOpen(MidiInHandle& handle, int deviceId, Hwnd callbackWindow) override {
        handle = 0;
        MmResult r = checkOpen(midi.ins, midi.inMapper, deviceId, false);
        if (r != MMSYSERR_NOERROR)
            return r;
        handle = ++lastHandle;
        const MidiDevice* opened = device(midi.ins, deviceId);
        ins[handle] =
            InPort{deviceId, callbackWindow, false, opened ? opened->name : std::string(), false};
        events.push_back(MidiEvent{MidiEvent::InOpen, deviceId});
        postMessage(callbackWindow, MM_MIM_OPEN, handle, 0);
        return MMSYSERR_NOERROR;
    }

    MmResult inStart(MidiInHandle handle) override {
        auto it = ins.find(handle);
        if (it == ins.end())
            return MMSYSERR_INVALHANDLE;
        // A dead port can be started as well and reports success, but receiveMidi passes it over.
        it->second.started = true;
        events.push_back(MidiEvent{MidiEvent::InStart, it->second.deviceId});
        return MMSYSERR_NOERROR;
    }

    MmResult inStop(MidiInHandle handle) override {
        auto it = ins.find(handle);
        if (it == ins.end())
            return MMSYSERR_INVALHANDLE;
        it->second.started = false;
        events.push_back(MidiEvent{MidiEvent::InStop, it->second.deviceId});
        return MMSYSERR_NOERROR;
    }

    MmResult inClose(MidiInHandle handle) override {
        auto it = ins.find(handle);
        if (it == ins.end())
            return MMSYSERR_INVALHANDLE;
        events.push_back(MidiEvent{MidiEvent::InClose, it->second.deviceId});
        // Copied out because the closing message is posted after the port has been erased.
        Hwnd window = it->second.window;
        ins.erase(it);
        postMessage(window, MM_MIM_CLOSE, handle, 0);
        return MMSYSERR_NOERROR;
    }

    MmResult capsOf(const std::vector<MidiDevice>& list, bool mapper, int id, MidiCaps& caps) {
        if (id == MIDI_MAPPER && mapper) {
            // Cut to one character less than the limit, the room a C string needs for its
            // terminating zero.
            caps.productName = midi.mapperName.substr(0, kMaxPnameLen - 1);
            return MMSYSERR_NOERROR;
        }
        const MidiDevice* d = device(list, id);
        if (!d)
            return MMSYSERR_BADDEVICEID;
        caps.productName = d->name.substr(0, kMaxPnameLen - 1);
        return MMSYSERR_NOERROR;
    }

    MmResult checkOpen(const std::vector<MidiDevice>& list, bool mapper, int id, bool out) {
        // An index can be open once as output and once as input. Dead ports count too: if the
        // device at index 1 was replaced, opening its successor gives MMSYSERR_ALLOCATED until the
        // old handle is closed.
        bool open = false;
        if (out) {
            for (auto& kv : outs)
                open = open || kv.second.deviceId == id;
        } else {
            for (auto& kv : ins)
                open = open || kv.second.deviceId == id;
        }
        // The mapper counts as a device of its own here: having it open does not block index 0,
        // nor the other way round.
        if (id == MIDI_MAPPER) {
            if (!mapper)
                return MMSYSERR_BADDEVICEID;
            if (midi.mapperFailOpen || open)
                return MMSYSERR_ALLOCATED;
            return MMSYSERR_NOERROR;
        }
        const MidiDevice* d = device(list, id);
        if (!d)
            return MMSYSERR_BADDEVICEID;
        if (d->failOpen || open)
            return MMSYSERR_ALLOCATED;
        return MMSYSERR_NOERROR;
    }
};

}  // namespace

void resetMidi(Shared& shared) {
    renew<SimMidi>(shared, installMidiBackend);
}

void setMidiDevices(const MidiConfig& devices) {
    auto& s = part<SimMidi>();
    // The new table has to be in place before the ports are checked, because they are compared
    // with it. Checking at each change also means that a device removed by one call and restored
    // by the next stays lost to its old handles.
    s.midi = devices;
    s.markGone(s.outs, s.midi.outs, true);
    s.markGone(s.ins, s.midi.ins, false);
}

const std::vector<SentMidi>& sentMidi() {
    return part<SimMidi>().sent;
}

void clearSentMidi() {
    // Leaves the opens and closes in midiEvents() as they are.
    part<SimMidi>().sent.clear();
}

void onMidiSent(std::function<void(const SentMidi&)> hook) {
    part<SimMidi>().sentHook = std::move(hook);
}

const std::vector<MidiEvent>& midiEvents() {
    return part<SimMidi>().events;
}

void receiveMidi(int deviceId, std::uint32_t message) {
    auto& s = part<SimMidi>();
    // Messages are only posted inside the loop and pumped after it, so a handler that closes its
    // port does not change the map while it is being walked. A port that is not started, or is
    // dead, gets nothing, and no error is reported.
    for (const auto& kv : s.ins)
        if (kv.second.deviceId == deviceId && kv.second.started && !kv.second.dead)
            postMessage(kv.second.window, MM_MIM_DATA, kv.first, static_cast<LParam>(message));
    pump();
}

}  // namespace platform::sim
