// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The staff control on the Qt backend offscreen: the music font's pixels where the geometry puts
// a head, ledger lines only where a note needs them, lines that stay sharp at twice the pixels,
// and plain heads when the font is missing.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>

#include "platform/qt/qt_backend.h"
#include "platform/qt/staff_paint.h"
#include "platform/staff.h"
#include "platform/staff_geometry.h"
#include "platform/window.h"
#include "window_support.h"

using namespace platform;
using windowtest::application;
using windowtest::runUntil;

namespace {

LResult holderProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    return defWindowProc(hwnd, message, wParam, lParam);
}

bool dark(QRgb pixel) {
    return qGray(pixel) < 100;
}

bool blank(QRgb pixel) {
    return qGray(pixel) > 235;
}

StaffModel oneNote(int letter, int octave, NoteShape shape) {
    StaffModel model;
    model.columns = {StaffColumn{{StaffNote{letter, octave, 0, false}}, shape, kBlack, ""}};
    return model;
}

class StaffWidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        application();
        backend = std::make_unique<qt::QtBackend>();
        qt::installQtBackend(backend.get());
        WindowClass holder;
        holder.name = "StaffHolder";
        holder.proc = holderProc;
        ASSERT_TRUE(registerClass(holder));
        main = createWindow("StaffHolder", "Staff", WS_CAPTION, 10, 20, 420, 260, 0, 0);
        staff = createWindow(kStaffClass, "", WS_CHILD | WS_VISIBLE, 10, 10, 360, 180, main, 5);
        ASSERT_NE(staff, 0u);
        showWindow(main, ShowCmd::Show);
        runUntil([] { return false; }, 50);
    }
    void TearDown() override {
        backend->forgetWindows();
        qt::installQtBackend(nullptr);
        backend.reset();
    }

    // What the control shows now, at its own size.
    QImage shown(const StaffModel& model) {
        setStaff(staff, model);
        runUntil([] { return false; }, 30);
        QWidget* widget = backend->clientWidget(staff);
        EXPECT_NE(widget, nullptr);
        return widget ? widget->grab().toImage() : QImage();
    }

    std::unique_ptr<qt::QtBackend> backend;
    Hwnd main = 0, staff = 0;
};

TEST_F(StaffWidgetTest, TheFontsHeadLandsWhereTheGeometryPutsIt) {
    ASSERT_TRUE(qt::staffFont().loaded) << "fonts-oflb-euterpe is installed with the package";
    // A quarter G4 (on the second line) and B4 (on the middle line): a black head is dark at
    // its centre, and the spaces half a space above and below it are background.
    for (int letter : {4, 6}) {
        const StaffModel model = oneNote(letter, 4, NoteShape::Quarter);
        const QImage image = shown(model);
        ASSERT_FALSE(image.isNull());
        const QRectF area(0, 0, 360, 180);
        const StaffLayout layout = layoutStaff(model);
        const StaffLayout::Head& head = layout.columns.at(0).heads.at(0);
        const QPointF centre = qt::headCentre(area, layout, head, NoteShape::Quarter);
        const double space = qt::stepY(area, layout, 0, 0) - qt::stepY(area, layout, 0, 2);
        ASSERT_GT(space, 6.0);
        const int x = static_cast<int>(centre.x()), y = static_cast<int>(centre.y());
        int darkInHead = 0;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                darkInHead += dark(image.pixel(x + dx, y + dy)) ? 1 : 0;
        EXPECT_GE(darkInHead, 13) << "letter " << letter;
        // The stem runs along the head's edge, clear of its centre.
        for (double off : {-0.75, 0.75}) {
            const int yy = static_cast<int>(centre.y() + off * space);
            EXPECT_TRUE(blank(image.pixel(x, yy)))
                << "letter " << letter << " at " << off << " spaces";
        }
    }
}

