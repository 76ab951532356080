// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening score logs and the update flows, on the simulated desktop with real files.
#include "scorelog/score_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/window.h"
#include "program/program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "scorelog/log_file.h"
#include "shell/main_layout.h"
#include "support/local_time.h"

namespace {

namespace sim = platform::sim;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Runs opening, updating and offering to update a score log through the simulated desktop, with
// real files in the test's configuration directory. The fixture fixes the clock and removes the
// waiting for locks, so a record's bytes are known in advance and a busy log fails without delay.
// A test usually opens a log, calls practise() to make unlogged scores, sets the answers for the
// dialogs to come, runs an update and then compares the file, the record count, the message and
// the unlogged flag. After a refused update the file must hold no part of a new record and the
// scores must still be there for the next try.
const Bytes kHeader = {'Z', 'U', 'L', 'T', 'R', 'A', 'S', 0, 1, 0};

std::tm fixedClock() {
    return testsupport::localTime(2005, 3, 7, 14, 30);
}

// A file that cannot be opened reads as an empty array, so comparing with expected bytes also
// shows that the file exists.
Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content, which lets a test change a log behind the program's back while it is
// open.
void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A log of `records` records, each the March update with a score of 50.
Bytes logOf(std::size_t records) {
    // The result is 10 + 38 * records bytes long. Its score of 50 tells these records from the 64
    // that practise() leads to, so a test can see which record was added.
    Bytes bytes = kHeader;
    score::ScoreCounters counters[drills::kClassicDrillCount] = {};
    counters[0] = {2, 1, 0, 0, 0, 1, 0};
    const int scores[drills::kClassicDrillCount] = {50, 0, 0, 0, 0};
    const scorelog::RecordBytes record =
        scorelog::toBytes(scorelog::makeRecord(fixedClock(), counters, scores));
    for (std::size_t i = 0; i < records; ++i)
        bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

// The Log item must be a plain command, with no popup, at index 4 of seven. Counting it over the
// whole bar catches a second one added when another log is opened.
bool menuBarHasLog() {
    const auto items = platform::menuItems(platform::getMenu(shell::mainWindow));
    int logs = 0;
    for (const auto& item : items)
        logs += item.id == resources::IDM_LOG && item.popup == 0 ? 1 : 0;
    return items.size() == 7 && items[4].id == resources::IDM_LOG && logs == 1;
}

// Shared ground for the tests below: it swaps the clock and the lock wait for fixed ones and gives
// paths inside the test's own directory.
class ScoreLog : public testsupport::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        scorelog::localNow = fixedClock;
        scorelog::pauseForLock = [](int) {};  // a busy log is tried again at once
    }
    // A failed ASSERT leaves the test body early but this still runs, so a lock or disk limit set
    // by one test does not reach the next. The lock on week.ZUS is the one released here; a test
    // that holds another file has to let it go itself.
    void TearDown() override {
        sim::releaseFileLock(path("week.ZUS"));
        sim::limitDisk(SIZE_MAX);
        ProgramTest::TearDown();
    }
    std::string path(const std::string& name) const { return configHome.path() + "/" + name; }

    // Melodic Intervals practised: 10 notes, 7 hits, 2 retries, 1 repeat, 5:30 (score 64).
    void practise() {
        // Both are needed: the offer to update stays silent without notes, and also when the
        // unlogged flag is 0. The score is not set here, the update works it out from the
        // counters.
        score::counters[0] = {10, 7, 2, 1, 0, 5, 30};
        scorelog::scoresUnlogged = 1;
    }
    // Returns the newest message of those gathered so far. Older ones stay in the list, so where
    // the same text may have appeared before, compare the number of boxes as well.
    std::string lastMessage() const {
        return sim::messageBoxes().empty() ? "" : sim::messageBoxes().back().text;
    }
};

