// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Capture from JACK (jack_capture.h) and through RtAudio from PulseAudio and ALSA. Each open input
// is a stream of one channel whose callback feeds the pitch detector and posts what it heard; a
// watcher tells the input whose callbacks stopped (its server or device went away) as gone.
#include "platform/audio/audio_input_backend.h"

#include <RtAudio.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <exception>

#include "platform/audio/jack_capture.h"
#include "platform/audio/pitch_detector.h"
#include "platform/window.h"

namespace platform::audio {
namespace {

using Clock = std::chrono::steady_clock;

// A stream whose callbacks stopped for this long has lost its device: JACK calls every period and
// the other systems every few milliseconds while the device runs.
constexpr auto kSilentCallbacks = std::chrono::milliseconds(1500);

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
        .count();
}

// RtAudio's error callback takes no context: the latest text is kept for the failing open.
std::mutex g_errorLock;
std::string g_rtError;

void onRtError(RtAudioError::Type, const std::string& text) {
    const std::lock_guard<std::mutex> lock(g_errorLock);
    g_rtError = text;
}

std::string takeRtError() {
    const std::lock_guard<std::mutex> lock(g_errorLock);
    std::string text;
    text.swap(g_rtError);
    return text;
}

struct Found {
    std::string jackSource;  // a JACK client; otherwise an RtAudio device
    RtAudio::Api api = RtAudio::UNSPECIFIED;
    unsigned id = 0;
    unsigned rate = 0;
    std::string name;
    bool isDefault = false;
};

// JACK first when a server runs, as the MIDI ports prefer it (a sound card's capture, "system" on
// jackd, the default); then the desktop's sound server, then the cards themselves.
std::vector<Found> listDevices() {
    std::vector<Found> found;
    bool defaultTaken = false;
    for (const JackCapture::Source& source : JackCapture::sources()) {
        Found f;
        f.jackSource = source.client;
        f.name = "JACK: " + source.client;
        // Another program's output is there to be chosen, never taken by default.
        f.isDefault = !defaultTaken && source.physical;
        defaultTaken = defaultTaken || f.isDefault;
        found.push_back(f);
    }
    std::vector<RtAudio::Api> compiled;
    RtAudio::getCompiledApi(compiled);
    for (RtAudio::Api api : {RtAudio::LINUX_PULSE, RtAudio::LINUX_ALSA}) {
        if (std::find(compiled.begin(), compiled.end(), api) == compiled.end())
            continue;
        try {
            RtAudio rt(api);
            rt.showWarnings(false);
            const unsigned count = rt.getDeviceCount();
            const unsigned defaultId = count > 0 ? rt.getDefaultInputDevice() : 0;
            bool apiDefault = false;
            for (unsigned id = 0; id < count; ++id) {
                const RtAudio::DeviceInfo info = rt.getDeviceInfo(id);
                if (!info.probed || info.inputChannels == 0)
                    continue;
                Found f;
                f.api = api;
                f.id = id;
                f.rate = info.preferredSampleRate;
                if (f.rate == 0 && !info.sampleRates.empty())
                    f.rate = info.sampleRates.front();
                f.name = RtAudio::getApiDisplayName(api) + ": " + info.name;
                f.isDefault = !defaultTaken && (id == defaultId || info.isDefaultInput);
                apiDefault = apiDefault || f.isDefault;
                found.push_back(f);
            }
            defaultTaken = defaultTaken || apiDefault;
        } catch (const std::exception&) {
            // A system that cannot be asked has no devices to offer.
        }
    }
    return found;
}

AudioInResult classify(const std::string& reason) {
    std::string lower = reason;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"busy", "permission", "denied", "not permitted"})
        if (lower.find(word) != std::string::npos)
            return AudioInResult::Refused;
    return AudioInResult::Failed;
}

// Streams whose device went away while open are never deleted: libjack cannot close a client whose
// server is gone, and RtAudio may still be closing its stream on a thread of its own. They are
// kept here (a few kilobytes, once per lost device).
std::mutex g_abandonedLock;
std::vector<std::unique_ptr<AudioInputBackendRt::Stream>> g_abandoned;

}  // namespace

struct AudioInputBackendRt::Stream final : Listener {
    AudioInHandle handle = 0;
    Hwnd notify = 0;
    std::unique_ptr<PitchDetector> detector;
    std::unique_ptr<RtAudio> rt;
    std::unique_ptr<JackCapture> jack;
    std::atomic<std::int64_t> lastCallback{0};
    std::atomic<bool> gone{false};

    // Told once, by whichever notices first: JACK's shutdown or the watcher.
    void tellGone() {
        if (!gone.exchange(true))
            postMessageFromAnyThread(notify, MM_AUDIO_GONE, handle, 0);
    }

    void pitch(int noteHundredths, int confidenceThousandths) override {
        postMessageFromAnyThread(notify, MM_AUDIO_PITCH, handle,
                                 packPitch(noteHundredths, confidenceThousandths));
    }
    void silent() override { postMessageFromAnyThread(notify, MM_AUDIO_SILENT, handle, 0); }
    void level(int minusDbTimesTen) override {
        postMessageFromAnyThread(notify, MM_AUDIO_LEVEL, handle, minusDbTimesTen);
    }

    static void heard(const float* samples, std::size_t count, void* data) {
        auto* self = static_cast<Stream*>(data);
        self->lastCallback.store(nowMs());
        if (!self->gone.load())
            self->detector->feed(samples, count, self);
    }
    static int capture(void*, void* input, unsigned int frames, double, RtAudioStreamStatus,
                       void* data) {
        if (input)
            heard(static_cast<const float*>(input), frames, data);
        else
            static_cast<Stream*>(data)->lastCallback.store(nowMs());
        return 0;
    }
    static void jackGone(void* data) { static_cast<Stream*>(data)->tellGone(); }
};