TEST_F(StaffWidgetTest, MiddleCOnTheTrebleStaffHasItsLedgerLineAndETheBottomLineNone) {
    const QRectF area(0, 0, 360, 180);
    const StaffModel c4 = oneNote(0, 4, NoteShape::Whole);
    const StaffLayout layout = layoutStaff(c4);
    const StaffLayout::Column& column = layout.columns.at(0);
    ASSERT_EQ(column.ledgers.size(), 1u);
    const double frameSpace = qt::stepY(area, layout, 0, 0) - qt::stepY(area, layout, 0, 2);
    const double origin = qt::headCentre(area, layout, column.heads[0], NoteShape::Whole).x() -
                          kWholeHeadWidth / 2 * frameSpace;
    // Just left of the head, inside the ledger's overhang; and well right of it.
    const int inLedger = static_cast<int>(origin - 0.2 * frameSpace);
    const int pastLedger = static_cast<int>(origin + (kWholeHeadWidth + 1.0) * frameSpace);
    const int ledgerY = static_cast<int>(qt::stepY(area, layout, 0, -6));
    auto darkNear = [](const QImage& image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            if (dark(image.pixel(x, y + dy)))
                return true;
        return false;
    };
    const QImage withC = shown(c4);
    EXPECT_TRUE(darkNear(withC, inLedger, ledgerY));
    EXPECT_FALSE(darkNear(withC, pastLedger, ledgerY));
    // The bottom line runs on through the whole width either way.
    const int bottomY = static_cast<int>(qt::stepY(area, layout, 0, -4));
    EXPECT_TRUE(darkNear(withC, pastLedger, bottomY));

    const QImage withE = shown(oneNote(2, 4, NoteShape::Whole));
    EXPECT_FALSE(darkNear(withE, inLedger, ledgerY)) << "E4 sits on the staff: no ledger line";
    EXPECT_TRUE(darkNear(withE, pastLedger, bottomY));
}

TEST_F(StaffWidgetTest, AScreenReaderSeesAPictureNamedAsTheProgramWordsIt) {
    StaffModel model = oneNote(0, 4, NoteShape::Whole);
    model.accessibleName = "Staff: C4";
    shown(model);
    QAccessibleInterface* staffInterface =
        QAccessible::queryAccessibleInterface(backend->clientWidget(staff));
    ASSERT_NE(staffInterface, nullptr);
    EXPECT_EQ(staffInterface->role(), QAccessible::Graphic);
    EXPECT_EQ(staffInterface->text(QAccessible::Name), QStringLiteral("Staff: C4"));
    model.accessibleName = "Staff: C4, E\u266D4, G4";
    shown(model);
    EXPECT_EQ(staffInterface->text(QAccessible::Name), QStringLiteral("Staff: C4, E\u266D4, G4"));
}

TEST(StaffPaint, LinesStaySharpAtTwiceThePixels) {
    application();
    StaffModel model = oneNote(0, 4, NoteShape::Whole);
    model.clef = Clef::Grand;
    QImage image(2 * 300, 2 * 200, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2.0);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        qt::paintStaff(painter, QRectF(0, 0, 300, 200), model, qt::staffFont(), QFont());
    }
    // Far right, only the ten staff lines cross a column of pixels: each whole device pixels,
    // nothing half-grey beside them.
    const int x = image.width() - 30;
    int lines = 0, grey = 0;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        const int g = qGray(image.pixel(x, y));
        if (g < 60 && !inLine)
            ++lines;
        inLine = g < 60;
        grey += g >= 60 && g <= 200 ? 1 : 0;
    }
    EXPECT_EQ(lines, 10);
    EXPECT_EQ(grey, 0);
}

TEST(StaffPaint, WithoutTheFontTheStaffHasPlainHeads) {
    application();
    const qt::MusicFont missing = qt::loadMusicFont(QStringLiteral("/nonexistent/NoSuchFont.ttf"));
    EXPECT_FALSE(missing.loaded);
    const StaffModel model = oneNote(4, 4, NoteShape::Quarter);
    QImage image(300, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        qt::paintStaff(painter, QRectF(0, 0, 300, 160), model, missing, QFont());
    }
    const StaffLayout layout = layoutStaff(model);
    const QPointF centre = qt::headCentre(QRectF(0, 0, 300, 160), layout,
                                          layout.columns.at(0).heads.at(0), NoteShape::Quarter);
    EXPECT_TRUE(dark(image.pixel(static_cast<int>(centre.x()), static_cast<int>(centre.y()))));
}

}  // namespace
