// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One melodic-interval drill as a user does it, on the real program: the question reaches the
// JACK peer, and the answer is a real click on the piano.
#include "real/drill_fixture.h"

namespace drilltest {
namespace {

class MelodicDrill : public DrillTest {};

TEST_F(MelodicDrill, PlaysTheQuestionToTheChosenPortAndTakesTheAnswerFromThePiano) {
    ASSERT_EQ(started_, 1);
    ASSERT_TRUE(runUntil([] { return platform::isWindowVisible(shell::mainWindow); }));

    chooseDumpAsOutPort();
    if (HasFatalFailure())
        return;
    QPushButton* pane = visibleWidget<QPushButton>(QStringLiteral("Out Port: "), true);
    // Nothing has been played yet.
    EXPECT_EQ(joined(dumped()), "");

    // -- A short question, no quick answer box, the first note marked.
    startMelodicQuestion();
    if (HasFatalFailure())
        return;
    const int first = exercise::question.questionNotes[0];
    const int second = exercise::question.questionNotes[1];
    ASSERT_GE(first, 1);
    ASSERT_LE(first, exercise::kKeyCount);
    ASSERT_GE(second, 1);
    ASSERT_LE(second, exercise::kKeyCount);
    EXPECT_EQ(exercise::question.answered[0], 1) << "the reference note is not marked";
    QPushButton* end = visibleWidget<QPushButton>(QStringLiteral("End"));
    ASSERT_NE(end, nullptr) << "the session did not relabel its buttons";
    EXPECT_FALSE(pane->isEnabled()) << "the panes stay usable during the session";

    // -- The answer: a click on the second note's key, at the pixel the keyboard draws it,
    //    given to the main window so that Qt finds the piano's client area under it.
    QWidget* mainOuter = backend_->widget(shell::mainWindow);
    QWidget* pianoOuter = backend_->widget(shell::pianoWindow);
    QWidget* keys = backend_->clientWidget(shell::pianoWindow);
    ASSERT_NE(mainOuter, nullptr);
    ASSERT_NE(pianoOuter, nullptr);
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(mainOuter->windowHandle(), nullptr);
    const QPoint frame(platform::getSystemMetrics(platform::Metric::CxDlgFrame),
                       platform::getSystemMetrics(platform::Metric::CyDlgFrame));
    EXPECT_EQ(keys->mapTo(pianoOuter, QPoint(0, 0)), frame)
        << "the keys are not inset by the frame";
    const QPoint inClient = keyPoint(second);
    ASSERT_EQ(exercise::keyAtPoint(inClient.x(), inClient.y()), second);
    const QPoint inWindow = pianoOuter->mapTo(mainOuter, frame + inClient);
    QTest::mouseClick(mainOuter->windowHandle(), Qt::LeftButton, {}, inWindow);

    // Answered: the note goes on for a second, then a second of silence, then the next question.
    ASSERT_TRUE(
        runUntil([] { return exercise::melodicModule.state == exercise::STATE_PAUSE; }, 10000))
        << "the answer was not taken; module state " << exercise::melodicModule.state;
    EXPECT_EQ(score::counters[0].notes, 1);
    EXPECT_EQ(score::counters[0].hits, 1);
    EXPECT_EQ(score::counters[0].retry, 0);
    ASSERT_TRUE(runUntil(
        [&] {
            return exercise::melodicModule.state != exercise::STATE_PAUSE &&
                   exercise::question.sounding[0] == 1 && dumped().size() >= 5;
        },
        10000))
        << "no next question; the peer saw: " << joined(dumped());

    // -- "End" stops the next question where it is.
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(runUntil([] { return exercise::host.currentModule == nullptr; }))
        << "the session did not end";
    auto* firstButton = qobject_cast<QPushButton*>(backend_->widget(shell::exerciseButtons[0]));
    ASSERT_NE(firstButton, nullptr);
    EXPECT_EQ(firstButton->text(), QStringLiteral("Melodic Intervals"));
    EXPECT_EQ(end->text(), QStringLiteral("Melody"));

    // -- What the peer received: the question's two notes, each on then off, in order; then the
    //    next question's notes, every one of them silenced by the end.
    runUntil([&] { return realtest::notesBalanced(dumped()); }, 3000);
    const std::vector<std::string> messages = dumped();
    const std::vector<std::string> question = {noteMessage(true, first), noteMessage(false, first),
                                               noteMessage(true, second),
                                               noteMessage(false, second)};
    ASSERT_GE(messages.size(), 6u) << joined(messages);
    EXPECT_EQ(joined({messages.begin(), messages.begin() + 4}), joined(question))
        << "notes " << first << " and " << second << "; the peer saw: " << joined(messages);
    const std::vector<std::string> rest(messages.begin() + 4, messages.end());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // One note at a time: each Note-On is followed by its own Note-Off.
        const std::string expected = i % 2 == 0 ? "9c " : "8c ";
        EXPECT_EQ(rest[i].substr(0, 3), expected) << joined(rest);
        EXPECT_EQ(rest[i].substr(6), "64") << rest[i];
        if (i % 2 == 1) {
            EXPECT_EQ(rest[i].substr(3, 2), rest[i - 1].substr(3, 2)) << joined(rest);
        }
    }
    EXPECT_EQ(rest.size() % 2, 0u) << "a note of the next question still sounds: " << joined(rest);
    EXPECT_TRUE(realtest::notesBalanced(messages)) << joined(messages);
}

}  // namespace
}  // namespace drilltest
