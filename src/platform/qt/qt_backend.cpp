#include "platform/qt/qt_backend.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSessionManager>
#include <QShortcut>
#include <QSocketNotifier>
#include <QStyleFactory>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/freedesktop/freedesktop.h"
#include "platform/qt/widgets.h"
#include "platform/system.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig, loaded by Qt's font database, keeps its configuration until the process ends and
// never frees it, and so does D-Bus, which Qt's X11 support opens; that is no leak of ours, so
// sanitizer builds of the program and its tests do not report it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
#endif

namespace platform::qt {

namespace {

// The one font every window uses. Pixel sizes rather than points keep the metrics independent of
// the screen's reported resolution.
const char* const kFontFamily = "DejaVu Sans";
constexpr int kFontPixels = 12;
constexpr int kDialogFrame = 4;
constexpr Color kDisabledText = 0x808080;

int pointsToPixels(int points) {
    return (points * 96 + 36) / 72;
}

// The program's layout arithmetic counts in the classic character widths: the average width is
// that of 'x', and dialog units use the rounded mean width of the 52 letters. The font's own
// average is narrower than its digits, so a field sized in average widths would not hold a time.
int averageCharWidth(const QFontMetrics& metrics) {
    return metrics.horizontalAdvance(QLatin1Char('x'));
}

int dialogUnitWidth(const QFontMetrics& metrics) {
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    return (letters / 26 + 1) / 2;
}

// A label that does not fit its button is shown in a smaller size of the same font rather than
// cut off at both ends.
void fitButtonText(QPushButton* button) {
    const QFont inherited =
        button->parentWidget() ? button->parentWidget()->font() : QApplication::font();
    const QString shown = withoutMnemonics(button->text());
    const int room = button->width() - 8;
    QFont font = inherited;
    int pixels = QFontInfo(inherited).pixelSize();
    while (pixels > 8 && QFontMetrics(font).horizontalAdvance(shown) > room)
        font.setPixelSize(--pixels);
    button->setFont(pixels == QFontInfo(inherited).pixelSize() ? QFont() : font);
}

QFont fontAtPoints(int points) {
    QFont font = QApplication::font();
    if (points > 0)
        font.setPixelSize(pointsToPixels(points));
    return font;
}

Qt::Alignment staticAlignment(std::uint32_t style) {
    switch (style & 0x3u) {
        case SS_CENTER:
            return Qt::AlignHCenter | Qt::AlignTop;
        case SS_RIGHT:
            return Qt::AlignRight | Qt::AlignTop;
        default:
            return Qt::AlignLeft | Qt::AlignTop;
    }
}

// What a menu shows, to tell whether an update only changes states or needs a rebuild.
std::vector<std::string> menuShape(const std::vector<MenuItemState>& items) {
    std::vector<std::string> shape;
    for (const MenuItemState& item : items) {
        if (item.separator) {
            shape.push_back("-");
        } else {
            shape.push_back((item.popup ? "P" : "C" + std::to_string(item.id)) + "|" + item.text);
            if (item.popup) {
                for (const std::string& inner : menuShape(menuItems(item.popup))) {
                    shape.push_back(">" + inner);
                }
            }
        }
    }
    return shape;
}

}  // namespace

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
    QPointer<QTextBrowser> help;
    bool waitCursor = false;
    int menuHeight = 0;
    int lockFd = -1;
    std::map<std::string, int> fileLocks;  // path -> descriptor holding its flock

    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> printPainter;
    bool firstPage = true;
    std::unique_ptr<QSocketNotifier> signalNotifier;

    View* find(Hwnd hwnd) {
        auto it = views.find(hwnd);
        return it == views.end() ? nullptr : &it->second;
    }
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

bool DialogKeys::eventFilter(QObject* object, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return false;
    auto* frame = dynamic_cast<FrameWidget*>(widget->window());
    if (!frame || frame->kind() != WindowKind::Dialog || !impl_->find(frame->hwnd()))
        return false;
    unsigned virtualKey = 0;
    bool shift = false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            virtualKey = VK_RETURN;
            break;
        case Qt::Key_Escape:
            virtualKey = VK_ESCAPE;
            break;
        case Qt::Key_Tab:
            virtualKey = VK_TAB;
            break;
        case Qt::Key_Backtab:
            // Qt reports Shift+Tab as a key of its own.
            virtualKey = VK_TAB;
            shift = true;
            break;
        default:
            return false;
    }
    input::key(frame->hwnd(), virtualKey, shift);
    return true;
}

unsigned programVirtualKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<unsigned>(key);  // Qt's codes for these are their ASCII codes
    switch (key) {
        case Qt::Key_Comma:
            return VK_OEM_COMMA;
        case Qt::Key_Period:
            return VK_OEM_PERIOD;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        default:
            return 0;
    }
}

