// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The widgets of the core's windows and controls: making them and showing the state the core
// holds.
#include "platform/qt/views.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>

#include "platform/qt/accessibility.h"
#include "platform/qt/keyboard_focus.h"
#include "platform/qt/staff_widget.h"

namespace platform::qt {

// Rounds to the nearest pixel at 96 pixels and 72 points to the inch: adding 36, half the divisor,
// before the division does it for sizes of zero and up. 8 points give 768 + 36 = 804, and 804 / 72
// = 11, where plain truncation would give 10.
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
    // letters / 26 is twice the mean width of the 52 letters, so adding one and halving rounds a
    // half up. A total of 338 pixels gives 13, then 14 / 2 = 7 for a mean of 6.5.
    return (letters / 26 + 1) / 2;
}

// A label that does not fit its button is shown in a smaller size of the same font rather than
// cut off at both ends.
void fitButtonText(QPushButton* button) {
    // Starts from the parent's font, not the button's own, which an earlier call may have shrunk.
    // A button that is widened or given a shorter label thus gets its full size back.
    const QFont inherited =
        button->parentWidget() ? button->parentWidget()->font() : QApplication::font();
    const QString shown = withoutMnemonics(button->text());
    // Leaves 8 pixels of the button's width out of the room for its label.
    const int room = button->width() - 8;
    QFont font = inherited;
    // QFontInfo gives a pixel size even for a font set in points, where QFont::pixelSize() would
    // return -1.
    int pixels = QFontInfo(inherited).pixelSize();
    // Goes down one pixel at a time and stops at 8, even when the label is still too wide there.
    // From 11 pixels, a label that first fits at 9 is measured at 11, 10 and 9.
    while (pixels > 8 && QFontMetrics(font).horizontalAdvance(shown) > room)
        font.setPixelSize(--pixels);
    // When no shrinking was needed, a default QFont drops the button's own font, so that it
    // inherits from its parent again and follows later changes there.
    button->setFont(pixels == QFontInfo(inherited).pixelSize() ? QFont() : font);
}

// A size of zero or less means no size was asked for and leaves the application font as it is.
QFont fontAtPoints(int points) {
    QFont font = QApplication::font();
    if (points > 0)
        font.setPixelSize(pointsToPixels(points));
    return font;
}

Qt::Alignment staticAlignment(std::uint32_t style) {
    // The alignment sits in the low two bits; the mask keeps other style flags from spoiling the
    // comparison. A value that is neither centre nor right is aligned left.
    switch (style & 0x3u) {
        case SS_CENTER:
            return Qt::AlignHCenter | Qt::AlignTop;
        case SS_RIGHT:
            return Qt::AlignRight | Qt::AlignTop;
        default:
            return Qt::AlignLeft | Qt::AlignTop;
    }
}

// Turns Qt's slider actions into the scroll codes the core works with. `report` passes a code and
// a position on, and `position` reads the position the core holds. The connections have no context
// object, so they last as long as the bar, and the lambdas keep their own copies of both
// functions.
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
            // A dragged thumb leads: its live position is reported and not put back, unlike the
            // step and page actions.
            case QAbstractSlider::SliderMove:
                report(SB_THUMBTRACK, bar->sliderPosition());
                return;
            default:
                return;
        }
        // Qt sends this signal after moving the slider position but before taking it over as the
        // value. Putting the core's position back cancels Qt's own step, so the core alone decides
        // how far a click scrolls. With the core at 5, a line down moves the slider to 6; it is
        // set back to 5 and SB_LINEDOWN is reported with 5.
        const int at = position();
        bar->setSliderPosition(at);
        report(code, at);
    });
    // Letting go of the thumb ends a drag with its final position, after the SB_THUMBTRACK reports
    // made on the way.
    QObject::connect(bar, &QAbstractSlider::sliderReleased,
                     [bar, report] { report(SB_THUMBPOSITION, bar->sliderPosition()); });
}

// ---- creating widgets -----------------------------------------------------------------------

void QtBackend::Impl::create(Hwnd hwnd) {
    // The widget is built from the core's state, so a handle the core doesn't know gets no view.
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
        // The parent's view must exist by now, as the control is placed in its client widget; if
        // it is not found, the control is made without a parent.
        QWidget* parent = nullptr;
        if (View* p = find(state->parent))
            parent = p->client;
        createControl(view, *state, parent);
    }
    // The widgets are made with little of their state, so position, text, check mark, items and
    // visibility are all set here.
    applyAll(view, *state);
}