TEST_F(ScoreLog, ANameThatDoesNotExistBecomesANewEmptyLogInItsWindow) {
    // The .txt name is turned into week.ZUS, and that is the file created and shown in the window
    // title.
    ASSERT_EQ(scorelog::openScoreLogByName(path("week.txt")), 1);
    EXPECT_EQ(readBytes(path("week.ZUS")), kHeader);
    EXPECT_EQ(scorelog::scoreLogPath, path("week.ZUS"));
    EXPECT_EQ(scorelog::scoreLogCount(), 0);
    ASSERT_NE(shell::scoreLogWindow, 0u);
    EXPECT_EQ(platform::getWindowText(shell::scoreLogWindow),
              "Zultra Score Log - " + path("week.ZUS"));
    EXPECT_TRUE(menuBarHasLog());
    const platform::Hmenu menu = platform::getMenu(shell::mainWindow);
    for (int id : {resources::IDM_CLOSE_SCORE_LOG, resources::IDM_PRINT_SCORE_LOG,
                   resources::IDM_COPY_SCORE_LOG})
        EXPECT_EQ(platform::getMenuState(menu, static_cast<unsigned>(id), platform::MF_BYCOMMAND),
                  static_cast<int>(platform::MF_ENABLED));

    // A second log replaces the first in the same window; the bar keeps one "&Log!".
    writeBytes(path("other.ZUS"), logOf(3));
    // Kept so that the next open can be shown to reuse this very window and not make another.
    const platform::Hwnd window = shell::scoreLogWindow;
    ASSERT_EQ(scorelog::openScoreLogByName(path("other.ZUS")), 1);
    EXPECT_EQ(shell::scoreLogWindow, window);
    EXPECT_EQ(scorelog::scoreLogCount(), 3);
    EXPECT_TRUE(menuBarHasLog());

    // Closing the window closes the log and takes "&Log!" away.
    sim::close(window);
    // The log's state goes with its window: the count falls to 0, the bar returns to six items and
    // the copy command is grayed.
    EXPECT_EQ(shell::scoreLogWindow, 0u);
    EXPECT_EQ(scorelog::scoreLogCount(), 0);
    EXPECT_EQ(platform::getMenuItemCount(platform::getMenu(shell::mainWindow)), 6);
    EXPECT_EQ(platform::getMenuState(platform::getMenu(shell::mainWindow),
                                     resources::IDM_COPY_SCORE_LOG, platform::MF_BYCOMMAND),
              static_cast<int>(platform::MF_GRAYED));
}