bool ProgramKeys::eventFilter(QObject* object, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return false;
    auto* frame = dynamic_cast<FrameWidget*>(widget->window());
    if (!frame || !impl_->find(frame->hwnd()))
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const unsigned virtualKey = programVirtualKey(keyEvent->key());
    if (virtualKey == 0 || keyEvent->isAutoRepeat())
        return virtualKey != 0 && QApplication::activeModalWidget() == nullptr &&
               !qobject_cast<QLineEdit*>(widget);
    if (QApplication::activeModalWidget() != nullptr || qobject_cast<QLineEdit*>(widget)) {
        // The keyboard is the modal window's or the field's; a release is still told (and Qt
        // handles it as well), so that a note of free play held when it opened ends.
        if (!press)
            input::keyReleased(frame->hwnd(), virtualKey);
        return false;
    }
    if (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Escape in a dialog is the dialog manager's, which hands it on itself.
    if (virtualKey == VK_ESCAPE && frame->kind() == WindowKind::Dialog)
        return false;
    // To the window with the focus, as a key goes, when it is inside this frame.
    Hwnd target = frame->hwnd();
    for (Hwnd w = getFocus(); w != 0; w = getParent(w))
        if (w == frame->hwnd()) {
            target = getFocus();
            break;
        }
    if (press)
        input::key(target, virtualKey);
    else
        input::keyReleased(target, virtualKey);
    return true;
}

// Only checked items are checkable, so that the others keep Qt's plain look; the program sets
// the mark itself after a click, which Qt's own toggling must not get ahead of.
void showCheck(QAction* action, bool checked) {
    action->setCheckable(checked);
    action->setChecked(checked);
}

// Arrow and page clicks only tell the program; it moves the thumb itself. `report` gets the
// scroll code and the position, `position` tells where the program has the thumb.
void connectScrollBar(QScrollBar* bar, std::function<void(unsigned, int)> report,
                      std::function<int()> position) {
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [bar, report, position](int action) {
        unsigned code = 0;
        switch (action) {
            case QAbstractSlider::SliderSingleStepSub:
                code = SB_LINEUP;
                break;
            case QAbstractSlider::SliderSingleStepAdd:
                code = SB_LINEDOWN;
                break;
            case QAbstractSlider::SliderPageStepSub:
                code = SB_PAGEUP;
                break;
            case QAbstractSlider::SliderPageStepAdd:
                code = SB_PAGEDOWN;
                break;
            case QAbstractSlider::SliderToMinimum:
                code = SB_TOP;
                break;
            case QAbstractSlider::SliderToMaximum:
                code = SB_BOTTOM;
                break;
            case QAbstractSlider::SliderMove:
                report(SB_THUMBTRACK, bar->sliderPosition());
                return;
            default:
                return;
        }
        const int at = position();
        bar->setSliderPosition(at);
        report(code, at);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased,
                     [bar, report] { report(SB_THUMBPOSITION, bar->sliderPosition()); });
}

// ---- creating widgets -----------------------------------------------------------------------

void QtBackend::Impl::create(Hwnd hwnd) {
    const WindowState* state = windowState(hwnd);
    if (!state)
        return;
    if (find(hwnd))
        views.erase(hwnd);  // a stale handle reused after a reset
    View& view = views[hwnd];
    view.hwnd = hwnd;
    view.kind = state->kind;
    if (state->kind == WindowKind::Custom || state->kind == WindowKind::Dialog) {
        createFramed(view, *state);
    } else {
        QWidget* parent = nullptr;
        if (View* p = find(state->parent))
            parent = p->client;
        createControl(view, *state, parent);
    }
    applyAll(view, *state);
}

void QtBackend::Impl::createFramed(View& view, const WindowState& state) {
    QWidget* parent = nullptr;
    Qt::WindowFlags flags;
    const bool child = (state.style & WS_CHILD) != 0 && state.parent != 0;
    if (child) {
        if (View* p = find(state.parent))
            parent = p->client;
    } else {
        // Owned windows stay above their owner; the owner's own widget is their Qt parent.
        if (View* owner = find(state.owner))
            parent = owner->outer;
        if (state.kind == WindowKind::Dialog) {
            const DialogTemplate* tmpl = state.dialogTemplate;
            flags = Qt::Dialog;
            if (tmpl && !tmpl->hasCaption) {
                flags |= Qt::FramelessWindowHint;
            } else {
                // Dialogs have a fixed size: a title and, with a system menu, a close box only.
                flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
                if (tmpl && tmpl->hasSystemMenu)
                    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            }
        } else {
            flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (state.style & WS_SYSMENU)
                flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (state.style & WS_MINIMIZEBOX)
                flags |= Qt::WindowMinimizeButtonHint;
        }
    }
    auto* frame = new FrameWidget(view.hwnd, state.kind, parent, flags);
    view.outer = frame;
    if (state.kind == WindowKind::Custom) {
        auto* surface = new SurfaceWidget(view.hwnd, frame);
        view.client = surface;
        const Hwnd hwnd = view.hwnd;
        for (int which : {SB_HORZ, SB_VERT}) {
            if (!(state.style & (which == SB_VERT ? WS_VSCROLL : WS_HSCROLL)))
                continue;
            auto* bar = new QScrollBar(which == SB_VERT ? Qt::Vertical : Qt::Horizontal, frame);
            bar->setFocusPolicy(Qt::NoFocus);
            connectScrollBar(
                bar,
                [hwnd, which](unsigned code, int pos) {
                    if (windowState(hwnd))
                        input::windowScrolled(hwnd, which, code, pos);
                },
                [hwnd, which] { return getScrollPos(hwnd, which); });
            (which == SB_VERT ? view.vBar : view.hBar) = bar;
        }
        applyCursor(view, state);
        if (!child && state.windowClass && state.windowClass->icon) {
            frame->setWindowIcon(QIcon(QPixmap::fromImage(toImage(*state.windowClass->icon))));
        }
    } else {
        auto* client = new QWidget(frame);
        QPalette palette = client->palette();
        palette.setColor(QPalette::Window, toQColor(kButtonFace));
        // The style's gray for disabled text is as light as the dialog face and would vanish
        // (the patch label while Send Program Change is off).
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(QPalette::Disabled, role, toQColor(kDisabledText));
        }
        client->setPalette(palette);
        client->setAutoFillBackground(true);
        if (state.dialogTemplate)
            frame->setFont(fontAtPoints(state.dialogTemplate->fontPoints));
        view.client = client;
    }
    if (!child && state.menu != 0) {
        auto* bar = new QMenuBar(frame);
        bar->setNativeMenuBar(false);  // the layout counts on the bar being inside the window
        view.menuBar = bar;
        buildMenu(view, state);
    }
}

void QtBackend::Impl::createControl(View& view, const WindowState& state, QWidget* parent) {
    const Hwnd hwnd = view.hwnd;
    QWidget* widget = nullptr;
    switch (state.kind) {
        case WindowKind::PushButton:
        case WindowKind::DefPushButton: {
            auto* button = new PushButton(hwnd, parent);
            button->setDefault(state.kind == WindowKind::DefPushButton);
            QObject::connect(button, &QAbstractButton::clicked, [hwnd] {
                if (windowState(hwnd))
                    input::buttonClicked(hwnd);
            });
            widget = button;
            break;
        }
        case WindowKind::CheckBox:
        case WindowKind::RadioButton: {
            QAbstractButton* button = nullptr;
            if (state.kind == WindowKind::CheckBox) {
                button = new CheckBox(parent);
            } else {
                auto* radio = new RadioButton(parent);
                radio->setAutoExclusive(false);  // the core keeps the group
                button = radio;
            }
            QObject::connect(button, &QAbstractButton::clicked, [hwnd] {
                if (windowState(hwnd))
                    input::buttonClicked(hwnd);
            });
            widget = button;
            break;
        }
        case WindowKind::GroupBox: {
            auto* box = new QGroupBox(parent);
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            widget = box;
            break;
        }
        case WindowKind::StaticText: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(staticAlignment(state.style));
            label->setWordWrap(true);
            widget = label;
            break;
        }
        case WindowKind::ScrollBar: {
            auto* bar = new QScrollBar(Qt::Horizontal, parent);
            bar->setFocusPolicy(Qt::NoFocus);
            connectScrollBar(
                bar,
                [hwnd](unsigned code, int pos) {
                    if (windowState(hwnd))
                        input::scrolled(hwnd, code, pos);
                },
                [hwnd] {
                    const WindowState* s = windowState(hwnd);
                    return s ? s->scrollPos : 0;
                });
            widget = bar;
            break;
        }
        case WindowKind::Edit: {
            auto* edit = new QLineEdit(parent);
            QObject::connect(edit, &QLineEdit::textEdited, [hwnd](const QString& text) {
                if (windowState(hwnd))
                    input::editChanged(hwnd, text.toStdString());
            });
            widget = edit;
            break;
        }
        case WindowKind::DropDownList: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(false);
            QObject::connect(combo, &QComboBox::activated, [hwnd](int index) {
                if (windowState(hwnd))
                    input::comboSelected(hwnd, index);
            });
            widget = combo;
            break;
        }
        case WindowKind::Icon: {
            auto* label = new QLabel(parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            widget = label;
            break;
        }
        case WindowKind::GrayRect: {
            auto* rect = new QWidget(parent);
            QPalette palette = rect->palette();
            palette.setColor(QPalette::Window, toQColor(kButtonFace));
            rect->setPalette(palette);
            rect->setAutoFillBackground(true);
            widget = rect;
            break;
        }
        case WindowKind::Custom:
        case WindowKind::Dialog:
            break;  // framed windows are made by createFramed
    }
    view.outer = widget;
    view.client = widget;
}

