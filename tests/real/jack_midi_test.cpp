// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// MIDI through a JACK server of the test's own: real bytes to jack_midi_dump, MIDI Thru from
// jack_midiseq, ports that vanish, and the synthesiser finding JACK as its only sound path.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "midi/midi_messages.h"
#include "midi/ports.h"
#include "platform/sim/sim.h"
#include "platform/sound/sound_midi.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "real/jack_server.h"
#include "settings/settings_record.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using platform::MidiCaps;
using platform::MMSYSERR_ERROR;
using platform::MMSYSERR_NOERROR;
using platform::sound::SoundMidiBackend;

int openedNotices = 0;
platform::WParam openedHandle = 0;
int dataNotices = 0;
bool programStartsInput = true;  // false: the test starts and stops the input itself

// Stands in for the main window: MIDI In notifications go where the program sends them.
platform::LResult thruWindowProc(platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                                 platform::LParam lParam) {
    switch (message) {
        case platform::MM_MIM_OPEN:
            ++openedNotices;
            openedHandle = wParam;
            if (programStartsInput)
                midi::onMidiInOpen(wParam);
            return 0;
        case platform::MM_MIM_DATA:
            ++dataNotices;
            midi::onMidiInData(lParam);
            return 0;
        default:
            // As the main window does: ports that go away are the MIDI part's own business.
            if (midi::handlePortNotice(message, wParam, lParam))
                return 0;
            return platform::defWindowProc(hwnd, message, wParam, lParam);
    }
}

class JackMidi : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(config.path().empty());
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        ASSERT_TRUE(server.start()) << "jackd -d dummy did not start";
        platform::sim::reset();
        openedNotices = dataNotices = 0;
        programStartsInput = true;
        openedHandle = 0;
        settings::record.midiThru = 0;
        midi::midiOut = 0;
        midi::midiIn = 0;
    }

    void TearDown() override {
        // Our JACK clients go while the server still runs; then the peers and the server.
        midi::midiOut = 0;
        midi::midiIn = 0;
        platform::installMidiBackend(nullptr);
        backend.reset();
        dump.stop();
        seq.stop();
        server.stop();
    }

    void startDump() {
        ASSERT_TRUE(dump.start({"jack_midi_dump", "dump"}, dumpFile()));
        ASSERT_TRUE(server.waitForPort("dump:input", 5s)) << "jack_midi_dump did not come up";
    }
    // A half-second loop: middle C on at its start, off 12000 frames later, velocity 64.
    void startSeq() {
        ASSERT_TRUE(seq.start({"jack_midiseq", "seq", "24000", "0", "60", "12000"}));
        ASSERT_TRUE(server.waitForPort("seq:out", 5s)) << "jack_midiseq did not come up";
    }
    void makeBackend() {
        backend = std::make_unique<SoundMidiBackend>();
        platform::installMidiBackend(backend.get());
    }

    int outDevice(const std::string& name) {
        for (int id = 0; id < backend->outCount(); ++id) {
            MidiCaps caps;
            if (backend->outCaps(id, caps) == MMSYSERR_NOERROR && caps.productName == name)
                return id;
        }
        return -100;
    }
    int inDevice(const std::string& name) {
        for (int id = 0; id < backend->inCount(); ++id) {
            MidiCaps caps;
            if (backend->inCaps(id, caps) == MMSYSERR_NOERROR && caps.productName == name)
                return id;
        }
        return -100;
    }

    std::string dumpFile() const { return config.file("dump.txt"); }
    std::vector<std::string> dumped() const {
        return realtest::dumpedMessages(realtest::readFile(dumpFile()));
    }
    // Handles the program's messages, as its message loop would, until `done` holds or the time
    // is up.
    static void handleUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            platform::dispatchPending();
            std::this_thread::sleep_for(5ms);
        }
    }
    // The text of the next message box, answered with OK once the program's messages bring it.
    static std::function<std::string()> expectBox() {
        auto told = std::make_shared<std::string>();
        platform::sim::answerMessageBox([told](const platform::sim::MessageBoxRecord& box) {
            *told = box.text;
            return platform::IDOK;
        });
        return [told] {
            handleUntil([told] { return !told->empty(); }, 5s);
            return *told;
        };
    }

    // Handles the program's messages while waiting, as its message loop would.
    std::vector<std::string> waitForDumped(std::size_t count, std::chrono::milliseconds timeout) {
        std::vector<std::string> messages;
        handleUntil(
            [&] {
                messages = dumped();
                return messages.size() >= count;
            },
            timeout);
        return messages;
    }

    platform::Hwnd makeWindow() {
        platform::WindowClass wc;
        wc.name = "ZultraThruTest";
        wc.proc = thruWindowProc;
        EXPECT_TRUE(platform::registerClass(wc));
        return platform::createWindow("ZultraThruTest", "", 0, 0, 0, 10, 10, 0, 0);
    }

    testsupport::TempDir config;
    realtest::JackServer server;
    realtest::Process dump;
    realtest::Process seq;
    std::unique_ptr<SoundMidiBackend> backend;
};

