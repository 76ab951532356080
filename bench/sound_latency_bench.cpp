// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Latency of the real MIDI and sound paths, on a JACK server that the benchmark starts itself
// (jackd -d dummy, 48000 Hz, 256 frames a period). A loop that sends at a fixed rhythm locks onto
// one point of the server's cycle and measures that point, not a latency: every timed event here
// comes after a random fraction of a period, and the figures are the median and the 95th
// percentile of the samples (user counters), not a mean.
//  - a Note-On call until its bytes reach another JACK client's MIDI input;
//  - the synthesiser, offline: frames from a Note-On to the first audible sample;
//  - the synthesiser on its JACK driver: a Note-On call until its first audible sample reaches
//    another JACK client's audio input;
//  - the whole path a user hears: the real program's binary on an Xvfb of the benchmark's own,
//    playing its keyboard in free play, from a key press made through X (XTEST) until the first
//    audible sample reaches another JACK client's audio input: X, Qt and the program's message
//    path on top of the synthesiser's.
// ZULTRA_SOUNDFONT=path names the SoundFont (default: the system's default-GM.sf2).
#include <benchmark/benchmark.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <sys/stat.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/sound_midi.h"
#include "real/jack_server.h"
#include "support/temp_dir.h"

namespace {

using platform::MMSYSERR_NOERROR;
using platform::sound::BuiltInSynth;
using platform::sound::SoundMidiBackend;

constexpr float kAudible = 0.001f;  // -60 dBFS
constexpr std::uint32_t kNoteOn = 0x643C90;
constexpr std::uint32_t kNoteOff = 0x643C80;
constexpr std::uint32_t kAllSoundOff = 0x0078B0;

// A JACK client of the benchmark's own that notes the time its ports first see something.
struct Listener {
    jack_client_t* client = nullptr;
    jack_port_t* midiIn = nullptr;
    jack_port_t* audioIn[2] = {nullptr, nullptr};
    std::atomic<jack_time_t> arrival{0};
    std::atomic<jack_time_t> lastLoud{0};
    std::atomic<bool> armed{false};

