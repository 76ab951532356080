// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real desktop backend: shows the core's windows as Qt 6 Widgets and feeds native input back
// through platform::input. A QApplication must exist before the backend is made and outlive it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/dialog_backend.h"
#include "platform/posix/posix_system.h"
#include "platform/print_backend.h"
#include "platform/templates.h"
#include "platform/window_backend.h"

class QApplication;
class QWidget;

namespace platform::qt {

// The desktop application the backend runs in. Made before the backend; takes Qt's own options
// (-platform, -display ...) out of argc/argv.
class QtApplication {
  public:
    QtApplication(int& argc, char** argv);
    ~QtApplication();
    // What the environment must hold before Qt starts. It changes the environment, so a program
    // with other threads calls it before they start; the constructor calls it too.
    static void prepareEnvironment();
    QtApplication(const QtApplication&) = delete;
    QtApplication& operator=(const QtApplication&) = delete;

  private:
    std::unique_ptr<QApplication> application_;
};

class QtDialogs;
class QtPrinting;
class QtSystem;

class QtBackend : public WindowBackend {
  public:
    // Fixes the application font and style so that metrics are the same on every machine.
    QtBackend();
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    // Icon controls name their picture by resource id; the program knows its resources, the
    // platform does not, so the program hands over the lookup.
    using ImageLookup = std::function<const ImageTemplate*(int id)>;
    void setImageLookup(ImageLookup lookup);

    // Drops every widget: installing a backend resets the core without destroying its windows.
    void forgetWindows();

    // The widget that shows a window (the whole window, frame and menu bar included) and the one
    // that shows its client area; nullptr when the window has none.
    QWidget* widget(Hwnd hwnd) const;
    QWidget* clientWidget(Hwnd hwnd) const;

    std::uint32_t tickCount() override;
    void waitForEvents(std::uint32_t timeoutMs) override;
    void wake() override;
    void handleWaitingEvents() override { waitForEvents(0); }

    int systemMetric(Metric metric) override;
    TextMetrics textMetrics() override;
    Size textExtent(const std::string& text) override;
    Size dialogBaseUnits(int points, const std::string& face) override;
    std::uint16_t version() override;
    Rect frameMargins(Hwnd hwnd) override;
    std::string keyText(unsigned virtualKey) override;

    void windowCreated(Hwnd hwnd) override;
    void windowDestroyed(Hwnd hwnd) override;
    void windowChanged(Hwnd hwnd, Change change) override;
    void surfaceChanged(Hwnd hwnd, const Rect& area) override;
    void drawText(Hwnd hwnd, Surface& surface, int x, int y, const std::string& text,
                  Color foreground, Color background, bool opaque, TextAlign align) override;
    void cursorChanged(Cursor cursor) override;
    void partMarkChanged(Hwnd hwnd, std::size_t index) override;
    void staffChanged(Hwnd hwnd) override;

    // The backends for what the windows need besides: installQtBackend installs them with it.
    QtDialogs& dialogs() { return *dialogs_; }
    QtPrinting& printing() { return *printing_; }
    QtSystem& system() { return *system_; }

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<QtDialogs> dialogs_;
    std::unique_ptr<QtPrinting> printing_;
    std::unique_ptr<QtSystem> system_;
};

// Message boxes, the open and save dialogs and the help browser, over the windows' widgets.
class QtDialogs final : public DialogBackend {
  public:
    explicit QtDialogs(const QtBackend& windows);
    ~QtDialogs() override;
    QtDialogs(const QtDialogs&) = delete;
    QtDialogs& operator=(const QtDialogs&) = delete;

    int messageBox(Hwnd owner, const std::string& text, const std::string& caption,
                   unsigned style) override;
    bool fileDialog(FileDialogKind kind, OpenFileName& request) override;
    bool showHelp(Hwnd owner, const std::string& file) override;
    std::string helpLocation(const std::string& file) override;
    void closeHelp() override;

    struct Impl;

  private:
    const QtBackend& windows_;
    std::unique_ptr<Impl> impl_;
};

// The print dialog and one printer job at a time.
class QtPrinting final : public PrintBackend {
  public:
    explicit QtPrinting(const QtBackend& windows);
    ~QtPrinting() override;
    QtPrinting(const QtPrinting&) = delete;
    QtPrinting& operator=(const QtPrinting&) = delete;

    bool printDialog(Hwnd owner) override;
    bool printToFile(const std::string& path) override;
    PrinterFacts printerFacts() override;
    int printStartDoc(const std::string& name) override;
    int printStartPage() override;
    int printEndPage() override;
    void printText(int x, int y, const std::string& text, TextAlign align) override;
    int printEndDoc() override;
    void printAbortDoc() override;
    void printerReleased() override;

    struct Impl;

  private:
    const QtBackend& windows_;
    std::unique_ptr<Impl> impl_;
};

// The clipboard, the files' locks, reads of files named from outside and the single instance.
class QtSystem final : public posix::PosixSystem {
  public:
    bool setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
};

// Installs the backend for windows, dialogs, printing and the system at once; nullptr removes
// them all.
void installQtBackend(QtBackend* backend);

// The help folder: under the program's prefix when installed, else the source tree's docs/help.
std::string helpDirectory();

}  // namespace platform::qt
