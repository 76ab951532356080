// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The score page in a real headless chromium: it shows the values and, after a session ends,
// the new ones, carried by its event streams. The test reads the page through chromium's
// remote-debugging pipe (NUL-separated JSON messages on the browser's descriptors 3 and 4).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "exercise/session.h"
#include "live/live_server.h"
#include "real/live_support.h"
#include "score/counters.h"
#include "support/temp_dir.h"

namespace {

using livetest::LiveProgram;

// A field's text in a JSON message: "name":"text" (the texts asked for here hold no quotes).
std::string jsonText(const std::string& message, const std::string& name,
                     std::size_t before = std::string::npos) {
    // The key takes in both quotes and the colon, so it matches only JSON written without spaces
    // around the colon, and only values that are strings.
    const std::string key = "\"" + name + "\":\"";
    // Given `before`, rfind returns the last match starting at or left of that position instead of
    // the first in the message.
    const std::size_t at =
        before == std::string::npos ? message.find(key) : message.rfind(key, before);
    if (at == std::string::npos)
        return "";
    const std::size_t start = at + key.size();
    // Without a closing quote find gives npos, and the huge count that results makes substr return
    // all the rest of the message.
    return message.substr(start, message.find('"', start) - start);
}

// One chromium child process, driven one command at a time: call() writes a command and reads
// messages until its answer comes. When the pipes cannot be made, pid_, out_ and in_ stay -1,
// every call returns empty text and the destructor has nothing to end. lastId_ and buffer_ have no
// lock, so one thread makes all the calls.
class Browser {
  public:
    explicit Browser(const std::string& url) {
        int toBrowser[2];
        int fromBrowser[2];
        if (::pipe(toBrowser) != 0 || ::pipe(fromBrowser) != 0)
            return;
        std::vector<std::string> args = {"chromium",
                                         "--headless",
                                         "--disable-gpu",
                                         "--no-first-run",
                                         "--disable-background-networking",
                                         "--disable-component-update",
                                         "--disable-sync",
                                         "--user-data-dir=" + profile_.path(),
                                         "--remote-debugging-pipe"};
        // Chromium's sandbox refuses to run as root; anyone else keeps it.
        if (::geteuid() == 0)
            args.push_back("--no-sandbox");
        args.push_back(url);
        pid_ = ::fork();
        if (pid_ == 0) {
            // Out of the way of 3 and 4 first, then onto them.
            const int in = ::fcntl(toBrowser[0], F_DUPFD, 10);
            // Copies numbered 10 or higher cannot collide with the targets. If fromBrowser[1] were
            // itself 3, a direct dup2 onto 3 would close it before it could be copied to 4.
            const int out = ::fcntl(fromBrowser[1], F_DUPFD, 10);
            ::dup2(in, 3);
            ::dup2(out, 4);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            // The pointers lead into the strings of args, which live until execvp replaces the
            // process; execvp needs the null pointer that ends the list.
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(toBrowser[0]);
        ::close(fromBrowser[1]);
        // The parent has closed its copy of the browser's writing end, so a read on in_ can report
        // end of file once the browser is gone.
        out_ = toBrowser[1];
        in_ = fromBrowser[0];
    }

    ~Browser() {
        if (pid_ > 0) {
            call("Browser.close", "{}");
            int status = 0;
            // Up to 50 waits of 100 ms, so about 5 s for the browser to end by itself. The loop
            // also stops when waitpid has collected the process.
            for (int i = 0; i < 50 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // Only 0 means still running. A process already collected in the loop gives -1 here,
            // so its pid is not signalled again.
            if (::waitpid(pid_, &status, WNOHANG) == 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
        }
        if (out_ >= 0)
            ::close(out_);
        if (in_ >= 0)
            ::close(in_);
    }

    // The answer to one command; empty when the browser gave none.
    std::string call(const std::string& method, const std::string& params,
                     const std::string& session = "") {
        const int id = ++lastId_;
        std::string message = "{\"id\":" + std::to_string(id) + ",";
        if (!session.empty())
            message += "\"sessionId\":\"" + session + "\",";
        message += "\"method\":\"" + method + "\",\"params\":" + params + "}";
        // The extra byte is the NUL of c_str(), which ends the message for the browser. The first
        // command goes out as {"id":1,"method":"Target.getTargets","params":{}} and that NUL.
        if (out_ < 0 || ::write(out_, message.c_str(), message.size() + 1) < 0)
            return "";
        // The comma belongs to the prefix: without it, id 1 would also match an answer to id 12.
        const std::string prefix = "{\"id\":" + std::to_string(id) + ",";
        // Messages that do not start with this id, such as events, are dropped. The time limit in
        // next() holds for each wait, not for the whole call.
        for (;;) {
            const std::string answer = next();
            if (answer.empty() || answer.rfind(prefix, 0) == 0)
                return answer;
        }
    }

    // The page's session, once the browser has a page.
    std::string attachToPage() {
        // The browser may have no page yet just after its start, so the question is repeated with
        // pauses that add up to 10 s.
        for (int tries = 0; tries < 100; ++tries) {
            const std::string targets = call("Target.getTargets", "{}");
            const std::size_t page = targets.find("\"type\":\"page\"");
            if (page != std::string::npos) {
                // The target's id is looked up leftwards from its type, so that with several
                // targets the id nearest before the page's type is taken, not the first in the
                // list.
                const std::string target = jsonText(targets, "targetId", page);
                const std::string attached = call(
                    "Target.attachToTarget", "{\"targetId\":\"" + target + "\",\"flatten\":true}");
                return jsonText(attached, "sessionId");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return "";
    }

    // What the expression gives as text in the page; empty while it fails.
    std::string evaluate(const std::string& session, const std::string& expression) {
        // The expression is put into the JSON string unescaped, so it must hold no double quotes
        // or backslashes; kMelodicRow uses single quotes for this reason.
        const std::string answer =
            call("Runtime.evaluate",
                 "{\"expression\":\"" + expression + "\",\"returnByValue\":true}", session);
        return jsonText(answer, "value");
    }

  private:
    // Members are destroyed after the destructor's body, so the profile stays until the browser
    // has ended.
    testsupport::TempDir profile_{"chromium"};  // a fresh profile: nothing remembered

    std::string next() {
        for (;;) {
            // One read may bring several messages or a part of one. What follows the first NUL
            // stays in buffer_ for the next call.
            const std::size_t end = buffer_.find('\0');
            if (end != std::string::npos) {
                std::string message = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return message;
            }
            pollfd ready{in_, POLLIN, 0};
            if (::poll(&ready, 1, 10000) <= 0)
                return "";
            char chunk[65536];
            const ssize_t n = ::read(in_, chunk, sizeof chunk);
            if (n <= 0)
                return "";
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int in_ = -1;
    int lastId_ = 0;
    std::string buffer_;
};

// The melodic row's state, score, notes and hits, as the page shows them.
const char* const kMelodicRow =
    "['state','MELODIC-SCORE','MELODIC-NOTES','MELODIC-HITS'].map(function(id)"
    "{return document.getElementById(id).textContent;}).join('|')";

// `last` keeps the text seen at the final try, for the failure message. A failed evaluation gives
// empty text and is simply tried again, with pauses of 15 s in all.
bool waitFor(Browser& browser, const std::string& session, const std::string& shown,
             std::string& last) {
    for (int tries = 0; tries < 150; ++tries) {
        last = browser.evaluate(session, kMelodicRow);
        if (last == shown)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(RealLiveBrowser, ThePageShowsTheNewValuesAfterASessionEnds) {
    LiveProgram program;
    ASSERT_EQ(program.started, 1);
    // The flags order the two threads: the client writes startShown and before ahead of
    // showsStart, and waits for sessionOver before it looks for the new row.
    std::atomic<bool> showsStart{false}, sessionOver{false}, done{false};
    std::string before, after, during;
    bool startShown = false, endShown = false;
    std::thread client([&] {
        Browser browser(program.url("/"));
        const std::string session = browser.attachToPage();
        startShown = waitFor(browser, session, "Live|0|0|0", before);
        showsStart = true;
        while (!sessionOver)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        endShown = waitFor(browser, session, "Live|80|5|4", after);
        // Set before the Browser's destructor runs, so the join below also waits for chromium to
        // close.
        done = true;
    });
    // This thread must keep handling the program's messages while the client waits for the page.
    // 30 s covers the pauses of attachToPage and waitFor, about 25 s together.
    EXPECT_TRUE(windowtest::runUntil([&] { return showsStart.load(); }, 30000));
    EXPECT_TRUE(startShown) << before;

    program.startSession(0);
    EXPECT_NE(exercise::host.currentModule, nullptr);
    score::counters[0].notes = 5;  // the answers a user gives during the session
    score::counters[0].hits = 4;
    // The condition is never true, so this handles messages for the full 500 ms.
    windowtest::runUntil([] { return false; }, 500);
    program.endSession();
    sessionOver = true;
    EXPECT_TRUE(windowtest::runUntil([&] { return done.load(); }, 30000));
    client.join();
    EXPECT_TRUE(endShown) << after;
}

}  // namespace
