// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice history kept by the drills, on the real store in the test's own data folder.
#include <cstdlib>
#include <string>
#include <vector>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "exercise/chords.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "history/items.h"
#include "history/progress_window.h"
#include "history/recorder.h"
#include "platform/file_dialog.h"
#include "platform/practice_history.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "scorelog/log_file.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using exercise::question;
using sessiondriver::clickKey;

// Serves as the topic for start(), as the drill number expected in a kept row and as the index
// into score::counters, so the three numberings must agree.
constexpr int kMelodic = 0;

// Each test drives a started program through its own buttons and keys, then reads back what the
// drills stored. The usual order is start(), one or more clickKey() calls with a pump after each,
// end(), then rows().
class HistoryTest : public testsupport::ProgramTest {
  protected:
    // The base SetUp starts the program, so the interval settings are applied to a running copy
    // and must be in place before a test calls start(). Without the check on started, a failed
    // start would show up later as missing windows.
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        sessiondriver::useIntervalSettings(false);
    }
    // The drill buttons have consecutive ids from 1024, so topic 3 clicks 1027. The ASSERT leaves
    // only this helper when it fails; the calling test goes on.
    void start(int topic) {
        sim::click(child(1024 + topic));
        sim::pump();
        ASSERT_NE(exercise::host.currentModule, nullptr);
    }
    // The end button is a child of the main window too, and its id 1031 lies outside the 1024 to
    // 1028 used for topics 0 to 4.
    void end() {
        sim::click(child(1031));
        sim::pump();
    }
    // Reads through the program's open store, so it also sees answers of a session that is still
    // running. A failed read is reported but still returns the rows read so far, possibly none.
    std::vector<platform::AnswerRow> rows() {
        std::vector<platform::AnswerRow> all;
        EXPECT_TRUE(platform::historyRead(all, 0));
        return all;
    }
};

TEST_F(HistoryTest, EveryAnsweredQuestionIsKeptWithItsFirstAnswer) {
    ASSERT_TRUE(history::recording());
    start(kMelodic);
    // The notes are copied because question is shared state that the next question overwrites.
    const int n0 = question.questionNotes[0];
    const int n1 = question.questionNotes[1];
    // One key above the right one, or one below when the right note is key 25, so that the click
    // stays on the keyboard: 17 gives 18, 25 gives 24.
    const int wrong = n1 < 25 ? n1 + 1 : n1 - 1;
    // This wait is the reaction time expected below. The 500 ms before the retry must not be added
    // to it, which is why the row still has to say 300.
    sim::advance(300);
    // The reply is queued before the click, because the retry question opens while the wrong key
    // is being handled.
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
    // Intervals are kept as signed semitones from the first note: notes 10 and 17 give "+7", and
    // the wrong key 18 gives "+8" as the answer.
    EXPECT_EQ(first.asked, history::signedNumber(n1 - n0));
    EXPECT_EQ(first.answered, history::signedNumber(wrong - n0));
    EXPECT_FALSE(first.firstTryRight);
    EXPECT_EQ(first.retries, 1);
    // The wrong key counts as a retry and the right one as a hit, so a question put right at the
    // second attempt has one of each.
    EXPECT_EQ(first.hits, 1);
    EXPECT_EQ(first.notes, std::to_string(n0) + " " + std::to_string(n1));
    EXPECT_EQ(first.reactionMs, 300);

    sim::advance(4000);  // the pause, then the next question
    // Read only after the pause, since before it question still holds the notes of the question
    // just answered.
    const int m1 = question.questionNotes[1];
    clickKey(m1);
    sim::pump();
    // An unanswered question is not kept when the session ends.
    sim::advance(4000);
    // A third question is open at this point. The two rows expected below show that it was dropped
    // and that the second one was kept.
    end();
    kept = rows();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_TRUE(kept[1].firstTryRight);
    EXPECT_EQ(kept[1].answered, kept[1].asked);
    EXPECT_EQ(kept[1].retries, 0);
    // Both questions fall between one start() and one end(), so they carry the same session.
    EXPECT_EQ(kept[1].session, kept[0].session);
}