AudioInputBackendRt::AudioInputBackendRt(std::string clientName)
    : clientName_(std::move(clientName)), watcher_([this] { watch(); }) {}

AudioInputBackendRt::~AudioInputBackendRt() {
    {
        const std::lock_guard<std::mutex> lock(lock_);
        stopping_ = true;
    }
    watcher_.join();
    std::vector<AudioInHandle> open;
    for (const auto& kv : streams_)
        open.push_back(kv.first);
    for (AudioInHandle handle : open)
        close(handle);
}

std::vector<AudioInputDevice> AudioInputBackendRt::devices() {
    std::vector<AudioInputDevice> list;
    for (const Found& f : listDevices())
        list.push_back(AudioInputDevice{f.name, f.isDefault});
    return list;
}

AudioInResult AudioInputBackendRt::open(AudioInHandle& handle, const std::string& device,
                                        const PitchDetection& detection, Hwnd notify) {
    handle = 0;
    const std::vector<Found> all = listDevices();
    auto chosen = std::find_if(all.begin(), all.end(), [&device](const Found& f) {
        return device.empty() ? f.isDefault : f.name == device;
    });
    if (chosen == all.end()) {
        error_ = device.empty() ? "There is no capture device."
                                : "There is no capture device \"" + device + "\".";
        return AudioInResult::NoDevice;
    }
    auto stream = std::make_unique<Stream>();
    stream->notify = notify;
    stream->handle = lastHandle_ + 1;
    if (!chosen->jackSource.empty())
        return openJack(std::move(stream), chosen->jackSource, detection, handle);
    const unsigned rate = chosen->rate != 0 ? chosen->rate : 48000;
    stream->detector = std::make_unique<PitchDetector>(rate, detection);
    if (!stream->detector->ok()) {
        error_ = "The pitch detector cannot work at " + std::to_string(rate) + " Hz.";
        return AudioInResult::Failed;
    }
    std::string reason;
    try {
        stream->rt = std::make_unique<RtAudio>(chosen->api);
        stream->rt->showWarnings(false);
        RtAudio::StreamParameters parameters;
        parameters.deviceId = chosen->id;
        parameters.nChannels = 1;
        RtAudio::StreamOptions options;
        options.streamName = clientName_;
        unsigned int frames = PitchDetector::kHop;
        takeRtError();
        stream->rt->openStream(nullptr, &parameters, RTAUDIO_FLOAT32, rate, &frames,
                               &Stream::capture, stream.get(), &options, &onRtError);
        if (stream->rt->isStreamOpen()) {
            stream->lastCallback.store(nowMs());
            stream->rt->startStream();
        }
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (reason.empty())
        reason = takeRtError();
    if (!stream->rt || !stream->rt->isStreamOpen() || !stream->rt->isStreamRunning()) {
        error_ = reason.empty() ? "The capture device cannot be opened." : reason;
        if (stream->rt && stream->rt->isStreamOpen())
            stream->rt->closeStream();
        return classify(error_);
    }
    handle = ++lastHandle_;
    const std::lock_guard<std::mutex> lock(lock_);
    streams_[handle] = std::move(stream);
    return AudioInResult::Ok;
}

AudioInResult AudioInputBackendRt::openJack(std::unique_ptr<Stream> stream,
                                            const std::string& source,
                                            const PitchDetection& detection,
                                            AudioInHandle& handle) {
    // The rate is the server's, known once the client is open: the detector is made before the
    // first period reaches it, which the connection to the source brings.
    stream->jack = std::make_unique<JackCapture>();
    std::string reason;
    stream->lastCallback.store(nowMs());
    if (!stream->jack->openClient(clientName_, reason)) {
        error_ = reason;
        return AudioInResult::Failed;
    }
    stream->detector = std::make_unique<PitchDetector>(stream->jack->rate(), detection);
    if (!stream->detector->ok() ||
        !stream->jack->start(source, &Stream::heard, &Stream::jackGone, stream.get(), reason)) {
        error_ = stream->detector->ok() ? reason
                                        : "The pitch detector cannot work at " +
                                              std::to_string(stream->jack->rate()) + " Hz.";
        stream->jack->close();
        return AudioInResult::Failed;
    }
    handle = ++lastHandle_;
    const std::lock_guard<std::mutex> lock(lock_);
    streams_[handle] = std::move(stream);
    return AudioInResult::Ok;
}

void AudioInputBackendRt::close(AudioInHandle handle) {
    std::unique_ptr<Stream> stream;
    {
        const std::lock_guard<std::mutex> lock(lock_);
        auto it = streams_.find(handle);
        if (it == streams_.end())
            return;
        stream = std::move(it->second);
        streams_.erase(it);
    }
    // A JACK client whose source went while the server runs closes as any other, so that its
    // name is free for the next opening.
    if (stream->jack && !stream->jack->serverGone()) {
        stream->jack->close();
        return;
    }
    if (stream->gone.load() || stream->jack) {
        const std::lock_guard<std::mutex> lock(g_abandonedLock);
        g_abandoned.push_back(std::move(stream));
        return;
    }
    try {
        if (stream->rt->isStreamOpen())
            stream->rt->closeStream();
    } catch (const std::exception&) {
        // Closing what failed leaves nothing to do.
    }
}

std::string AudioInputBackendRt::lastError() {
    return error_;
}

void AudioInputBackendRt::watch() {
    for (;;) {
        {
            const std::lock_guard<std::mutex> lock(lock_);
            if (stopping_)
                return;
            const std::int64_t now = nowMs();
            for (auto& [handle, stream] : streams_) {
                if (now - stream->lastCallback.load() >= kSilentCallbacks.count())
                    stream->tellGone();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

}  // namespace platform::audio
