// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The live scores through the real start-up on the simulated server: the port setting, the
// values, the request check, and which advise loops hear of a change and when.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "live/live_server.h"
#include "platform/http.h"
#include "platform/system.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "settings/settings_record.h"
#include "shell/shell.h"

namespace {

namespace sim = platform::sim;
using platform::HttpHeader;

// The settings text, the Host headers and the expected messages are all built from this one
// number, so they stay in step if it changes.
constexpr int kPort = 48211;  // simulated: nothing listens on it

// The Host value needs the port as well as the address: the request check below expects 403 for a
// bare 127.0.0.1.
std::vector<HttpHeader> hostHeader() {
    return {{"Host", "127.0.0.1:" + std::to_string(kPort)}};
}
std::vector<HttpHeader> streamHeaders() {
    return {{"Host", "localhost:" + std::to_string(kPort)}, {"Accept", "text/event-stream"}};
}

// Starts the program with a [Live Scores] section in its defaults file and then fixes the melodic
// settings. Derived fixtures replace iniText() to start with another port, or extend beforeStart()
// to make opening the port fail. The section has to be on disk before the program starts, which is
// why it is written in that hook and not in SetUp().
class LiveTest : public testsupport::ProgramTest {
  protected:
    // Beside the fixture's first-run counter, which keeps the first-run dialog away.
    void beforeStart() override {
        // Opened for appending: truncating the file would lose what the fixture has already put
        // there.
        std::ofstream ini(platform::configDir() + "/ZULTRA.INI", std::ios::app);
        ini << iniText();
    }
    // Virtual so that a derived fixture can swap the settings text alone and keep the writing in
    // beforeStart().
    virtual std::string iniText() const {
        return "[Live Scores]\nPort=" + std::to_string(kPort) + "\n";
    }
    // The base class starts the program, so it has to run first. The melodic settings then go
    // straight into the running program's record, without a dialog, and give the sessions below
    // the same conditions from test to test.
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        settings::SettingsRecord& s = settings::record;
        s.melodicRange = 1;
        s.melodicReference = 0;
        s.melodicDuration = 100;
        s.melodicTimedTest = 0;
        s.melodicQuick = 0;
    }

    // A plain request: without the event-stream Accept header it gets one value and leaves no
    // advise mark behind.
    static sim::HttpResult get(const std::string& path) {
        return sim::httpGet("GET", path, hostHeader());
    }
    // Opens an advise loop. The body of the result holds the first event, and its exchange is the
    // handle that later calls to takeStreamData() and closeStream() need. The check does not stop
    // the test, so a refused stream shows up here with its path first.
    static sim::HttpResult advise(const std::string& path) {
        sim::HttpResult r = sim::httpGet("GET", path, streamHeaders());
        EXPECT_TRUE(r.stream) << path;
        return r;
    }

    // One melodic question answered right (two notes), with the stream's data looked at on the way.
    void melodicSessionAnsweredRight(platform::HttpExchange watched, std::string& duringSession) {
        // Button 1024 starts the melodic session. An ASSERT that fails in this helper leaves only
        // the helper, and the calling test goes on with its own checks.
        sim::click(child(1024));
        ASSERT_NE(exercise::host.currentModule, nullptr);
        sim::advance(2000);
        sessiondriver::clickKey(exercise::question.questionNotes[0]);
        sessiondriver::clickKey(exercise::question.questionNotes[1]);
        sim::advance(1500);
        ASSERT_EQ(score::counters[0].hits, 2);  // each note of the answer counts
        // Read before the session is ended, so that data sent while it runs is kept apart from the
        // report at its end. Reading also removes the data from the stream: a later call returns
        // only what came after this one.
        duringSession = sim::takeStreamData(watched);
        sim::click(child(1031));
        ASSERT_EQ(exercise::host.currentModule, nullptr);
    }
};