// A learner's three days: every drill practised each day, one interval always missed first.
class ThreeDaysTest : public HistoryTest {
  protected:
    // The clock is replaced before the program starts. It adds the simulated seconds to a fixed
    // base, so every sim::advance and sim::setNow also moves the date under which answers are
    // kept.
    void beforeStart() override {
        // 10:00 local time on a day far from any change of summer time.
        std::tm start{};
        // The tm fields count years from 1900 and months from 0, so these stand for 126 and June.
        // With tm_isdst at -1, mktime works out by itself whether summer time applies.
        start.tm_year = 2026 - 1900;
        start.tm_mon = 5;
        start.tm_mday = 10;
        start.tm_hour = 10;
        start.tm_isdst = -1;
        base = static_cast<std::int64_t>(std::mktime(&start));
        clockBase = base;
        history::wallClock = [] {
            return clockBase + static_cast<std::int64_t>(sim::now() / 1000);
        };
    }
    // Quick answers and timed tests are switched off so that answer() can play every chord and
    // melody key by key without a time limit.
    void SetUp() override {
        HistoryTest::SetUp();
        settings::SettingsRecord& s = settings::record;
        s.melodyReference = 0;
        // Must match the count of 4 that answer() uses for topic 2.
        s.melodyNotes = 4;  // the fewest the settings offer
        s.melodyDuration = 50;
        s.melodyTimedTest = 0;
        s.chords3Reference = 0;
        s.chords3Duration = 50;
        s.chords3Quick = 0;
        s.chords3TimedTest = 0;
        s.chords4Reference = 0;
        s.chords4Duration = 50;
        s.chords4Quick = 0;
        s.chords4TimedTest = 0;
    }

    // Answers the question on the piano: the notes still due, in order. The weak interval is
    // first answered a semitone too wide, then retried.
    void answer(int topic) {
        // The number of notes per question: two for either interval drill, four for the melody,
        // three and four for the chord drills. askedItem() and the loop below both depend on it.
        const int count = topic == 0 || topic == 1 ? 2 : (topic == 2 ? 4 : topic == 3 ? 3 : 4);
        const std::string asked = history::askedItem(topic, question.questionNotes, count);
        // The first melodic interval of the whole run becomes the weak one, so it is certain to be
        // asked at least once. Later questions with the same signed interval are missed as well.
        if (topic == 0 && weak.empty())
            weak = asked;
        sim::advance(200);
        if (topic == 0 && asked == weak) {
            const int n0 = question.questionNotes[0];
            const int n1 = question.questionNotes[1];
            // Rising 10 to 17 is answered with 18, so +7 is heard as +8; falling 10 to 7 is
            // answered with 6, so -3 is heard as -4. A repeated note takes the falling branch. At
            // the ends of the keyboard, keys 25 and 1, there is no wider key, and one two
            // semitones back is clicked instead, which is still wrong.
            const int wider = n1 > n0 ? (n1 < 25 ? n1 + 1 : n1 - 2) : (n1 > 1 ? n1 - 1 : n1 + 2);
            sim::answerMessageBox(platform::IDYES);
            clickKey(wider);
            sim::pump();
            ++weakAsked;
        }
        // Notes already marked as answered are skipped. In the melodic drill, for instance, the
        // key for the second note alone completes a question.
        for (int i = 0; i < count; ++i)
            if (question.answered[i] == 0) {
                clickKey(question.questionNotes[i]);
                sim::pump();
            }
        sim::advance(6000);  // the pause and the next question's notes
    }
    // Keeps 20 answers, four for each of the five drills. The wait at the end of the fourth
    // answer() brings up a fifth question, which end() discards.
    void practiseDay() {
        for (int topic = 0; topic < 5; ++topic) {
            start(topic);
            for (int q = 0; q < 4; ++q)
                answer(topic);
            end();
        }
    }
    // The texts the Progress window painted since `from`.
    std::vector<sim::TextRecord> paintedSince(std::size_t from) const {
        std::vector<sim::TextRecord> out;
        const auto& all = sim::texts();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].hwnd == history::progress.window)
                out.push_back(all[i]);
        return out;
    }

    // Static because the clock's lambda captures nothing and so cannot reach a member of the
    // fixture object.
    static inline std::int64_t clockBase = 0;
    std::int64_t base = 0;
    std::string weak;
    // Counts the misses actually played, so the test can tell that its check of the weak interval
    // has something to show.
    int weakAsked = 0;
};