// ---- showing the state ----------------------------------------------------------------------

void QtBackend::Impl::applyAll(View& view, const WindowState& state) {
    for (Change change : {Change::Geometry, Change::Text, Change::Enabled, Change::Check,
                          Change::Scroll, Change::Items, Change::Visible}) {
        apply(view, state, change);
    }
}

void QtBackend::Impl::apply(View& view, const WindowState& state, Change change) {
    if (!view.outer)
        return;
    switch (change) {
        case Change::Geometry:
            applyGeometry(view, state);
            break;
        case Change::Text:
            applyText(view, state);
            break;
        case Change::Enabled:
            applyEnabled(view, state);
            break;
        case Change::Visible:
        case Change::Minimized:
            applyVisible(view, state);
            break;
        case Change::Check:
            if (auto* button = qobject_cast<QAbstractButton*>(view.outer.data())) {
                if (state.kind == WindowKind::CheckBox || state.kind == WindowKind::RadioButton) {
                    button->setCheckable(true);
                    button->setChecked(state.check != BST_UNCHECKED);
                }
            }
            break;
        case Change::Scroll:
            if (auto* bar = qobject_cast<QScrollBar*>(view.outer.data())) {
                const QSignalBlocker block(bar);
                bar->setRange(state.scrollMin, state.scrollMax);
                // A minimal page keeps the thumb small, as the program's bars have no page size.
                bar->setPageStep(1);
                if (!bar->isSliderDown())
                    bar->setValue(state.scrollPos);
            }
            break;
        case Change::Items:
            if (auto* combo = qobject_cast<QComboBox*>(view.outer.data())) {
                const QSignalBlocker block(combo);
                QStringList items;
                for (const std::string& item : state.items)
                    items << toQString(item);
                bool same = combo->count() == items.size();
                for (int i = 0; same && i < combo->count(); ++i)
                    same = combo->itemText(i) == items[i];
                if (!same) {
                    combo->clear();
                    combo->addItems(items);
                }
                combo->setCurrentIndex(state.selection);
            }
            break;
        case Change::Focus:
            applyFocus();
            break;
        case Change::Menu:
            syncMenu(view.hwnd);
            break;
        case Change::Capture:
            break;  // Qt's implicit grab already follows the pressed button
        case Change::Cursor:
            applyCursor(view, state);
            break;
        case Change::WindowScroll:
            for (QScrollBar* bar : {view.hBar.data(), view.vBar.data()}) {
                if (!bar)
                    continue;
                const WindowState::WindowBar& b = bar == view.vBar ? state.vBar : state.hBar;
                const QSignalBlocker block(bar);
                bar->setRange(b.min, b.max);
                bar->setPageStep(1);
                if (!bar->isSliderDown())
                    bar->setValue(b.pos);
            }
            break;
        case Change::Active:
            if (view.outer->isWindow() && !view.outer->isActiveWindow()) {
                view.outer->raise();
                view.outer->activateWindow();
            }
            break;
    }
}

void QtBackend::Impl::applyGeometry(View& view, const WindowState& state) {
    QWidget* outer = view.outer;
    const Rect& r = state.rect;
    auto* frame = dynamic_cast<FrameWidget*>(outer);
    if (frame)
        frame->applying = true;
    if (outer->isWindow() && (state.style & WS_THICKFRAME)) {
        // A sizing border: the user may resize it, down to a caption's worth.
        outer->setMinimumSize(64, 48);
        outer->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        outer->setGeometry(r.left, r.top, std::max(r.width(), 64), std::max(r.height(), 48));
    } else if (outer->isWindow()) {
        outer->setFixedSize(std::max(r.width(), 1), std::max(r.height(), 1));
        outer->setGeometry(r.left, r.top, r.width(), r.height());
    } else if (state.kind == WindowKind::DropDownList) {
        // The template's height includes the dropped-down list; the closed box is one line.
        outer->setGeometry(r.left, r.top, r.width(),
                           std::min(r.height(), outer->sizeHint().height()));
    } else {
        outer->setGeometry(r.left, r.top, r.width(), r.height());
    }
    if (frame)
        frame->applying = false;
    if (auto* button = dynamic_cast<QPushButton*>(outer))
        fitButtonText(button);
    const Rect& in = state.insets;
    const int clientWidth = std::max(r.width() - in.left - in.right, 0);
    const int clientHeight = std::max(r.height() - in.top - in.bottom, 0);
    if (view.client && view.client != view.outer) {
        view.client->setGeometry(in.left, in.top, clientWidth, clientHeight);
    }
    if (view.menuBar) {
        view.menuBar->setGeometry(in.left, std::max(in.top - menuHeight, 0), clientWidth,
                                  menuHeight);
    }
    // The bars stand in the room that the insets keep right of and below the client area.
    if (view.vBar)
        view.vBar->setGeometry(in.left + clientWidth, in.top, std::max(in.right, 0), clientHeight);
    if (view.hBar)
        view.hBar->setGeometry(in.left, in.top + clientHeight, clientWidth, std::max(in.bottom, 0));
}

