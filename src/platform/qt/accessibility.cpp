#include "platform/qt/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "platform/qt/widgets.h"

namespace platform::qt {

namespace {

const char* const kNamesProperty = "zultraNames";

bool needsALabel(WindowKind kind) {
    return kind == WindowKind::Edit || kind == WindowKind::DropDownList ||
           kind == WindowKind::ScrollBar;
}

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
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return withoutMnemonics(button()->text());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString& name) override {
        if (name == QAccessibleActionInterface::pressAction() && button()->isEnabled())
            button()->click();
    }

  private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* programInterfaces(const QString&, QObject* object) {
    if (auto* radio = dynamic_cast<RadioButton*>(object))
        return new RadioButtonInterface(radio);
    return nullptr;
}

}  // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(programInterfaces);
        return true;
    }();
    (void)installed;
}

QString spokenLabel(const QString& text) {
    QString spoken = withoutMnemonics(text).trimmed();
    while (spoken.endsWith(QLatin1Char(':')) || spoken.endsWith(QLatin1Char('=')))
        spoken = spoken.left(spoken.size() - 1).trimmed();
    return spoken;
}

void nameControl(QWidget* control, const WindowState& state) {
    installAccessibility();
    if (const WindowState* dialog = windowState(state.parent); dialog && dialog->dialogTemplate) {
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
    for (qsizetype i = siblings.indexOf(control) - 1; i >= 0; --i) {
        auto* before = qobject_cast<QWidget*>(siblings[i]);
        if (!qobject_cast<QLabel*>(before) && !qobject_cast<QAbstractButton*>(before))
            continue;
        if (qobject_cast<QAbstractButton*>(before) && !qobject_cast<QLabel*>(before) &&
            before->inherits("QPushButton"))
            return;  // a push button names what it does, not a field
        before->setProperty(kNamesProperty, QVariant::fromValue(QPointer<QWidget>(control)));
        labelTextChanged(before);
        return;
    }
}

void labelTextChanged(QWidget* label) {
    const QVariant named = label->property(kNamesProperty);
    if (!named.isValid())
        return;
    if (QWidget* control = named.value<QPointer<QWidget>>())
        control->setAccessibleName(spokenLabel(textOf(label)));
}

}  // namespace platform::qt
