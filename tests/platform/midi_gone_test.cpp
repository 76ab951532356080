// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What every MIDI backend tells of ports whose server went away: once per port, to the watching
// window, with the handle and its direction; and a port opened again once the server is back.
#include <gtest/gtest.h>

#include <vector>

#include "midi_gone_support.h"
#include "platform/midi.h"
#include "platform/window.h"

namespace {

using platform::MMSYSERR_NOERROR;

struct Notice {
    platform::WParam handle;
    platform::LParam out;
};
std::vector<Notice> notices;
std::vector<platform::LParam> played;  // what the In port heard

platform::LResult watcherProc(platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                              platform::LParam lParam) {
    if (message == platform::MM_MIDI_GONE) {
        notices.push_back({wParam, lParam});
        return 0;
    }
    if (message == platform::MM_MIM_DATA) {
        played.push_back(lParam);
        return 0;
    }
    return platform::defWindowProc(hwnd, message, wParam, lParam);
}

// Searches the device list as it stands at the call, so the id has to be looked up anew after
// ports come or go. An unlisted name gives -100, which is outside the ids the loop tries.
int deviceOf(const std::string& name, bool out) {
    const int count = out ? platform::midiOutGetNumDevs() : platform::midiInGetNumDevs();
    for (int id = 0; id < count; ++id) {
        platform::MidiCaps caps;
        const auto found =
            out ? platform::midiOutGetDevCaps(id, caps) : platform::midiInGetDevCaps(id, caps);
        if (found == MMSYSERR_NOERROR && caps.productName == name)
            return id;
    }
    return -100;
}

class MidiGone : public ::testing::Test {
  protected:
    void SetUp() override {
        notices.clear();
        played.clear();
        ASSERT_TRUE(midigonetest::install(outName, inName));
        platform::WindowClass wc;
        wc.name = "ZultraMidiWatcher";
        wc.proc = watcherProc;
        ASSERT_TRUE(platform::registerClass(wc));
        window = platform::createWindow("ZultraMidiWatcher", "", 0, 0, 0, 10, 10, 0, 0);
        ASSERT_NE(window, 0u);
    }
    void TearDown() override {
        if (out != 0)
            platform::midiOutClose(out);
        if (in != 0)
            platform::midiInClose(in);
        platform::midiWatchPorts(0);
        midigonetest::remove();
    }

    void openBoth() {
        ASSERT_EQ(platform::midiOutOpen(out, deviceOf(outName, true)), MMSYSERR_NOERROR);
        ASSERT_EQ(platform::midiInOpen(in, deviceOf(inName, false), window), MMSYSERR_NOERROR);
    }

    std::string outName;
    std::string inName;
    platform::Hwnd window = 0;
    platform::MidiOutHandle out = 0;
    platform::MidiInHandle in = 0;
};

TEST_F(MidiGone, EachOpenPortIsToldOnceWithItsHandleAndDirection) {
    platform::midiWatchPorts(window);
    openBoth();
    midigonetest::takeAway();
    midigonetest::waitFor([] { return notices.size() >= 2; });
    ASSERT_EQ(notices.size(), 2u);
    // The order of the two notices is left open to the backend, so they are told apart by their
    // direction field: nonzero for the Out port.
    const Notice& outNotice = notices[0].out != 0 ? notices[0] : notices[1];
    const Notice& inNotice = notices[0].out != 0 ? notices[1] : notices[0];
    EXPECT_EQ(outNotice.handle, out);
    EXPECT_EQ(outNotice.out, 1);
    EXPECT_EQ(inNotice.handle, in);
    EXPECT_EQ(inNotice.out, 0);

    // Nothing more comes for them, however the server fares, until they are opened anew.
    ASSERT_TRUE(midigonetest::bringBack());
    platform::midiRescanDevices();
    // More than two notices would be wrong, so this condition is there to catch a late one, not to
    // be met.
    midigonetest::waitFor([] { return notices.size() > 2; });
    EXPECT_EQ(notices.size(), 2u);
    platform::midiOutClose(out);
    platform::midiInClose(in);
    out = in = 0;

    openBoth();
    EXPECT_EQ(platform::midiOutShortMsg(out, 0x403C90), MMSYSERR_NOERROR);
    midigonetest::takeAway();
    midigonetest::waitFor([] { return notices.size() >= 4; });
    // Two notices from the first loss and two from the second, as the list is not emptied in
    // between.
    EXPECT_EQ(notices.size(), 4u);
}

// The server runs on while the clients of the ports ours are connected to end (a keyboard's
// bridge, a synthesiser): each of ours is told as if its server had gone, once; opened again when
// the peer is back, the In port hears it again.
TEST_F(MidiGone, APeerThatEndsIsToldAndItsPortHearsItAgainWhenItIsBack) {
    platform::midiWatchPorts(window);
    openBoth();
    midigonetest::peersGo();
    midigonetest::waitFor([] { return notices.size() >= 2; });
    ASSERT_EQ(notices.size(), 2u);
    const Notice& inNotice = notices[0].out != 0 ? notices[1] : notices[0];
    EXPECT_EQ(inNotice.handle, in);
    EXPECT_EQ(inNotice.out, 0);
    EXPECT_NE(notices[0].out, notices[1].out) << "one notice for each direction";

    ASSERT_TRUE(midigonetest::peersBack());
    platform::midiRescanDevices();
    platform::midiOutClose(out);
    platform::midiInClose(in);
    out = in = 0;
    openBoth();
    ASSERT_EQ(platform::midiInStart(in), MMSYSERR_NOERROR);
    // The port is connected to its peer as it opens, and a server connects a moment later (longer
    // under a sanitizer): the peer plays every 100 ms until the port hears it.
    int turns = 0;
    midigonetest::waitFor([&turns] {
        if (played.empty() && turns++ % 20 == 0)
            midigonetest::playToIn(0x403C90);
        return !played.empty();
    });
    ASSERT_FALSE(played.empty());
    for (const platform::LParam heard : played)
        EXPECT_EQ(heard, 0x403C90);
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(MidiGone, NothingIsToldWithoutAWatchingWindowOrForAClosedPort) {
    openBoth();
    platform::midiOutClose(out);
    out = 0;
    midigonetest::takeAway();
    midigonetest::waitFor([] { return !notices.empty(); });
    EXPECT_TRUE(notices.empty());

    ASSERT_TRUE(midigonetest::bringBack());
    platform::midiRescanDevices();
    platform::midiInClose(in);
    in = 0;
    // Watching starts only now, and the port opened next is closed again before the loss, so an
    // empty list here shows that closing ends the notices.
    platform::midiWatchPorts(window);
    ASSERT_EQ(platform::midiInOpen(in, deviceOf(inName, false), window), MMSYSERR_NOERROR);
    platform::midiInClose(in);
    in = 0;
    midigonetest::takeAway();
    midigonetest::waitFor([] { return !notices.empty(); });
    EXPECT_TRUE(notices.empty());
}

}  // namespace
