// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/number.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// Runs the same texts through two number readers: readNumber wraps the value into 16 signed bits,
// while readCheckedNumber keeps it wide, so a number out of range still shows as such. Each row
// holds a text and both expected results.
struct NumberCase {
    const char* text;
    int value;     // readNumber
    long checked;  // readCheckedNumber
};

class ReadNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumber, ReadsLikeAtoi) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(shell::readNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(shell::readCheckedNumber(c.text), c.checked) << '"' << c.text << '"';
}

// Spaces and tabs before the number are skipped but a newline is not, and a sign must touch its
// digits. 65537 wraps to 65537 - 65536 = 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumber,
    ::testing::Values(NumberCase{"12", 12, 12}, NumberCase{" \t 12", 12, 12},
                      NumberCase{"12abc", 12, 12}, NumberCase{"+7", 7, 7}, NumberCase{"-7", -7, -7},
                      NumberCase{"", 0, 0}, NumberCase{"abc", 0, 0}, NumberCase{"- 5", 0, 0},
                      NumberCase{"\n5", 0, 0}, NumberCase{"1 2", 1, 1},
                      NumberCase{"32767", 32767, 32767}, NumberCase{"32768", -32768, 32768},
                      NumberCase{"-32769", 32767, -32769}, NumberCase{"65537", 1, 65537}));

TEST(ReadNumber, LongDigitStringsNeitherOverflowNorPassAsSmall) {
    const std::string huge(46, '9');
    // 10^46 - 1 modulo 65536 is 65535, that is -1 in 16 bits.
    EXPECT_EQ(shell::readNumber(huge), -1);
    EXPECT_EQ(shell::readCheckedNumber(huge), std::numeric_limits<long>::max());
    // The negative limit is minus the largest long, not the smallest long.
    EXPECT_EQ(shell::readCheckedNumber("-" + huge), -std::numeric_limits<long>::max());
}

}  // namespace