TEST_F(JackMidi, ListsTheJackPortsAfterTheSynthesizerSortedByName) {
    startDump();
    startSeq();
    realtest::CapturedOutput output;
    makeBackend();
    const std::string printed = output.finish();
    EXPECT_EQ(printed, "");

    EXPECT_EQ(outDevice("Built-in Synthesizer"), 0);
    EXPECT_EQ(outDevice("MIDI Mapper"), -100);  // answered for, but not one of the devices
    MidiCaps caps;
    ASSERT_EQ(backend->outCaps(platform::MIDI_MAPPER, caps), MMSYSERR_NOERROR);
    EXPECT_EQ(caps.productName, "MIDI Mapper");
    EXPECT_GE(outDevice("dump:input"), 1);
    EXPECT_EQ(inDevice("seq:out"), 0);
    std::vector<std::string> outs;
    for (int id = 1; id < backend->outCount(); ++id) {
        ASSERT_EQ(backend->outCaps(id, caps), MMSYSERR_NOERROR);
        outs.push_back(caps.productName);
    }
    EXPECT_TRUE(std::is_sorted(outs.begin(), outs.end()));

    // A port that comes later is seen after a rescan.
    realtest::Process late;
    ASSERT_TRUE(late.start({"jack_midi_dump", "another"}));
    ASSERT_TRUE(server.waitForPort("another:input", 5s));
    EXPECT_EQ(outDevice("another:input"), -100);
    platform::midiRescanDevices();
    EXPECT_GE(outDevice("another:input"), 1);
    late.stop();
}

TEST_F(JackMidi, NotesLeaveAsRealMidiBytesOnTheSettingsChannel) {
    startDump();
    makeBackend();
    const int device = outDevice("dump:input");
    ASSERT_GE(device, 1);
    ASSERT_EQ(platform::midiOutOpen(midi::midiOut, device), MMSYSERR_NOERROR);
    ASSERT_NE(midi::midiOut, 0u);
    ASSERT_TRUE(server.waitForPort("dump:input", 1s));

    settings::record.midiChannel = 12;
    settings::record.velocity = 100;
    EXPECT_EQ(midi::noteOn(60), 1);
    EXPECT_EQ(midi::noteOff(60), 1);
    EXPECT_EQ(waitForDumped(2, 5s), (std::vector<std::string>{"9c 3c 64", "8c 3c 64"}));
}