void QtBackend::Impl::applyText(View& view, const WindowState& state) {
    QWidget* w = view.outer;
    const QString text = toQString(state.text);
    switch (state.kind) {
        case WindowKind::Custom:
        case WindowKind::Dialog:
            if (w->isWindow())
                w->setWindowTitle(text);
            break;
        case WindowKind::PushButton:
        case WindowKind::DefPushButton:
        case WindowKind::CheckBox:
        case WindowKind::RadioButton:
            static_cast<QAbstractButton*>(w)->setText(text);
            if (auto* button = dynamic_cast<QPushButton*>(w))
                fitButtonText(button);
            break;
        case WindowKind::GroupBox:
            static_cast<QGroupBox*>(w)->setTitle(text);
            break;
        case WindowKind::StaticText:
            static_cast<QLabel*>(w)->setText(withoutMnemonics(text));
            break;
        case WindowKind::Edit: {
            auto* edit = static_cast<QLineEdit*>(w);
            if (edit->text() != text) {
                const QSignalBlocker block(edit);
                edit->setText(text);
            }
            break;
        }
        case WindowKind::Icon: {
            auto* label = static_cast<QLabel*>(w);
            bool ok = false;
            const int id = text.toInt(&ok);
            const ImageTemplate* image = ok && imageLookup ? imageLookup(id) : nullptr;
            if (image) {
                label->setPixmap(QPixmap::fromImage(toImage(*image)));
            } else {
                label->clear();
            }
            break;
        }
        case WindowKind::ScrollBar:
        case WindowKind::DropDownList:
        case WindowKind::GrayRect:
            break;
    }
}

void QtBackend::Impl::applyVisible(View& view, const WindowState& state) {
    QWidget* w = view.outer;
    auto* frame = dynamic_cast<FrameWidget*>(w);
    if (!w->isWindow()) {
        w->setVisible(state.visible);
        return;
    }
    if (frame)
        frame->applying = true;
    if (!state.visible) {
        w->hide();
    } else {
        if (!w->isVisible() && state.kind == WindowKind::Dialog) {
            Qt::WindowModality modality = Qt::NonModal;
            if (state.modal)
                modality = w->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal;
            w->setWindowModality(modality);
        }
        if (state.minimized) {
            w->showMinimized();
        } else if (w->isMinimized()) {
            w->showNormal();
        } else if (!w->isVisible()) {
            w->show();
            if (state.kind == WindowKind::Dialog)
                w->setAttribute(Qt::WA_KeyboardFocusChange);
            w->raise();
            w->activateWindow();
        }
    }
    if (frame)
        frame->applying = false;
}

void QtBackend::Impl::applyEnabled(View& view, const WindowState& state) {
    if (view.outer->isWindow()) {
        // Disabling the whole widget would disable the windows it owns (a modal dialog over it).
        if (view.client)
            view.client->setEnabled(state.enabled);
        if (view.menuBar) {
            view.menuBar->setEnabled(state.enabled);
            // A menu re-enabled with its bar enables its own bar item too, so the items that the
            // program grays (all of them during a session) would come back usable.
            syncMenu(view.hwnd);
        }
    } else {
        view.outer->setEnabled(state.enabled);
    }
}

void QtBackend::Impl::applyFocus() {
    const Hwnd focus = getFocus();
    View* view = find(focus);
    if (!view || !view->client)
        return;
    // The keyboard goes to the window that holds the control: after a message box, a window
    // manager may have given the X focus to the box's disabled owner instead.
    QWidget* window = view->client->window();
    if (window->isVisible() && !window->isActiveWindow()) {
        window->raise();
        window->activateWindow();
    }
    view->client->setFocus(Qt::OtherFocusReason);
    // Dialogs are worked from the keyboard; the style draws the focus frame only after a
    // keyboard focus change, and our Tab never reaches Qt's own focus chain.
    auto* frame = dynamic_cast<FrameWidget*>(view->client->window());
    if (frame && frame->kind() == WindowKind::Dialog)
        frame->setAttribute(Qt::WA_KeyboardFocusChange);
}

void QtBackend::Impl::applyCursor(View& view, const WindowState& state) {
    if (state.kind != WindowKind::Custom || !view.client || !state.windowClass)
        return;
    const WindowClass& cls = *state.windowClass;
    if (cls.cursorImage) {
        const QPixmap pixmap = QPixmap::fromImage(toImage(*cls.cursorImage));
        view.client->setCursor(QCursor(pixmap, cls.cursorImage->hotX, cls.cursorImage->hotY));
    } else if (cls.cursor == Cursor::Wait) {
        view.client->setCursor(Qt::WaitCursor);
    } else {
        view.client->unsetCursor();
    }
}

// ---- menus ----------------------------------------------------------------------------------

void QtBackend::Impl::fillPopup(QMenu* menu, Hmenu popup, Hwnd hwnd) {
    for (const MenuItemState& item : menuItems(popup)) {
        if (item.separator) {
            menu->addSeparator();
        } else if (item.popup) {
            QMenu* inner = menu->addMenu(toQString(item.text));
            inner->menuAction()->setEnabled(!item.grayed);
            fillPopup(inner, item.popup, hwnd);
        } else {
            QAction* action = menu->addAction(toQString(item.text));
            action->setEnabled(!item.grayed);
            showCheck(action, item.checked);
            const int id = item.id;
            QObject::connect(action, &QAction::triggered, [hwnd, id] {
                if (windowState(hwnd))
                    input::menuCommand(hwnd, id);
            });
        }
    }
}

void QtBackend::Impl::refreshStates(QMenu* menu, const std::vector<MenuItemState>& items) {
    const QList<QAction*> actions = menu->actions();
    const auto count = std::min(static_cast<std::size_t>(actions.size()), items.size());
    for (std::size_t i = 0; i < count; ++i) {
        QAction* action = actions[static_cast<qsizetype>(i)];
        action->setEnabled(!items[i].grayed);
        if (!items[i].popup)
            showCheck(action, items[i].checked);
        if (items[i].popup && action->menu())
            refreshStates(action->menu(), menuItems(items[i].popup));
    }
}

void QtBackend::Impl::buildMenu(View& view, const WindowState& state) {
    QMenuBar* bar = view.menuBar;
    bar->clear();
    for (QPointer<QMenu>& menu : view.popups) {
        if (menu)
            menu->deleteLater();
    }
    view.popups.clear();
    const Hwnd hwnd = view.hwnd;
    const std::vector<MenuItemState> items = menuItems(state.menu);
    view.menuShape = menuShape(items);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItemState& item = items[i];
        if (item.separator) {
            bar->addSeparator();
            view.popups.emplace_back();
        } else if (item.popup) {
            auto* menu = new QMenu(toQString(item.text), bar);
            bar->addMenu(menu);
            menu->menuAction()->setEnabled(!item.grayed);
            fillPopup(menu, item.popup, hwnd);
            const int position = static_cast<int>(i);
            QObject::connect(menu, &QMenu::aboutToShow, [this, hwnd, position] {
                if (!windowState(hwnd))
                    return;
                input::menuPopupOpening(hwnd, position);
                refreshPopup(hwnd, position);
            });
            view.popups.emplace_back(menu);
        } else {
            QAction* action = bar->addAction(toQString(item.text));
            action->setEnabled(!item.grayed);
            const int id = item.id;
            QObject::connect(action, &QAction::triggered, [hwnd, id] {
                if (windowState(hwnd))
                    input::menuCommand(hwnd, id);
            });
            view.popups.emplace_back();
        }
    }
}

