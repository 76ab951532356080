// The practice history kept by the drills, on the real store in the test's own data folder.
#include <cstdlib>
#include <string>
#include <vector>

#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "history/items.h"
#include "history/recorder.h"
#include "platform/practice_history.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "score/counters.h"

namespace {

namespace sim = platform::sim;
using exercise::question;
using sessiondriver::clickKey;

constexpr int kMelodic = 0;

class HistoryTest : public testsupport::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        sessiondriver::useIntervalSettings(false);
    }
    void start(int topic) {
        sim::click(child(1024 + topic));
        sim::pump();
        ASSERT_NE(exercise::host.currentModule, nullptr);
    }
    void end() {
        sim::click(child(1031));
        sim::pump();
    }
    std::vector<platform::AnswerRow> rows() {
        std::vector<platform::AnswerRow> all;
        EXPECT_TRUE(platform::historyRead(all, 0));
        return all;
    }
};

TEST_F(HistoryTest, EveryAnsweredQuestionIsKeptWithItsFirstAnswer) {
    ASSERT_TRUE(history::recording());
    start(kMelodic);
    const int n0 = question.questionNotes[0];
    const int n1 = question.questionNotes[1];
    const int wrong = n1 < 25 ? n1 + 1 : n1 - 1;
    sim::advance(300);
    sim::answerMessageBox(platform::IDYES);  // "Wrong note, retry?"
    clickKey(wrong);
    sim::pump();
    sim::advance(500);
    clickKey(n1);
    sim::pump();
    // Handed over at the end of the question: there before the session ends.
    std::vector<platform::AnswerRow> kept = rows();
    ASSERT_EQ(kept.size(), 1u);
    const platform::AnswerRow& first = kept[0];
    EXPECT_EQ(first.drill, kMelodic);
    EXPECT_EQ(first.asked, history::signedNumber(n1 - n0));
    EXPECT_EQ(first.answered, history::signedNumber(wrong - n0));
    EXPECT_FALSE(first.firstTryRight);
    EXPECT_EQ(first.retries, 1);
    EXPECT_EQ(first.hits, 1);
    EXPECT_EQ(first.notes, std::to_string(n0) + " " + std::to_string(n1));
    EXPECT_EQ(first.reactionMs, 300);

    sim::advance(4000);  // the pause, then the next question
    const int m1 = question.questionNotes[1];
    clickKey(m1);
    sim::pump();
    // An unanswered question is not kept when the session ends.
    sim::advance(4000);
    end();
    kept = rows();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_TRUE(kept[1].firstTryRight);
    EXPECT_EQ(kept[1].answered, kept[1].asked);
    EXPECT_EQ(kept[1].retries, 0);
    EXPECT_EQ(kept[1].session, kept[0].session);
}

}  // namespace
