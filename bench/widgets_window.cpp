// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A second reference for start_time: a Qt window of the program's size with the program's kind of
// content (Fusion style, its font, a menu bar, fifteen push buttons, a label and a scroll bar)
// and nothing else: no files, no sound, no JACK. It shows how much of a start the desktop part
// alone takes beside the bare window.
//   ZULTRA=build/release/bench/widgets_window bench/start_bench.sh
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);

    QWidget window;
    window.resize(612, 472);
    auto* bar = new QMenuBar(&window);
    for (const char* title : {"&File", "&Exercise", "&Settings", "&Options", "&Help"})
        bar->addMenu(QString::fromLatin1(title));
    for (int i = 0; i < 15; ++i) {
        auto* button = new QPushButton(QStringLiteral("Button %1").arg(i + 1), &window);
        button->setGeometry(10 + (i % 5) * 120, 30 + (i / 5) * 30, 110, 25);
    }
    auto* label = new QLabel(QStringLiteral("Volume"), &window);
    label->setGeometry(10, 130, 60, 20);
    auto* volume = new QScrollBar(Qt::Horizontal, &window);
    volume->setGeometry(80, 130, 200, 20);
    window.show();
    return QApplication::exec();
}