// Builds a window in two layers: an outer frame, and in it a client widget that holds the content
// and the child controls. The menu bar and scroll bars are children of the frame beside the
// client, and applyGeometry places them all.
void QtBackend::Impl::createFramed(View& view, const WindowState& state) {
    QWidget* parent = nullptr;
    Qt::WindowFlags flags;
    // Both the style bit and a parent are needed; a WS_CHILD window with no parent becomes a
    // top-level window.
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
            // A dialog without a template is treated as one with a caption but no system menu.
            if (tmpl && !tmpl->hasCaption) {
                flags |= Qt::FramelessWindowHint;
            } else {
                // Dialogs have a fixed size: a title and, with a system menu, a close box only.
                flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
                if (tmpl && tmpl->hasSystemMenu)
                    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            }
        } else {
            // CustomizeWindowHint turns off the default title bar buttons, so that just those
            // asked for by the style bits are added back.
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
        // The lambdas copy the handle and look the window up again at each call, so they hold no
        // reference to a view that may have been erased by then.
        const Hwnd hwnd = view.hwnd;
        for (int which : {SB_HORZ, SB_VERT}) {
            if (!(state.style & (which == SB_VERT ? WS_VSCROLL : WS_HSCROLL)))
                continue;
            auto* bar = new QScrollBar(which == SB_VERT ? Qt::Vertical : Qt::Horizontal, frame);
            // A click on the bar must not take the keyboard away from the control or window that
            // has it.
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
        // Needs view.client, which the surface above has just filled in; without it applyCursor
        // returns at once.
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
        // Set on the frame, so that the client and the controls made in it later inherit the
        // dialog's font. fitButtonText also starts from this inherited size.
        if (state.dialogTemplate)
            frame->setFont(fontAtPoints(state.dialogTemplate->fontPoints));
        view.client = client;
    }
    if (!child && state.menu != 0) {
        auto* bar = new QMenuBar(frame);
        bar->setNativeMenuBar(false);  // the layout counts on the bar being inside the window
        // Stored before buildMenu is called, since that is handed the view.
        view.menuBar = bar;
        buildMenu(view, state);
    }
}

// Makes the one widget of a control and connects the user's actions to the core. Each handler
// first checks that the core still has the window. The signals used are those Qt sends for user
// actions and not for setter calls, so showing the core's state doesn't come back as input.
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
            // `clicked` is not sent by setChecked(), so the Check case in apply can set the mark
            // without reporting a click.
            QObject::connect(button, &QAbstractButton::clicked, [hwnd] {
                if (windowState(hwnd))
                    input::buttonClicked(hwnd);
            });
            widget = button;
            break;
        }
        case WindowKind::GroupBox: {
            auto* box = new QGroupBox(parent);
            // The box may cover the controls it surrounds; mouse events pass through it to what
            // lies beneath.
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            widget = box;
            break;
        }
        case WindowKind::StaticText: {
            auto* label = new QLabel(parent);
            // Keeps QLabel from guessing that a text is rich text, so a text with tags in it is
            // shown as written.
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
                    // Read from the core at each action, not from the bar, whose slider Qt has
                    // already moved. A window that is gone counts as position 0.
                    const WindowState* s = windowState(hwnd);
                    return s ? s->scrollPos : 0;
                });
            widget = bar;
            break;
        }
        case WindowKind::Edit: {
            auto* edit = new QLineEdit(parent);
            // `textEdited` is sent for the user's typing and not for setText(), so applyText
            // causes no report.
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
            // `activated` comes when the user picks an item, even the one already selected, and
            // not from setCurrentIndex().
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
            // A plain child widget does not paint its Window colour unless this is on.
            rect->setAutoFillBackground(true);
            widget = rect;
            break;
        }
        case WindowKind::Staff: {
            auto* staff = new StaffWidget(hwnd, parent);
            // Sets the accessible name from the model now, because applyText leaves a staff alone.
            staff->modelChanged();
            widget = staff;
            break;
        }
        case WindowKind::Custom:
        case WindowKind::Dialog:
            break;  // framed windows are made by createFramed
    }
    // A control is its own client. applyGeometry tells controls from framed windows by these two
    // being equal, and then skips the inner layout.
    view.outer = widget;
    view.client = widget;
    if (widget)
        nameControl(widget, state);
}

