// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/sound_midi.h"

#include <alsa/asoundlib.h>
#include <rtmidi/RtMidi.h>

#include <algorithm>

#include "platform/sound/device_names.h"
#include "platform/sound/jack_midi.h"
#include "platform/window.h"

namespace platform::sound {

namespace {

// Keeps two lists of MIDI ports and turns a device id from them into an open port, known
// afterwards by a handle. readLists fills the lists, on a worker or on the caller's thread, so
// whatever uses them calls awaitLists first. Opening stores a record under a new handle, and
// sending, starting, stopping and closing look that record up and go to the synthesiser, the
// shared JACK client or an RtMidi port of its own. Input travels the other way: a library thread
// calls onInput or onJackInput, and postInput posts the bytes to the window given at opening.
// Handles that depend on a JACK server are also kept under watchLock_, so that its end can be
// reported.
constexpr const char* kClientName = "Zultra";
// The synthesiser's audio client is "Zultra"; both open at the same time at start-up, and a
// name of its own keeps each of them where patchbays and saved connections expect it.
constexpr const char* kJackClientName = "Zultra MIDI";

// RtMidi prints and throws when it has no error callback; ours records the failure instead.
void recordError(RtMidiError::Type type, const std::string&, void* failed) {
    // A plain warning counts as a failure too; only debug warnings pass. The listing clients give
    // no flag, so their errors are swallowed here.
    if (type != RtMidiError::DEBUG_WARNING && failed)
        *static_cast<bool*>(failed) = true;
}

// RtMidi reports a missing sequencer from its constructors, before an error callback can be set,
// so it is looked for quietly first.
bool alsaSequencerAvailable() {
    snd_seq_t* seq = nullptr;
    // ALSA returns a negative code on failure, and then there is no handle to close.
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0)
        return false;
    snd_seq_close(seq);
    return true;
}

// Null when the client cannot be created; readLists then lists no ALSA ports and tries again at
// its next run.
template <typename Midi>
std::unique_ptr<Midi> makeAlsaLister() {
    try {
        auto midi = std::make_unique<Midi>(RtMidi::LINUX_ALSA, kClientName);
        midi->setErrorCallback(recordError, nullptr);
        return midi;
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

// Ports added before an exception stay in the list. RtMidi gives an empty name for a port that
// vanished between the count and the question, and such a port is left out.
template <typename Midi>
void listPorts(Midi& midi, std::vector<SoundMidiBackend::Port>& ports) {
    try {
        const unsigned count = midi.getPortCount();
        for (unsigned i = 0; i < count; ++i) {
            std::string name = midi.getPortName(i);
            if (!name.empty())
                ports.push_back({static_cast<int>(RtMidi::LINUX_ALSA), name, {}});
        }
    } catch (const RtMidiError&) {
        // A sequencer that stopped answering simply offers fewer ports.
    }
}

// Sorts the ports and gives each its product name. `taken` holds names that are spoken for
// already. The order set here decides the device ids, so sorting must come before the names are
// worked out.
void nameInOrder(std::vector<SoundMidiBackend::Port>& ports,
                 const std::vector<std::string>& taken) {
    // Stable, so ports with equal system names keep the order in which readLists added them, ALSA
    // before JACK.
    std::stable_sort(ports.begin(), ports.end(),
                     [](const auto& a, const auto& b) { return a.systemName < b.systemName; });
    std::vector<std::string> baseNames;
    for (const auto& p : ports)
        baseNames.push_back(p.api == RtMidi::LINUX_ALSA ? withoutAlsaAddress(p.systemName)
                                                        : p.systemName);
    // names[i] belongs to ports[i]: baseNames was filled in the sorted order, and nothing may
    // reorder the ports in between.
    const std::vector<std::string> names = uniqueNames(baseNames, taken);
    for (std::size_t i = 0; i < ports.size(); ++i)
        ports[i].name = names[i];
}

// The port list may have changed since it was read: a port is opened by the name it had then.
template <typename Midi>
bool findPort(Midi& midi, const std::string& systemName, unsigned& index) {
    // The first port of that name wins; `index` is left as it was when there is none.
    const unsigned count = midi.getPortCount();
    for (unsigned i = 0; i < count; ++i) {
        if (midi.getPortName(i) == systemName) {
            index = i;
            return true;
        }
    }
    return false;
}

// The bytes a status byte takes; 0 for what cannot travel as a short message.
std::size_t shortMessageLength(unsigned status) {
    // Below 0x80 is a data byte, not a status; 0xF0 and 0xF7 start and end system-exclusive data,
    // whose length is not fixed.
    if (status < 0x80 || status == 0xF0 || status == 0xF7)
        return 0;
    // Note, pressure, controller and pitch bend messages carry two data bytes, as does song
    // position (0xF2): 0x90 gives 3.
    if (status < 0xC0 || (status >= 0xE0 && status < 0xF0) || status == 0xF2)
        return 3;
    // What is left below 0xE0 is program change and channel pressure, so 0xC5 gives 2. The order
    // of the tests matters, since this one would also catch 0x90.
    if (status < 0xE0 || status == 0xF1 || status == 0xF3)
        return 2;
    return 1;
}

}  // namespace

SoundMidiBackend::SoundMidiBackend(bool prepare)
    : jack_(std::make_unique<JackMidiClient>(kJackClientName, onJackGone, this, onJackPeerGone)) {
    silenceSoundLibraries();
    if (prepare) {
        // The settings are read here, on the thread that owns the configuration.
        preparedSynth_ = std::async(std::launch::async, [settings = readSynthSettings()] {
            auto synth = std::make_unique<BuiltInSynth>();
            if (synth->open(settings) != MMSYSERR_NOERROR)
                synth.reset();
            return synth;
        });
        lists_ = std::async(std::launch::async, [this] { readLists(); });
        return;
    }
    readLists();
}

SoundMidiBackend::~SoundMidiBackend() {
    // The closing loops end because each call erases the entry it was given. Closing the last user
    // of the synthesiser also destroys it.
    awaitLists();
    while (!openIns_.empty())
        inClose(openIns_.begin()->first);
    while (!openOuts_.empty())
        outClose(openOuts_.begin()->first);
}

int SoundMidiBackend::jackClientOpens() const {
    return jack_->opens();
}

// get() leaves the future invalid, so only the first call waits; later ones return at once, as
// they do when no worker was started.
void SoundMidiBackend::awaitLists() {
    if (lists_.valid())
        lists_.get();
}

void SoundMidiBackend::rescan() {
    // Two readers must not fill outs_ and ins_ at the same time, so a worker still running
    // finishes first.
    awaitLists();
    readLists();
}

void SoundMidiBackend::readLists() {
    outs_.clear();
    ins_.clear();
    // Both clients are made anew if either is missing, so a sequencer that appears later is found
    // at the next reading.
    if (!alsaOutList_ || !alsaInList_) {
        if (alsaSequencerAvailable()) {
            alsaOutList_ = makeAlsaLister<RtMidiOut>();
            alsaInList_ = makeAlsaLister<RtMidiIn>();
        }
    }
    if (alsaOutList_ && alsaInList_) {
        listPorts(*alsaOutList_, outs_);
        listPorts(*alsaInList_, ins_);
    }
    for (const std::string& name : jack_->ports(true))
        outs_.push_back({static_cast<int>(RtMidi::UNIX_JACK), name, {}});
    for (const std::string& name : jack_->ports(false))
        ins_.push_back({static_cast<int>(RtMidi::UNIX_JACK), name, {}});
    // The synthesiser and the mapper are not in outs_ but are shown beside it, so their names are
    // reserved here. In devices have no such fixed entries.
    nameInOrder(outs_, {kSynthName, kMapperName});
    nameInOrder(ins_, {});
}

// Waits for the worker if it is still busy. The future is spent afterwards, so a second call
// returns null. A caller that ignores the result destroys the synthesiser.
std::unique_ptr<BuiltInSynth> SoundMidiBackend::takePreparedSynth() {
    if (!preparedSynth_.valid())
        return nullptr;
    return preparedSynth_.get();
}

int SoundMidiBackend::outCount() {
    awaitLists();
    // One more than the list, for the synthesiser at id 0. With three ports the count is 4 and the
    // ids run from 0 to 3; the mapper is not counted.
    return static_cast<int>(outs_.size()) + 1;
}

MmResult SoundMidiBackend::outCaps(int deviceId, MidiCaps& caps) {
    awaitLists();
    if (deviceId == MIDI_MAPPER) {
        caps.productName = kMapperName;
    } else if (deviceId == 0) {
        caps.productName = kSynthName;
    } else if (deviceId > 0 && deviceId <= static_cast<int>(outs_.size())) {
        // Ids of listed ports are one above their index: id 3 is outs_[2].
        caps.productName = outs_[static_cast<std::size_t>(deviceId - 1)].name;
    } else {
        return MMSYSERR_BADDEVICEID;
    }
    return MMSYSERR_NOERROR;
}

MmResult SoundMidiBackend::outOpen(MidiOutHandle& handle, int deviceId) {
    awaitLists();
    handle = 0;
    auto out = std::make_unique<OpenOut>();
    if (deviceId == MIDI_MAPPER || deviceId == 0) {
        if (!synth_) {
            if (preparedSynth_.valid()) {
                // Handed over on this thread; a synthesiser that failed to open fails here, at
                // the moment it would have failed without the worker.
                synth_ = takePreparedSynth();
            } else {
                auto synth = std::make_unique<BuiltInSynth>();
                if (synth->open(readSynthSettings()) == MMSYSERR_NOERROR)
                    synth_ = std::move(synth);
            }
            if (!synth_)
                return MMSYSERR_ERROR;
            // Heard through a JACK server, the synthesiser goes with it: the MIDI client, on the
            // same server, hears of its end.
            if (synth_->driver() == "jack")
                (void)jack_->connect();
        }
        ++synthUsers_;
        out->toSynth = true;
    } else if (deviceId > 0 && deviceId <= static_cast<int>(outs_.size())) {
        // A synthesiser nobody is going to play must not hold the sound card.
        takePreparedSynth();
        const Port& port = outs_[static_cast<std::size_t>(deviceId - 1)];
        const auto api = static_cast<RtMidi::Api>(port.api);
        if (api == RtMidi::UNIX_JACK) {
            out->jackSlot = jack_->openOut(port.systemName);
            if (out->jackSlot < 0)
                return MMSYSERR_ERROR;
            handle = nextHandle_++;
            openOuts_[handle] = std::move(out);
            watchJackPort(handle, true, openOuts_[handle]->jackSlot);
            return MMSYSERR_NOERROR;
        }
        if (!alsaSequencerAvailable())
            return MMSYSERR_ERROR;
        try {
            out->port = std::make_unique<RtMidiOut>(api, kClientName);
            out->port->setErrorCallback(recordError, &out->failed);
            unsigned index = 0;
            if (!findPort(*out->port, port.systemName, index))
                return MMSYSERR_ERROR;
            out->port->openPort(index, "Out");
        } catch (const RtMidiError&) {
            return MMSYSERR_ERROR;
        }
        if (out->failed || !out->port->isPortOpen())
            return MMSYSERR_ERROR;
    } else {
        return MMSYSERR_BADDEVICEID;
    }
    handle = nextHandle_++;
    const bool throughJack = out->toSynth && synth_->driver() == "jack";
    openOuts_[handle] = std::move(out);
    if (throughJack)
        watchJackPort(handle, true, -1);
    return MMSYSERR_NOERROR;
}

// The status is in the lowest byte, the data bytes above it: 0x00403C90 becomes 90 3C 40. The
// synthesiser takes the packed value as it is; the ports get only as many bytes as the status
// calls for.
MmResult SoundMidiBackend::outShortMsg(MidiOutHandle handle, std::uint32_t message) {
    auto it = openOuts_.find(handle);
    if (it == openOuts_.end())
        return MMSYSERR_INVALHANDLE;
    OpenOut& out = *it->second;
    if (out.toSynth)
        return synth_->send(message);

    const std::size_t length = shortMessageLength(message & 0xFF);
    if (length == 0)
        return MMSYSERR_ERROR;
    // Data bytes are cut to seven bits, since a set top bit would make them look like a new status
    // byte.
    const unsigned char bytes[3] = {static_cast<unsigned char>(message & 0xFF),
                                    static_cast<unsigned char>((message >> 8) & 0x7F),
                                    static_cast<unsigned char>((message >> 16) & 0x7F)};
    if (out.jackSlot >= 0)
        return jack_->send(out.jackSlot, bytes, length) ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
    // The flag stays set until cleared, so an earlier failure would otherwise be reported for this
    // message too.
    out.failed = false;
    try {
        out.port->sendMessage(bytes, length);
    } catch (const RtMidiError&) {
        return MMSYSERR_ERROR;
    }
    return out.failed ? MMSYSERR_ERROR : MMSYSERR_NOERROR;
}

MmResult SoundMidiBackend::outClose(MidiOutHandle handle) {
    auto it = openOuts_.find(handle);
    if (it == openOuts_.end())
        return MMSYSERR_INVALHANDLE;
    if (it->second->toSynth) {
        // Does nothing for a synthesiser that was not heard through JACK, as its handle was never
        // watched.
        unwatchJackPort(handle);
        // The mapper and device 0 may both be open; the synthesiser goes with the last of them.
        if (--synthUsers_ == 0)
            synth_.reset();
    }
    if (it->second->jackSlot >= 0) {
        unwatchJackPort(handle);
        jack_->close(it->second->jackSlot);
    }
    openOuts_.erase(it);
    return MMSYSERR_NOERROR;
}

// True when the synthesiser plays another SoundFont because it rejected the one it was given.
// `wanted` and `used` are left untouched when the answer is false.
bool SoundMidiBackend::outStandIn(MidiOutHandle handle, std::string& wanted, std::string& used) {
    auto it = openOuts_.find(handle);
    if (it == openOuts_.end() || !it->second->toSynth || !synth_ ||
        synth_->rejectedSoundFont().empty())
        return false;
    wanted = synth_->rejectedSoundFont();
    used = synth_->soundFontPath();
    return true;
}

int SoundMidiBackend::inCount() {
    awaitLists();
    return static_cast<int>(ins_.size());
}

MmResult SoundMidiBackend::inCaps(int deviceId, MidiCaps& caps) {
    awaitLists();
    if (deviceId < 0 || deviceId >= static_cast<int>(ins_.size()))
        return MMSYSERR_BADDEVICEID;
    // In ids are plain indexes into ins_, without the shift that Out ids have.
    caps.productName = ins_[static_cast<std::size_t>(deviceId)].name;
    return MMSYSERR_NOERROR;
}

void SoundMidiBackend::postInput(const OpenIn& in, const unsigned char* m, std::size_t length) {
    // RtMidi's or JACK's thread: only the posted message crosses over to the program's thread.
    if (!in.started.load() || length == 0 || length > 3)
        return;
    if (m[0] < 0x80 || m[0] == 0xF0)
        return;
    // Packed as outShortMsg unpacks it: 90 3C 40 becomes 0x00403C90. Bytes a shorter message lacks
    // stay 0.
    std::uint32_t packed = m[0];
    if (length > 1)
        packed |= static_cast<std::uint32_t>(m[1]) << 8;
    if (length > 2)
        packed |= static_cast<std::uint32_t>(m[2]) << 16;
    postMessageFromAnyThread(in.window, MM_MIM_DATA, in.handle, static_cast<LParam>(packed));
}

void SoundMidiBackend::onInput(double, std::vector<unsigned char>* message, void* data) {
    // `data` is the OpenIn record that inOpen registered, so the record must outlive the port.
    if (message)
        postInput(*static_cast<const OpenIn*>(data), message->data(), message->size());
}

void SoundMidiBackend::onJackInput(const unsigned char* bytes, std::size_t length, void* data) {
    postInput(*static_cast<const OpenIn*>(data), bytes, length);
}

MmResult SoundMidiBackend::inOpen(MidiInHandle& handle, int deviceId, Hwnd callbackWindow) {
    awaitLists();
    handle = 0;
    if (deviceId < 0 || deviceId >= static_cast<int>(ins_.size()))
        return MMSYSERR_BADDEVICEID;
    const Port& port = ins_[static_cast<std::size_t>(deviceId)];
    const auto api = static_cast<RtMidi::Api>(port.api);

    auto in = std::make_unique<OpenIn>();
    in->handle = nextHandle_;
    in->window = callbackWindow;
    if (api == RtMidi::UNIX_JACK) {
        in->jackSlot = jack_->openIn(port.systemName, onJackInput, in.get());
        if (in->jackSlot < 0)
            return MMSYSERR_ERROR;
    } else if (!alsaSequencerAvailable()) {
        return MMSYSERR_ERROR;
    } else {
        try {
            in->port = std::make_unique<RtMidiIn>(api, kClientName);
            in->port->setErrorCallback(recordError, &in->failed);
            unsigned index = 0;
            if (!findPort(*in->port, port.systemName, index))
                return MMSYSERR_ERROR;
            // System-exclusive input is never forwarded; timing and active sensing are.
            in->port->ignoreTypes(true, false, false);
            in->port->setCallback(onInput, in.get());
            in->port->openPort(index, "In");
        } catch (const RtMidiError&) {
            return MMSYSERR_ERROR;
        }
        if (in->failed || !in->port->isPortOpen())
            return MMSYSERR_ERROR;
    }

    handle = nextHandle_++;
    if (in->jackSlot >= 0)
        watchJackPort(handle, false, in->jackSlot);
    openIns_[handle] = std::move(in);
    postMessageFromAnyThread(callbackWindow, MM_MIM_OPEN, handle, 0);
    return MMSYSERR_NOERROR;
}

MmResult SoundMidiBackend::inStart(MidiInHandle handle) {
    auto it = openIns_.find(handle);
    if (it == openIns_.end())
        return MMSYSERR_INVALHANDLE;
    // Input is dropped in postInput until this is set. It is atomic because the library's thread
    // reads it.
    it->second->started = true;
    return MMSYSERR_NOERROR;
}

MmResult SoundMidiBackend::inStop(MidiInHandle handle) {
    auto it = openIns_.find(handle);
    if (it == openIns_.end())
        return MMSYSERR_INVALHANDLE;
    // The port stays open and inStart can resume it; what arrives meanwhile is lost, not kept.
    it->second->started = false;
    return MMSYSERR_NOERROR;
}

MmResult SoundMidiBackend::inClose(MidiInHandle handle) {
    auto it = openIns_.find(handle);
    if (it == openIns_.end())
        return MMSYSERR_INVALHANDLE;
    it->second->started = false;
    // Closing the port ends the thread's use of the record before the record goes.
    if (it->second->jackSlot >= 0) {
        unwatchJackPort(handle);
        jack_->close(it->second->jackSlot);
    }
    // Empty for a JACK port, where this does nothing.
    it->second->port.reset();
    openIns_.erase(it);
    return MMSYSERR_NOERROR;
}

void SoundMidiBackend::watch(Hwnd window) {
    // JACK's thread reads the window in onJackGone, hence the lock. A window of 0 turns the
    // messages off.
    const std::lock_guard<std::mutex> lock(watchLock_);
    watchWindow_ = window;
}

void SoundMidiBackend::watchJackPort(std::uint32_t handle, bool out, int slot) {
    const std::lock_guard<std::mutex> lock(watchLock_);
    jackPorts_.push_back({handle, out, slot});
}

// A handle that is not in the list is no error: onJackGone empties the list, and the ports are
// still closed afterwards.
void SoundMidiBackend::unwatchJackPort(std::uint32_t handle) {
    const std::lock_guard<std::mutex> lock(watchLock_);
    jackPorts_.erase(std::remove_if(jackPorts_.begin(), jackPorts_.end(),
                                    [handle](const JackPort& p) { return p.handle == handle; }),
                     jackPorts_.end());
}

// JACK's thread, once per server that went away: every port of ours went with it, and none of
// them comes back by itself, so each is told once.
void SoundMidiBackend::onJackGone(void* data) {
    auto* self = static_cast<SoundMidiBackend*>(data);
    const std::lock_guard<std::mutex> lock(self->watchLock_);
    // Without a window nobody is told, and the list is cleared all the same, so a window set later
    // does not hear of this end.
    if (self->watchWindow_ != 0) {
        for (const JackPort& port : self->jackPorts_)
            postMessageFromAnyThread(self->watchWindow_, MM_MIDI_GONE, port.handle,
                                     port.out ? 1 : 0);
    }
    // Handles stay open in openOuts_ and openIns_ until the program closes them; clearing here
    // only keeps the end of a later server from reporting them again.
    self->jackPorts_.clear();
}

// JACK's thread: the other client's port that one of ours was connected to went while the server
// runs (a keyboard's bridge or a synthesiser that ended). Ours is left without a peer, as if its
// server had gone, and is told the same way; it is opened again once the peer is listed again.
void SoundMidiBackend::onJackPeerGone(int slot, void* data) {
    auto* self = static_cast<SoundMidiBackend*>(data);
    const std::lock_guard<std::mutex> lock(self->watchLock_);
    const auto it =
        std::find_if(self->jackPorts_.begin(), self->jackPorts_.end(),
                     [slot](const JackPort& p) { return p.slot >= 0 && p.slot == slot; });
    if (it == self->jackPorts_.end())
        return;
    if (self->watchWindow_ != 0)
        postMessageFromAnyThread(self->watchWindow_, MM_MIDI_GONE, it->handle, it->out ? 1 : 0);
    self->jackPorts_.erase(it);
}

}  // namespace platform::sound