    bool open() {
        jack_status_t status{};
        client = jack_client_open("listener", JackNoStartServer, &status);
        if (!client)
            return false;
        midiIn = jack_port_register(client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        audioIn[0] =
            jack_port_register(client, "left", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        audioIn[1] =
            jack_port_register(client, "right", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        jack_set_process_callback(client, process, this);
        return jack_activate(client) == 0;
    }
    ~Listener() {
        if (client)
            jack_client_close(client);
    }

    static int process(jack_nframes_t frames, void* data) {
        auto* self = static_cast<Listener*>(data);
        const jack_time_t now = jack_get_time();
        const bool armed = self->armed.load();
        void* midi = jack_port_get_buffer(self->midiIn, frames);
        if (armed && jack_midi_get_event_count(midi) > 0) {
            self->arrival = now;
            self->armed = false;
            return 0;
        }
        const jack_nframes_t rate = jack_get_sample_rate(self->client);
        for (jack_port_t* port : self->audioIn) {
            const auto* s = static_cast<const float*>(jack_port_get_buffer(port, frames));
            for (jack_nframes_t i = 0; i < frames; ++i) {
                if (std::fabs(s[i]) > kAudible) {
                    self->lastLoud = now;
                    if (!armed)
                        break;
                    self->arrival = now + jack_time_t(i) * 1000000 / rate;
                    self->armed = false;
                    return 0;
                }
            }
        }
        return 0;
    }

    // The reverb of the last note must have died away before the next one is timed.
    void waitForQuiet() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (jack_get_time() - lastLoud.load() < 100000 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // Microseconds from `start` to the arrival, or -1 when nothing came within a second.
    double waitSince(jack_time_t start) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (armed.load() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (armed.exchange(false))
            return -1;
        return double(arrival.load()) - double(start);
    }
};

// Sleeps a random part of a period, so that the next event lands anywhere in the cycle.
class RandomPhase {
  public:
    explicit RandomPhase(double periodUs) : period_(periodUs), rng_(std::random_device{}()) {}
    void sleep() {
        std::uniform_real_distribution<double> fraction(0.0, 1.0);
        std::this_thread::sleep_for(
            std::chrono::duration<double, std::micro>(fraction(rng_) * period_));
    }

  private:
    double period_;
    std::mt19937 rng_;
};

double periodUs(jack_client_t* client) {
    return double(jack_get_buffer_size(client)) * 1e6 / double(jack_get_sample_rate(client));
}

// The nearest-rank percentile of the samples, in milliseconds.
double percentileMs(std::vector<double> us, double p) {
    if (us.empty())
        return 0;
    std::sort(us.begin(), us.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * double(us.size())));
    return us[std::min(us.size(), std::max<std::size_t>(rank, 1)) - 1] / 1000.0;
}

void reportSamples(benchmark::State& state, const std::vector<double>& us, double period) {
    state.counters["median_ms"] = percentileMs(us, 50);
    state.counters["p95_ms"] = percentileMs(us, 95);
    state.counters["period_ms"] = period / 1000.0;
    state.counters["samples"] = double(us.size());
}

// ZULTRA_SOUNDFONT names the font the synthesiser plays; without it, the system's default.
std::string soundFont() {
    const char* font = std::getenv("ZULTRA_SOUNDFONT");
    return font ? font : "";
}

void useTestConfiguration(testsupport::TempDir& config, std::string defaults) {
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    std::system(("mkdir -p " + config.path() + "/zultra").c_str());
    if (!soundFont().empty()) {
        const std::size_t section = defaults.find("[Synthesizer]\n");
        const std::string key = "SoundFont=" + soundFont() + "\n";
        if (section == std::string::npos)
            defaults += "[Synthesizer]\n" + key;
        else
            defaults.insert(section + 14, key);
    }
    realtest::writeFile(config.file("zultra/ZULTRA.INI"), defaults);
}

int outDevice(SoundMidiBackend& backend, const std::string& name) {
    for (int id = 0; id < backend.outCount(); ++id) {
        platform::MidiCaps caps;
        if (backend.outCaps(id, caps) == MMSYSERR_NOERROR && caps.productName == name)
            return id;
    }
    return -1;
}

void BM_NoteOnToJackPort(benchmark::State& state) {
    testsupport::TempDir config;
    useTestConfiguration(config, "");
    realtest::JackServer server;
    Listener listener;
    if (!server.start() || !listener.open())
        return state.SkipWithError("no JACK server");
    SoundMidiBackend backend;
    platform::MidiOutHandle out = 0;
    if (backend.outOpen(out, outDevice(backend, "listener:in")) != MMSYSERR_NOERROR)
        return state.SkipWithError("cannot open listener:in");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    const double period = periodUs(listener.client);
    RandomPhase phase(period);
    std::vector<double> samples;
    for (auto _ : state) {
        // The Note-Off of the last note has left; then anywhere in the next cycle.
        std::this_thread::sleep_for(std::chrono::milliseconds(12));
        phase.sleep();
        listener.armed = true;
        const jack_time_t start = jack_get_time();
        backend.outShortMsg(out, kNoteOn);
        const double us = listener.waitSince(start);
        if (us < 0) {
            state.SkipWithError("the Note-On never arrived");
            break;
        }
        state.SetIterationTime(us / 1e6);
        samples.push_back(us);
        backend.outShortMsg(out, kNoteOff);
    }
    reportSamples(state, samples, period);
    backend.outClose(out);
}
BENCHMARK(BM_NoteOnToJackPort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_SynthOfflineNoteOnToAudible(benchmark::State& state) {
    BuiltInSynth synth;
    if (synth.openOffline(soundFont()) != MMSYSERR_NOERROR)
        return state.SkipWithError("no SoundFont");
    const int program = static_cast<int>(state.range(0));
    synth.send(static_cast<std::uint32_t>(0xC0 | program << 8));
    double frames = 0;
    for (auto _ : state) {
        synth.send(kNoteOn);
        int n = 0;
        for (bool heard = false; !heard && n < 48000; n += BuiltInSynth::kPeriodFrames) {
            const std::vector<float> block = synth.render(BuiltInSynth::kPeriodFrames);
            for (std::size_t i = 0; i < block.size() && !heard; ++i) {
                if (std::fabs(block[i]) > kAudible) {
                    heard = true;
                    n += static_cast<int>(i) - BuiltInSynth::kPeriodFrames;
                }
            }
        }
        frames = n;
        synth.send(kNoteOff);
        synth.send(kAllSoundOff);
        // The reverb of this note must have died away before the next one is timed.
        for (int quiet = 0; quiet < 10;) {
            const std::vector<float> block = synth.render(BuiltInSynth::kPeriodFrames);
            float peak = 0;
            for (float v : block)
                peak = std::max(peak, std::fabs(v));
            quiet = peak < kAudible / 10 ? quiet + 1 : 0;
        }
    }
    const double bufferFrames = BuiltInSynth::kPeriodFrames * BuiltInSynth::kPeriods;
    state.counters["frames_to_audible"] = frames;
    state.counters["ms_to_audible"] = frames * 1000.0 / synth.sampleRate();
    state.counters["ms_with_buffer"] = (frames + bufferFrames) * 1000.0 / synth.sampleRate();
}
BENCHMARK(BM_SynthOfflineNoteOnToAudible)->Arg(0)->Arg(19)->Arg(73)->Unit(benchmark::kMillisecond);

void BM_SynthRenderOnePeriod(benchmark::State& state) {
    BuiltInSynth synth;
    if (synth.openOffline(soundFont()) != MMSYSERR_NOERROR)
        return state.SkipWithError("no SoundFont");
    for (int note = 53; note <= 77; note += 4)
        synth.send(0x640090u | std::uint32_t(note) << 8);
    for (auto _ : state)
        benchmark::DoNotOptimize(synth.render(BuiltInSynth::kPeriodFrames));
    state.counters["period_ms"] = BuiltInSynth::kPeriodFrames * 1000.0 / synth.sampleRate();
}
BENCHMARK(BM_SynthRenderOnePeriod)->Unit(benchmark::kMicrosecond);

void BM_SynthJackNoteOnToAudible(benchmark::State& state) {
    testsupport::TempDir config;
    useTestConfiguration(config, "[Synthesizer]\nAudioDriver=jack\n");
    realtest::JackServer server;
    Listener listener;
    if (!server.start() || !listener.open())
        return state.SkipWithError("no JACK server");
    SoundMidiBackend backend;
    platform::MidiOutHandle out = 0;
    if (backend.outOpen(out, 0) != MMSYSERR_NOERROR || backend.synth()->driver() != "jack")
        return state.SkipWithError("the synthesiser did not open on JACK");
    const std::vector<std::string> outputs = server.ports("^Zultra.*:");
    int connected = 0;
    for (const std::string& port : outputs) {
        jack_port_t* p = jack_port_by_name(listener.client, port.c_str());
        if (p && (jack_port_flags(p) & JackPortIsOutput) &&
            std::string(jack_port_type(p)) == JACK_DEFAULT_AUDIO_TYPE)
            connected += jack_connect(listener.client, port.c_str(),
                                      connected == 0 ? "listener:left" : "listener:right") == 0;
    }
    if (connected == 0)
        return state.SkipWithError("no synthesiser output to listen to");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    const double period = periodUs(listener.client);
    RandomPhase phase(period);
    std::vector<double> samples;
    for (auto _ : state) {
        listener.waitForQuiet();
        phase.sleep();
        listener.armed = true;
        const jack_time_t start = jack_get_time();
        backend.outShortMsg(out, kNoteOn);
        const double us = listener.waitSince(start);
        if (us < 0) {
            state.SkipWithError("the note was never heard");
            break;
        }
        state.SetIterationTime(us / 1e6);
        samples.push_back(us);
        backend.outShortMsg(out, kNoteOff);
        backend.outShortMsg(out, kAllSoundOff);
    }
    reportSamples(state, samples, period);
    state.counters["synth_period_frames"] = backend.synth()->periodFrames();
    backend.outClose(out);
}
BENCHMARK(BM_SynthJackNoteOnToAudible)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

// The sound part of a start: the device lists and the synthesiser on its JACK driver, from making
// the backend until device 0 is open, as the program's entry does it.
void BM_SoundStartOnJack(benchmark::State& state) {
    testsupport::TempDir config;
    useTestConfiguration(config, "[Synthesizer]\nAudioDriver=jack\n");
    realtest::JackServer server;
    if (!server.start())
        return state.SkipWithError("no JACK server");
    std::vector<double> samples;
    int opens = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SoundMidiBackend backend(true);
        platform::MidiOutHandle out = 0;
        if (backend.outOpen(out, 0) != MMSYSERR_NOERROR) {
            state.SkipWithError("the synthesiser did not open");
            break;
        }
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        state.SetIterationTime(us / 1e6);
        samples.push_back(us);
        opens = backend.jackClientOpens();
        backend.outClose(out);
    }
    state.counters["median_ms"] = percentileMs(samples, 50);
    state.counters["p95_ms"] = percentileMs(samples, 95);
    state.counters["midi_client_opens"] = opens;
}
BENCHMARK(BM_SoundStartOnJack)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The top-level window named `name` among the root's children, or 0.
xcb_window_t topLevel(xcb_connection_t* c, xcb_window_t root, const std::string& name) {
    xcb_window_t found = 0;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree)
        return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
        xcb_get_property_reply_t* title =
            xcb_get_property_reply(c,
                                   xcb_get_property(c, 0, children[i], XCB_ATOM_WM_NAME,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                                   nullptr);
        if (title &&
            std::string(static_cast<const char*>(xcb_get_property_value(title)),
                        static_cast<std::size_t>(xcb_get_property_value_length(title))) == name)
            found = children[i];
        std::free(title);
    }
    std::free(tree);
    return found;
}

// The key code that types `keysym` without a modifier, or 0.
xcb_keycode_t keycodeOf(xcb_connection_t* c, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr);
    if (!map)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t code = 0;
    for (int k = 0; k < count && !code; ++k)
        if (syms[k * map->keysyms_per_keycode] == keysym)
            code = static_cast<xcb_keycode_t>(setup->min_keycode + k);
    std::free(map);
    return code;
}

void BM_KeyPressThroughXToAudible(benchmark::State& state) {
    testsupport::TempDir user("user");
    realtest::JackServer server;
    Listener listener;
    realtest::Process xvfb, program;
    if (!server.start() || !listener.open())
        return state.SkipWithError("no JACK server");
    // A silent MIDI source, so that the start shows no message about MIDI In.
    realtest::MidiSender keyboard;
    if (!keyboard.open("keys") || !server.waitForPort("keys:out", std::chrono::seconds(5)))
        return state.SkipWithError("no MIDI source");
    const std::string display = realtest::startXvfb(xvfb, user.file("xvfb.txt"));
    if (display.empty())
        return state.SkipWithError("Xvfb did not start");
    for (const char* dir : {"home", "config", "config/zultra", "data", "runtime"})
        ::mkdir(user.file(dir).c_str(), 0700);
    realtest::writeFile(user.file("config/zultra/ZULTRA.INI"),
                        "[Zultra]\nuc=1\n[Synthesizer]\nAudioDriver=jack\n" +
                            (soundFont().empty() ? "" : "SoundFont=" + soundFont() + "\n") +
                            "[Live Scores]\nPort=0\n");
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("HOME", user.file("home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", user.file("config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", user.file("data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", user.file("runtime").c_str(), 1);
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!program.start({ZULTRA_PROGRAM}, user.file("out.txt")))
        return state.SkipWithError("the program did not start");

    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_window_t window = 0;
    for (int i = 0; i < 200 && !window; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        window = topLevel(c, root, "Zultra - UNTITLED");
    }
    std::vector<std::string> outputs;
    for (int i = 0; i < 100 && outputs.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        outputs = server.ports("^Zultra:");
    }
    int connected = 0;
    for (const std::string& port : outputs) {
        jack_port_t* p = jack_port_by_name(listener.client, port.c_str());
        if (p && (jack_port_flags(p) & JackPortIsOutput) &&
            std::string(jack_port_type(p)) == JACK_DEFAULT_AUDIO_TYPE)
            connected += jack_connect(listener.client, port.c_str(),
                                      connected == 0 ? "listener:left" : "listener:right") == 0;
    }
    // Z is the keyboard's lowest key.
    const xcb_keycode_t key = keycodeOf(c, 'z');
    if (!window || connected == 0 || !key) {
        xcb_disconnect(c);
        return state.SkipWithError("no main window, no synthesiser output or no Z key");
    }
    // No window manager: the window is given the keyboard as a click on it would.
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(c);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    const double period = periodUs(listener.client);
    RandomPhase phase(period);
    std::vector<double> samples;
    for (auto _ : state) {
        listener.waitForQuiet();
        phase.sleep();
        listener.armed = true;
        const jack_time_t start = jack_get_time();
        xcb_test_fake_input(c, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
        const double us = listener.waitSince(start);
        xcb_test_fake_input(c, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
        if (us < 0) {
            state.SkipWithError("the key's note was never heard");
            break;
        }
        state.SetIterationTime(us / 1e6);
        samples.push_back(us);
    }
    reportSamples(state, samples, period);
    xcb_disconnect(c);
    program.stop();
    ::unsetenv("DISPLAY");
}
BENCHMARK(BM_KeyPressThroughXToAudible)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