TEST_F(JackMidi, MidiThruForwardsWhatArrivesUnchanged) {
    startDump();
    startSeq();
    makeBackend();
    const platform::Hwnd window = makeWindow();
    ASSERT_NE(window, 0u);
    ASSERT_EQ(platform::midiOutOpen(midi::midiOut, outDevice("dump:input")), MMSYSERR_NOERROR);
    settings::record.midiThru = 1;
    settings::record.midiChannel = 5;  // forwarding keeps the sender's channel
    const int in = inDevice("seq:out");
    ASSERT_EQ(in, 0);
    ASSERT_EQ(platform::midiInOpen(midi::midiIn, in, window), MMSYSERR_NOERROR);
    ASSERT_NE(midi::midiIn, 0u);

    const std::vector<std::string> messages = waitForDumped(4, 5s);
    EXPECT_EQ(openedNotices, 1);
    EXPECT_EQ(openedHandle, midi::midiIn);
    ASSERT_GE(messages.size(), 4u);
    for (const std::string& m : messages)
        EXPECT_TRUE(m == "90 3c 40" || m == "80 3c 40") << m;
    EXPECT_NE(std::find(messages.begin(), messages.end(), "90 3c 40"), messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "80 3c 40"), messages.end());
}

TEST_F(JackMidi, InputIsPostedOnlyBetweenStartAndStop) {
    programStartsInput = false;
    startSeq();
    makeBackend();
    const platform::Hwnd window = makeWindow();
    platform::MidiInHandle in = 0;
    ASSERT_EQ(backend->inOpen(in, inDevice("seq:out"), window), MMSYSERR_NOERROR);

    // Opened but not started: the loop plays twice in this time and nothing is posted.
    const auto handleFor = [](std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            platform::dispatchPending();
            std::this_thread::sleep_for(5ms);
        }
    };
    handleFor(1100ms);
    EXPECT_EQ(openedNotices, 1);
    EXPECT_EQ(dataNotices, 0);

    ASSERT_EQ(backend->inStart(in), MMSYSERR_NOERROR);
    handleFor(1100ms);
    EXPECT_GE(dataNotices, 2);

    ASSERT_EQ(backend->inStop(in), MMSYSERR_NOERROR);
    handleFor(50ms);  // what was posted before the stop
    dataNotices = 0;
    handleFor(1100ms);
    EXPECT_EQ(dataNotices, 0);
    EXPECT_EQ(backend->inClose(in), MMSYSERR_NOERROR);
    EXPECT_EQ(backend->inStart(in), platform::MMSYSERR_INVALHANDLE);
}

TEST_F(JackMidi, APortThatVanishedFailsToOpenQuietly) {
    startDump();
    startSeq();
    makeBackend();
    const int out = outDevice("dump:input");
    const int in = inDevice("seq:out");
    ASSERT_GE(out, 1);
    ASSERT_GE(in, 0);
    dump.stop();
    seq.stop();
    ASSERT_TRUE(server.waitForPortGone("dump:input", 5s));
    ASSERT_TRUE(server.waitForPortGone("seq:out", 5s));

    realtest::CapturedOutput output;
    platform::MidiOutHandle outHandle = 99;
    EXPECT_EQ(backend->outOpen(outHandle, out), MMSYSERR_ERROR);
    EXPECT_EQ(outHandle, 0u);
    platform::MidiInHandle inHandle = 99;
    EXPECT_EQ(backend->inOpen(inHandle, in, makeWindow()), MMSYSERR_ERROR);
    EXPECT_EQ(inHandle, 0u);
    EXPECT_EQ(output.finish(), "");
    platform::dispatchPending();
    EXPECT_EQ(openedNotices, 0);
}

// A MIDI In port that comes after start-up (a keyboard plugged in) is opened at the next
// opening, and the program stops saying that there is none.
TEST_F(JackMidi, AnInPortStartedLaterIsOpenedAtTheNextOpening) {
    startDump();
    makeBackend();
    settings::setPortName(settings::record.midiOutPortName, "dump:input");
    platform::sim::answerMessageBox(platform::IDOK);  // "No MIDI In port available..."
    ASSERT_EQ(midi::openMidiPorts(0), 1);
    EXPECT_EQ(midi::midiIn, 0u);
    ASSERT_EQ(platform::sim::messageBoxes().size(), 1u);

    startSeq();
    midi::closeMidiPorts();
    ASSERT_EQ(midi::openMidiPorts(0), 1);
    EXPECT_NE(midi::midiIn, 0u);
    EXPECT_EQ(settings::portName(settings::record.midiInPortName), "seq:out");
    EXPECT_EQ(platform::sim::messageBoxes().size(), 1u) << "told again that there is no In port";
    midi::closeMidiPorts();
}