// Two parts: after a fresh start each topic and item pair reads 0, then chosen counters in slot 2,
// which is MELODY, are published and read back as text. The last checks show that a request reads
// the published copy and changes nothing in the program.
TEST_F(LiveTest, ValuesAreTheCountersAsDecimalTextWithALineEnd) {
    for (int t = 0; t < static_cast<int>(live::topicTable.size()); ++t)
        for (int i = 0; i < live::kItemCount; ++i) {
            // The path is built from the names in the two tables, so an entry added to either is
            // covered without a change here.
            const sim::HttpResult r =
                get("/Zultra/" + live::topicTable[t].name + "/" + live::itemTable[i].name);
            EXPECT_EQ(r.status, 200);
            EXPECT_EQ(r.body, "0\r\n");
        }

    // The counters are given in the order notes, hits, retries, repeats, hours, minutes, seconds.
    struct Case {
        score::ScoreCounters counters;
        const char* path;
        const char* text;
    };
    // TIME is in seconds: 1 h 2 min 3 s gives 3600 + 120 + 3 = 3723, while 10 h 7 s would be 36007
    // and is cut to 32767. SCORE for 15 hits in 20 notes is 75, less 5 for the retries and 1 for
    // the repeats, so 69. It has no floor at zero, as the -125 shows. The mixed spellings show
    // that paths match in either letter case.
    const Case cases[] = {
        {{0, 0, 0, 0, 1, 2, 3}, "/Zultra/MELODY/TIME", "3723\r\n"},
        {{0, 0, 0, 0, 10, 0, 7}, "/Zultra/MELODY/TIME", "32767\r\n"},  // held at the 16-bit end
        {{1, 0, 0, 10, 0, 0, 0}, "/zultra/melody/score", "-125\r\n"},
        {{20, 15, 4, 2, 0, 0, 0}, "/ZULTRA/Melody/Score", "69\r\n"},
        {{20, 15, 4, 2, 0, 0, 0}, "/Zultra/MELODY/HITS", "15\r\n"},
        {{20, 15, 4, 2, 0, 0, 0}, "/Zultra/MELODY/RETRY", "4\r\n"},
        {{20, 15, 4, 2, 0, 0, 0}, "/Zultra/MELODY/REPEAT", "2\r\n"},
        {{20, 15, 4, 2, 0, 0, 0}, "/Zultra/MELODY/NOTES", "20\r\n"},
    };
    for (const Case& c : cases) {
        // The whole slot is replaced, so nothing of the case before carries over.
        score::counters[2] = c.counters;
        live::publishScores();  // as every change of the program's own does
        const sim::HttpResult r = get(c.path);
        EXPECT_EQ(r.status, 200) << c.path;
        EXPECT_EQ(r.contentType, "text/plain; charset=us-ascii");
        EXPECT_EQ(r.body, c.text) << c.path;
    }
    // SCORE is the formula's result, but a request runs outside the program and leaves the
    // program's lastScore alone.
    score::lastScore = 0;
    // Slot 2 still holds the counters of the last case, 20 notes and 15 hits, so the score is 69
    // again.
    EXPECT_EQ(get("/Zultra/MELODY/SCORE").body, "69\r\n");
    EXPECT_EQ(score::lastScore, 0);
    // Without a publication a request sees the values as last published.
    score::counters[2].hits = 20;
    // The counter is already 20, but the request still reads the published 15.
    EXPECT_EQ(get("/Zultra/MELODY/HITS").body, "15\r\n");
}

