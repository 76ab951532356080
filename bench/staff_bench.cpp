// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One paint of a staff control's drawing: a grand staff in three flats with a four-note chord
// whose signs stack, a wrong answer beside it and their captions, into an image at twice the
// pixels (a HiDPI screen), with the pinned music font; and the layout alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>

#include "platform/qt/staff_paint.h"
#include "platform/staff_geometry.h"

namespace {

using platform::NoteShape;
using platform::StaffColumn;
using platform::StaffModel;
using platform::StaffNote;

StaffModel grandChord() {
    StaffModel model;
    model.clef = platform::Clef::Grand;
    model.keySignature = -3;
    // A seventh chord over a low root: G2 on the bass, B natural, D and F on the treble.
    model.columns = {
        StaffColumn{{StaffNote{4, 2, 0, false}, StaffNote{6, 3, 0, true}, StaffNote{1, 4, 1, true},
                     StaffNote{3, 4, 1, true}},
                    NoteShape::Whole,
                    platform::kBlack,
                    ""},
        StaffColumn{{StaffNote{4, 2, 0, false}, StaffNote{6, 3, -1, true}, StaffNote{1, 4, 0, true},
                     StaffNote{3, 4, 0, true}},
                    NoteShape::Whole,
                    0xCC0000,
                    "your answer"},
    };
    model.accessibleName = "Staff: G2, B3, D\u266F4, F\u266F4";
    return model;
}

void BM_PaintGrandStaffAtTwiceThePixels(benchmark::State& state) {
    const platform::qt::MusicFont& font = platform::qt::staffFont();
    if (!font.loaded) {
        state.SkipWithError("the music font is not installed");
        return;
    }
    const StaffModel model = grandChord();
    const QRectF area(0, 0, 400, 220);
    QImage image(800, 440, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2.0);
    const QFont text(QStringLiteral("DejaVu Sans"), 9);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        platform::qt::paintStaff(painter, area, model, font, text);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(font.family.toStdString());
}
BENCHMARK(BM_PaintGrandStaffAtTwiceThePixels)->Unit(benchmark::kMicrosecond);

void BM_LayoutGrandStaff(benchmark::State& state) {
    const StaffModel model = grandChord();
    for (auto _ : state) {
        platform::StaffLayout layout = platform::layoutStaff(model);
        benchmark::DoNotOptimize(layout.columns.data());
    }
}
BENCHMARK(BM_LayoutGrandStaff)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
