// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pitch detector on rendered notes. `pitch_bench render DIR` writes the files: six General
// MIDI timbres (Voice Oohs, Flute, Clarinet, Piano, Violin, Trumpet) on every semitone from F2 to
// C6, rendered by FluidSynth with the default GM SoundFont, each 0.2 s of silence, the note held
// 1 s and 0.3 s of its release, at -20 dB RMS, clean and with white noise 20 dB below it.
// `pitch_bench evaluate DIR` runs the program's detector over them, and reads what aubio's own
// tool found in DIR/<file>.aubio (pitch_bench.sh writes those), and prints for each: the share of
// gross errors (more than 50 cents off) and of octave errors among the frames that report a pitch
// from 100 ms after the onset to the note's end, the share of those frames with a pitch, the
// median time from the onset to three frames in a row on the right note, and the CPU time.
// `pitch_bench listen` opens the real audio input on a JACK server of its own (jackd -d dummy)
// while a client sings into it, and prints the CPU that the whole process used while listening.
#include <sys/resource.h>

#include <fluidsynth.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_input_backend.h"
#include "platform/audio/pitch_detector.h"
#include "platform/sim/sim.h"
#include "platform/window.h"
#include "real/audio_peers.h"
#include "real/jack_server.h"

namespace {

constexpr unsigned kRate = 48000;
constexpr double kOnset = 0.2;
constexpr double kHeld = 1.0;
constexpr double kRelease = 0.3;
constexpr double kJudgedFrom = kOnset + 0.1;
constexpr double kJudgedTo = kOnset + kHeld;

struct Timbre {
    const char* name;
    int program;  // 1-based, as General MIDI numbers them
};
const Timbre kTimbres[] = {{"voice-oohs", 54}, {"flute", 74},  {"clarinet", 72},
                           {"piano", 1},       {"violin", 41}, {"trumpet", 57}};
constexpr int kLowest = 41;   // F2
constexpr int kHighest = 84;  // C6

void writeWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : samples) {
        const float clipped = std::fmax(-1.0f, std::fmin(1.0f, s));
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32767.0f))));
    }
}

std::vector<float> readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples;
    if (data.size() < 44)
        return samples;
    for (std::size_t i = 44; i + 1 < data.size(); i += 2) {
        std::int16_t v = 0;
        std::memcpy(&v, &data[i], 2);
        samples.push_back(static_cast<float>(v) / 32768.0f);
    }
    return samples;
}

