// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulation of capture devices from a table, with a record of what was opened.
#include "platform/sim/sim_audio_input.h"

#include <cmath>
#include <map>
#include <memory>

#include "platform/sim/sim.h"
#include "platform/window.h"

namespace platform::sim {
namespace {

// Keeps a table of pretend capture devices and turns each fed frame into window messages for the
// inputs opened on them. An opening looks its device up in the table, logs it in opens and stores
// an Input with its own detection thresholds and window. The hear functions go through eachLive,
// which posts for the matching inputs and then pumps, so the program has reacted by the time they
// return. Replacing the table marks inputs whose device vanished as gone for good, and a reset
// replaces the whole backend, records included.
struct Input {
    // An index, not a pointer, since opens may move its elements as it grows; nothing is removed
    // from opens, so the index stays right.
    std::size_t record = 0;  // into the openings
    std::string device;      // the name it opened
    PitchDetection detection;
    Hwnd notify = 0;
    bool hearing = false;  // the last frame had a pitch
    bool gone = false;
};

class SimAudioInput final : public AudioInputBackend {
  public:
    std::vector<SimAudioDevice> table;
    std::map<AudioInHandle, Input> inputs;
    std::vector<AudioInOpenRecord> opens;
    AudioInHandle lastHandle = 0;
    std::string error;

    std::vector<AudioInputDevice> devices() override {
        std::vector<AudioInputDevice> list;
        for (const SimAudioDevice& d : table)
            list.push_back(AudioInputDevice{d.name, d.isDefault});
        return list;
    }

    // An empty name asks for the default device: the first one marked, else the front of the
    // table. Null means the named device is not listed, or the table is empty.
    const SimAudioDevice* find(const std::string& name) const {
        for (const SimAudioDevice& d : table)
            if (name.empty() ? d.isDefault : d.name == name)
                return &d;
        // With no device marked as the default, the first one is.
        if (name.empty() && !table.empty())
            return &table.front();
        return nullptr;
    }

    AudioInResult open(AudioInHandle& handle, const std::string& device,
                       const PitchDetection& detection, Hwnd notify) override {
        // Cleared first, so each failing return leaves the caller with 0, which is no handle: the
        // counter below hands out 1 first.
        handle = 0;
        const SimAudioDevice* d = find(device);
        if (!d) {
            error = device.empty() ? "no capture device" : "no capture device \"" + device + "\"";
            return AudioInResult::NoDevice;
        }
        if (d->failOpen != AudioInResult::Ok) {
            error = d->reason.empty() ? "the device cannot be opened" : d->reason;
            return d->failOpen;
        }
        handle = ++lastHandle;
        opens.push_back(AudioInOpenRecord{device, d->name, detection, notify, false});
        inputs[handle] = Input{opens.size() - 1, d->name, detection, notify, false, false};
        return AudioInResult::Ok;
    }

    void close(AudioInHandle handle) override {
        auto it = inputs.find(handle);
        if (it == inputs.end())
            return;
        opens[it->second.record].closed = true;
        inputs.erase(it);
    }

    std::string lastError() override { return error; }

    template <typename Frame>
    void eachLive(const std::string& device, Frame frame) {
        for (auto& [handle, input] : inputs)
            if (!input.gone && (device.empty() || device == input.device))
                frame(handle, input);
        // Messages are handled only after the loop, because a window may close or open inputs in
        // response and so change the map being walked.
        pump();
    }

    void markGone() {
        for (auto& [handle, input] : inputs) {
            bool listed = false;
            for (const SimAudioDevice& d : table)
                listed = listed || d.name == input.device;
            if (input.gone || listed)
                continue;
            // Set once and not cleared, so a later table that lists the name again neither revives
            // the input nor posts a second message.
            input.gone = true;
            postMessage(input.notify, MM_AUDIO_GONE, handle, 0);
        }
        pump();
    }
};

std::unique_ptr<SimAudioInput>& current() {
    static std::unique_ptr<SimAudioInput> backend;
    return backend;
}

SimAudioInput& backend() {
    // The full platform reset, which installs this backend along with the other simulated parts.
    if (!current())
        reset();
    return *current();
}

// Rounds to the nearest whole number, halves away from zero, then limits it: 950.4 gives 950, and
// 1200 with a high of 1000 gives 1000.
int clampTo(double value, int low, int high) {
    const long rounded = std::lround(value);
    return static_cast<int>(rounded < low ? low : rounded > high ? high : rounded);
}

}  // namespace

void resetAudioInput() {
    auto fresh = std::make_unique<SimAudioInput>();
    // Installed before the assignment below destroys the previous backend, so the installed one is
    // alive throughout.
    installAudioInputBackend(fresh.get());
    current() = std::move(fresh);
}

void setAudioInputDevices(const std::vector<SimAudioDevice>& devices) {
    backend().table = devices;
    backend().markGone();
}

void hearPitch(double midiNote, double confidence, double levelDb, const std::string& device) {
    backend().eachLive(device, [&](AudioInHandle handle, Input& input) {
        // Both comparisons are strict: a frame exactly at the gate and at the confidence threshold
        // still counts as a pitch.
        if (levelDb < input.detection.gateDb || confidence < input.detection.confidence) {
            if (input.hearing)
                postMessage(input.notify, MM_AUDIO_SILENT, handle, 0);
            input.hearing = false;
            return;
        }
        input.hearing = true;
        // The note travels in hundredths and the confidence in thousandths: note 69.5 at 0.95 is
        // packed as 6950 and 950. The limit 12799 stays just below note 128.
        postMessage(
            input.notify, MM_AUDIO_PITCH, handle,
            packPitch(clampTo(midiNote * 100.0, 0, 12799), clampTo(confidence * 1000.0, 0, 1000)));
    });
}

void hearSilence(const std::string& device) {
    backend().eachLive(device, [](AudioInHandle handle, Input& input) {
        if (input.hearing)
            postMessage(input.notify, MM_AUDIO_SILENT, handle, 0);
        input.hearing = false;
    });
}

void hearLevel(double levelDb, const std::string& device) {
    backend().eachLive(device, [levelDb](AudioInHandle handle, Input& input) {
        // Sent as tenths of a decibel below zero: -20 dB gives 200, anything above 0 dB gives 0,
        // and -100 dB or quieter gives 1000.
        postMessage(input.notify, MM_AUDIO_LEVEL, handle, clampTo(-levelDb * 10.0, 0, 1000));
    });
}

const std::vector<AudioInOpenRecord>& audioInOpens() {
    return backend().opens;
}

bool audioInListening() {
    return !backend().inputs.empty();
}

}  // namespace platform::sim