void QtBackend::Impl::refreshPopup(Hwnd hwnd, int position) {
    View* view = find(hwnd);
    const WindowState* state = windowState(hwnd);
    if (!view || !state || position >= static_cast<int>(view->popups.size()))
        return;
    QMenu* menu = view->popups[static_cast<std::size_t>(position)];
    const std::vector<MenuItemState> bar = menuItems(state->menu);
    if (!menu || position >= static_cast<int>(bar.size()) ||
        !bar[static_cast<std::size_t>(position)].popup) {
        return;
    }
    const Hmenu popup = bar[static_cast<std::size_t>(position)].popup;
    const std::vector<MenuItemState> items = menuItems(popup);
    // The program may have inserted or deleted items while it prepared the popup.
    if (static_cast<std::size_t>(menu->actions().size()) != items.size()) {
        menu->clear();
        fillPopup(menu, popup, hwnd);
    } else {
        refreshStates(menu, items);
    }
    view->menuShape = menuShape(bar);
}

void QtBackend::Impl::syncMenu(Hwnd hwnd) {
    View* view = find(hwnd);
    const WindowState* state = windowState(hwnd);
    if (!view || !view->menuBar || !state)
        return;
    const std::vector<MenuItemState> items = menuItems(state->menu);
    if (menuShape(items) == view->menuShape) {
        const QList<QAction*> actions = view->menuBar->actions();
        for (std::size_t i = 0; i < items.size() && i < static_cast<std::size_t>(actions.size());
             ++i) {
            QAction* action = actions[static_cast<qsizetype>(i)];
            action->setEnabled(!items[i].grayed);
            if (items[i].popup && action->menu())
                refreshStates(action->menu(), menuItems(items[i].popup));
        }
        return;
    }
    // Rebuilding deletes the menus; not while one of them is open or about to open.
    if (QApplication::activePopupWidget() || view->menuBar->activeAction()) {
        if (!view->menuRebuildPending) {
            view->menuRebuildPending = true;
            QTimer::singleShot(0, view->menuBar, [this, hwnd] {
                if (View* v = find(hwnd)) {
                    v->menuRebuildPending = false;
                    v->menuShape.clear();
                    syncMenu(hwnd);
                }
            });
        }
        return;
    }
    buildMenu(*view, *state);
}

// ---- the end from outside -------------------------------------------------------------------

namespace {

// A termination signal only writes to this pipe; the main loop reads it and runs the program's
// own close sequence, never the handler.
int g_signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t g_signalled = 0;
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction g_previous[std::size(kEndSignals)];

extern "C" void onEndSignal(int signalNumber) {
    // A second signal ends the process the default way, so that a program stuck elsewhere (or
    // a test that never returns to its loop) can still be stopped.
    if (g_signalled) {
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    g_signalled = 1;
    const int saved = errno;
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

void installEndSignals(QtBackend::Impl& impl) {
    if (g_signalPipe[0] >= 0 || ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_signalled = 0;
    impl.signalNotifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(impl.signalNotifier.get(), &QSocketNotifier::activated, [] {
        char bytes[16];
        while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        input::terminate();
    });
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
        sigaction(kEndSignals[i], &action, &g_previous[i]);
}

namespace {

bool g_backendLive = false;

bool displayLost() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    return connection && xcb_connection_has_error(connection) != 0;
}

// Qt's X11 support ends the process with exit(1) when the X server goes away, from inside its
// event handling on the main thread. That is the one moment left to end like a close: the
// session, its sounding notes and the ports; then the exit is the program's own.
extern "C" void onExitWithoutClose() {
    if (!g_backendLive || !displayLost())
        return;
    g_backendLive = false;
    input::terminate();
    std::fflush(nullptr);
    ::_exit(0);
}

}  // namespace

void watchDisplay() {
    static bool registered = false;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || registered)
        return;
    // What the close sequence uses must outlive the handler: exit handlers and function-local
    // statics go in the reverse order of their making, so it is registered once the program
    // waits for its first event, after start-up has made its tables.
    registered = std::atexit(onExitWithoutClose) == 0;
}

void removeEndSignals(QtBackend::Impl& impl) {
    if (!impl.signalNotifier)
        return;
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
        sigaction(kEndSignals[i], &g_previous[i], nullptr);
    impl.signalNotifier.reset();
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    g_signalPipe[0] = g_signalPipe[1] = -1;
}

// ---- QtBackend ------------------------------------------------------------------------------

QtBackend::QtBackend() : impl_(std::make_unique<Impl>()) {
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPixelSize(kFontPixels);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
    QApplication::setQuitOnLastWindowClosed(false);

    impl_->clock.start();
    impl_->waitTimer.setSingleShot(true);
    impl_->waitTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&impl_->waitTimer, &QTimer::timeout, [] {});
    qApp->installEventFilter(&impl_->dialogKeys);
    qApp->installEventFilter(&impl_->programKeys);
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &impl_->waker,
                     [](QSessionManager&) { input::endSession(); });

    QMenuBar probe;
    probe.setNativeMenuBar(false);
    probe.addMenu(QStringLiteral("&File"));
    impl_->menuHeight = probe.sizeHint().height();
    installEndSignals(*impl_);
    g_backendLive = true;
}

QtBackend::~QtBackend() {
    g_backendLive = false;
    removeEndSignals(*impl_);
    qApp->removeEventFilter(&impl_->dialogKeys);
    forgetWindows();
    if (impl_->lockFd >= 0)
        ::close(impl_->lockFd);
    for (const auto& lock : impl_->fileLocks)
        ::close(lock.second);
}

void QtBackend::setImageLookup(ImageLookup lookup) {
    impl_->imageLookup = std::move(lookup);
}

void QtBackend::forgetWindows() {
    std::vector<QPointer<QWidget>> topLevels;
    for (auto& [hwnd, view] : impl_->views) {
        if (view.outer && view.outer->isWindow())
            topLevels.push_back(view.outer);
    }
    impl_->views.clear();
    for (QPointer<QWidget>& widget : topLevels)
        delete widget.data();  // owned windows may go first
    closeHelp();
    if (impl_->waitCursor) {
        QApplication::restoreOverrideCursor();
        impl_->waitCursor = false;
    }
}

QWidget* QtBackend::widget(Hwnd hwnd) const {
    return impl_->outerOf(hwnd);
}

QWidget* QtBackend::clientWidget(Hwnd hwnd) const {
    View* view = impl_->find(hwnd);
    return view ? view->client.data() : nullptr;
}

std::uint32_t QtBackend::tickCount() {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(impl_->clock.elapsed()));
}