// Calls the routing function directly with made-up requests, without the server, and then sends a
// few through the simulated server to see what a client receives.
TEST_F(LiveTest, RequestCheckDecidesFromMethodPathAndHeaders) {
    using Kind = live::Route::Kind;
    const std::vector<HttpHeader> plain = hostHeader();
    const std::vector<HttpHeader> events = streamHeaders();
    // The status is checked beside the kind because a refusal has three forms: 403 for the host,
    // 405 for the method and 404 for the path.
    struct Case {
        const char* method;
        const char* path;
        std::vector<HttpHeader> headers;
        Kind kind;
        int status;
    };
    const std::string port = std::to_string(kPort);
    // Some rows break two rules at once and so fix the order of the checks. POST with a foreign
    // host gives 403, so the host comes before the method; DELETE on /nothing gives 405, so the
    // method comes before the path. The port must match as a whole, as the row with a 1 put before
    // it shows, and a second Host header is refused even if it repeats the first.
    const Case cases[] = {
        {"GET", "/Zultra/MELODIC/SCORE", plain, Kind::Value, 200},
        {"HEAD", "/Zultra/CHORDS4/TIME", plain, Kind::Value, 200},
        {"GET", "/Zultra/CHORDS3/HITS", events, Kind::Stream, 200},
        {"HEAD", "/Zultra/CHORDS3/HITS", events, Kind::Value, 200},  // no stream without a body
        {"GET", "/Zultra/MELODIC/SCORE", {{"host", "[::1]:" + port}}, Kind::Value, 200},
        {"GET", "/Zultra/MELODIC/SCORE", {{"HOST", "LocalHost:" + port}}, Kind::Value, 200},
        {"GET", "/Zultra/MELODIC/SCORE", {}, Kind::Value, 200},  // a local tool without a Host
        {"GET", "/", plain, Kind::Page, 200},
        {"GET", "/Zultra/SYSTEM/SCORE", plain, Kind::Refused, 404},
        {"GET", "/Zultra/MELODIC/TOPICS", plain, Kind::Refused, 404},
        {"GET", "/Other/MELODIC/SCORE", plain, Kind::Refused, 404},
        {"GET", "/Zultra/MELODIC", plain, Kind::Refused, 404},
        {"GET", "/Zultra/MELODIC/SCORE/", plain, Kind::Refused, 404},
        {"GET", "Zultra/MELODIC/SCORE", plain, Kind::Refused, 404},
        {"GET", "", plain, Kind::Refused, 404},
        {"POST", "/Zultra/MELODIC/SCORE", plain, Kind::Refused, 405},
        {"PUT", "/", plain, Kind::Refused, 405},
        {"DELETE", "/nothing", plain, Kind::Refused, 405},
        {"get", "/Zultra/MELODIC/SCORE", plain, Kind::Refused, 405},  // methods are exact
        {"GET", "/Zultra/MELODIC/SCORE", {{"Host", "evil.example:" + port}}, Kind::Refused, 403},
        {"GET", "/", {{"Host", "127.0.0.1"}}, Kind::Refused, 403},
        {"GET", "/", {{"Host", "127.0.0.1:1" + port}}, Kind::Refused, 403},
        {"POST", "/", {{"Host", "evil.example"}}, Kind::Refused, 403},
        {"GET", "/", {{"Host", "127.0.0.1:" + port}, {"Host", "evil.example"}}, Kind::Refused, 403},
        {"GET",
         "/",
         {{"Host", "127.0.0.1:" + port}, {"Host", "127.0.0.1:" + port}},
         Kind::Refused,
         403},
    };
    for (const Case& c : cases) {
        const live::Route route = live::routeRequest(c.method, c.path, c.headers, kPort);
        EXPECT_EQ(route.kind, c.kind) << c.method << " " << c.path;
        EXPECT_EQ(route.status, c.status) << c.method << " " << c.path;
    }

    // What the client gets for the refusals, and that the page stands alone.
    const sim::HttpResult refused = sim::httpGet("POST", "/Zultra/MELODIC/SCORE", plain);
    EXPECT_EQ(refused.status, 405);
    // The headers are searched through because their order is not part of what is tested; one
    // Allow header with exactly this text is enough.
    bool allow = false;
    for (const HttpHeader& h : refused.headers)
        allow = allow || (h.name == "Allow" && h.value == "GET, HEAD");
    EXPECT_TRUE(allow);
    // HEAD is routed as a value with status 200, but the body must stay empty.
    EXPECT_EQ(sim::httpGet("HEAD", "/Zultra/MELODIC/SCORE", plain).body, "");
    const sim::HttpResult page = get("/");
    EXPECT_EQ(page.contentType, "text/html; charset=us-ascii");
    // The page marks the place of a value with an id made of topic and item, joined by a hyphen.
    EXPECT_NE(page.body.find("id=\"CHORDS4-TIME\""), std::string::npos);
    // The search is for the bare letters, so even the page's own full address in its text would
    // fail this check.
    EXPECT_EQ(page.body.find("http"), std::string::npos);  // nothing from elsewhere
}

