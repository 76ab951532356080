// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A three-note chord drill on the real program: the chord reaches a JACK peer as real Note-On
// bytes, the real quick answer box names it, and the real score window counts it.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "exercise/chords.h"
#include "exercise/session.h"
#include "exercise/toolkit.h"
#include "platform/window.h"
#include "real/drill_fixture.h"
#include "resources/dialog_ids.h"
#include "score/counters.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

using namespace drilltest;

// Follows a single chord from the settings to the score. The test narrows the drill to one chord
// type, starts it with a click, takes the root from the current question, and holds the bytes the
// peer received against that root. It then answers in the quick box and checks the counters, the
// score window and the Note-Offs. Start-up and shutdown come from DrillTest, and dumped() reads
// the peer's file afresh at each call, so every wait sees the latest messages.
class ChordDrill : public DrillTest {};

TEST_F(ChordDrill, OnlyMajorFundamentalSendsRootPositionMajorChordsAndMajNamesThem) {
    ASSERT_EQ(started_, 1);
    ASSERT_TRUE(runUntil([] { return platform::isWindowVisible(shell::mainWindow); }));
    chooseDumpAsOutPort();
    // A failed ASSERT in the helper leaves only the helper, so the test has to stop itself here.
    if (HasFatalFailure())
        return;

    settings::SettingsRecord& s = settings::record;
    // With all types cleared and one set, the question is certain to be a major chord and only its
    // root varies.
    for (auto& flag : s.chords3Types)
        flag = 0;
    s.chords3Types[0] = 1;  // major, fundamental position
    s.chords3Augmented = 0;
    s.chords3Quick = 1;
    s.chords3Reference = 0;
    // Long enough for the chord to be still sounding when the answer comes, so the Note-Offs
    // checked later are due to the answer.
    s.chords3Duration = 900;
    s.chords3TimedTest = 0;

    // The live score window, open through the session.
    QPushButton* scoreButton = visibleWidget<QPushButton>(QStringLiteral("Score >>"));
    ASSERT_NE(scoreButton, nullptr);
    QTest::mouseClick(scoreButton, Qt::LeftButton);
    ASSERT_TRUE(runUntil([] { return shell::scoreWindow != 0; })) << "no score window";
    // Looks the label up again at each call, and gives a text no score can equal when it is
    // missing.
    auto field = [&](int id) {
        auto* label =
            qobject_cast<QLabel*>(backend_->widget(platform::getDlgItem(shell::scoreWindow, id)));
        return label ? label->text().toStdString() : std::string("(no label)");
    };
    EXPECT_EQ(field(resources::IDC_SCORE_CHORDS3_NOTES), "0");

    QPushButton* chords = visibleWidget<QPushButton>(QStringLiteral("Three-Note Chords"));
    ASSERT_NE(chords, nullptr);
    QTest::mouseClick(chords, Qt::LeftButton);
    // Waits for the messages as well as the state, because the peer's file can lag behind the
    // program.
    ASSERT_TRUE(runUntil(
        [&] {
            return exercise::chords3Module.state == exercise::STATE_PLAYING && dumped().size() >= 3;
        },
        10000))
        << "no chord came; the peer saw: " << joined(dumped());
    const int root = exercise::question.questionNotes[0];
    ASSERT_GE(root, 1);
    ASSERT_LE(root, 13);
    std::vector<std::string> messages = dumped();
    // A major chord in root position is the root, four and seven semitones up: root 1 gives keys
    // 1, 5 and 8, lowest first.
    EXPECT_EQ(
        joined({messages.begin(), messages.begin() + 3}),
        joined({noteMessage(true, root), noteMessage(true, root + 4), noteMessage(true, root + 7)}))
        << "root " << root;

    // The box over the piano: only the major chord's button can be pressed.
    ASSERT_NE(shell::quickBox, 0u) << "no quick answer box";
    QWidget* box = backend_->widget(shell::quickBox);
    ASSERT_NE(box, nullptr);
    QPushButton* major = visibleWidget<QPushButton>(QStringLiteral("major"), false, box);
    QPushButton* minor = visibleWidget<QPushButton>(QStringLiteral("minor"), false, box);
    ASSERT_NE(major, nullptr) << "no \"major\" button";
    ASSERT_NE(minor, nullptr) << "no \"minor\" button";
    EXPECT_TRUE(major->isEnabled());
    EXPECT_FALSE(minor->isEnabled());

    QTest::mouseClick(major, Qt::LeftButton);
    ASSERT_TRUE(
        runUntil([] { return exercise::chords3Module.state == exercise::STATE_PAUSE; }, 10000))
        << "the answer was not taken; module state " << exercise::chords3Module.state;
    EXPECT_EQ(score::counters[3].notes, 1);
    EXPECT_EQ(score::counters[3].hits, 1);
    EXPECT_EQ(score::counters[3].retry, 0);
    // The counter is already 1 here, but the window may be redrawn later, so its text is waited
    // for.
    EXPECT_TRUE(runUntil([&] { return field(resources::IDC_SCORE_CHORDS3_NOTES) == "1"; }))
        << "the score window shows " << field(resources::IDC_SCORE_CHORDS3_NOTES) << " notes";
    // One hit out of one note.
    EXPECT_EQ(field(resources::IDC_SCORE_CHORDS3_HITS), "100%");
    // The right answer silences the chord at once.
    ASSERT_TRUE(runUntil([&] { return dumped().size() >= 6; }, 5000)) << joined(dumped());
    messages = dumped();
    EXPECT_EQ(joined({messages.begin() + 3, messages.begin() + 6}),
              joined({noteMessage(false, root), noteMessage(false, root + 4),
                      noteMessage(false, root + 7)}));

    QPushButton* end = visibleWidget<QPushButton>(QStringLiteral("End"));
    ASSERT_NE(end, nullptr);
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(runUntil([] { return exercise::host.currentModule == nullptr; }));
    EXPECT_EQ(shell::quickBox, 0u);
}

}  // namespace
