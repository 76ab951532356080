// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/number.h"

#include <limits>

namespace shell {

namespace {

// Turns typed text into a number in two steps: scan finds the sign and the half-open range of
// digits, then a reader accumulates that range. The readers differ only in overflow, one wrapping
// to 16 bits and the other saturating.
struct Digits {
    bool negative = false;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// " -12x" gives negative, begin 2 and end 4. A lone sign leaves an empty range, which both readers
// turn into 0.
Digits scan(const std::string& text) {
    Digits digits;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        digits.negative = text[i] == '-';
        ++i;
    }
    digits.begin = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    digits.end = i;
    return digits;
}

}  // namespace

std::int16_t readNumber(const std::string& text) {
    const Digits digits = scan(text);
    // Unsigned arithmetic modulo 65536 keeps long inputs free of overflow.
    std::uint32_t value = 0;
    for (std::size_t i = digits.begin; i < digits.end; ++i)
        value = (value * 10u + static_cast<std::uint32_t>(text[i] - '0')) & 0xFFFFu;
    // Two's complement negation; the mask keeps "-0" at 0. "40000" reads as -25536 and "-40000" as
    // 25536.
    if (digits.negative)
        value = (0x10000u - value) & 0xFFFFu;
    return static_cast<std::int16_t>(value >= 0x8000u ? static_cast<int>(value) - 0x10000
                                                      : static_cast<int>(value));
}

long readCheckedNumber(const std::string& text) {
    const Digits digits = scan(text);
    constexpr long kMax = std::numeric_limits<long>::max();
    long value = 0;
    for (std::size_t i = digits.begin; i < digits.end; ++i) {
        const long digit = text[i] - '0';
        // Tested before multiplying, because signed overflow is undefined. With a 32-bit long,
        // 214748364 still accepts a 7 but saturates on an 8.
        if (value > (kMax - digit) / 10) {
            value = kMax;
            break;
        }
        value = value * 10 + digit;
    }
    return digits.negative ? -value : value;
}

}  // namespace shell
