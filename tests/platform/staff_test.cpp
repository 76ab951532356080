// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The staff control on every backend: the model it keeps, and the windows that have none.
#include <gtest/gtest.h>

#include "platform/staff.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "test_backend.h"

using namespace platform;

namespace {

// Hands staff models to a window through setStaff and reads them back through staffOf. Each test
// starts on a freshly installed backend with a plain captioned parent and one staff child.
// plainProc passes its messages to the default handling, so the parent adds no behaviour of its
// own. Comparisons are made on whole StaffModel values, and a default-built StaffModel stands for
// "no model". Teardown destroys the top-level windows that are left.
LResult plainProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    return defWindowProc(hwnd, message, wParam, lParam);
}

// A minor third and, beside it in red, the learner's wrong answer.
StaffModel thirdAndAnswer() {
    StaffModel model;
    model.clef = Clef::Grand;
    // A negative count means flats, so this is three of them.
    model.keySignature = -3;
    StaffColumn question;
    // By the accessible name these are C4 and E flat 4: {2, 4, -1} is step 2 (E) in octave 4,
    // lowered by one. The answer below has 0 in that place, which makes it E natural.
    question.notes = {{0, 4, 0, false}, {2, 4, -1, false}};
    StaffColumn answer;
    answer.notes = {{0, 4, 0, false}, {2, 4, 0, true}};
    answer.color = 0xFF0000;
    answer.caption = "your answer";
    model.columns = {question, answer};
    model.accessibleName = "Staff: C4, E\u266D4";
    return model;
}

class StaffTest : public ::testing::Test {
  protected:
    void SetUp() override {
        installTestBackend();
        WindowClass plain;
        plain.name = "StaffHolder";
        plain.proc = plainProc;
        ASSERT_TRUE(registerClass(plain));
        main = createWindow("StaffHolder", "Main", WS_CAPTION | WS_VISIBLE, 10, 10, 400, 300, 0, 0);
        ASSERT_NE(main, 0u);
        // A child of main, so destroying main takes the staff along; the last test relies on it.
        staff = createWindow(kStaffClass, "", WS_CHILD | WS_VISIBLE, 8, 8, 300, 160, main, 41);
        ASSERT_NE(staff, 0u);
    }
    void TearDown() override {
        for (Hwnd h : topLevelWindows())
            destroyWindow(h);
    }
    Hwnd main = 0;
    Hwnd staff = 0;
};

TEST_F(StaffTest, TheControlKeepsACopyOfEachModelItIsHanded) {
    ASSERT_NE(windowState(staff), nullptr);
    EXPECT_EQ(windowState(staff)->kind, WindowKind::Staff);
    EXPECT_EQ(staffOf(staff), StaffModel{}) << "a new staff is empty";

    StaffModel model = thirdAndAnswer();
    setStaff(staff, model);
    model.columns.clear();  // the caller's copy is its own
    EXPECT_EQ(staffOf(staff), thirdAndAnswer());

    StaffModel melody;
    melody.clef = Clef::Bass;
    StaffColumn quarter;
    quarter.notes = {{4, 2, 1, true}};
    quarter.shape = NoteShape::Quarter;
    melody.columns = {quarter, quarter};
    // The melody sets no accessible name and a single colourless kind of column, so anything left
    // over from the first model would make the comparison fail.
    setStaff(staff, melody);
    EXPECT_EQ(staffOf(staff), melody) << "a new model replaces the old one whole";
    setStaff(staff, StaffModel{});
    EXPECT_EQ(staffOf(staff), StaffModel{});
}

TEST_F(StaffTest, AKeySignatureIsHeldToSevenSharpsOrFlats) {
    struct Case {
        int given, kept;
    };
    // Values out of range go to the nearest limit instead of being refused or wrapped: 8 is kept
    // as 7 and -12 as -7. The limits themselves pass unchanged.
    for (Case c : {Case{0, 0}, Case{7, 7}, Case{-7, -7}, Case{8, 7}, Case{-12, -7}}) {
        StaffModel model;
        model.keySignature = c.given;
        setStaff(staff, model);
        EXPECT_EQ(staffOf(staff).keySignature, c.kept) << c.given;
    }
}

TEST_F(StaffTest, WindowsThatAreNotStaffsHaveNoModel) {
    const Hwnd button =
        createWindow("button", "OK", WS_CHILD | WS_VISIBLE, 0, 200, 60, 20, main, 2);
    ASSERT_NE(button, 0u);
    // Two real windows of other classes, the null handle and a handle no window here was given.
    // Setting must do nothing and reading must give the empty model, without a failure.
    for (Hwnd other : {main, button, Hwnd{0}, Hwnd{0xFFFF}}) {
        setStaff(other, thirdAndAnswer());
        EXPECT_EQ(staffOf(other), StaffModel{}) << other;
    }
    EXPECT_EQ(staffOf(staff), StaffModel{}) << "no other window's model reaches the staff";

    setStaff(staff, thirdAndAnswer());
    // The handle in staff outlives its window here, and reading through it must give an empty
    // model.
    destroyWindow(main);
    EXPECT_EQ(staffOf(staff), StaffModel{}) << "the model goes with its window";
}

}  // namespace
