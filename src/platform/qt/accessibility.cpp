// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/accessible_parts.h"

#include "platform/qt/staff_widget.h"
#include "platform/qt/widgets.h"

namespace platform::qt {

namespace {

// Decides what Qt's accessibility reports for radio buttons, drawn windows and staves, and gives
// controls their accessible names. A factory, installed once, wraps a widget in an interface when
// Qt asks for one; a drawn window's interface then makes child interfaces for its parts on demand.
// Those children keep only an index and look the part up again at each call, so they follow the
// window's current list. Names take another path: a control gets its template's name, or else the
// text of a label before it, which remembers the control in this property for later text changes.
const char* const kNamesProperty = "zultraNames";

bool needsALabel(WindowKind kind) {
    return kind == WindowKind::Edit || kind == WindowKind::DropDownList ||
           kind == WindowKind::ScrollBar;
}

// Gives the raw text, mnemonic marks and closing colon included; labelTextChanged cleans it. Other
// widgets give an empty string.
QString textOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

// The core keeps a radio group itself, so Qt's radio buttons are not auto-exclusive, and Qt's
// own interface would call them check boxes.
class RadioButtonInterface : public QAccessibleWidget {
  public:
    explicit RadioButtonInterface(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {}
    QString text(QAccessible::Text t) const override {
        // An accessible name set on the widget wins; the caption is only the fallback.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return withoutMnemonics(button()->text());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Set here because the widget's own state need not say so; the checked state is read
        // afresh at each call.
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString& name) override {
        // Goes through click(), so the program sees the same signals as from a user's press.
        if (name == QAccessibleActionInterface::pressAction() && button()->isEnabled())
            button()->click();
    }

  private:
    // The cast holds because the constructor accepts nothing but a QAbstractButton.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

class PartsInterface;

// One part of a window (a piano key): a button a screen reader can press.
class PartInterface : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    // The owner is a plain pointer: the owner's destructor deletes its parts, so none outlives it.
    // The index is a position in the list, not the identity of a part.
    PartInterface(PartsInterface* owner, int index) : owner_(owner), index_(index) {}
    bool isValid() const override;
    // A part has no QObject behind it, so Qt can't find its interface by object; PartsInterface
    // registers it and keeps the id instead.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;
    // Qt asks here whether an interface can do more than the basics; without this answer the press
    // action would not be found.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    const AccessiblePart* part() const;
    PartsInterface* owner_;
    int index_;
};

// A window with parts (the piano): its parts are its children.
class PartsInterface : public QAccessibleWidget {
  public:
    explicit PartsInterface(SurfaceWidget* surface)
        : QAccessibleWidget(surface, QAccessible::Grouping), hwnd_(surface->hwnd()) {}
    ~PartsInterface() override {
        // Qt's cache owns the registered parts, so they must be deleted through it, and before the
        // owner they point to is gone.
        for (QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }
    Hwnd hwnd() const { return hwnd_; }
    QAccessible::Role role() const override {
        // Asked anew at each call, as the parts may arrive after this interface was made.
        return accessibleParts(hwnd_).empty() ? QAccessible::Client : QAccessible::Grouping;
    }
    // The window's own child windows first, then its parts.
    int childCount() const override {
        return QAccessibleWidget::childCount() + static_cast<int>(accessibleParts(hwnd_).size());
    }
    QAccessibleInterface* child(int index) const override {
        // With 2 child widgets and 3 parts, indexes 0 and 1 go to Qt, 2 to 4 become parts 0 to 2,
        // and 5 gives null.
        const int own = QAccessibleWidget::childCount();
        if (index < own)
            return QAccessibleWidget::child(index);
        return part(index - own);
    }
    QAccessibleInterface* part(int part) const {
        // Checked against the list as it is now: ids_ never shrinks and may hold more entries than
        // there are parts.
        if (part < 0 || part >= static_cast<int>(accessibleParts(hwnd_).size()))
            return nullptr;
        // Fills the gap in order, so that ids_[i] belongs to part i: asking first for part 3 makes
        // parts 0 to 3.
        while (static_cast<int>(ids_.size()) <= part) {
            auto* made =
                new PartInterface(const_cast<PartsInterface*>(this), static_cast<int>(ids_.size()));
            // Registering hands the object to Qt's cache. Later calls get the same pointer back,
            // which indexOfChild relies on when it compares.
            ids_.push_back(QAccessible::registerAccessibleInterface(made));
        }
        return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(part)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The reverse of child(): with 2 child widgets, the second part gives 3. Parts not made
        // yet can't be the child asked about, so searching ids_ is enough.
        for (std::size_t i = 0; i < ids_.size(); ++i)
            if (QAccessible::accessibleInterface(ids_[i]) == child)
                return QAccessibleWidget::childCount() + static_cast<int>(i);
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Parts are tried before child widgets, in screen coordinates, and the first whose
        // rectangle holds the point wins.
        for (int i = QAccessibleWidget::childCount(); i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y))
                return c;
        return QAccessibleWidget::childAt(x, y);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return accessibleParts(hwnd_).empty() ? QString() : QStringLiteral("Piano");
        return QAccessibleWidget::text(t);
    }

