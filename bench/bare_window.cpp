// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for start_time: a bare Qt window of the size given, nothing else.
//   bare_window WIDTH HEIGHT
#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int width = argc > 2 ? std::atoi(argv[1]) : 612;
    const int height = argc > 2 ? std::atoi(argv[2]) : 326;
    QWidget window;
    window.resize(width, height);
    window.show();
    return QApplication::exec();
}
