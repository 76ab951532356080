// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX room without a display: the file locks, the single-instance lock and the self-pipe
// of the termination signals.
#include <poll.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/posix/end_signals.h"
#include "platform/posix/files.h"
#include "platform/posix/single_instance.h"
#include "support/temp_dir.h"

namespace posix = platform::posix;

namespace {

// Exercises the file locks, the single-instance lock and the signal pipe against real files,
// settings folders and signals. Rival holders live in the same process, so a lock has to exclude
// another object and not just another process. The helper here polls with a zero timeout: it tells
// whether the pipe holds data now and never blocks.
bool readable(int fd) {
    pollfd watched{fd, POLLIN, 0};
    return ::poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN);
}

}  // namespace

TEST(PosixFileLocks, OneHolderAtATimeUntilUnlockedOrGone) {
    const testsupport::TempDir dir("locks");
    const std::string path = dir.path() + "/week.ZUS";
    std::ofstream(path) << "x";
    posix::FileLocks mine;
    ASSERT_TRUE(mine.lock(path));
    EXPECT_FALSE(mine.lock(path)) << "a lock already held is not taken twice";
    {
        posix::FileLocks other;  // another copy of the program
        EXPECT_FALSE(other.lock(path));
        mine.unlock(path);
        EXPECT_TRUE(other.lock(path));
        EXPECT_FALSE(mine.lock(path));
    }
    // `other` ended with its block and never unlocked the path, so this succeeds only if its end
    // gave the lock back.
    EXPECT_TRUE(mine.lock(path)) << "the lock goes with its holder";
    EXPECT_FALSE(mine.lock(dir.path() + "/absent")) << "a missing file has no lock";
}

TEST(PosixSingleInstance, TheFirstHolderKeepsItAndItsEndFreesIt) {
    const testsupport::XdgHome config{"XDG_CONFIG_HOME", "instance"};
    EXPECT_NE(posix::instanceLockName().find("zultra-"), std::string::npos);
    auto first = std::make_unique<posix::SingleInstance>();
    EXPECT_FALSE(first->anotherRunning());
    EXPECT_FALSE(first->anotherRunning()) << "asking again is not another instance";
    posix::SingleInstance second;
    {
        const testsupport::XdgHome elsewhere{"XDG_CONFIG_HOME", "instance-elsewhere"};
        posix::SingleInstance third;
        EXPECT_FALSE(third.anotherRunning()) << "another settings folder is another copy's";
    }
    EXPECT_TRUE(second.anotherRunning());
    first.reset();
    // The same object was refused a moment ago, so an earlier refusal must not be remembered.
    EXPECT_FALSE(second.anotherRunning());
}

TEST(PosixEndSignals, ASignalOnlyWritesToThePipe) {
    const int pipe = posix::installEndSignals();
    ASSERT_GE(pipe, 0);
    EXPECT_EQ(posix::installEndSignals(), -1) << "installed once";
    EXPECT_FALSE(readable(pipe));
    // raise() returns only after the handler has run, so the pipe can be checked at once, without
    // a wait.
    std::raise(SIGTERM);
    EXPECT_TRUE(readable(pipe));
    // Without the drain, what SIGTERM wrote would keep the pipe readable and the next check would
    // fail.
    posix::drainEndSignals();
    EXPECT_FALSE(readable(pipe));
    posix::removeEndSignals();
    // Installed again, a new first signal is handled the same way, not as a second one.
    const int again = posix::installEndSignals();
    ASSERT_GE(again, 0);
    std::raise(SIGINT);
    EXPECT_TRUE(readable(again));
    posix::drainEndSignals();
    posix::removeEndSignals();
}