TEST_F(ThreeDaysTest, ProgressShowsThreeDaysPerDrillAndTheMissedIntervalFirst) {
    for (int day = 0; day < 3; ++day) {
        // Jumps 24 hours on top of the few minutes the drills took, so each round starts shortly
        // after 10:00 on the next date and stays clear of midnight.
        if (day > 0)
            sim::setNow(sim::now() + 24u * 3600u * 1000u);
        practiseDay();
    }
    // Three days of five drills with four answers each.
    ASSERT_EQ(rows().size(), 60u);
    ASSERT_GT(weakAsked, 0);

    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_PROGRESS));
    sim::pump();
    const platform::Hwnd window = history::progress.window;
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(platform::isWindowVisible(window));
    sim::click(sim::findChildById(window, history::IDC_PROGRESS_RANGE_FIRST));  // 7 days
    const platform::TextMetrics metrics = platform::getTextMetrics(window);
    const platform::Rect client = platform::getClientRect(window);
    // The plot's place is computed with the window's own layout function from its present size and
    // font, so the pixels probed below follow any change of layout.
    const platform::Rect plot = history::progressLayout(client.width(), client.height(),
                                                        metrics.aveCharWidth, metrics.height)
                                    .plot;
    for (int topic = 0; topic < 5; ++topic) {
        SCOPED_TRACE(topic);
        // Taken before the drill is selected, so that everything painted for the new selection
        // counts and nothing from the previous drill does.
        const std::size_t from = sim::texts().size();
        sim::selectItem(sim::findChildById(window, history::IDC_PROGRESS_DRILLS), topic);
        sim::pump();
        // Forces any paint still pending; without it the texts and pixels read next could belong
        // to the drill shown before.
        platform::updateWindow(window);
        int labels = 0;
        for (const sim::TextRecord& t : paintedSince(from))
            if (t.text == "4 answers")
                ++labels;
        // One label for each practised day, each with that day's four answers.
        EXPECT_EQ(labels, 3);
        // The series on the last three of the seven days, and on no other (the score's points
        // cover the first-try ones where both are 100%).
        std::vector<int> days;
        for (int day = 0; day < 7; ++day) {
            // Columns run from 0, six days ago, to 6, today. Practice on the last three days must
            // therefore give 4, 5 and 6.
            const int x = history::chartX(day, 0, 7, plot);
            // The scan reaches four pixels past the plot at both ends, so a marker centred on the
            // edge is still found. The first match ends it, so a day is listed once.
            for (int y = plot.top - 4; y < plot.bottom + 4; ++y)
                if (platform::getPixel(window, x, y) == history::kFirstTryColor ||
                    platform::getPixel(window, x, y) == history::kScoreColor) {
                    days.push_back(day);
                    break;
                }
        }
        EXPECT_EQ(days, (std::vector<int>{4, 5, 6}));
    }

    // The melodic intervals' table: the weak interval on the first row, heard a semitone wider.
    const std::size_t from = sim::texts().size();
    sim::selectItem(sim::findChildById(window, history::IDC_PROGRESS_DRILLS), 0);
    sim::pump();
    platform::updateWindow(window);
    // Held in a local because firstRow points into it.
    const std::vector<sim::TextRecord> painted = paintedSince(from);
    int headingY = -1;
    for (const sim::TextRecord& t : painted)
        if (t.text == "Heard as")
            headingY = t.y;
    ASSERT_GE(headingY, 0);
    const sim::TextRecord* firstRow = nullptr;
    // The first cell is the topmost text below the heading and, among texts at the same height,
    // the leftmost. This relies on the cells of one row being painted at the same y.
    for (const sim::TextRecord& t : painted)
        if (t.y > headingY &&
            (!firstRow || t.y < firstRow->y || (t.y == firstRow->y && t.x < firstRow->x)))
            firstRow = &t;
    ASSERT_NE(firstRow, nullptr);
    EXPECT_EQ(firstRow->text, history::itemName(0, weak));
    const int size = std::atoi(weak.c_str());
    // Repeats the rule of answer() on the signed size: +7 becomes +8 and -3 becomes -4. Zero goes
    // to -1, as a repeated note does there.
    const std::string wider = history::signedNumber(size > 0 ? size + 1 : size - 1);
    bool heardAs = false;
    for (const sim::TextRecord& t : painted)
        heardAs = heardAs || (t.y == firstRow->y && t.text == history::itemName(0, wider));
    EXPECT_TRUE(heardAs) << history::itemName(0, wider);
}

