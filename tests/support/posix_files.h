// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of a backend that runs without a desktop read the settings and SoundFonts as the
// program does before its window exists: through the POSIX room's system backend.
#pragma once

#include <gtest/gtest.h>

#include "platform/posix/posix_system.h"

namespace testsupport {

class PosixFiles : public ::testing::Environment {
  public:
    void SetUp() override { platform::installSystemBackend(&system_); }
    void TearDown() override { platform::installSystemBackend(nullptr); }

  private:
    platform::posix::PosixSystem system_;
};

// One per test program: include this header in exactly one of its files.
inline ::testing::Environment* const posixFiles =
    ::testing::AddGlobalTestEnvironment(new PosixFiles);

}  // namespace testsupport
