// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the Qt backend: the widgets of a window, the key filters and the backend's own state,
// shared by the files that show windows, menus and keys. Not part of the platform interface.
#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/qt/qt_backend.h"
#include "platform/qt/widgets.h"

class QAction;
class QMenu;
class QPushButton;

namespace platform::qt {

// The one font every window uses. Pixel sizes rather than points keep the metrics independent of
// the screen's reported resolution.
inline const char* const kFontFamily = "DejaVu Sans";
constexpr int kFontPixels = 12;
constexpr int kDialogFrame = 4;
constexpr Color kDisabledText = 0x808080;

int pointsToPixels(int points);
int averageCharWidth(const QFontMetrics& metrics);
int dialogUnitWidth(const QFontMetrics& metrics);
void fitButtonText(QPushButton* button);
QFont fontAtPoints(int points);
Qt::Alignment staticAlignment(std::uint32_t style);
std::vector<std::string> menuShape(const std::vector<MenuItemState>& items);
void showCheck(QAction* action, bool checked);
void connectScrollBar(QScrollBar* bar, std::function<void(unsigned, int)> report,
                      std::function<int()> position);

struct View {
    Hwnd hwnd = 0;
    WindowKind kind = WindowKind::Custom;
    QPointer<QWidget> outer;   // the whole window
    QPointer<QWidget> client;  // the client area: children and the surface go here
    QPointer<QMenuBar> menuBar;
    QPointer<QScrollBar> hBar, vBar;      // a Custom window's own scroll bars
    std::vector<QPointer<QMenu>> popups;  // per bar position; null for a command or separator
    std::vector<std::string> menuShape;
    bool menuRebuildPending = false;
};

// Forwards the keys that the core's dialog manager handles to the dialog instead of Qt's own
// focus chain and default buttons.
class DialogKeys : public QObject {
  public:
    explicit DialogKeys(QtBackend::Impl* impl) : impl_(impl) {}

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    QtBackend::Impl* impl_;
};

// Hands the keys that can play the piano and run a session (letters, digits, comma, full stop,
// Space, Escape) to the program as WM_KEYDOWN and WM_KEYUP while no modal window is open. An
// edit field keeps its typing, a key with Ctrl, Alt or Meta stays Qt's (the menus' shortcuts),
// and a held key's repeats are dropped: a key sounds once however long it is held.
class ProgramKeys : public QObject {
  public:
    explicit ProgramKeys(QtBackend::Impl* impl) : impl_(impl) {}

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    QtBackend::Impl* impl_;
};

struct QtBackend::Impl {
    QElapsedTimer clock;
    QObject waker;
    QTimer waitTimer;
    DialogKeys dialogKeys{this};
    ProgramKeys programKeys{this};
    std::unordered_map<Hwnd, View> views;
    ImageLookup imageLookup;
    bool waitCursor = false;
    int menuHeight = 0;
    std::unique_ptr<QSocketNotifier> signalNotifier;

    View* find(Hwnd hwnd) {
        auto it = views.find(hwnd);
        return it == views.end() ? nullptr : &it->second;
    }
    // The window a widget shows, or the nearest one that holds it; 0 for none.
    Hwnd hwndOf(const QWidget* widget) const;
    QWidget* outerOf(Hwnd hwnd) {
        View* view = find(hwnd);
        return view ? view->outer.data() : nullptr;
    }

    void create(Hwnd hwnd);
    void createFramed(View& view, const WindowState& state);
    void createControl(View& view, const WindowState& state, QWidget* parent);
    void applyAll(View& view, const WindowState& state);
    void apply(View& view, const WindowState& state, Change change);
    void applyGeometry(View& view, const WindowState& state);
    void applyText(View& view, const WindowState& state);
    void applyVisible(View& view, const WindowState& state);
    void applyEnabled(View& view, const WindowState& state);
    void applyFocus();
    void applyCursor(View& view, const WindowState& state);

    void syncMenu(Hwnd hwnd);
    void buildMenu(View& view, const WindowState& state);
    void fillPopup(QMenu* menu, Hmenu popup, Hwnd hwnd);
    void refreshPopup(Hwnd hwnd, int position);
    static void refreshStates(QMenu* menu, const std::vector<MenuItemState>& items);
};

// The end from outside (ending.cpp): termination signals and the display going away.
void installEndSignals(QtBackend::Impl& impl);
void removeEndSignals(QtBackend::Impl& impl);
void watchDisplay();
// While false, the display going away is nobody's to handle.
void setBackendLive(bool live);

}  // namespace platform::qt