// ---- showing the state ----------------------------------------------------------------------

void QtBackend::Impl::applyAll(View& view, const WindowState& state) {
    // The order matters at the end: Visible comes last, so a window first appears with its size,
    // texts and items in place.
    for (Change change : {Change::Geometry, Change::Text, Change::Enabled, Change::Check,
                          Change::Scroll, Change::Items, Change::Visible}) {
        apply(view, state, change);
    }
}

// Shows one kind of change by copying it from the core's state to the widget. The casts below let
// a change pass without effect when the widget is of another type.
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
                // Push buttons are QAbstractButtons too; the test on the kind keeps them from
                // becoming checkable.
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
                // While the user holds the thumb its position is left alone, or it would jump
                // under the pointer.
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
                // The list is rebuilt just when its length or a text differs; otherwise only the
                // selection below is set.
                bool same = combo->count() == items.size();
                for (int i = 0; same && i < combo->count(); ++i)
                    same = combo->itemText(i) == items[i];
                if (!same) {
                    combo->clear();
                    combo->addItems(items);
                }
                // Must follow the rebuild, since filling an empty combo box makes Qt select its
                // first item. An index of -1 shows no selection.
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
                // The same steps as for a scroll bar control, but with the range and position the
                // core keeps for this edge of the window.
                const WindowState::WindowBar& b = bar == view.vBar ? state.vBar : state.hBar;
                const QSignalBlocker block(bar);
                bar->setRange(b.min, b.max);
                bar->setPageStep(1);
                if (!bar->isSliderDown())
                    bar->setValue(b.pos);
            }
            break;
        case Change::Active:
            // Skipped for a window that is already active, so it isn't raised again for nothing.
            if (view.outer->isWindow() && !view.outer->isActiveWindow()) {
                view.outer->raise();
                view.outer->activateWindow();
            }
            break;
    }
}