void QtBackend::waitForEvents(std::uint32_t timeoutMs) {
    watchDisplay();
    if (timeoutMs == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else {
        if (timeoutMs != UINT32_MAX) {
            impl_->waitTimer.start(static_cast<int>(std::min<std::uint32_t>(timeoutMs, INT32_MAX)));
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        impl_->waitTimer.stop();
    }
    // Without a running QEventLoop, processEvents never deletes what deleteLater scheduled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtBackend::wake() {
    QMetaObject::invokeMethod(
        &impl_->waker, [] {}, Qt::QueuedConnection);
}

int QtBackend::systemMetric(Metric metric) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 640, 480);
    switch (metric) {
        case Metric::CxScreen:
            return area.width();
        case Metric::CyScreen:
            return area.height();
        case Metric::CxDlgFrame:
        case Metric::CyDlgFrame:
            return kDialogFrame;
        case Metric::CyCaption:
            return 0;  // the window manager draws captions outside our widgets
        case Metric::CyMenu:
            return impl_->menuHeight;
        case Metric::CxVScroll:
        case Metric::CyHScroll:
            return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    }
    return 0;
}

TextMetrics QtBackend::textMetrics() {
    const QFontMetrics metrics(QApplication::font());
    return TextMetrics{metrics.height(), std::max(metrics.leading(), 0), averageCharWidth(metrics)};
}

Size QtBackend::textExtent(const std::string& text) {
    const QFontMetrics metrics(QApplication::font());
    return Size{metrics.horizontalAdvance(toQString(text)), metrics.height()};
}

Size QtBackend::dialogBaseUnits(int points, const std::string&) {
    // Every dialog uses the application font, whatever face its template names, so that the
    // same template lays out the same on every machine.
    const QFont font = fontAtPoints(points);
    const QFontMetrics metrics(font);
    if (points > 0)
        return Size{dialogUnitWidth(metrics), metrics.height()};
    // Templates in the system font were laid out for a bold face, wider for its height than
    // ours: measured on our regular face, "Note Duration (1/100 seconds):" and its kin would be
    // cut off. Their units come from the bold cut of the font; the texts stay regular.
    QFont bold = font;
    bold.setBold(true);
    return Size{dialogUnitWidth(QFontMetrics(bold)), metrics.height()};
}

Rect QtBackend::frameMargins(Hwnd hwnd) {
    const QWidget* widget = impl_->outerOf(hwnd);
    if (!widget || !widget->isWindow() || (widget->windowFlags() & Qt::FramelessWindowHint))
        return {};
    auto shownMargins = [](const QWidget* window, Rect& out) {
        const QWindow* handle = window->windowHandle();
        if (!window->isVisible() || !handle)
            return false;
        const QMargins m = handle->frameMargins();
        out = Rect{m.left(), m.top(), m.right(), m.bottom()};
        return true;
    };
    Rect margins;
    if (shownMargins(widget, margins))
        return margins;
    // A window that is not shown yet has no frame yet; the window manager will frame it as it
    // framed its owner, which is what placing it beside the owner needs to know now.
    if (const QWidget* owner = widget->parentWidget()) {
        if (shownMargins(owner->window(), margins))
            return margins;
    }
    return {};
}

std::uint16_t QtBackend::version() {
    return 0x0004;
}

std::string instanceLockName() {
    // One copy per user and settings folder: copies with folders of their own (the tests, a
    // second configuration) do not meet.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : configDir()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char name[64];
    std::snprintf(name, sizeof name, "zultra-%u-%016llx", static_cast<unsigned>(::getuid()),
                  static_cast<unsigned long long>(hash));
    return name;
}

bool QtBackend::anotherInstanceRunning() {
    if (impl_->lockFd >= 0)
        return false;  // this process holds the lock already
    // A socket in the abstract namespace needs no folder that could be full or read-only, and
    // it goes with the process, so a crashed copy does not block the next start.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock >= 0) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string name = instanceLockName();
        std::memcpy(address.sun_path + 1, name.data(), name.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        if (::bind(sock, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            impl_->lockFd = sock;  // kept open: the lock lasts as long as the process
            return false;
        }
        const bool held = errno == EADDRINUSE;
        ::close(sock);
        if (held)
            return true;
    }
    // Without Unix sockets: a locked file in the runtime folder.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string dir = runtime && *runtime ? std::string(runtime) : configDir();
    const std::string path = dir + "/zultra.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;  // nowhere to keep a lock at all: let this copy run
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held;
    }
    impl_->lockFd = fd;
    return false;
}

void QtBackend::windowCreated(Hwnd hwnd) {
    impl_->create(hwnd);
}

void QtBackend::windowDestroyed(Hwnd hwnd) {
    auto it = impl_->views.find(hwnd);
    if (it == impl_->views.end())
        return;
    QPointer<QWidget> outer = it->second.outer;
    impl_->views.erase(it);
    if (!outer)
        return;
    // The widget may be delivering the event that led here; it goes once that has returned.
    outer->hide();
    // Only our own connections go (their context is the widget itself): a plain disconnect()
    // would also cut Qt's, and the accessibility cache, never told of the widget's end, would
    // keep an entry for every widget ever made.
    outer->disconnect(outer);
    outer->deleteLater();
}

void QtBackend::windowChanged(Hwnd hwnd, Change change) {
    View* view = impl_->find(hwnd);
    const WindowState* state = windowState(hwnd);
    if (!view || !state)
        return;
    impl_->apply(*view, *state, change);
}

void QtBackend::surfaceChanged(Hwnd hwnd, const Rect& area) {
    View* view = impl_->find(hwnd);
    if (view && view->client) {
        view->client->update(QRect(area.left, area.top, area.width(), area.height()));
    }
}

void QtBackend::drawText(Hwnd, Surface& surface, int x, int y, const std::string& text,
                         Color foreground, Color background, bool opaque, TextAlign align) {
    if (surface.width <= 0 || surface.height <= 0 ||
        surface.pixels.size() < static_cast<std::size_t>(surface.width) * surface.height) {
        return;
    }
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const QString string = toQString(text);
    const int width = metrics.horizontalAdvance(string);
    const int left = align == TextAlign::Right ? x - width : x;
    const QRect box(left, y, width, metrics.height());
    QImage image(reinterpret_cast<uchar*>(surface.pixels.data()), surface.width, surface.height,
                 surface.width * 4, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setFont(font);
        if (opaque)
            painter.fillRect(box, toQColor(background));
        painter.setPen(toQColor(foreground));
        painter.drawText(left, y + metrics.ascent(), string);
    }
    // The surface holds 0xRRGGBB; QPainter wrote an opaque top byte into what it touched.
    const QRect touched = box.adjusted(-2, -2, 2, 2) & QRect(0, 0, surface.width, surface.height);
    for (int row = touched.top(); row <= touched.bottom(); ++row) {
        for (int column = touched.left(); column <= touched.right(); ++column) {
            surface.at(column, row) &= 0xFFFFFFu;
        }
    }
}