// Three loops on two topics show the marks, the first event and the timing: nothing during a
// session, one report at its end, and only to loops of the topic that changed.
TEST_F(LiveTest, AdviseLoopGetsTheValueAtOnceAndAtTheSessionEndOnly) {
    const sim::HttpResult score = advise("/Zultra/MELODIC/SCORE");
    EXPECT_EQ(score.contentType, "text/event-stream");
    // An event is a data line closed by an empty line, unlike the plain value, which ends in a
    // carriage return and a line feed.
    EXPECT_EQ(score.body, "data: 0\n\n");
    const sim::HttpResult notes = advise("/Zultra/MELODIC/NOTES");
    const sim::HttpResult other = advise("/Zultra/HARMONIC/SCORE");
    // The mark is a flag and not a count: two loops are open on topic 0 and it is still 1.
    EXPECT_EQ(live::topicTable[0].advised, 1);
    EXPECT_EQ(live::topicTable[1].advised, 1);
    EXPECT_EQ(live::topicTable[2].advised, 0);
    EXPECT_EQ(live::itemTable[1].advised, 1);
    EXPECT_EQ(live::itemTable[2].advised, 0);

    std::string during;
    melodicSessionAnsweredRight(score.exchange, during);
    // Two hits were counted by then, so an empty string proves that the change was held back until
    // the session ended.
    EXPECT_EQ(during, "");
    // Two notes, two hits and no retries or repeats give the full 100.
    EXPECT_EQ(sim::takeStreamData(score.exchange), "data: 100\n\n");
    EXPECT_EQ(sim::takeStreamData(notes.exchange), "data: 2\n\n");
    EXPECT_EQ(sim::takeStreamData(other.exchange), "");  // another topic's loop hears nothing

    // A reset of the topic is reported too; one of another topic is not.
    const int melodic[drills::kClassicDrillCount] = {1, 0, 0, 0, 0};
    // The array holds one flag for each classic drill. Only slot 0 is set, so the harmonic loop
    // must stay silent.
    score::resetScores(melodic);
    EXPECT_EQ(sim::takeStreamData(score.exchange), "data: 0\n\n");
    EXPECT_EQ(sim::takeStreamData(notes.exchange), "data: 0\n\n");
    EXPECT_EQ(sim::takeStreamData(other.exchange), "");
}

// The formula applies to all topics, so confirming its dialog reports to the loops whatever their
// topic or item, even where the value is the same as before.
TEST_F(LiveTest, ConfirmedFormulaReportsEveryAdvisedPair) {
    score::counters[0] = score::ScoreCounters{20, 15, 4, 2, 0, 0, 0};
    // Published before the loops are opened; otherwise their first event would still carry the
    // values from the start.
    live::publishScores();
    const sim::HttpResult melodic = advise("/Zultra/MELODIC/SCORE");
    const sim::HttpResult chords = advise("/Zultra/CHORDS4/SCORE");
    const sim::HttpResult hits = advise("/Zultra/HARMONIC/HITS");
    EXPECT_EQ(melodic.body, "data: 69\n\n");
    constexpr int kFormulaCommand = 25;
    // The handler has to be in place before the menu command, which opens the dialog and returns
    // only when it has been closed.
    sim::onDialog([](platform::Hwnd dialog) {
        sim::typeText(platform::getDlgItem(dialog, 1403), "2");  // the retry divisor
        sim::click(platform::getDlgItem(dialog, 1));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, kFormulaCommand));
    // 4 retries in 20 notes are 20 percent, and the new divisor 2 makes that 10 where it was 5
    // before, so the score falls from 69 to 64.
    EXPECT_EQ(sim::takeStreamData(melodic.exchange), "data: 64\n\n");  // 75 - 10 - 1
    // This topic has no notes and its score stays 0, yet the loop gets an event. The same holds
    // for the hits below, which do not depend on the formula at all.
    EXPECT_EQ(sim::takeStreamData(chords.exchange), "data: 0\n\n");
    EXPECT_EQ(sim::takeStreamData(hits.exchange), "data: 0\n\n");
}

// Marks and open streams are separate things: a plain request sets no mark, and closing a stream
// takes none away.
TEST_F(LiveTest, EndedLoopHearsNothingAndPlainRequestsMarkNothing) {
    get("/Zultra/MELODIC/SCORE");
    EXPECT_EQ(live::topicTable[0].advised, 0);
    EXPECT_EQ(live::itemTable[0].advised, 0);

    const sim::HttpResult ended = advise("/Zultra/MELODIC/SCORE");
    sim::closeStream(ended.exchange);
    const sim::HttpResult later = advise("/Zultra/MELODIC/TIME");
    std::string during;
    melodicSessionAnsweredRight(later.exchange, during);
    EXPECT_EQ(during, "");
    EXPECT_EQ(sim::takeStreamData(ended.exchange), "");
    const std::string time = sim::takeStreamData(later.exchange);
    // The time depends on how far the helper advances the clock, so the expected text is taken
    // from the item itself: topic 0, item 5, which is TIME.
    EXPECT_EQ(time, "data: " + std::to_string(live::itemValue(0, 5)) + "\n\n");
    // No loop on SCORE is open any more, so a set mark does not prove that someone is listening.
    EXPECT_EQ(live::itemTable[0].advised, 1);  // the ended loop's marks stay
}