// Places the outer widget from the core's rectangle, then divides its inside by the insets.
// `applying` is set on a frame just while the outer size changes, which marks that change as the
// core's own.
void QtBackend::Impl::applyGeometry(View& view, const WindowState& state) {
    QWidget* outer = view.outer;
    const Rect& r = state.rect;
    auto* frame = dynamic_cast<FrameWidget*>(outer);
    if (frame)
        frame->applying = true;
    if (outer->isWindow() && (state.style & WS_THICKFRAME)) {
        // A sizing border: the user may resize it, down to a caption's worth.
        outer->setMinimumSize(64, 48);
        // Lifts the maximum that a fixed size would have left behind. A rectangle smaller than the
        // minimum is raised to it: 40 by 30 becomes 64 by 48.
        outer->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        outer->setGeometry(r.left, r.top, std::max(r.width(), 64), std::max(r.height(), 48));
    } else if (outer->isWindow()) {
        // The new fixed size has to come first: Qt holds setGeometry() within the limits, so a
        // window fixed at 300 could not grow to 400. An empty rectangle gives a window of one
        // pixel.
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
    // The room for the label depends on the width just set, so the font is fitted again here as
    // well as after a change of text.
    if (auto* button = dynamic_cast<QPushButton*>(outer))
        fitButtonText(button);
    // The insets are the room between the outer edge and the client area. A window 200 wide with
    // insets of 2 left and 16 right has a client 182 wide, and a vertical bar 16 wide starting at
    // 184. Insets larger than the window give a client of size zero, not a negative one.
    const Rect& in = state.insets;
    const int clientWidth = std::max(r.width() - in.left - in.right, 0);
    const int clientHeight = std::max(r.height() - in.top - in.bottom, 0);
    if (view.client && view.client != view.outer) {
        view.client->setGeometry(in.left, in.top, clientWidth, clientHeight);
    }
    // The menu bar sits directly above the client area, at the bottom of the top inset, and never
    // above the window's own top edge.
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

// The static casts rely on createControl having made the matching widget for each kind; a new kind
// must be kept in step in both places.
void QtBackend::Impl::applyText(View& view, const WindowState& state) {
    QWidget* w = view.outer;
    const QString text = toQString(state.text);
    switch (state.kind) {
        case WindowKind::Custom:
        case WindowKind::Dialog:
            // A child window has no title bar to show the text in.
            if (w->isWindow())
                w->setWindowTitle(text);
            break;
        case WindowKind::PushButton:
        case WindowKind::DefPushButton:
        case WindowKind::CheckBox:
        case WindowKind::RadioButton:
            static_cast<QAbstractButton*>(w)->setText(text);
            // Check boxes and radio buttons are not QPushButtons and keep their font size.
            if (auto* button = dynamic_cast<QPushButton*>(w))
                fitButtonText(button);
            labelTextChanged(w);
            break;
        case WindowKind::GroupBox:
            static_cast<QGroupBox*>(w)->setTitle(text);
            break;
        case WindowKind::StaticText:
            // A QLabel without a buddy shows the ampersand of a mnemonic as a character, so it is
            // taken out first.
            static_cast<QLabel*>(w)->setText(withoutMnemonics(text));
            labelTextChanged(w);
            break;
        case WindowKind::Edit: {
            auto* edit = static_cast<QLineEdit*>(w);
            // setText() moves the cursor to the end. Skipping an equal text lets the user type in
            // the middle of a field while the core sends the same text back.
            if (edit->text() != text) {
                const QSignalBlocker block(edit);
                edit->setText(text);
            }
            break;
        }
        case WindowKind::Icon: {
            auto* label = static_cast<QLabel*>(w);
            // An icon's text is the decimal number of its image: "12" looks up image 12. A text
            // that is not a number, a missing lookup function or an unknown number leaves the
            // label empty.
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
        case WindowKind::Staff:  // its accessible name is the model's
            break;
    }
}

void QtBackend::Impl::applyVisible(View& view, const WindowState& state) {
    QWidget* w = view.outer;
    auto* frame = dynamic_cast<FrameWidget*>(w);
    // Modality, minimising and activation concern top-level windows; a child is just shown or
    // hidden.
    if (!w->isWindow()) {
        w->setVisible(state.visible);
        return;
    }
    if (frame)
        frame->applying = true;
    if (!state.visible) {
        w->hide();
    } else {
        // Qt takes up a change of modality only when a window is next shown, so it is set before
        // show() and not touched on a visible dialog.
        if (!w->isVisible() && state.kind == WindowKind::Dialog) {
            Qt::WindowModality modality = Qt::NonModal;
            // With a parent, a modal dialog blocks the windows it belongs to; without one it
            // blocks the whole application.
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
            if (state.kind == WindowKind::Dialog && state.modal) {
                takeKeyboard(w);
            } else {
                w->raise();
                w->activateWindow();
            }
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

// Climbs from the widget through its parents and returns the nearest one that belongs to a view,
// so an inner part of a control, such as a combo box's list, leads to that control's handle. 0
// means that nothing up the chain belongs to a view.
Hwnd QtBackend::Impl::hwndOf(const QWidget* widget) const {
    for (; widget != nullptr; widget = widget->parentWidget())
        for (const auto& [hwnd, view] : views)
            if (view.client == widget || view.outer == widget)
                return hwnd;
    return 0;
}

void QtBackend::Impl::applyFocus() {
    // The focus is read from the core, so it does not matter for which view apply was called. If
    // no view has it, Qt's focus stays where it is.
    const Hwnd focus = getFocus();
    View* view = find(focus);
    if (!view || !view->client)
        return;
    // The keyboard goes to the window that holds the control: after a message box, a window
    // manager may have given the X focus to the box's disabled owner instead.
    QWidget* window = view->client->window();
    // A hidden window is not activated here; applyVisible does that when it shows it.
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
    // A class's own image goes before its named cursor, and its hot spot is passed on so that the
    // clicked point is the one the image marks.
    if (cls.cursorImage) {
        const QPixmap pixmap = QPixmap::fromImage(toImage(*cls.cursorImage));
        view.client->setCursor(QCursor(pixmap, cls.cursorImage->hotX, cls.cursorImage->hotY));
    } else if (cls.cursor == Cursor::Wait) {
        view.client->setCursor(Qt::WaitCursor);
    } else {
        // Removes a cursor set earlier, so the client shows its parent's cursor again.
        view.client->unsetCursor();
    }
}

}  // namespace platform::qt