// Opens a good log of two records first. Each refusal must then leave three things alone: the
// refused file, the path of the open log and its record count.
TEST_F(ScoreLog, BadFilesAreRefusedWithTheirMessageAndTheOpenLogStays) {
    writeBytes(path("open.ZUS"), logOf(2));
    ASSERT_EQ(scorelog::openScoreLogByName(path("open.ZUS")), 1);

    Bytes versionTwo = logOf(1);
    // Byte 8 holds the version; the rest, its one record included, is in order, so the version
    // alone causes the refusal.
    versionTwo[8] = 2;
    Bytes big = logOf(0);
    // 71680 bytes with a proper header, past the 65535 bytes of records the reader takes.
    big.resize(70 * 1024, 0);
    struct Case {
        const char* name;
        Bytes bytes;
        std::string message;
    };
    const Case cases[] = {
        {"pdf.ZUS",
         {'%', 'P', 'D', 'F', '-', '1', '.', '4', 0, 0, 0, 0},
         "%s is not a valid Zultra file."},
        {"v2.ZUS", versionTwo, "%s was created with another version of Zultra, unable to read it."},
        {"nine.ZUS", Bytes(kHeader.begin(), kHeader.end() - 1), "Error reading %s."},
        {"big.ZUS", big, "Error reading %s."},
    };
    for (const Case& c : cases) {
        writeBytes(path(c.name), c.bytes);
        // The answer is set before the call, because the message box comes up while the open is
        // running.
        sim::answerMessageBox(platform::IDOK);
        EXPECT_EQ(scorelog::openScoreLogByName(path(c.name)), 0) << c.name;
        std::string expected = c.message;
        // Replaces the two characters of %s with the full path, as the program's message shows it.
        expected.replace(expected.find("%s"), 2, path(c.name));
        EXPECT_EQ(lastMessage(), expected);
        // Byte for byte the same, so a refused file is neither repaired nor replaced by a new
        // empty log.
        EXPECT_EQ(readBytes(path(c.name)), c.bytes) << c.name;
        EXPECT_EQ(scorelog::scoreLogPath, path("open.ZUS")) << c.name;
        EXPECT_EQ(scorelog::scoreLogCount(), 2) << c.name;
    }

    // A directory by the log's name cannot become a log.
    fs::create_directory(path("dir.ZUS"));
    sim::answerMessageBox(platform::IDOK);
    EXPECT_EQ(scorelog::openScoreLogByName(path("dir.ZUS")), 0);
    EXPECT_EQ(lastMessage(), "Error creating " + path("dir.ZUS") + ".");
    EXPECT_EQ(scorelog::scoreLogCount(), 2);

    // Ten bytes of anything are an empty log.
    writeBytes(path("ten.ZUS"), Bytes(10, 0x5A));
    // At exactly the header's length with no records after it, the content is not checked against
    // the signature.
    EXPECT_EQ(scorelog::openScoreLogByName(path("ten.ZUS")), 1);
    EXPECT_EQ(scorelog::scoreLogCount(), 0);
}

// The full path of an update by command: the dialog is answered with OK, the record is appended,
// and then the scores are reset. The bytes are compared whole, so a change in the score, the time
// or the layout shows up here.
TEST_F(ScoreLog, AnUpdateAppendsTheRecordOfTheScoresAndResetsThem) {
    ASSERT_EQ(scorelog::openScoreLogByName(path("week.ZUS")), 1);
    practise();
    // Set before the command runs, since the click has to come from inside the dialog the command
    // opens.
    sim::onDialog([](platform::Hwnd d) { sim::click(sim::findChildById(d, resources::IDC_OK)); });
    scorelog::updateScoreLogCommand();

    const Bytes record = {'0', '3', '-', '0', '7', '-', '0', '5', ' ', '1', '4',  ':', '3',
                          '0', 0,   0,   1,   0,   64,  0,   0,   0,   0,   0,    0,   0,
                          0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0x4A, 0x01};
    Bytes expected = kHeader;
    expected.insert(expected.end(), record.begin(), record.end());
    EXPECT_EQ(readBytes(path("week.ZUS")), expected);
    EXPECT_EQ(scorelog::scoresUnlogged, 0);
    EXPECT_EQ(scorelog::scoreLogCount(), 1);
    EXPECT_EQ(score::counters[0].notes, 0);
    // The counters are cleared by the update itself, and no reset warning is left open asking
    // about scores already in the log.
    EXPECT_EQ(sim::findDialog(resources::DLG_RESET_WARNING), 0u);
}

// Covers the two ways out before anything is written: Cancel in the update dialog, and OK there
// followed by cancelling the choice of a file, which is asked for as no log is open. The ten notes
// must survive both.
TEST_F(ScoreLog, TheUpdateCommandCancelledOrWithoutALogChangesNothing) {
    practise();
    sim::onDialog(
        [](platform::Hwnd d) { sim::click(sim::findChildById(d, resources::IDC_CANCEL)); });
    scorelog::updateScoreLogCommand();
    EXPECT_EQ(score::counters[0].notes, 10);

    // OK, but the open dialog is cancelled: no record, no reset.
    sim::onDialog([](platform::Hwnd d) { sim::click(sim::findChildById(d, resources::IDC_OK)); });
    // An empty name is how the simulated file dialog reports a cancel.
    sim::answerFileDialog("");
    scorelog::updateScoreLogCommand();
    EXPECT_EQ(score::counters[0].notes, 10);
    EXPECT_EQ(shell::scoreLogWindow, 0u);
    ASSERT_EQ(sim::fileDialogs().size(), 1u);
    EXPECT_EQ(sim::fileDialogs()[0].request.title, "Zultra - Open Score Log");
    // The open dialog must carry the create prompt flag, as a name that does not exist becomes a
    // new log.
    EXPECT_TRUE(sim::fileDialogs()[0].request.flags & platform::OFN_CREATEPROMPT);
}