// The JACK server goes away while the Out port is open and comes back: nothing crashes, the
// notes sent meanwhile go nowhere, and the next opening finds the port again.
TEST_F(JackMidi, AServerThatWentAwayIsFoundAgainAtTheNextOpening) {
    startDump();
    makeBackend();
    settings::setPortName(settings::record.midiOutPortName, "dump:input");
    settings::record.midiChannel = 12;
    settings::record.velocity = 100;
    platform::sim::answerMessageBox(platform::IDOK);  // no MIDI In port on this server
    ASSERT_EQ(midi::openMidiPorts(0), 1);
    ASSERT_EQ(settings::portName(settings::record.midiOutPortName), "dump:input");
    EXPECT_EQ(midi::noteOn(60), 1);
    EXPECT_EQ(waitForDumped(1, 5s), (std::vector<std::string>{"9c 3c 64"}));

    dump.stop();
    server.stop();
    for (int note = 61; note < 64; ++note) {
        midi::noteOn(note);
        midi::noteOff(note);
    }

    ASSERT_TRUE(server.restart()) << "jackd did not start again";
    startDump();
    midi::closeMidiPorts();
    platform::sim::answerMessageBox(platform::IDOK);
    ASSERT_EQ(midi::openMidiPorts(0), 1);
    EXPECT_EQ(settings::portName(settings::record.midiOutPortName), "dump:input");
    EXPECT_EQ(midi::noteOn(64), 1);
    EXPECT_EQ(midi::noteOff(64), 1);
    EXPECT_EQ(waitForDumped(2, 5s), (std::vector<std::string>{"9c 40 64", "8c 40 64"}));
    midi::closeMidiPorts();
}

// The same while the program runs: told once, and the chosen ports open again by themselves
// once the server is back, the Out port playing to the restarted peer and the In port taking
// its notes.
TEST_F(JackMidi, PortsOfAServerThatStopsAreToldAndOpenAgainWhenItIsBack) {
    startDump();
    startSeq();
    makeBackend();
    const platform::Hwnd window = makeWindow();
    settings::setPortName(settings::record.midiOutPortName, "dump:input");
    settings::setPortName(settings::record.midiInPortName, "seq:out");
    settings::record.midiChannel = 12;
    settings::record.velocity = 100;
    ASSERT_EQ(midi::openMidiPorts(window), 1);
    ASSERT_NE(midi::midiIn, 0u);

    const auto told = expectBox();
    dump.stop();
    seq.stop();
    server.stop();
    EXPECT_EQ(told(),
              "The MIDI Out port dump:input went away. Zultra opens it again when it is back.\n"
              "The MIDI In port seq:out went away. Zultra opens it again when it is back.");
    EXPECT_EQ(midi::midiOut, 0u);
    EXPECT_EQ(midi::midiIn, 0u);

    ASSERT_TRUE(server.restart()) << "jackd did not start again";
    startDump();
    startSeq();
    dataNotices = 0;
    platform::sim::advance(midi::kPortRetryMilliseconds);
    ASSERT_NE(midi::midiOut, 0u) << "the Out port did not open again";
    EXPECT_NE(midi::midiIn, 0u);
    EXPECT_EQ(midi::outPortGone + midi::inPortGone, 0);
    EXPECT_EQ(midi::noteOn(64), 1);
    EXPECT_EQ(midi::noteOff(64), 1);
    EXPECT_EQ(waitForDumped(2, 5s), (std::vector<std::string>{"9c 40 64", "8c 40 64"}));
    handleUntil([] { return dataNotices > 0; }, 5s);  // the loop plays twice a second
    EXPECT_GT(dataNotices, 0) << "jack_midiseq's notes did not arrive at the reopened In port";
    midi::closeMidiPorts();
    platform::destroyWindow(window);
}