  private:
    Hwnd hwnd_;
    mutable std::vector<QAccessible::Id> ids_;
};

bool PartInterface::isValid() const {
    return part() != nullptr;
}

const AccessiblePart* PartInterface::part() const {
    // The result points into the window's list, so callers fetch it for each call and don't store
    // it. An index past the end gives null, which makes the interface invalid.
    const auto& parts = accessibleParts(owner_->hwnd());
    return index_ < static_cast<int>(parts.size()) ? &parts[static_cast<std::size_t>(index_)]
                                                   : nullptr;
}

QAccessibleInterface* PartInterface::parent() const {
    return owner_;
}

QString PartInterface::text(QAccessible::Text t) const {
    const AccessiblePart* p = part();
    if (!p)
        return {};
    // The name stays the note's, which a screen reader's user looks for; the mark is told after it.
    if (t == QAccessible::Name)
        return toQString(p->name);
    if (t == QAccessible::Description)
        return toQString(partMarkText(*p));
    return {};
}

QRect PartInterface::rect() const {
    const AccessiblePart* p = part();
    // The owner's object is null once its widget is destroyed; the part then has an empty
    // rectangle.
    auto* surface = static_cast<QWidget*>(owner_->object());
    if (!p || !surface)
        return {};
    // Part rectangles are relative to the window. With the window at (100, 50) on the screen, a
    // part at left 20, top 0 lands at (120, 50), its size unchanged.
    const QPoint origin = surface->mapToGlobal(QPoint(p->rect.left, p->rect.top));
    return QRect(origin, QSize(p->rect.width(), p->rect.height()));
}

QAccessible::State PartInterface::state() const {
    QAccessible::State s;
    const AccessiblePart* p = part();
    if (!p) {
        s.invalid = true;
        return s;
    }
    // A marked key reads as checked: an answer given, or a note the question shows; the
    // description tells which.
    s.checkable = true;
    s.checked = p->marked;
    return s;
}

void PartInterface::doAction(const QString& name) {
    const AccessiblePart* p = part();
    if (!p || name != pressAction())
        return;
    // The window and the point are copied before any input is sent, because handling the press may
    // change the parts or destroy the window, and with it this object. Nothing of the part is read
    // after that.
    const Hwnd hwnd = owner_->hwnd();
    // Whole-number division: left 20 and right 31 give 25.
    const int x = (p->rect.left + p->rect.right) / 2;
    const int y = (p->rect.top + p->rect.bottom) / 2;
    // As a click on the key: down and up at its centre.
    input::mouse(hwnd, WM_LBUTTONDOWN, x, y);
    // The release is sent only if the window survived the press.
    if (windowState(hwnd))
        input::mouse(hwnd, WM_LBUTTONUP, x, y);
}

// Qt calls this when a widget's interface is first needed and keeps the result. Null leaves the
// widget to Qt's other factories.
QAccessibleInterface* programInterfaces(const QString&, QObject* object) {
    if (auto* radio = dynamic_cast<RadioButton*>(object))
        return new RadioButtonInterface(radio);
    // Every drawn window: it may tell its parts after the interface was made.
    if (auto* surface = dynamic_cast<SurfaceWidget*>(object))
        return new PartsInterface(surface);
    // A staff is a picture whose name says what it shows (the model's accessible name).
    if (auto* staff = dynamic_cast<StaffWidget*>(object))
        return new QAccessibleWidget(staff, QAccessible::Graphic);
    return nullptr;
}

}  // namespace

void installAccessibility() {
    // The static's initializer runs once, so callers may call this freely. It has to run before a
    // widget's interface is first asked for, or Qt would keep its own kind for that widget.
    static const bool installed = [] {
        QAccessible::installFactory(programInterfaces);
        return true;
    }();
    (void)installed;
}

void partMarkChanged(QWidget* surface, std::size_t index) {
    installAccessibility();
    // The query makes the interface if there is none yet. A widget that isn't a drawn window fails
    // the cast and is left alone.
    auto* parts = dynamic_cast<PartsInterface*>(QAccessible::queryAccessibleInterface(surface));
    if (!parts)
        return;
    // The index counts parts only, without the child widgets that child() puts first.
    QAccessibleInterface* key = parts->part(static_cast<int>(index));
    if (!key)
        return;
    // The checked state and the description ("marked", "answered") may both have changed.
    QAccessible::State changed;
    // This flag says which state changed, not its new value, so it is set also when a mark goes
    // away; listeners read the value from state().
    changed.checked = true;
    QAccessibleStateChangeEvent stateChanged(key, changed);
    QAccessible::updateAccessibility(&stateChanged);
    QAccessibleEvent described(key, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

QString spokenLabel(const QString& text) {
    QString spoken = withoutMnemonics(text).trimmed();
    // Loops because trimming can uncover another mark: "Tempo = :" becomes "Tempo =", then
    // "Tempo". A text of marks alone ends up empty.
    while (spoken.endsWith(QLatin1Char(':')) || spoken.endsWith(QLatin1Char('=')))
        spoken = spoken.left(spoken.size() - 1).trimmed();
    return spoken;
}

void nameControl(QWidget* control, const WindowState& state) {
    installAccessibility();
    if (const WindowState* dialog = windowState(state.parent); dialog && dialog->dialogTemplate) {
        // A template name comes first and returns before a label is tied to the control, so later
        // label changes don't overwrite it.
        for (const auto& [id, name] : dialog->dialogTemplate->accessibleNames)
            if (id == state.id) {
                control->setAccessibleName(toQString(name));
                return;
            }
    }
    if (!needsALabel(state.kind) || !control->parentWidget())
        return;
    // The nearest label or button made before it in the same window.
    const QObjectList& siblings = control->parentWidget()->children();
    // Children stand in the order they were added, so walking back from the control meets the
    // nearest first. A control not in the list gives -1, the loop starts at -2 and does nothing.
    for (qsizetype i = siblings.indexOf(control) - 1; i >= 0; --i) {
        auto* before = qobject_cast<QWidget*>(siblings[i]);
        if (!qobject_cast<QLabel*>(before) && !qobject_cast<QAbstractButton*>(before))
            continue;
        // Ends the search instead of looking further back, so the field stays unnamed. Other
        // buttons, such as a check box, may name it.
        if (qobject_cast<QAbstractButton*>(before) && !qobject_cast<QLabel*>(before) &&
            before->inherits("QPushButton"))
            return;  // a push button names what it does, not a field
        // A QPointer, so that a label outliving its control finds null. The property holds one
        // control: a later field reaching the same label takes its place.
        before->setProperty(kNamesProperty, QVariant::fromValue(QPointer<QWidget>(control)));
        labelTextChanged(before);
        return;
    }
}

void labelTextChanged(QWidget* label) {
    // Most labels and buttons name no control and stop here, so this can be called for any text
    // change.
    const QVariant named = label->property(kNamesProperty);
    if (!named.isValid())
        return;
    if (QWidget* control = named.value<QPointer<QWidget>>())
        control->setAccessibleName(spokenLabel(textOf(label)));
}

}  // namespace platform::qt
