// The real MIDI devices. Out device 0 is the built-in synthesiser, the MIDI Mapper routes to it;
// the other Out devices and all In devices are the ALSA sequencer and JACK MIDI ports that the
// system offers when the device list is read, sorted by name.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/midi.h"
#include "platform/sound/built_in_synth.h"

class RtMidiIn;
class RtMidiOut;

namespace platform::sound {

class SoundMidiBackend : public MidiBackend {
  public:
    static constexpr const char* kSynthName = "Built-in Synthesizer";
    static constexpr const char* kMapperName = "MIDI Mapper";

    SoundMidiBackend();  // reads the device lists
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

    // The synthesiser behind device 0 and the mapper while either is open, otherwise nullptr.
    const BuiltInSynth* synth() const { return synth_.get(); }

    struct Port {
        int api = 0;             // RtMidi::Api
        std::string systemName;  // as the system names it, for finding it again at opening
        std::string name;        // the product name shown and stored
    };

  private:
    struct OpenOut {
        bool toSynth = false;
        bool failed = false;  // set by RtMidi's error callback during a call
        bool jack = false;    // a JACK port, opened while `serversLost` servers had gone
        unsigned serversLost = 0;
        std::unique_ptr<RtMidiOut> port;
    };
    struct OpenIn {
        MidiInHandle handle = 0;
        Hwnd window = 0;
        std::atomic<bool> started{false};
        bool failed = false;
        bool jack = false;
        unsigned serversLost = 0;
        std::unique_ptr<RtMidiIn> port;  // last: it is gone before the fields its thread reads
    };

    static void onInput(double, std::vector<unsigned char>* message, void* data);

    std::vector<Port> outs_;
    std::vector<Port> ins_;
    std::unique_ptr<BuiltInSynth> synth_;
    int synthUsers_ = 0;
    std::uint32_t nextHandle_ = 1;
    std::map<MidiOutHandle, std::unique_ptr<OpenOut>> openOuts_;
    std::map<MidiInHandle, std::unique_ptr<OpenIn>> openIns_;
};

}  // namespace platform::sound