// With no PulseAudio and no ALSA device the only sound path is the JACK server, and the
// synthesiser finds it without a setting, or after a configured driver that fails.
class JackSynth : public JackMidi, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        setenv("PULSE_SERVER", "unix:/nonexistent/pulse", 1);
        setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
        JackMidi::SetUp();
    }
};

TEST_P(JackSynth, PlaysThroughTheJackServer) {
    ASSERT_EQ(std::system(("mkdir -p " + config.path() + "/zultra").c_str()), 0);
    realtest::writeFile(config.file("zultra/ZULTRA.INI"),
                        std::string("[Synthesizer]\nAudioDriver=") + GetParam() + "\n");
    makeBackend();
    realtest::CapturedOutput output;
    platform::MidiOutHandle out = 0;
    ASSERT_EQ(backend->outOpen(out, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(output.finish(), "");
    ASSERT_NE(backend->synth(), nullptr);
    EXPECT_EQ(backend->synth()->driver(), "jack");

    const std::vector<std::string> ports = server.ports("^Zultra");
    ASSERT_FALSE(ports.empty());
    const bool toSpeakers = std::any_of(ports.begin(), ports.end(), [&](const std::string& p) {
        return server.connected(p, "system:playback_1") || server.connected(p, "system:playback_2");
    });
    EXPECT_TRUE(toSpeakers);
    EXPECT_EQ(backend->outShortMsg(out, 0x643C90), MMSYSERR_NOERROR);
    EXPECT_EQ(backend->outClose(out), MMSYSERR_NOERROR);
}

INSTANTIATE_TEST_SUITE_P(Drivers, JackSynth, ::testing::Values("", "alsa", "pulseaudio"));

// The built-in synthesiser heard through the JACK server, when the server stops and comes back:
// told as its port went away, nothing crashes, and it plays through the new server.
class JackOnlySound : public JackMidi {
  protected:
    void SetUp() override {
        setenv("PULSE_SERVER", "unix:/nonexistent/pulse", 1);
        setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
        JackMidi::SetUp();
    }
};

TEST_F(JackOnlySound, TheSynthesizerOfAServerThatStopsIsToldAndOpensAgainWhenItIsBack) {
    makeBackend();
    const platform::Hwnd window = makeWindow();
    settings::setPortName(settings::record.midiOutPortName, "Built-in Synthesizer");
    platform::sim::answerMessageBox(platform::IDOK);  // no MIDI In port on this server
    ASSERT_EQ(midi::openMidiPorts(window), 1);
    ASSERT_NE(backend->synth(), nullptr);
    ASSERT_EQ(backend->synth()->driver(), "jack");

    const auto told = expectBox();
    server.stop();
    EXPECT_EQ(told(),
              "The MIDI Out port Built-in Synthesizer went away. Zultra opens it again when "
              "it is back.");
    EXPECT_EQ(midi::midiOut, 0u);
    EXPECT_EQ(backend->synth(), nullptr);

    // With no other way to the speakers, it waits for the server.
    platform::sim::advance(midi::kPortRetryMilliseconds);
    EXPECT_EQ(midi::midiOut, 0u);

    ASSERT_TRUE(server.restart()) << "jackd did not start again";
    platform::sim::answerMessageBox(platform::IDOK);  // in case the In list is read and empty
    platform::sim::advance(midi::kPortRetryMilliseconds);
    ASSERT_NE(midi::midiOut, 0u) << "the synthesiser did not open again";
    ASSERT_NE(backend->synth(), nullptr);
    EXPECT_EQ(backend->synth()->driver(), "jack");
    const std::vector<std::string> ports = server.ports("^Zultra:");
    EXPECT_TRUE(std::any_of(ports.begin(), ports.end(), [&](const std::string& p) {
        return server.connected(p, "system:playback_1") || server.connected(p, "system:playback_2");
    })) << "the synthesiser is not heard through the new server";
    EXPECT_EQ(midi::noteOn(60), 1);
    midi::closeMidiPorts();
    platform::destroyWindow(window);
}

}  // namespace