// The request is made from inside the message box's answer, at a moment when the program is still
// waiting in the middle of handling a key.
TEST_F(LiveTest, RequestsAreAnsweredWhileAMessageBoxWaitsForTheUser) {
    sim::click(child(1024));
    sim::advance(2000);
    sim::HttpResult during;
    // Queued before the wrong key is clicked, since the box opens during that click. The result is
    // kept in an outer variable because the box is gone when the checks run.
    sim::answerMessageBox([&](const sim::MessageBoxRecord&) {
        during = get("/Zultra/MELODIC/NOTES");
        return platform::IDNO;
    });
    // Picks a neighbouring key that is sure to be wrong, going down from 25 upwards so as not to
    // run past the upper end: 10 gives 11, 25 gives 24.
    const int wrong = exercise::question.questionNotes[0] < 25
                          ? exercise::question.questionNotes[0] + 1
                          : exercise::question.questionNotes[0] - 1;
    sessiondriver::clickKey(wrong);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(during.status, 200);
    EXPECT_EQ(during.body, "1\r\n");  // the wrong note is counted while the question is asked
    sim::click(child(1031));
}

// An open loop must not outlive the main window: closing it ends the stream as well as the
// listening port.
TEST_F(LiveTest, CloseEndsTheLoopsAndTheServer) {
    const sim::HttpResult loop = advise("/Zultra/CHORDS3/SCORE");
    EXPECT_TRUE(sim::httpListening());
    EXPECT_EQ(sim::httpPort(), kPort);
    platform::sendMessage(shell::mainWindow, platform::WM_CLOSE);
    sim::pump();
    EXPECT_FALSE(sim::httpListening());
    EXPECT_FALSE(platform::httpStreamOpen(loop.exchange));
    // Status 0 is how the simulation shows that nobody answered, as opposed to a refusal with a
    // status of its own.
    EXPECT_EQ(sim::httpGet("GET", "/Zultra/CHORDS3/SCORE", hostHeader()).status, 0);
}

// One start of the program: the text for the defaults file, the result forced on the first attempt
// to open the port, and the port and error output expected from them.
struct PortCase {
    const char* ini;
    platform::HttpOpenResult open;
    int port;  // listening; 0: not
    const char* said;
};

class LivePortTest : public LiveTest, public ::testing::WithParamInterface<PortCase> {
  protected:
    std::string iniText() const override { return GetParam().ini; }
    // All three steps must come before the program starts, because the port is opened and the
    // messages are written during the start. A forced result of Ok leaves the opening as it would
    // be.
    void beforeStart() override {
        LiveTest::beforeStart();
        sim::failNextHttpOpen(GetParam().open);
        ::testing::internal::CaptureStderr();
    }
};

TEST_P(LivePortTest, PortFromTheDefaultsFileAndWhatIsSaidWhenThereIsNone) {
    // Taken first, which also ends the capture, so the output of the checks below is not
    // swallowed.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(sim::httpPort(), GetParam().port);
    EXPECT_EQ(live::liveServer != 0, GetParam().port != 0);
    EXPECT_EQ(said, GetParam().said);
    // The program runs either way; without a server the change reaches nobody.
    score::notifyTopicChanged(0);
}

class LiveRetryTest : public LiveTest {
  protected:
    // Unlike the single forced failure in LivePortTest, this holds all ports the program would
    // fall back to, so the start finds none.
    void beforeStart() override {
        LiveTest::beforeStart();
        // Every port tried is held by another program.
        sim::takeHttpPorts(live::portsToTry(kPort));
        ::testing::internal::CaptureStderr();
    }
};

