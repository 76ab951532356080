// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI device lists on a machine without ports: the synthesiser and the mapper are there,
// nothing is printed, bad ids and handles are refused; and how port names are made to fit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sound/device_names.h"
#include "platform/sound/sound_midi.h"
#include "real/jack_server.h"
#include "support/posix_files.h"
#include "support/temp_dir.h"

namespace {

using namespace platform;
using platform::sound::cutName;
using platform::sound::SoundMidiBackend;
using platform::sound::uniqueNames;

TEST(DeviceNames, CutTo31CharactersAndMadeUnique) {
    const std::string long40 = "Very Long Synthesizer Port Name Number 1";
    const std::vector<std::string> names = uniqueNames(
        {"dump:input", "dump:input", "dump:input", long40, long40, "X 2", "MIDI Mapper"},
        {"Built-in Synthesizer", "MIDI Mapper"});
    const std::vector<std::string> expected = {"dump:input",
                                               "dump:input 2",
                                               "dump:input 3",
                                               long40.substr(0, 31),
                                               long40.substr(0, 29) + " 2",
                                               "X 2",
                                               "MIDI Mapper 2"};
    EXPECT_EQ(names, expected);
    for (const std::string& n : names)
        EXPECT_LE(n.size(), kMaxPnameLen - 1);

    // A name made by the suffix rule may already be taken by a real one further on.
    EXPECT_EQ(uniqueNames({"A", "A", "A 2"}), (std::vector<std::string>{"A", "A 2", "A 2 2"}));
}

TEST(DeviceNames, AlsaNamesLoseTheirClientAndPortNumbers) {
    using platform::sound::withoutAlsaAddress;
    EXPECT_EQ(withoutAlsaAddress("UM-ONE:UM-ONE MIDI 1 20:0"), "UM-ONE:UM-ONE MIDI 1");
    EXPECT_EQ(withoutAlsaAddress("Midi Through:Midi Through Port-0 14:0"),
              "Midi Through:Midi Through Port-0");
    EXPECT_EQ(withoutAlsaAddress("Synth 128:12"), "Synth");
    // Anything that is not a trailing " client:port" stays as it is.
    for (const char* kept :
         {"dump:input", "Port 1", "Synth 20:", "Synth :0", "20:0", "Synth20:0", "Synth 2a:0", ""})
        EXPECT_EQ(withoutAlsaAddress(kept), kept) << kept;

    // Two identical cards still get names of their own.
    EXPECT_EQ(uniqueNames({withoutAlsaAddress("UM-ONE:UM-ONE MIDI 1 20:0"),
                           withoutAlsaAddress("UM-ONE:UM-ONE MIDI 1 24:0")}),
              (std::vector<std::string>{"UM-ONE:UM-ONE MIDI 1", "UM-ONE:UM-ONE MIDI 1 2"}));
}

TEST(DeviceNames, NeverCutsACharacterInTwo) {
    // "é" is two bytes; a cut in its middle steps back before it.
    const std::string name = std::string(30, 'a') + "\xC3\xA9" + "b";
    EXPECT_EQ(cutName(name, 31), std::string(30, 'a'));
    EXPECT_EQ(cutName(name, 32), std::string(30, 'a') + "\xC3\xA9");
    EXPECT_EQ(cutName("short", 31), "short");
}

// No JACK server answers to this name; the machine the tests run on has no ALSA sequencer.
class NoPorts : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(config.path().empty());
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        setenv("JACK_DEFAULT_SERVER", "zultra-test-no-such-server", 1);
        setenv("PULSE_SERVER", "unix:/nonexistent/pulse", 1);
        setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
    }
    testsupport::TempDir config;
};