int render(const std::string& dir) {
    std::filesystem::create_directories(dir);
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (fluid_synth_sfload(synth, "/usr/share/sounds/sf2/default-GM.sf2", 1) == FLUID_FAILED) {
        std::fprintf(stderr, "no General MIDI SoundFont\n");
        return 1;
    }
    std::mt19937 random(20270104);
    std::normal_distribution<double> gauss(0.0, 1.0);
    const auto total = static_cast<std::size_t>((kOnset + kHeld + kRelease) * kRate);
    const auto on = static_cast<std::size_t>(kOnset * kRate);
    const auto off = static_cast<std::size_t>((kOnset + kHeld) * kRate);
    int files = 0;
    for (const Timbre& t : kTimbres) {
        for (int note = kLowest; note <= kHighest; ++note) {
            fluid_synth_system_reset(synth);
            fluid_synth_program_change(synth, 0, t.program - 1);
            std::vector<float> left(total), right(total);
            fluid_synth_write_float(synth, static_cast<int>(on), left.data(), 0, 1, right.data(), 0,
                                    1);
            fluid_synth_noteon(synth, 0, note, 100);
            fluid_synth_write_float(synth, static_cast<int>(off - on), left.data() + on, 0, 1,
                                    right.data() + on, 0, 1);
            fluid_synth_noteoff(synth, 0, note);
            fluid_synth_write_float(synth, static_cast<int>(total - off), left.data() + off, 0, 1,
                                    right.data() + off, 0, 1);
            std::vector<float> mono(total);
            double squares = 0.0;
            for (std::size_t i = 0; i < total; ++i) {
                mono[i] = 0.5f * (left[i] + right[i]);
                if (i >= on && i < off)
                    squares += static_cast<double>(mono[i]) * mono[i];
            }
            const double rms = std::sqrt(squares / static_cast<double>(off - on));
            const double gain = rms > 0.0 ? 0.1 / rms : 1.0;  // -20 dB RMS while held
            for (float& s : mono)
                s = static_cast<float>(s * gain);
            const std::string stem = dir + "/" + t.name + "-" + std::to_string(note);
            writeWav(stem + "-clean.wav", mono);
            for (float& s : mono)
                s = static_cast<float>(s + 0.01 * gauss(random));  // 20 dB below the note
            writeWav(stem + "-noise.wav", mono);
            files += 2;
        }
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    std::printf("%d files in %s\n", files, dir.c_str());
    return 0;
}

double percent(long part, long whole) {
    return 100.0 * static_cast<double>(part) / static_cast<double>(std::max(1L, whole));
}

struct Frame {
    double time;  // when the frame is known: the end of its hop
    double note;  // 0: no pitch
};

struct Tally {
    long judged = 0, pitched = 0, gross = 0, octave = 0;
    std::vector<double> stable;  // seconds from the onset; infinity when never
    void add(const std::vector<Frame>& frames, int target) {
        int run = 0;
        double stableAt = INFINITY;
        for (const Frame& f : frames) {
            const bool right = f.note > 0.0 && std::fabs(f.note - target) <= 0.5;
            if (f.time >= kOnset && std::isinf(stableAt)) {
                run = right ? run + 1 : 0;
                if (run == 3)
                    stableAt = f.time - kOnset;
            }
            if (f.time < kJudgedFrom || f.time > kJudgedTo)
                continue;
            ++judged;
            if (f.note <= 0.0)
                continue;
            ++pitched;
            const double error = f.note - target;
            if (std::fabs(error) > 0.5) {
                ++gross;
                for (double octaves : {-24.0, -12.0, 12.0, 24.0})
                    if (std::fabs(error - octaves) <= 0.5)
                        ++octave;
            }
        }
        stable.push_back(stableAt);
    }
    void print(const std::string& who, const char* set) {
        std::sort(stable.begin(), stable.end());
        const double median = stable.empty() ? INFINITY : stable[stable.size() / 2];
        const double p90 = stable.empty() ? INFINITY : stable[stable.size() * 9 / 10];
        const auto never =
            std::count_if(stable.begin(), stable.end(), [](double s) { return std::isinf(s); });
        std::printf(
            "%-16s %-6s gross %5.2f %%  octave %5.2f %%  with a pitch %5.1f %%  "
            "stable after: median %3.0f ms, 90 %% %4.0f ms, never %ld of %zu\n",
            who.c_str(), set, percent(gross, pitched), percent(octave, pitched),
            percent(pitched, judged), median * 1000.0, p90 * 1000.0, static_cast<long>(never),
            stable.size());
    }
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::vector<Frame> ours(const std::vector<float>& samples, double& cpu) {
    std::vector<Frame> frames;
    struct Collect {
        std::vector<Frame>* frames;
        long hops = 0;
    } collect{&frames};
    const double start = cpuSeconds();
    platform::audio::PitchDetector detector(kRate, platform::PitchDetection{});
    detector.feed(
        samples.data(), samples.size(), nullptr,
        [](const platform::audio::PitchFrame& f, void* data) {
            auto* c = static_cast<Collect*>(data);
            ++c->hops;
            c->frames->push_back(
                Frame{static_cast<double>(c->hops * 256) / kRate, f.pitched ? f.midiNote : 0.0});
        },
        &collect);
    cpu += cpuSeconds() - start;
    return frames;
}

// aubio's tool prints "seconds hertz" a frame, its time the start of the hop it read last.
std::vector<Frame> theirs(const std::string& path) {
    std::vector<Frame> frames;
    std::ifstream in(path);
    double time = 0.0, hz = 0.0;
    while (in >> time >> hz)
        frames.push_back(
            Frame{time + 256.0 / kRate, hz > 0.0 ? 69.0 + 12.0 * std::log2(hz / 440.0) : 0.0});
    return frames;
}

int evaluate(const std::string& dir) {
    Tally mine[2], aubio[2];
    std::map<std::string, Tally> mineBy[2], aubioBy[2];  // by timbre
    double cpu = 0.0, audio = 0.0;
    bool haveAubio = false;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".wav")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string stem = path.stem().string();  // timbre-note-set
        const auto last = stem.rfind('-');
        const auto before = stem.rfind('-', last - 1);
        const int note = std::stoi(stem.substr(before + 1, last - before - 1));
        const int set = stem.substr(last + 1) == "noise" ? 1 : 0;
        const std::vector<float> samples = readWav(path.string());
        audio += static_cast<double>(samples.size()) / kRate;
        const std::string timbre = stem.substr(0, before);
        const std::vector<Frame> found = ours(samples, cpu);
        mine[set].add(found, note);
        mineBy[set][timbre].add(found, note);
        const std::string aubioPath = path.string() + ".aubio";
        if (std::filesystem::exists(aubioPath)) {
            haveAubio = true;
            const std::vector<Frame> their = theirs(aubioPath);
            aubio[set].add(their, note);
            aubioBy[set][timbre].add(their, note);
        }
    }
    std::printf("%zu files, %.0f s of audio\n", files.size(), audio);
    mine[0].print("ours", "clean");
    mine[1].print("ours", "noise");
    if (haveAubio) {
        aubio[0].print("aubio", "clean");
        aubio[1].print("aubio", "noise");
    }
    for (int set = 0; set < 2; ++set) {
        for (auto& [timbre, tally] : mineBy[set]) {
            tally.print("ours " + timbre, set ? "noise" : "clean");
            if (haveAubio)
                aubioBy[set][timbre].print("aubio " + timbre, set ? "noise" : "clean");
        }
    }
    std::printf("CPU: %.3f s for %.0f s of audio: %.2f %% of a core\n", cpu, audio,
                100.0 * cpu / std::max(1.0, audio));
    return 0;
}

