#include "platform/sound/sound_midi.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>
#include <rtmidi/RtMidi.h>

#include <algorithm>

#include "platform/sound/device_names.h"
#include "platform/window.h"

namespace platform::sound {

namespace {

constexpr const char* kClientName = "Zultra";

// RtMidi prints and throws when it has no error callback; ours records the failure instead.
void recordError(RtMidiError::Type type, const std::string&, void* failed) {
    if (type != RtMidiError::DEBUG_WARNING)
        *static_cast<bool*>(failed) = true;
}

// RtMidi reports a missing sequencer or JACK server from its constructors, before an error
// callback can be set, so each is looked for quietly first.
bool alsaSequencerAvailable() {
    snd_seq_t* seq = nullptr;
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0)
        return false;
    snd_seq_close(seq);
    return true;
}

bool jackServerAvailable() {
    jack_status_t status{};
    jack_client_t* client = jack_client_open(kClientName, JackNoStartServer, &status);
    if (!client)
        return false;
    jack_client_close(client);
    return true;
}

bool apiAvailable(RtMidi::Api api) {
    return api == RtMidi::LINUX_ALSA ? alsaSequencerAvailable() : jackServerAvailable();
}

std::vector<RtMidi::Api> availableApis() {
    std::vector<RtMidi::Api> apis;
    for (RtMidi::Api api : {RtMidi::LINUX_ALSA, RtMidi::UNIX_JACK})
        if (apiAvailable(api))
            apis.push_back(api);
    return apis;
}

template <typename Midi>
void listPorts(RtMidi::Api api, std::vector<SoundMidiBackend::Port>& ports) {
    bool failed = false;
    try {
        Midi midi(api, kClientName);
        midi.setErrorCallback(recordError, &failed);
        const unsigned count = midi.getPortCount();
        for (unsigned i = 0; i < count; ++i) {
            std::string name = midi.getPortName(i);
            if (!name.empty())
                ports.push_back({static_cast<int>(api), name, {}});
        }
    } catch (const RtMidiError&) {
        // A system without this kind of port simply offers fewer.
    }
}

void nameInOrder(std::vector<SoundMidiBackend::Port>& ports,
                 const std::vector<std::string>& taken) {
    std::stable_sort(ports.begin(), ports.end(),
                     [](const auto& a, const auto& b) { return a.systemName < b.systemName; });
    std::vector<std::string> baseNames;
    for (const auto& p : ports)
        baseNames.push_back(p.api == RtMidi::LINUX_ALSA ? withoutAlsaAddress(p.systemName)
                                                        : p.systemName);
    const std::vector<std::string> names = uniqueNames(baseNames, taken);
    for (std::size_t i = 0; i < ports.size(); ++i)
        ports[i].name = names[i];
}

// The port list may have changed since it was read: a port is opened by the name it had then.
template <typename Midi>
bool findPort(Midi& midi, const std::string& systemName, unsigned& index) {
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
    if (status < 0x80 || status == 0xF0 || status == 0xF7)
        return 0;
    if (status < 0xC0 || (status >= 0xE0 && status < 0xF0) || status == 0xF2)
        return 3;
    if (status < 0xE0 || status == 0xF1 || status == 0xF3)
        return 2;
    return 1;
}

// A JACK server that goes away leaves its clients unusable: libjack crashes when one of their
// ports is unregistered or the client closed. One watching client counts the servers lost; a
// port opened under an earlier count belongs to a server that is gone, and its RtMidi object is
// kept, unused, instead of being destroyed.
std::atomic<unsigned> g_jackServersLost{0};
jack_client_t* g_jackWatch = nullptr;
std::atomic<bool> g_jackWatchLost{false};

std::vector<RtMidi*>& jackGraveyard() {
    static auto* kept = new std::vector<RtMidi*>;  // never deleted, on purpose
    return *kept;
}

extern "C" void onJackShutdown(void*) {
    g_jackWatchLost = true;
    ++g_jackServersLost;
}

// The count under which a JACK port opened now lives; watches the server from now on.
unsigned watchJackServer() {
    if (g_jackWatch == nullptr || g_jackWatchLost) {
        // A lost watch is left as it is, like the ports of its server.
        jack_status_t status{};
        jack_client_t* client = jack_client_open(kClientName, JackNoStartServer, &status);
        if (client) {
            g_jackWatchLost = false;
            jack_on_shutdown(client, onJackShutdown, nullptr);
            if (jack_activate(client) == 0) {
                g_jackWatch = client;
            } else {
                jack_client_close(client);
            }
        }
    }
    return g_jackServersLost.load();
}

bool jackPortLost(bool jack, unsigned openedUnder) {
    return jack && openedUnder != g_jackServersLost.load();
}

template <typename Midi>
void closeRtMidi(std::unique_ptr<Midi>& port, bool lost) {
    if (lost && port) {
        jackGraveyard().push_back(port.release());
    } else {
        port.reset();
    }
}

}  // namespace

SoundMidiBackend::SoundMidiBackend() {
    silenceSoundLibraries();
    rescan();
}

SoundMidiBackend::~SoundMidiBackend() {
    while (!openIns_.empty())
        inClose(openIns_.begin()->first);
    while (!openOuts_.empty())
        outClose(openOuts_.begin()->first);
}

void SoundMidiBackend::rescan() {
    outs_.clear();
    ins_.clear();
    for (RtMidi::Api api : availableApis()) {
        listPorts<RtMidiOut>(api, outs_);
        listPorts<RtMidiIn>(api, ins_);
    }
    nameInOrder(outs_, {kSynthName, kMapperName});
    nameInOrder(ins_, {});
}