// The limit for appending is lower than the one for reading: a file of 59974 bytes still takes a
// record, one of 60012 does not, yet both can be opened and listed.
TEST_F(ScoreLog, TheAppendLimitRefusesAFullFileAndTheWindowListsWhatItHolds) {
    writeBytes(path("full.ZUS"), logOf(1578));  // 59974 bytes
    ASSERT_EQ(scorelog::openScoreLogByName(path("full.ZUS")), 1);
    practise();
    scorelog::updateScoreLog();
    // 59974 + 38 bytes; the file may pass 60000 with its last record, as its size before the
    // append is what decides.
    EXPECT_EQ(fs::file_size(path("full.ZUS")), 60012u);
    EXPECT_EQ(scorelog::scoresUnlogged, 0);

    practise();
    sim::answerMessageBox(platform::IDOK);
    scorelog::updateScoreLog();
    EXPECT_EQ(lastMessage(), "Score log file is too big, create a new file");
    // The refusal writes nothing, the window keeps its 1579 records, and the flag stays 1 so the
    // scores can go to another file.
    EXPECT_EQ(fs::file_size(path("full.ZUS")), 60012u);
    EXPECT_EQ(scorelog::scoreLogCount(), 1579);
    EXPECT_EQ(scorelog::scoresUnlogged, 1);
}

TEST_F(ScoreLog, AShortWriteLeavesNoPartOfTheRecordBehind) {
    writeBytes(path("week.ZUS"), logOf(2));
    ASSERT_EQ(scorelog::openScoreLogByName(path("week.ZUS")), 1);
    practise();
    // A record needs 38 bytes, so 20 let the write begin but not finish.
    sim::limitDisk(20);  // the disk fills up halfway through the record
    sim::answerMessageBox(platform::IDOK);
    scorelog::updateScoreLog();
    EXPECT_EQ(lastMessage(), "Error writing " + path("week.ZUS") + ".");
    // The part already written must be taken off again. Left in place it would put the next record
    // off the 38-byte steps the reader counts in.
    EXPECT_EQ(readBytes(path("week.ZUS")), logOf(2));
    EXPECT_EQ(scorelog::scoresUnlogged, 1);
    EXPECT_EQ(scorelog::scoreLogCount(), 2) << "the window lists what the file holds";

    // With room again, the next record lands where a record belongs, and is the one added.
    sim::limitDisk(SIZE_MAX);
    // No practise() before this call: what gets written is the scores the failed update kept.
    scorelog::updateScoreLog();
    EXPECT_EQ(fs::file_size(path("week.ZUS")), 10u + 3 * 38);
    EXPECT_EQ(scorelog::scoreLogCount(), 3);
    std::vector<scorelog::ScoreLogRecord> records;
    ASSERT_EQ(scorelog::readScoreLog(path("week.ZUS"), records), 1);
    // The last record scores 64 where the two older ones score 50, so it is the new one and not a
    // leftover.
    EXPECT_EQ(records.back().topics[0].score, 64);
}