// Goes the long way round, from the main window's score button to the score window and from its
// button to Progress, so both links are checked.
TEST_F(HistoryTest, TheScoreWindowsButtonOpensProgress) {
    sim::click(child(shell::kScoreButtonId));
    sim::pump();
    ASSERT_NE(shell::scoreWindow, 0u);
    sim::click(platform::getDlgItem(shell::scoreWindow, resources::IDC_SCORE_PROGRESS));
    sim::pump();
    ASSERT_NE(history::progress.window, 0u);
    EXPECT_EQ(platform::getWindowText(history::progress.window), "Zultra - Progress");
}

TEST_F(HistoryTest, AQuickAnswerIsKeptAsTheChordKindItNamed) {
    settings::SettingsRecord& s = settings::record;
    s.chords3Quick = 1;
    s.chords3Reference = 0;
    s.chords3TimedTest = 0;
    // Clearing all types before setting two leaves just two possible questions, so the test can
    // name the expected row whichever chord is drawn.
    for (auto& type : s.chords3Types)
        type = 0;
    s.chords3Types[0] = 1;  // major and minor, root position
    s.chords3Types[3] = 1;
    s.chords3Augmented = 0;
    start(3);
    ASSERT_NE(shell::quickBox, 0u);
    // The chord is drawn by the program, so the right button is looked up first and the other of
    // the two serves as the wrong answer.
    const bool major = exercise::chordButton(3) == resources::IDC_QUICK_MAJOR;
    sim::answerMessageBox(platform::IDYES);  // "wrong chord, retry?"
    sim::click(platform::getDlgItem(
        shell::quickBox, major ? resources::IDC_QUICK_MINOR : resources::IDC_QUICK_MAJOR));
    sim::pump();
    sim::click(platform::getDlgItem(
        shell::quickBox, major ? resources::IDC_QUICK_MAJOR : resources::IDC_QUICK_MINOR));
    sim::pump();
    const std::vector<platform::AnswerRow> kept = rows();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].asked, major ? "major/0" : "minor/0");
    // A quick button names only the kind of chord, so the answer has no inversion, while the asked
    // item keeps its "/0".
    EXPECT_EQ(kept[0].answered, major ? "minor" : "major");
    EXPECT_FALSE(kept[0].firstTryRight);
    EXPECT_EQ(kept[0].retries, 1);
    end();
}