int SoundMidiBackend::outCount() {
    return static_cast<int>(outs_.size()) + 1;
}

MmResult SoundMidiBackend::outCaps(int deviceId, MidiCaps& caps) {
    if (deviceId == MIDI_MAPPER) {
        caps.productName = kMapperName;
    } else if (deviceId == 0) {
        caps.productName = kSynthName;
    } else if (deviceId > 0 && deviceId <= static_cast<int>(outs_.size())) {
        caps.productName = outs_[static_cast<std::size_t>(deviceId - 1)].name;
    } else {
        return MMSYSERR_BADDEVICEID;
    }
    return MMSYSERR_NOERROR;
}

MmResult SoundMidiBackend::outOpen(MidiOutHandle& handle, int deviceId) {
    handle = 0;
    auto out = std::make_unique<OpenOut>();
    if (deviceId == MIDI_MAPPER || deviceId == 0) {
        if (!synth_) {
            auto synth = std::make_unique<BuiltInSynth>();
            if (synth->open(readSynthSettings()) != MMSYSERR_NOERROR)
                return MMSYSERR_ERROR;
            synth_ = std::move(synth);
        }
        ++synthUsers_;
        out->toSynth = true;
    } else if (deviceId > 0 && deviceId <= static_cast<int>(outs_.size())) {
        const Port& port = outs_[static_cast<std::size_t>(deviceId - 1)];
        const auto api = static_cast<RtMidi::Api>(port.api);
        if (!apiAvailable(api))
            return MMSYSERR_ERROR;
        if (api == RtMidi::UNIX_JACK) {
            out->jack = true;
            out->serversLost = watchJackServer();
        }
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
    openOuts_[handle] = std::move(out);
    return MMSYSERR_NOERROR;
}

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
    const unsigned char bytes[3] = {static_cast<unsigned char>(message & 0xFF),
                                    static_cast<unsigned char>((message >> 8) & 0x7F),
                                    static_cast<unsigned char>((message >> 16) & 0x7F)};
    if (jackPortLost(out.jack, out.serversLost))
        return MMSYSERR_ERROR;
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
    if (it->second->toSynth && --synthUsers_ == 0)
        synth_.reset();
    closeRtMidi(it->second->port, jackPortLost(it->second->jack, it->second->serversLost));
    openOuts_.erase(it);
    return MMSYSERR_NOERROR;
}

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
    return static_cast<int>(ins_.size());
}

MmResult SoundMidiBackend::inCaps(int deviceId, MidiCaps& caps) {
    if (deviceId < 0 || deviceId >= static_cast<int>(ins_.size()))
        return MMSYSERR_BADDEVICEID;
    caps.productName = ins_[static_cast<std::size_t>(deviceId)].name;
    return MMSYSERR_NOERROR;
}

void SoundMidiBackend::onInput(double, std::vector<unsigned char>* message, void* data) {
    // RtMidi's own thread: only the posted message crosses over to the program's thread.
    const auto* in = static_cast<const OpenIn*>(data);
    if (!in->started.load() || !message || message->empty() || message->size() > 3)
        return;
    const std::vector<unsigned char>& m = *message;
    if (m[0] < 0x80 || m[0] == 0xF0)
        return;
    std::uint32_t packed = m[0];
    if (m.size() > 1)
        packed |= static_cast<std::uint32_t>(m[1]) << 8;
    if (m.size() > 2)
        packed |= static_cast<std::uint32_t>(m[2]) << 16;
    postMessageFromAnyThread(in->window, MM_MIM_DATA, in->handle, static_cast<LParam>(packed));
}

MmResult SoundMidiBackend::inOpen(MidiInHandle& handle, int deviceId, Hwnd callbackWindow) {
    handle = 0;
    if (deviceId < 0 || deviceId >= static_cast<int>(ins_.size()))
        return MMSYSERR_BADDEVICEID;
    const Port& port = ins_[static_cast<std::size_t>(deviceId)];
    const auto api = static_cast<RtMidi::Api>(port.api);
    if (!apiAvailable(api))
        return MMSYSERR_ERROR;

    auto in = std::make_unique<OpenIn>();
    in->handle = nextHandle_;
    in->window = callbackWindow;
    if (api == RtMidi::UNIX_JACK) {
        in->jack = true;
        in->serversLost = watchJackServer();
    }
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

    handle = nextHandle_++;
    openIns_[handle] = std::move(in);
    postMessageFromAnyThread(callbackWindow, MM_MIM_OPEN, handle, 0);
    return MMSYSERR_NOERROR;
}

MmResult SoundMidiBackend::inStart(MidiInHandle handle) {
    auto it = openIns_.find(handle);
    if (it == openIns_.end())
        return MMSYSERR_INVALHANDLE;
    it->second->started = true;
    return MMSYSERR_NOERROR;
}

MmResult SoundMidiBackend::inStop(MidiInHandle handle) {
    auto it = openIns_.find(handle);
    if (it == openIns_.end())
        return MMSYSERR_INVALHANDLE;
    it->second->started = false;
    return MMSYSERR_NOERROR;
}

MmResult SoundMidiBackend::inClose(MidiInHandle handle) {
    auto it = openIns_.find(handle);
    if (it == openIns_.end())
        return MMSYSERR_INVALHANDLE;
    it->second->started = false;
    // Deleting the RtMidi object ends its input thread before the record it reads goes.
    closeRtMidi(it->second->port, jackPortLost(it->second->jack, it->second->serversLost));
    openIns_.erase(it);
    return MMSYSERR_NOERROR;
}

}  // namespace platform::sound