void QtBackend::cursorChanged(Cursor cursor) {
    const bool wait = cursor == Cursor::Wait;
    if (wait == impl_->waitCursor)
        return;
    impl_->waitCursor = wait;
    if (wait) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

int QtBackend::messageBox(Hwnd owner, const std::string& text, const std::string& caption,
                          unsigned style) {
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    int fallback = IDOK;  // the answer when the box closes without a button
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
            fallback = IDCANCEL;
            break;
        case MB_YESNO:
            buttons = QMessageBox::Yes | QMessageBox::No;
            fallback = IDNO;
            break;
        case MB_RETRYCANCEL:
            buttons = QMessageBox::Retry | QMessageBox::Cancel;
            fallback = IDCANCEL;
            break;
        default:
            break;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (style & MB_ICONMASK) {
        case MB_ICONHAND:
            icon = QMessageBox::Critical;
            break;
        case MB_ICONQUESTION:
            icon = QMessageBox::Question;
            break;
        case MB_ICONEXCLAMATION:
            icon = QMessageBox::Warning;
            break;
        case MB_ICONINFORMATION:
            icon = QMessageBox::Information;
            break;
        default:
            break;
    }
    QWidget* ownerWidget = impl_->outerOf(owner);
    QWidget* parent = ownerWidget ? ownerWidget->window() : nullptr;
    // Over a modal dialog the owner is disabled; a window manager gives the focus back to the
    // window a box stands over, so it stands over the dialog, which goes on taking the keys.
    if (QWidget* modal = QApplication::activeModalWidget(); parent && modal && modal != parent)
        parent = modal;
    QPointer<QMessageBox> box =
        new QMessageBox(icon, toQString(caption), toQString(text), buttons, parent);
    box->setTextFormat(Qt::PlainText);
    if ((style & MB_SYSTEMMODAL) || !box->parentWidget()) {
        box->setWindowModality(Qt::ApplicationModal);
    } else {
        box->setWindowModality(Qt::WindowModal);
    }
    bool answered = false;
    int answer = fallback;
    QObject::connect(box.data(), &QMessageBox::finished, [&answered, &answer, box, fallback] {
        answered = true;
        switch (box ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton) {
            case QMessageBox::Ok:
                answer = IDOK;
                break;
            case QMessageBox::Cancel:
                answer = IDCANCEL;
                break;
            case QMessageBox::Yes:
                answer = IDYES;
                break;
            case QMessageBox::No:
                answer = IDNO;
                break;
            case QMessageBox::Retry:
                answer = IDRETRY;
                break;
            default:
                answer = fallback;
                break;
        }
    });
    box->show();
    box->raise();
    box->activateWindow();
    // A box that goes with the window it stands over (destroyed meanwhile) counts as closed.
    runModalLoop([&answered, &box] { return answered || !box; });
    if (box) {
        box->disconnect(box.data());
        box->hide();
        box->deleteLater();
    }
    return answer;
}

FileCheck QtBackend::readRegularFile(const std::string& path, std::uint64_t maxBytes,
                                     std::string* contents) {
    // Non-blocking, so that a FIFO opens at once and is then refused for what it is.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileCheck::Missing : FileCheck::Unreadable;
    struct stat info {};
    FileCheck result = FileCheck::Ok;
    if (::fstat(fd, &info) != 0) {
        result = FileCheck::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        result = FileCheck::NotRegular;
    } else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        result = FileCheck::TooLarge;
    } else if (contents) {
        // A file that grows while it is read still stops past the limit.
        char chunk[65536];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                result = FileCheck::Unreadable;
                break;
            }
            if (got == 0)
                break;
            contents->append(chunk, static_cast<std::size_t>(got));
            if (contents->size() > maxBytes) {
                result = FileCheck::TooLarge;
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

namespace {

// "*.*" means every file to the program; on this system many names have no dot.
QString qtFilter(const FileFilter& filter) {
    QString text = toQString(filter.description);
    if (filter.pattern == "*.*")
        text.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
    return text;
}

// What libdbus would find without starting anything: an address in the environment, or the
// user's bus socket in the runtime folder.
bool sessionBusExists() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime && ::access((std::string(runtime) + "/bus").c_str(), F_OK) == 0;
}

// Without a session bus, the first question Qt asks of it makes libdbus run
// `dbus-launch --autolaunch`, which starts a bus daemon for the X display and outlives us. Two
// things ask at start-up: every new QMenuBar asks the platform theme for a global menu bar
// (com.canonical.AppMenu.Registrar on the session bus), and the first accessible text change
// starts the AT-SPI bridge, which looks for the accessibility bus through the session bus. Our
// menu bars are always inside their windows, so the first question is never asked; the second
// is answered by an address that refuses at once. With no session bus there is no screen reader
// to reach either way.
void avoidSessionBusAutolaunch() {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    if (!sessionBusExists())
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv) {
    QtApplication::prepareEnvironment();
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace

bool QtBackend::fileDialog(FileDialogKind kind, OpenFileName& request) {
    QWidget* ownerWidget = impl_->outerOf(request.owner);
    QPointer<QFileDialog> dialog =
        new QFileDialog(ownerWidget ? ownerWidget->window() : nullptr, toQString(request.title));
    // Qt's own dialog, not the desktop's: its filters can ignore case (SONG.ZUL and song.zul are
    // both setup files) and it looks the same everywhere.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setObjectName(QStringLiteral("zultraFileDialog"));
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    QStringList filters;
    for (const FileFilter& filter : request.filters)
        filters << qtFilter(filter);
    dialog->setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog->selectNameFilter(filters[request.filterIndex - 1]);
    if (kind == FileDialogKind::Open) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode((request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                : QFileDialog::AnyFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setOption(QFileDialog::DontConfirmOverwrite,
                          (request.flags & OFN_OVERWRITEPROMPT) == 0);
        dialog->setDefaultSuffix(toQString(request.defaultExtension));
    }
    dialog->setOption(QFileDialog::ReadOnly, false);
    if (!request.file.empty())
        dialog->selectFile(QFile::decodeName(QByteArray::fromStdString(request.file)));
    dialog->setWindowModality(dialog->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);

    bool answered = false;
    bool accepted = false;
    QObject::connect(dialog.data(), &QDialog::finished, [&answered, &accepted](int result) {
        answered = true;
        accepted = result == QDialog::Accepted;
    });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    runModalLoop([&answered, &dialog] { return answered || !dialog; });
    std::string chosen;
    if (dialog) {
        if (accepted && !dialog->selectedFiles().isEmpty())
            chosen = QFile::encodeName(dialog->selectedFiles().first()).toStdString();
        dialog->disconnect(dialog.data());
        dialog->hide();
        dialog->deleteLater();
    }
    request.file = chosen;
    return !chosen.empty();
}

QtApplication::QtApplication(int& argc, char** argv) : application_(makeApplication(argc, argv)) {}

void QtApplication::prepareEnvironment() {
    avoidSessionBusAutolaunch();
}

QtApplication::~QtApplication() = default;

std::string helpDirectory() {
    const std::string index = freedesktop::shippedFileFor(
        ShippedFile::HelpIndex, QCoreApplication::applicationFilePath().toStdString());
    return QFileInfo(QString::fromStdString(index)).absolutePath().toStdString();
}

bool QtBackend::showHelp(Hwnd owner, const std::string&) {
    const QString index = QString::fromStdString(helpDirectory()) + QStringLiteral("/index.html");
    if (!QFileInfo::exists(index))
        return false;
    if (!impl_->help) {
        auto* browser = new QTextBrowser(impl_->outerOf(owner));
        browser->setWindowFlags(Qt::Window);
        browser->setAttribute(Qt::WA_DeleteOnClose);
        browser->setOpenExternalLinks(true);
        browser->document()->setDocumentMargin(12);
        // Like the program's dialogs, the help window goes away with Escape.
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), browser);
        QObject::connect(close, &QShortcut::activated, browser, &QWidget::close);
        browser->resize(640, 480);
        // Centred on the screen of the program, so that no window manager puts it half off.
        QWidget* anchor = impl_->outerOf(owner);
        const QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->availableGeometry();
            const int titleRoom = 32;  // the window manager's caption goes above the widget
            const int x = area.left() + std::max((area.width() - browser->width()) / 2, 0);
            const int y =
                area.top() + std::max((area.height() - browser->height() - titleRoom) / 2, 0);
            browser->move(x, y);
        }
        impl_->help = browser;
    }
    impl_->help->setSource(QUrl::fromLocalFile(index));
    impl_->help->setWindowTitle(impl_->help->documentTitle());
    impl_->help->show();
    impl_->help->raise();
    impl_->help->activateWindow();
    return true;
}

std::string QtBackend::helpLocation(const std::string&) {
    return helpDirectory();
}

void QtBackend::closeHelp() {
    if (impl_->help) {
        impl_->help->hide();
        impl_->help->deleteLater();
        impl_->help = nullptr;
    }
}

}  // namespace platform::qt