TEST_F(HistoryTest, ExportWritesTheAnswersAsCsv) {
    start(kMelodic);
    clickKey(question.questionNotes[1]);
    sim::pump();
    end();
    const std::string file = configHome.path() + "/answers.csv";
    // The reply must be waiting before the menu is chosen, because the dialog opens inside that
    // command. Returning the path stands for the user picking it.
    sim::answerFileDialog([&](const sim::FileDialogRecord& r) {
        EXPECT_EQ(r.kind, platform::FileDialogKind::Save);
        EXPECT_EQ(r.request.defaultExtension, "csv");
        return file;
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_EXPORT_HISTORY));
    sim::pump();
    // Binary mode keeps the line ends as written, so that "\r\n" can be counted below.
    std::ifstream in(file, std::ios::binary);
    const std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the file begins with the heading.
    ASSERT_EQ(csv.rfind("time,session,drill,", 0), 0u);
    std::size_t lines = 0;
    for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2))
        ++lines;
    // The heading and the single answer, both ended by a line break.
    EXPECT_EQ(lines, 2u);
    EXPECT_NE(csv.find(",Melodic Intervals,"), std::string::npos);
}

TEST_F(HistoryTest, TheSettingsTurnTheHistoryOffAndDeleteItAfterAsking) {
    start(kMelodic);
    clickKey(question.questionNotes[1]);
    sim::pump();
    end();
    ASSERT_EQ(rows().size(), 1u);

    // Delete, answered with Return (which keeps) and then Yes; then the history is turned off.
    sim::onDialog([](platform::Hwnd dialog) {
        // These steps run while the settings dialog is open, inside the chooseMenu call further
        // down.
        EXPECT_EQ(platform::isDlgButtonChecked(dialog, resources::IDC_HISTORY_KEEP), 1);
        sim::answerMessageBoxWithReturn();
        sim::click(platform::getDlgItem(dialog, resources::IDC_HISTORY_DELETE));
        std::vector<platform::AnswerRow> kept;
        EXPECT_TRUE(platform::historyRead(kept, 0));
        EXPECT_EQ(kept.size(), 1u);
        sim::answerMessageBox(platform::IDYES);
        sim::click(platform::getDlgItem(dialog, resources::IDC_HISTORY_DELETE));
        // The vector still holds the row from the read before, so finding it empty also requires
        // historyRead to replace the contents instead of adding to them.
        EXPECT_TRUE(platform::historyRead(kept, 0));
        EXPECT_TRUE(kept.empty());
        // The box was checked on opening, so one click clears it; OK then applies the choice.
        sim::click(platform::getDlgItem(dialog, resources::IDC_HISTORY_KEEP));
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_HISTORY_SETTINGS));
    sim::pump();
    const auto& boxes = sim::messageBoxes();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes.back().text, "Delete the whole practice history? This cannot be undone.");
    EXPECT_FALSE(history::recording());
    // The default passed is 1, so a 0 can only come from the stored setting.
    EXPECT_EQ(platform::getPrivateProfileInt("History", "Keep", 1, "ZULTRA.INI"), 0);

    // Off: a drill keeps nothing, and says nothing about it.
    const std::size_t shown = sim::messageBoxes().size();
    start(kMelodic);
    clickKey(question.questionNotes[1]);
    sim::pump();
    end();
    EXPECT_EQ(sim::messageBoxes().size(), shown);
    std::vector<platform::AnswerRow> kept;
    // With recording off, the file is read directly by its path. It must still open, as an empty
    // history, after the deletion.
    EXPECT_EQ(platform::historyReadFile(history::historyPath(), kept),
              platform::HistoryOpenResult::Opened);
    EXPECT_TRUE(kept.empty());
}

// A history file of a learner's own, made by the store as the program makes it.
void writeLearner(const std::string& path, const std::vector<platform::AnswerRow>& answers) {
    platform::sqlite::SqliteHistory store;
    ASSERT_EQ(store.open(path), platform::HistoryOpenResult::Opened);
    for (const platform::AnswerRow& r : answers)
        store.append(r);
    store.commit();
    store.close();
}

platform::AnswerRow learnerAnswer(std::int64_t time, int drill, const std::string& asked,
                                  const std::string& first) {
    platform::AnswerRow r;
    r.time = time;
    r.drill = drill;
    r.asked = asked;
    r.answered = first;
    // Right only when both texts are equal, inversion included: "major/0" must be answered by
    // "major/0", and a plain "major" would count as wrong.
    r.firstTryRight = asked == first;
    r.keys = 1;
    r.hits = r.firstTryRight ? 1 : 0;
    return r;
}

