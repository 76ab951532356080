// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/notice.h"

namespace platform {

namespace {

std::string& checkText() {
    static std::string text;
    return text;
}

}  // namespace

void setNoticeCheckText(const std::string& text) {
    checkText() = text;
}

const std::string& noticeCheckText() {
    return checkText();
}

}  // namespace platform