namespace platform::qt {

// ---- clipboard and files --------------------------------------------------------------------

bool QtBackend::setClipboardText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(toQString(text));
    return true;
}

std::string QtBackend::clipboardText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().toStdString() : std::string();
}

bool QtBackend::lockFile(const std::string& path) {
    if (impl_->fileLocks.count(path))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Not waiting: a lock held elsewhere means another copy is writing, as an exclusive open
    // that fails.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    impl_->fileLocks[path] = fd;
    return true;
}

void QtBackend::unlockFile(const std::string& path) {
    auto it = impl_->fileLocks.find(path);
    if (it == impl_->fileLocks.end())
        return;
    ::flock(it->second, LOCK_UN);
    ::close(it->second);
    impl_->fileLocks.erase(it);
}

// ---- printing -------------------------------------------------------------------------------

namespace {

// The printer's own font: a size in points, so that a page holds the same text at any
// resolution.
QFont printerFont() {
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPointSize(10);
    font.setStyleHint(QFont::SansSerif);
    // No ligatures: a path like ".../config/..." keeps its letters when copied from a PDF.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

}  // namespace

bool QtBackend::printDialog(Hwnd owner) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), impl_->outerOf(owner));
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog->setWindowModality(Qt::ApplicationModal);
    bool finished = false;
    bool accepted = false;
    QObject::connect(dialog.data(), &QDialog::finished, [&finished, &accepted](int r) {
        finished = true;
        accepted = r == QDialog::Accepted;
    });
    dialog->open();
    runModalLoop([&finished, &dialog] { return finished || !dialog; });
    if (dialog) {
        dialog->disconnect(dialog.data());
        dialog->hide();
        delete dialog.data();
    }
    if (!accepted)
        return false;
    impl_->printer = std::move(printer);
    return true;
}

bool QtBackend::printToFile(const std::string& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(toQString(path));
    impl_->printer = std::move(printer);
    return true;
}

PrinterFacts QtBackend::printerFacts() {
    QPrinter* printer = impl_->printer.get();
    if (!printer)
        return {};
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    const QFontMetrics metrics(printerFont(), printer);
    return PrinterFacts{
        page.width(), page.height(),
        TextMetrics{metrics.height(), std::max(metrics.leading(), 0), averageCharWidth(metrics)}};
}

int QtBackend::printStartDoc(const std::string& name) {
    QPrinter* printer = impl_->printer.get();
    if (!printer || impl_->printPainter)
        return -1;
    printer->setDocName(toQString(name));
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer))
        return -1;
    painter->setFont(printerFont());
    painter->setPen(Qt::black);
    impl_->printPainter = std::move(painter);
    impl_->firstPage = true;
    return 1;
}

int QtBackend::printStartPage() {
    if (!impl_->printPainter)
        return -1;
    // The painter opens the first page itself; every further one is asked for.
    if (!impl_->firstPage && !impl_->printer->newPage())
        return -1;
    impl_->firstPage = false;
    return 1;
}

int QtBackend::printEndPage() {
    return impl_->printPainter ? 1 : -1;
}

void QtBackend::printText(int x, int y, const std::string& text, TextAlign align) {
    QPainter* painter = impl_->printPainter.get();
    if (!painter)
        return;
    const QString shown = toQString(text);
    const QFontMetrics metrics(painter->font(), impl_->printer.get());
    const int left = align == TextAlign::Right ? x - metrics.horizontalAdvance(shown) : x;
    painter->drawText(left, y + metrics.ascent(), shown);
}

int QtBackend::printEndDoc() {
    if (!impl_->printPainter)
        return -1;
    const bool ended = impl_->printPainter->end();
    impl_->printPainter.reset();
    return ended ? 1 : -1;
}

void QtBackend::printAbortDoc() {
    if (!impl_->printPainter)
        return;
    impl_->printer->abort();
    impl_->printPainter->end();
    impl_->printPainter.reset();
}

void QtBackend::printerReleased() {
    impl_->printPainter.reset();
    impl_->printer.reset();
}

void installQtBackend(QtBackend* backend) {
    installWindowBackend(backend);
    installDialogBackend(backend);
    installPrintBackend(backend);
    installSystemBackend(backend);
}

}  // namespace platform::qt
