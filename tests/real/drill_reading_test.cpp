// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reading drill answered on a MIDI keyboard: a drill file of the learner's own asks G4 on the
// real staff; nothing reaches the JACK peer until the test's keyboard, the program's In port,
// plays G4; then the note sounds there.
#include <QAction>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "drills/drill_table.h"
#include "exercise/item_drill.h"
#include "exercise/read_drill.h"
#include "midi/ports.h"
#include "platform/staff.h"
#include "real/drill_fixture.h"

namespace drilltest {
namespace {

// The keyboard and the drill file belong to the fixture, so both last through the test body; the
// server, a member of the base, outlives them.
class ReadingDrill : public DrillTest {
  protected:
    // A failed ASSERT here leaves only this function, so the steps after it are skipped.
    void startPeers() override {
        // One note to read, the treble clef's G4, so that the test knows the answer.
        ::setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
        const std::filesystem::path folder = std::filesystem::path(data_.path()) / "zultra/drills";
        std::filesystem::create_directories(folder);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before anything else runs. With the range's two ends equal, G4 is the only note
        // that can be asked.
        std::ofstream(folder / "read-jack.drill")
            << "engine = \"read\"\nname.en = \"Read on JACK\"\ngroup.en = \"Reading\"\n"
               "[read]\nclef = \"treble\"\nrange = [\"G4\", \"G4\"]\n"
               "[[item]]\nkey = \"note\"\nlabel.en = \"Note\"\nnotes = [0]\n";
        ASSERT_TRUE(keyboard_.open("keys"));
        ASSERT_TRUE(server_.waitForPort("keys:out", 5s)) << "the test's keyboard did not come up";
    }
    testsupport::TempDir data_{"reading-data"};
    realtest::MidiSender keyboard_;
};

TEST_F(ReadingDrill, TheNoteOnTheStaffPlayedOnTheMidiKeyboardAnswersAndThenSounds) {
    ASSERT_EQ(started_, 1);
    ASSERT_TRUE(runUntil([] { return platform::isWindowVisible(shell::mainWindow); }));
    ASSERT_NE(midi::midiIn, 0u) << "the program did not open the keyboard as its In port";
    chooseDumpAsOutPort();
    // A fatal failure inside the helper returns only from the helper, so the test has to stop
    // itself here.
    if (HasFatalFailure())
        return;
    ASSERT_GE(drills::drillIndex("read-jack"), 0) << "the drill file was not loaded";

    // Drills > Reading > Read on JACK, as the menu's action.
    QAction* item = nullptr;
    // The text is compared without its mnemonic ampersands; text() returns a copy, so the menu
    // keeps them.
    for (QAction* action : backend_->widget(shell::mainWindow)->findChildren<QAction*>())
        if (action->text().remove(QLatin1Char('&')) == QStringLiteral("Read on JACK"))
            item = action;
    ASSERT_NE(item, nullptr) << "no \"Read on JACK\" in the menus";
    item->trigger();
    ASSERT_TRUE(runUntil(
        [] {
            return exercise::readDrillRunning() &&
                   exercise::itemDrill.state == exercise::STATE_WAITING;
        },
        10000))
        << "the drill did not start";
    ASSERT_NE(shell::staffPane, 0u);
    EXPECT_EQ(platform::staffOf(shell::staffPane).accessibleName, "Staff: G4");
    QWidget* staff = backend_->widget(shell::staffPane);
    ASSERT_NE(staff, nullptr);
    EXPECT_TRUE(staff->isVisible());
    EXPECT_EQ(staff->accessibleName().toStdString(), "Staff: G4");
    // That nothing was sent cannot be polled for, so the event loop runs for a fixed 300 ms, in
    // which a note sent too early could still show up in the dump.
    QTest::qWait(300);
    const std::vector<std::string> before = dumped();
    // A message starting with 9c is a Note-On on channel 13: 9 is the kind, c (12) the channel
    // counted from 0.
    EXPECT_EQ(std::count_if(before.begin(), before.end(),
                            [](const std::string& m) { return m.compare(0, 2, "9c") == 0; }),
              0)
        << "the question sounded before it was read: " << joined(before);

    // Note 67 is G4, seven semitones above middle C at 60. It goes out on channel 1, unlike the 9c
    // expected at the peer.
    keyboard_.send(0x90, 67, 90);
    keyboard_.send(0x80, 67, 0);
    ASSERT_TRUE(runUntil([] { return exercise::itemDrill.state == exercise::STATE_PAUSE; }, 10000))
        << "the keyboard's G4 was not taken; state " << exercise::itemDrill.state;
    // The cast is sound because the index was asserted to be non-negative above.
    const auto drill = static_cast<std::size_t>(drills::drillIndex("read-jack"));
    EXPECT_EQ(score::counters[drill].hits, 1);
    EXPECT_EQ(score::counters[drill].notes, 1);
    ASSERT_TRUE(runUntil(
        [&] {
            // 43 is hexadecimal for 67, the G4. The velocity 64 is 100, not the 90 sent by the
            // keyboard, so an unchanged echo of the key press would not match.
            const std::vector<std::string> m = dumped();
            return std::find(m.begin(), m.end(), std::string("9c 43 64")) != m.end();
        },
        5000))
        << "the G4 read never sounded; the peer saw: " << joined(dumped());

    QPushButton* end = visibleWidget<QPushButton>(QStringLiteral("End"));
    ASSERT_NE(end, nullptr);
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(runUntil([] { return exercise::host.currentModule == nullptr; }));
}

}  // namespace
}  // namespace drilltest