// A score log of the given days back from today, each with the melodic intervals' score.
void writeScoreLog(const std::string& path, const std::vector<std::pair<int, int>>& daysAndScores) {
    std::ofstream out(path, std::ios::binary);
    const scorelog::HeaderBytes header = scorelog::newFileHeader();
    out.write(reinterpret_cast<const char*>(header.data()), header.size());
    for (const auto& [daysBack, score] : daysAndScores) {
        // Counts back in whole days of 86400 seconds from the real clock, so {1, 55} is this time
        // yesterday.
        const std::time_t when = std::time(nullptr) - daysBack * 86400;
        std::tm local{};
        localtime_r(&when, &local);
        score::ScoreCounters counters[drills::kClassicDrillCount] = {};
        // Only drill 0 gets notes and a score. The other four stay at zero and appear as "-" in
        // the comparison.
        counters[0].notes = 10;
        const int scores[drills::kClassicDrillCount] = {score, 0, 0, 0, 0};
        const scorelog::RecordBytes bytes =
            scorelog::toBytes(scorelog::makeRecord(local, counters, scores));
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
}

TEST_F(HistoryTest, AScoreLogIsShownBesideTheHistory) {
    const std::string log = configHome.path() + "/before.ZUS";
    // Yesterday has two records, 55 and 65, whose mean of 60 is the middle point; four records
    // thus give three points.
    writeScoreLog(log, {{2, 40}, {1, 55}, {1, 65}, {0, 80}});
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_PROGRESS));
    sim::pump();
    const platform::Hwnd window = history::progress.window;
    ASSERT_NE(window, 0u);
    sim::click(sim::findChildById(window, history::IDC_PROGRESS_RANGE_FIRST));  // 7 days
    sim::answerFileDialog(log);
    sim::click(sim::findChildById(window, history::IDC_PROGRESS_ADD_LOG));
    sim::pump();
    platform::updateWindow(window);
    // One point a day, the day's mean: 40, 60, 80 on the last three days.
    ASSERT_EQ(history::progress.scoreLog[0].size(), 3u);
    EXPECT_EQ(history::progress.scoreLog[0][1].score, 60);
    const platform::TextMetrics metrics = platform::getTextMetrics(window);
    const platform::Rect client = platform::getClientRect(window);
    const platform::Rect plot = history::progressLayout(client.width(), client.height(),
                                                        metrics.aveCharWidth, metrics.height)
                                    .plot;
    const int expected[3] = {40, 60, 80};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(platform::getPixel(window, history::chartX(4 + i, 0, 7, plot),
                                     history::chartY(expected[i], plot)),
                  history::kScoreLogColor)
            << i;
    bool legend = false;
    for (const sim::TextRecord& t : sim::texts())
        legend = legend || (t.hwnd == window && t.text == "Score log before");
    // The legend takes its name from the log's file name without the extension, here before.ZUS.
    EXPECT_TRUE(legend);
}