// Handles the program's messages for `seconds`, as an idle program does; the CPU it took.
double idle(double seconds, long& messages) {
    using namespace std::chrono_literals;
    const double start = cpuSeconds();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        messages += platform::dispatchPending();
        std::this_thread::sleep_for(10ms);
    }
    return cpuSeconds() - start;
}

int listen() {
    using namespace std::chrono_literals;
    realtest::JackServer server;
    realtest::AudioPlayer voice;
    if (!server.start() || !voice.open("voice") || !server.waitForPort("voice:out", 5s)) {
        std::fprintf(stderr, "no JACK server\n");
        return 1;
    }
    platform::sim::reset();
    platform::audio::AudioInputBackendRt input("zultra-bench");
    platform::installAudioInputBackend(&input);
    const double seconds = 20.0;
    std::vector<float> sung;  // a phrase of notes and rests, over and over
    for (int note : {57, 60, 64, 62, 59, 57}) {
        const std::vector<float> one = realtest::renderNote(53, note, 0, 0.8, 48000, -20.0);
        sung.insert(sung.end(), one.begin(), one.end());
        sung.insert(sung.end(), 9600, 0.0f);
    }
    std::vector<float> all;
    while (all.size() < static_cast<std::size_t>(2 * seconds * 48000))
        all.insert(all.end(), sung.begin(), sung.end());
    voice.play(all);
    long messages = 0;
    // The singer and this loop alone, then with the program listening.
    const double before = idle(seconds, messages);
    platform::AudioInHandle handle = 0;
    if (platform::audioInOpen(handle, "JACK: voice", {}, 1) != platform::AudioInResult::Ok) {
        std::fprintf(stderr, "%s\n", platform::audioInLastError().c_str());
        return 1;
    }
    const double listening = idle(seconds, messages);
    platform::audioInClose(handle);
    platform::installAudioInputBackend(nullptr);
    std::printf(
        "%.0f s of singing with rests: %.2f %% of a core without listening, %.2f %% "
        "listening: %.2f %% for listening, %ld messages handled\n",
        seconds, 100.0 * before / seconds, 100.0 * listening / seconds,
        100.0 * (listening - before) / seconds, messages);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "render") == 0)
        return render(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "evaluate") == 0)
        return evaluate(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "listen") == 0)
        return listen();
    std::fprintf(stderr, "usage: pitch_bench render|evaluate DIR, or pitch_bench listen\n");
    return 2;
}