TEST_F(ScoreLog, AFileCutShortWhileOpenGetsItsNewRecordOnAWholeRecordBoundary) {
    writeBytes(path("week.ZUS"), logOf(2));
    ASSERT_EQ(scorelog::openScoreLogByName(path("week.ZUS")), 1);
    Bytes cut = logOf(2);
    // 53 bytes: the header, one whole record and 5 bytes of the second.
    cut.resize(10 + 38 + 5);  // another program cut it in the middle of the second record
    writeBytes(path("week.ZUS"), cut);
    practise();
    scorelog::updateScoreLog();
    // 86 bytes, not 91: the new record starts at byte 48, over the 5 odd bytes. Added after them
    // it would be read shifted by 5 and come out as nonsense.
    EXPECT_EQ(std::filesystem::file_size(path("week.ZUS")), 10u + 2 * 38);
    std::vector<scorelog::ScoreLogRecord> records;
    ASSERT_EQ(scorelog::readScoreLog(path("week.ZUS"), records), 1);
    EXPECT_EQ(records.back().topics[0].score, 64);
    EXPECT_EQ(scorelog::scoresUnlogged, 0);

    // Shorter than its header, it is not a log any more: nothing is written to it.
    writeBytes(path("week.ZUS"), Bytes(kHeader.begin(), kHeader.begin() + 4));
    practise();
    sim::answerMessageBox(platform::IDOK);
    scorelog::updateScoreLog();
    EXPECT_EQ(lastMessage(), "Error writing " + path("week.ZUS") + ".");
    // The four bytes stay four: the update does not complete the header to make the file a log
    // again.
    EXPECT_EQ(std::filesystem::file_size(path("week.ZUS")), 4u);
}

// The waits an update made for a busy log, and the one after which the other copy lets it go
// (0: it never does).
int waits = 0;
// Set by the test before each update and read by countWait, which is handed nothing but the
// milliseconds; busyPath reaches it the same way.
int releasedAfter = 0;
std::string busyPath;
// Takes the place of the real pause, so the waits are counted and no time passes. The count is
// raised before it is compared, so it is at least 1 and a releasedAfter of 0 does not match.
void countWait(int ms) {
    EXPECT_EQ(ms, 100);
    if (++waits == releasedAfter)
        sim::releaseFileLock(busyPath);
}

// Another copy holds the lock only while it appends: the update waits for it, up to 2 s, and a
// log held longer is named as busy. A file that went is an opening error at once.
TEST_F(ScoreLog, ALogHeldElsewhereIsWaitedForThenNamedAsBusy) {
    ASSERT_EQ(scorelog::openScoreLogByName(path("week.ZUS")), 1);
    scorelog::pauseForLock = countWait;
    busyPath = path("week.ZUS");
    struct Case {
        int releasedAfter;
        int waits;
        bool written;
    };
    // In the first case the lock goes during the third wait and the record is written. In the
    // second it stays, and 20 waits of 100 ms make up the 2 s before the update gives up.
    for (const Case c : {Case{3, 3, true}, Case{0, 20, false}}) {
        SCOPED_TRACE(c.releasedAfter);
        waits = 0;
        releasedAfter = c.releasedAfter;
        // The list of boxes grows through the test, so the check below compares with this count:
        // no box for the update that succeeds and one for the one that fails.
        const std::size_t messages = sim::messageBoxes().size();
        practise();
        sim::holdFileLock(path("week.ZUS"));
        if (!c.written)
            sim::answerMessageBox(platform::IDOK);
        EXPECT_EQ(scorelog::updateScoreLog(), c.written ? 1 : 0);
        EXPECT_EQ(waits, c.waits);
        // The same 48 bytes in both cases: the first update adds the single record, the second
        // adds nothing.
        EXPECT_EQ(fs::file_size(path("week.ZUS")), 10u + 38);
        EXPECT_EQ(scorelog::scoreLogCount(), 1) << "the window lists what the file holds";
        EXPECT_EQ(scorelog::scoresUnlogged, c.written ? 0 : 1);
        EXPECT_EQ(sim::messageBoxes().size(), messages + (c.written ? 0 : 1));
    }
    EXPECT_EQ(lastMessage(), path("week.ZUS") + " is in use by another Zultra.");

    // The lock is released before the file is removed, so the missing file is the one thing left
    // to fail on.
    sim::releaseFileLock(path("week.ZUS"));
    fs::remove(path("week.ZUS"));
    waits = 0;
    sim::answerMessageBox(platform::IDOK);
    scorelog::updateScoreLog();
    EXPECT_EQ(lastMessage(), "Error opening " + path("week.ZUS") + ".");
    EXPECT_EQ(waits, 0) << "a file that is not there is not waited for";
    // An update does not create the log anew, and the window goes on listing the record it had
    // read.
    EXPECT_FALSE(fs::exists(path("week.ZUS")));
    EXPECT_EQ(scorelog::scoreLogCount(), 1);
}

