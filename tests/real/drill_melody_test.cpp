// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A melody drill on the real program: its notes reach a JACK peer one after another, each for
// the note duration set, as the peer's own clock measures it.
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <string>
#include <vector>

#include "exercise/melody.h"
#include "exercise/session.h"
#include "exercise/toolkit.h"
#include "platform/window.h"
#include "real/drill_fixture.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

using namespace drilltest;

class MelodyDrill : public DrillTest {};

std::string described(const std::vector<realtest::DumpedEvent>& events) {
    std::string text;
    for (const realtest::DumpedEvent& e : events)
        text += (text.empty() ? "" : " | ") + std::to_string(e.frame) + ": " + e.bytes;
    return text;
}

TEST_F(MelodyDrill, SendsItsNotesOneAfterAnotherEachForTheNoteDuration) {
    ASSERT_EQ(started_, 1);
    ASSERT_TRUE(runUntil([] { return platform::isWindowVisible(shell::mainWindow); }));
    chooseDumpAsOutPort();
    if (HasFatalFailure())
        return;

    constexpr int kNotes = 5;
    constexpr int kDuration = 40;  // hundredths of a second
    settings::SettingsRecord& s = settings::record;
    s.melodyRange = 0;
    s.melodyScale = 1;
    s.melodyReference = 1;
    s.melodyDuration = kDuration;
    s.melodyNotes = kNotes;
    s.melodyTimedTest = 0;

    QPushButton* melody = visibleWidget<QPushButton>(QStringLiteral("Melody"));
    ASSERT_NE(melody, nullptr);
    QTest::mouseClick(melody, Qt::LeftButton);
    // Every note played once, the last one still sounding while the answer is awaited.
    ASSERT_TRUE(runUntil(
        [&] {
            return exercise::melodyState.state == exercise::STATE_WAITING &&
                   dumpedNotes().size() >= 2 * kNotes - 1;
        },
        15000))
        << "the melody did not play through; the peer saw: " << described(dumpedNotes());
    std::vector<int> notes(exercise::question.questionNotes,
                           exercise::question.questionNotes + kNotes);
    const std::vector<realtest::DumpedEvent> events = dumpedNotes();
    ASSERT_EQ(events.size(), static_cast<std::size_t>(2 * kNotes - 1)) << described(events);
    for (int i = 0; i < kNotes; ++i) {
        EXPECT_EQ(events[static_cast<std::size_t>(2 * i)].bytes, noteMessage(true, notes[i]))
            << described(events);
        if (i + 1 < kNotes) {
            EXPECT_EQ(events[static_cast<std::size_t>(2 * i + 1)].bytes,
                      noteMessage(false, notes[i]))
                << described(events);
        }
    }
    // Each note lasts 400 ms: its Note-Off goes with the next note's Note-On. 60 ms either way
    // allows for the server's periods (5.3 ms) and a busy machine, and still tells 0.4 s from
    // the neighbouring durations 0.3 s and 0.5 s, from the one-second waits and from the 0.1 s
    // floor.
    const long long expected = kFramesPerSecond * kDuration / 100;
    const long long tolerance = kFramesPerSecond * 60 / 1000;
    const long long together = 2 * 256;  // at most one period boundary between two sends
    for (int i = 0; i + 1 < kNotes; ++i) {
        const long long on = events[static_cast<std::size_t>(2 * i)].frame;
        const long long off = events[static_cast<std::size_t>(2 * i + 1)].frame;
        const long long next = events[static_cast<std::size_t>(2 * i + 2)].frame;
        EXPECT_LE(std::llabs(off - on - expected), tolerance)
            << "note " << i << " lasted " << (off - on) << " frames: " << described(events);
        EXPECT_LE(std::llabs(next - off), together) << described(events);
    }

    QPushButton* end = visibleWidget<QPushButton>(QStringLiteral("End"));
    ASSERT_NE(end, nullptr);
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(runUntil([] { return exercise::host.currentModule == nullptr; }));
    // "End" silences the last note.
    ASSERT_TRUE(runUntil([&] { return dumpedNotes().size() == 2 * kNotes; }, 5000))
        << described(dumpedNotes());
    EXPECT_EQ(dumpedNotes().back().bytes, noteMessage(false, notes[kNotes - 1]));
}

}  // namespace
