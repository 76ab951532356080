// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The staff control's model, kept with its window so that it goes when the window goes.
#include "platform/staff.h"

#include <algorithm>

#include "platform/core/state.h"

namespace platform {

using namespace core;

void setStaff(Hwnd staff, const StaffModel& model) {
    Window* w = find(staff);
    if (!w || w->st.kind != WindowKind::Staff)
        return;
    w->staff = model;
    w->staff.keySignature = std::clamp(model.keySignature, -7, 7);
    be().staffChanged(staff);
}

StaffModel staffOf(Hwnd staff) {
    Window* w = find(staff);
    if (!w || w->st.kind != WindowKind::Staff)
        return {};
    return w->staff;
}

}  // namespace platform