// A pipe can carry a log's name, and opening one for writing blocks until something reads from it.
// The open has to turn it down first, with the message a directory gets.
TEST_F(ScoreLog, AFifoNamedAsTheLogIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(path("pipe.ZUS").c_str(), 0600), 0);
    sim::answerMessageBox(platform::IDOK);
    // Opened as a new log it would wait for a reader for ever, before the window shows.
    EXPECT_EQ(scorelog::openScoreLogByName(path("pipe.ZUS")), 0);
    EXPECT_EQ(lastMessage(), "Error creating " + path("pipe.ZUS") + ".");
    // The pipe is still a pipe: it was not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(fs::status(path("pipe.ZUS"))));
    EXPECT_EQ(shell::scoreLogWindow, 0u);
}

TEST_F(ScoreLog, AnUpdateWritesNothingToAFileThatIsNoLongerALog) {
    ASSERT_EQ(scorelog::openScoreLogByName(path("week.ZUS")), 1);
    // Longer than the 10-byte header, so it fails on its signature and gets the message for a
    // foreign file; the 4-byte file above fails on its length and gets a writing error.
    const std::string text = "notes of another program\n";
    writeBytes(path("week.ZUS"), Bytes(text.begin(), text.end()));
    practise();
    sim::answerMessageBox(platform::IDOK);
    scorelog::updateScoreLog();
    EXPECT_EQ(lastMessage(), path("week.ZUS") + " is not a valid Zultra file.");
    // The update looks at the file as it is now and does not rely on what was read when the log
    // was opened.
    EXPECT_EQ(readBytes(path("week.ZUS")), Bytes(text.begin(), text.end()));
    EXPECT_EQ(scorelog::scoresUnlogged, 1);
}

TEST_F(ScoreLog, AnUpdateThatCannotWriteKeepsTheScoresForTheNextOne) {
    ASSERT_EQ(scorelog::openScoreLogByName(path("week.ZUS")), 1);
    practise();
    // With the fixture's empty pause the retries run out at once, so the test does not take the 2
    // s.
    sim::holdFileLock(path("week.ZUS"));  // another copy of the program is appending
    sim::onDialog([](platform::Hwnd d) { sim::click(sim::findChildById(d, resources::IDC_OK)); });
    sim::answerMessageBox(platform::IDOK);
    scorelog::updateScoreLogCommand();
    EXPECT_EQ(lastMessage(), path("week.ZUS") + " is in use by another Zultra.");
    EXPECT_EQ(readBytes(path("week.ZUS")), kHeader);
    // The command resets the scores after a write that succeeded; resetting them regardless would
    // lose the practice here, as no record holds it.
    EXPECT_EQ(score::counters[0].notes, 10);
    EXPECT_EQ(scorelog::scoresUnlogged, 1);

    // Once the other copy is done, the same command writes the kept scores, then resets them.
    sim::releaseFileLock(path("week.ZUS"));
    sim::onDialog([](platform::Hwnd d) { sim::click(sim::findChildById(d, resources::IDC_OK)); });
    scorelog::updateScoreLogCommand();
    // One record and not two: the failed attempt left nothing in the file.
    EXPECT_EQ(fs::file_size(path("week.ZUS")), 10u + 38);
    std::vector<scorelog::ScoreLogRecord> records;
    ASSERT_EQ(scorelog::readScoreLog(path("week.ZUS"), records), 1);
    EXPECT_EQ(records.back().topics[0].score, 64);
    EXPECT_EQ(score::counters[0].notes, 0);
    EXPECT_EQ(scorelog::scoresUnlogged, 0);
}