TEST_F(HistoryTest, ATeacherComparesThreeLearnersFiles) {
    const std::int64_t now = history::wallClock();
    const std::string alice = configHome.path() + "/class/alice/history.sqlite";
    const std::string bob = configHome.path() + "/class/bob/history.sqlite";
    const std::string carol = configHome.path() + "/class/carol.ZUS";
    // Four recent interval answers, two of them right, give 50%, and both misses are on "-3", the
    // minor third down. The chord answer from 20 days ago must add neither to the count of 4 nor
    // to the chord column.
    writeLearner(
        alice, {learnerAnswer(now - 3600, 0, "+7", "+7"), learnerAnswer(now - 3500, 0, "-3", "-4"),
                learnerAnswer(now - 3400, 0, "-3", "-4"), learnerAnswer(now - 3300, 0, "+7", "+7"),
                learnerAnswer(now - 20 * 86400, 3, "major/0", "minor")});
    // Two right out of three rounds to 67%. The only miss is on "minor/1", which makes it the
    // weakest item.
    writeLearner(bob, {learnerAnswer(now - 7200, 3, "major/0", "major/0"),
                       learnerAnswer(now - 7100, 3, "minor/1", "major"),
                       learnerAnswer(now - 7000, 3, "minor/1", "minor/1")});
    // The store has to make the folders for the two histories itself, but the score log is written
    // by a plain stream and needs this one.
    std::filesystem::create_directories(configHome.path() + "/class");
    writeScoreLog(carol, {{1, 72}});

    // The menu command asks for the first learner's file at once; the others come in through the
    // window's add button.
    sim::answerFileDialog(alice);
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_COMPARE));
    sim::pump();
    const platform::Hwnd window = history::progress.compareWindow;
    ASSERT_NE(window, 0u);
    for (const std::string& file : {bob, carol}) {
        sim::answerFileDialog(file);
        sim::click(sim::findChildById(window, history::IDC_COMPARE_ADD));
        sim::pump();
    }
    // Has the whole table painted again after all three are loaded, so the texts from here on hold
    // each row exactly once.
    platform::invalidateWindow(window);
    const std::size_t from = sim::texts().size();
    platform::updateWindow(window);
    ASSERT_EQ(history::progress.learners.size(), 3u);

    // Each learner's row: name, answers this week, the five drills, the weakest item.
    std::map<int, std::vector<std::string>> rowsByY;
    // Cells painted at the same height form one row, in painting order, and the map sorts the rows
    // from top to bottom.
    for (std::size_t i = from; i < sim::texts().size(); ++i)
        if (sim::texts()[i].hwnd == window)
            rowsByY[sim::texts()[i].y].push_back(sim::texts()[i].text);
    std::vector<std::vector<std::string>> table;
    for (const auto& [y, cells] : rowsByY)
        table.push_back(cells);
    ASSERT_EQ(table.size(), 4u);  // the headings and three learners
    EXPECT_EQ(table[1], (std::vector<std::string>{"alice", "4", "50%", "-", "-", "-", "-",
                                                  "minor third down"}));
    EXPECT_EQ(table[2], (std::vector<std::string>{"bob", "3", "-", "-", "-", "67%", "-",
                                                  "minor, first inversion"}));
    // A score log holds scores and no single answers, so there is no count, the score has no
    // percent sign, and the cell for the weakest item is absent.
    EXPECT_EQ(table[3], (std::vector<std::string>{"carol", "-", "72", "-", "-", "-", "-"}));
}

// A history that cannot be kept is told once; the drills, the scores and the settings go on.
class UnkeptHistoryTest : public HistoryTest {
  protected:
    // Both the obstacle and the reply must be ready before the start, because the message appears
    // while the program is starting.
    void beforeStart() override {
        // Where the file should be, a folder: nothing can be opened there.
        std::filesystem::create_directories(history::historyPath());
        sim::answerMessageBox([this](const sim::MessageBoxRecord& box) {
            told.push_back(box.text);
            return platform::IDOK;
        });
    }
    std::vector<std::string> told;
};

TEST_F(UnkeptHistoryTest, IsToldOnceAndThePracticeGoesOn) {
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "The practice history cannot be kept: " + history::historyPath() +
                           " cannot be created or written.");
    EXPECT_FALSE(history::recording());
    // Counted after the message at the start, so any further box during the drill would make the
    // last check fail.
    const std::size_t shown = sim::messageBoxes().size();
    start(kMelodic);
    clickKey(question.questionNotes[1]);
    sim::pump();
    end();
    // The score still counts the answer although no row could be stored.
    EXPECT_EQ(score::counters[kMelodic].hits, 1);
    EXPECT_EQ(sim::messageBoxes().size(), shown);
}

}  // namespace
