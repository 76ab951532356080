// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real MIDI devices. Out device 0 is the built-in synthesiser, the MIDI Mapper routes to it;
// the other Out devices and all In devices are the ALSA sequencer and JACK MIDI ports that the
// system offers when the device list is read, sorted by name.
#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/midi.h"
#include "platform/sound/built_in_synth.h"

class RtMidiIn;
class RtMidiOut;

namespace platform::sound {

class JackMidiClient;

class SoundMidiBackend : public MidiBackend {
  public:
    static constexpr const char* kSynthName = "Built-in Synthesizer";
    static constexpr const char* kMapperName = "MIDI Mapper";

    // Reads the device lists. With `prepare`, the lists are read and the synthesiser's SoundFont
    // and audio driver opened on worker threads, so that the desktop connects and the window is
    // built while they wait on the servers: the first call that needs the lists waits for them,
    // the first opening of device 0 or the mapper takes the synthesiser (waiting for it if it is
    // not there yet), and an opening of another Out device drops it.
    explicit SoundMidiBackend(bool prepare = false);
    ~SoundMidiBackend() override;
    SoundMidiBackend(const SoundMidiBackend&) = delete;
    SoundMidiBackend& operator=(const SoundMidiBackend&) = delete;

    // Reads the device lists again; open ports stay open, device ids may name other ports.
    void rescan() override;

    int outCount() override;
    MmResult outCaps(int deviceId, MidiCaps& caps) override;
    MmResult outOpen(MidiOutHandle& handle, int deviceId) override;
    MmResult outShortMsg(MidiOutHandle handle, std::uint32_t message) override;
    MmResult outClose(MidiOutHandle handle) override;
    bool outStandIn(MidiOutHandle handle, std::string& wanted, std::string& used) override;
    int inCount() override;
    MmResult inCaps(int deviceId, MidiCaps& caps) override;
    MmResult inOpen(MidiInHandle& handle, int deviceId, Hwnd callbackWindow) override;
    MmResult inStart(MidiInHandle handle) override;
    MmResult inStop(MidiInHandle handle) override;
    MmResult inClose(MidiInHandle handle) override;
    void watch(Hwnd window) override;

    // The synthesiser behind device 0 and the mapper while either is open, otherwise nullptr.
    const BuiltInSynth* synth() const { return synth_.get(); }
    BuiltInSynth* synth() { return synth_.get(); }

    // How many times this backend opened a JACK client of its own for MIDI (once per server).
    int jackClientOpens() const;

    struct Port {
        int api = 0;             // RtMidi::Api
        std::string systemName;  // as the system names it, for finding it again at opening
        std::string name;        // the product name shown and stored
    };

  private:
    // What the JACK server's end is told to: read on JACK's thread, so before `jack_` (which goes
    // first) and under its own lock.
    struct JackPort {
        std::uint32_t handle = 0;
        bool out = false;
        int slot = -1;  // its port of the JACK client; -1 for the synthesiser heard through JACK
    };
    std::mutex watchLock_;
    Hwnd watchWindow_ = 0;
    std::vector<JackPort> jackPorts_;

    struct OpenOut {
        bool toSynth = false;
        int jackSlot = -1;    // a port of the shared JACK client
        bool failed = false;  // set by RtMidi's error callback during a call
        std::unique_ptr<RtMidiOut> port;
    };
    struct OpenIn {
        MidiInHandle handle = 0;
        Hwnd window = 0;
        std::atomic<bool> started{false};
        bool failed = false;
        int jackSlot = -1;
        std::unique_ptr<RtMidiIn> port;  // last: it is gone before the fields its thread reads
    };

    static void onInput(double, std::vector<unsigned char>* message, void* data);
    static void onJackInput(const unsigned char* bytes, std::size_t length, void* data);
    static void postInput(const OpenIn& in, const unsigned char* bytes, std::size_t length);
    static void onJackGone(void* self);
    static void onJackPeerGone(int slot, void* self);
    void watchJackPort(std::uint32_t handle, bool out, int slot);
    void unwatchJackPort(std::uint32_t handle);
    std::unique_ptr<BuiltInSynth> takePreparedSynth();
    void readLists();
    void awaitLists();

    // The listing clients live as long as the backend: opening and closing one per question cost
    // more than everything else at start-up. The ALSA ones exist while a sequencer answers.
    std::unique_ptr<JackMidiClient> jack_;
    std::unique_ptr<RtMidiOut> alsaOutList_;
    std::unique_ptr<RtMidiIn> alsaInList_;
    std::future<std::unique_ptr<BuiltInSynth>> preparedSynth_;
    std::future<void> lists_;  // the worker reading the lists; nothing else touches them meanwhile
    std::vector<Port> outs_;
    std::vector<Port> ins_;
    std::unique_ptr<BuiltInSynth> synth_;
    int synthUsers_ = 0;
    std::uint32_t nextHandle_ = 1;
    std::map<MidiOutHandle, std::unique_ptr<OpenOut>> openOuts_;
    std::map<MidiInHandle, std::unique_ptr<OpenIn>> openIns_;
};

}  // namespace platform::sound