TEST_F(LiveRetryTest, APortInUseIsTriedAgainEveryFiveSecondsUntilTheServerHasIt) {
    EXPECT_FALSE(sim::httpListening());
    // One full interval with the ports still held: the retry runs and fails, and the next one must
    // follow by itself.
    sim::advance(live::kRetryMilliseconds);
    EXPECT_FALSE(sim::httpListening());
    sim::takeHttpPorts({});
    // Stops 10 ms short of the next retry. Freeing the ports is not noticed by itself; only the
    // retry finds it. The clock is simulated, so the test does not really wait.
    sim::advance(live::kRetryMilliseconds - 10);
    EXPECT_FALSE(sim::httpListening());
    sim::advance(10);
    EXPECT_TRUE(sim::httpListening());
    EXPECT_EQ(sim::httpPort(), kPort);
    EXPECT_NE(live::liveServer, 0u);
    EXPECT_EQ(get("/Zultra/MELODIC/NOTES").body, "0\r\n");
    const std::string port = std::to_string(kPort);
    // Two attempts failed, at the start and at the first retry, but the message about the port in
    // use appears once.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "zultra: live scores are off: port " + port + " is in use\n" +
                  "zultra: live scores are on: port " + port + "\n");
    // Once it listens, nothing is tried again.
    sim::advance(3 * live::kRetryMilliseconds);
    EXPECT_EQ(sim::httpPort(), kPort);
}

// The second case shows that section and key match in either letter case. Port=0 turns the server
// off without a word, while 70000, beyond the highest port 65535, does so with a message. Only the
// first attempt fails in the fourth case, so 48213 moves on to 48214.
INSTANTIATE_TEST_SUITE_P(
    Ports, LivePortTest,
    ::testing::Values(
        // The default port; simulated, so nothing is bound on this machine.
        PortCase{"", platform::HttpOpenResult::Ok, live::kDefaultPort, ""},
        PortCase{"[live scores]\nport=48212\n", platform::HttpOpenResult::Ok, 48212, ""},
        PortCase{"[Live Scores]\nPort=0\n", platform::HttpOpenResult::Ok, 0, ""},
        // Taken by another program: the next port.
        PortCase{"[Live Scores]\nPort=48213\n", platform::HttpOpenResult::PortInUse, 48214,
                 "zultra: live scores are on port 48214: port 48213 is in use\n"},
        PortCase{"[Live Scores]\nPort=70000\n", platform::HttpOpenResult::Ok, 0,
                 "zultra: live scores are off: 70000 is not a port number\n"}));

}  // namespace

namespace {

// The Score menu names the page's address, and its item opens the page in the browser; a
// desktop without one says where the page is.
TEST_F(LiveTest, TheScoreMenuNamesThePageAndOpensItInTheBrowser) {
    // Menus are found by position, counted from 0, so the Score menu is the fourth.
    const platform::Hmenu score = platform::getSubMenu(platform::getMenu(shell::mainWindow), 3);
    const std::string address = "http://127.0.0.1:" + std::to_string(kPort) + "/";
    EXPECT_EQ(platform::getMenuString(score, resources::IDM_LIVE_PAGE, platform::MF_BYCOMMAND),
              "&Live Scores Page (" + address + ")");
    // Only the grey bit is looked at, so other state bits of the item do not matter.
    EXPECT_EQ(platform::getMenuState(score, resources::IDM_LIVE_PAGE, platform::MF_BYCOMMAND) &
                  platform::MF_GRAYED,
              0);
    platform::sendMessage(shell::mainWindow, platform::WM_COMMAND, resources::IDM_LIVE_PAGE, 0);
    EXPECT_EQ(sim::urlsOpened(), std::vector<std::string>{address});

    // The same command again, now without a browser. The answer to the box is queued first,
    // because the command does not return until the box is closed.
    sim::config().desktop.noBrowser = true;
    sim::answerMessageBox(platform::IDOK);
    platform::sendMessage(shell::mainWindow, platform::WM_COMMAND, resources::IDM_LIVE_PAGE, 0);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text,
              "No web browser could be opened. The live scores are at " + address + ".");
}

// Port 0 keeps the server from starting, so the menu is seen in its other form.
class LiveOffTest : public LiveTest {
  protected:
    std::string iniText() const override { return "[Live Scores]\nPort=0\n"; }
};

// The item stays in the menu but names no address, and it cannot be chosen.
TEST_F(LiveOffTest, WithoutTheServerTheScoreMenuSaysSoAndItsItemIsGreyed) {
    const platform::Hmenu score = platform::getSubMenu(platform::getMenu(shell::mainWindow), 3);
    EXPECT_EQ(platform::getMenuString(score, resources::IDM_LIVE_PAGE, platform::MF_BYCOMMAND),
              "&Live Scores Page (off)");
    EXPECT_NE(platform::getMenuState(score, resources::IDM_LIVE_PAGE, platform::MF_BYCOMMAND) &
                  platform::MF_GRAYED,
              0);
}

}  // namespace