TEST_F(NoPorts, ListsTheSynthesizerAndTheMapperAndPrintsNothing) {
    realtest::CapturedOutput output;
    {
        SoundMidiBackend backend;
        backend.rescan();
        EXPECT_EQ(backend.outCount(), 1);
        EXPECT_EQ(backend.inCount(), 0);
        MidiCaps caps;
        ASSERT_EQ(backend.outCaps(0, caps), MMSYSERR_NOERROR);
        EXPECT_EQ(caps.productName, "Built-in Synthesizer");
        ASSERT_EQ(backend.outCaps(MIDI_MAPPER, caps), MMSYSERR_NOERROR);
        EXPECT_EQ(caps.productName, "MIDI Mapper");
        EXPECT_EQ(backend.outCaps(1, caps), MMSYSERR_BADDEVICEID);
        EXPECT_EQ(backend.outCaps(-2, caps), MMSYSERR_BADDEVICEID);
        EXPECT_EQ(backend.inCaps(MIDI_MAPPER, caps), MMSYSERR_BADDEVICEID);  // no In mapper
        EXPECT_EQ(backend.inCaps(0, caps), MMSYSERR_BADDEVICEID);
    }
    EXPECT_EQ(output.finish(), "");
}

TEST_F(NoPorts, BadIdsAndHandlesAreRefused) {
    SoundMidiBackend backend;
    MidiOutHandle out = 99;
    EXPECT_EQ(backend.outOpen(out, 5), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(out, 0u);
    MidiInHandle in = 99;
    EXPECT_EQ(backend.inOpen(in, 0, 1), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(in, 0u);
    EXPECT_EQ(backend.inOpen(in, MIDI_MAPPER, 1), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(backend.outShortMsg(7, 0x90), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(backend.outClose(7), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(backend.inStart(7), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(backend.inStop(7), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(backend.inClose(7), MMSYSERR_INVALHANDLE);
}

TEST_F(NoPorts, ASynthesizerWithoutAudioOutputFailsToOpenQuietly) {
    realtest::CapturedOutput output;
    SoundMidiBackend backend;
    MidiOutHandle out = 99;
    EXPECT_EQ(backend.outOpen(out, 0), MMSYSERR_ERROR);
    EXPECT_EQ(out, 0u);
    EXPECT_EQ(backend.outOpen(out, MIDI_MAPPER), MMSYSERR_ERROR);
    EXPECT_EQ(backend.synth(), nullptr);
    EXPECT_EQ(output.finish(), "");
}

TEST_F(NoPorts, TheMapperAndDeviceZeroShareOneSynthesizer) {
    // The file driver stands in for a sound card.
    ASSERT_EQ(std::system(("mkdir -p " + config.path() + "/zultra").c_str()), 0);
    realtest::writeFile(
        config.file("zultra/ZULTRA.INI"),
        "[Synthesizer]\nAudioDriver=file\nAudioFile=" + config.file("out.wav") + "\n");
    SoundMidiBackend backend;
    MidiOutHandle synth = 0, mapper = 0;
    ASSERT_EQ(backend.outOpen(synth, 0), MMSYSERR_NOERROR);
    ASSERT_EQ(backend.outOpen(mapper, MIDI_MAPPER), MMSYSERR_NOERROR);
    EXPECT_NE(synth, 0u);
    EXPECT_NE(mapper, synth);
    ASSERT_NE(backend.synth(), nullptr);
    EXPECT_EQ(backend.synth()->driver(), "file");
    EXPECT_EQ(backend.outShortMsg(mapper, 0x643C90), MMSYSERR_NOERROR);
    EXPECT_EQ(backend.outShortMsg(synth, 0x3C), MMSYSERR_ERROR);  // no running status

    EXPECT_EQ(backend.outClose(synth), MMSYSERR_NOERROR);
    EXPECT_NE(backend.synth(), nullptr);  // the mapper still plays on it
    EXPECT_EQ(backend.outShortMsg(synth, 0x643C80), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(backend.outClose(mapper), MMSYSERR_NOERROR);
    EXPECT_EQ(backend.synth(), nullptr);
}

}  // namespace