// Goes through the offer's conditions and then its answers. The asked counter runs on through the
// whole test, so each expected number includes the questions before it.
TEST_F(ScoreLog, TheOfferAsksOnlyForUnloggedPracticeAndEscapeAnswersNo) {
    int asked = 0;
    // Sets the answer for the next question. The button is captured by value, as the handler runs
    // after this function has returned, while asked is shared by reference with the test.
    auto answer = [&asked](int button) {
        sim::onDialog([&asked, button](platform::Hwnd d) {
            ++asked;
            ASSERT_NE(sim::findDialog(resources::DLG_SCORE_LOG_QUESTION), 0u);
            // Escape is No, as the close box is.
            if (button == resources::IDC_LOG_NO && asked == 1)
                sim::key(d, platform::VK_ESCAPE);
            else
                sim::click(sim::findChildById(d, button));
        });
    };
    // The flag is set but there are no notes, so there is nothing to offer; the next step tries
    // the reverse, notes with the flag at 0.
    scorelog::scoresUnlogged = 1;
    scorelog::offerScoreLogUpdate();  // no notes
    practise();
    scorelog::scoresUnlogged = 0;
    scorelog::offerScoreLogUpdate();  // nothing since the last record
    EXPECT_EQ(asked, 0);

    ASSERT_EQ(scorelog::openScoreLogByName(path("week.ZUS")), 1);
    practise();
    answer(resources::IDC_LOG_NO);
    scorelog::offerScoreLogUpdate();
    EXPECT_EQ(asked, 1);
    // After No the scores still count as unlogged, which is why the second offer asks again
    // without more practice.
    EXPECT_EQ(scorelog::scoreLogCount(), 0);

    answer(resources::IDC_LOG_YES);
    scorelog::offerScoreLogUpdate();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(scorelog::scoreLogCount(), 1);
    // 10 + 38 bytes: Yes wrote one record to the open log.
    EXPECT_EQ(fs::file_size(path("week.ZUS")), 48u);
    EXPECT_EQ(score::counters[0].notes, 10) << "the offer never resets";

    // All topics about to be reset ask the same question first.
    ASSERT_NE(score::beforeResetAll, nullptr);
    // Needed because the Yes above logged the scores; without unlogged practice the question would
    // not come up. It is the third one, so this No is a click on the button and not Escape.
    practise();
    answer(resources::IDC_LOG_NO);
    score::beforeResetAll();
    EXPECT_EQ(asked, 3);
}

// The close box is tried apart from the No button and Escape, as it reaches the dialog by another
// way.
TEST_F(ScoreLog, TheOffersCloseBoxAnswersNo) {
    ASSERT_EQ(scorelog::openScoreLogByName(path("week.ZUS")), 1);
    practise();
    int asked = 0;
    sim::onDialog([&asked](platform::Hwnd d) {
        ++asked;
        sim::close(d);
    });
    scorelog::offerScoreLogUpdate();
    EXPECT_EQ(asked, 1);
    // Checks that the dialog is really gone, as a close that went unheeded would leave the
    // question open.
    EXPECT_EQ(sim::findDialog(resources::DLG_SCORE_LOG_QUESTION), 0u);
    EXPECT_EQ(scorelog::scoreLogCount(), 0);
    // Nothing was logged and the scores stay marked as unlogged, so a later offer can ask again.
    EXPECT_EQ(scorelog::scoresUnlogged, 1);
}

}  // namespace
