#include "accessibility.h"

#include "screen_window.h"
#include "widgets.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

namespace ui {
namespace {

// The text an element last had said about it for a screen reader, kept on the element.
constexpr const char* spoken_property = "ui_spoken";

QString without_blanks(QString text)
{
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x3000));
    text.replace(QLatin1Char('\n'), QString());
    return text;
}

// The window is what a screen reader names the screen by: a window (a frame on the accessibility
// bus) named by the shown screen's caption. The screens inside are panels of it, not windows.
// A mark alone is read as its name: a speech engine reads "×" as the sign of multiplication. A
// label that shows the sign itself says so with an accessible name of its own.
QString spoken_mark(const QString& text)
{
    if (text == QStringLiteral("×")) {
        return QStringLiteral("ばつ");
    }
    if (text == QStringLiteral("○")) {
        return QStringLiteral("まる");
    }
    return text;
}

class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            return widget()->windowTitle();
        }
        return QAccessibleWidget::text(kind);
    }
};

class ReadingAccessible final : public QAccessibleWidget {
public:
    explicit ReadingAccessible(Reading* reading) : QAccessibleWidget(reading, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        const auto* reading = static_cast<const Reading*>(widget());
        if (kind == QAccessible::Name) {
            return reading->said();
        }
        if (kind == QAccessible::Description) {
            return reading->property(spoken_property).toString();
        }
        return QAccessibleWidget::text(kind);
    }
};

// A label, a picture or a button of the toolkit: read by its text while the pupil can see it, and
// pressed through the accessibility actions where it acts as a key. Hidden or covered, it carries
// no text and is not showing, so that a screen reader walking the tree finds nothing the pupil has
// not been shown.
class ElementAccessible final : public QAccessibleWidget {
public:
    explicit ElementAccessible(QWidget* widget) : QAccessibleWidget(widget, role_of(widget)) {}

    QString text(QAccessible::Text kind) const override
    {
        if (!is_shown(widget())) {
            return {};
        }
        switch (kind) {
        case QAccessible::Name:
            if (!widget()->accessibleName().isEmpty()) {
                return widget()->accessibleName();
            }
            if (const auto* label = qobject_cast<const QLabel*>(widget())) {
                if (!is_pressable(widget())) {
                    return spoken_mark(label->text());
                }
                // A cell to write in says so while it is empty.
                const QString text = without_blanks(label->text());
                return text.isEmpty() ? QStringLiteral("あいているます") : text;
            }
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget())) {
                return without_blanks(button->text());
            }
            return {};
        case QAccessible::Description:
            return widget()->property(spoken_property).toString();
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    // Asked each time: a label becomes a key once something listens to its clicks, which may be
    // after its interface was first made.
    QAccessible::Role role() const override { return role_of(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (!is_shown(widget())) {
            state.invisible = true;
            state.focusable = false;
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget()); button && button->isCheckable()) {
            state.checkable = true;
            state.checked = button->isChecked();
        }
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (is_pressable(widget()) && is_shown(widget()) && widget()->isEnabled()) {
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            if (is_pressable(widget()) && is_shown(widget()) && widget()->isEnabled()) {
                press(widget());
            }
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    static QAccessible::Role role_of(const QWidget* widget)
    {
        if (qobject_cast<const QAbstractButton*>(widget) != nullptr) {
            return QAccessible::Button;
        }
        if (qobject_cast<const QLabel*>(widget) != nullptr) {
            return is_pressable(widget) ? QAccessible::Button : QAccessible::StaticText;
        }
        return QAccessible::Pane;
    }
};

QAccessibleInterface* accessible_for(const QString&, QObject* object)
{
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (qobject_cast<ScreenWindow*>(widget) != nullptr) {
        return new WindowAccessible(widget);
    }
    if (qobject_cast<ScreenWindow*>(widget->parentWidget()) != nullptr) {
        return new QAccessibleWidget(widget, QAccessible::Pane);
    }
    if (auto* reading = qobject_cast<Reading*>(widget)) {
        return new ReadingAccessible(reading);
    }
    if (qobject_cast<Label*>(widget) != nullptr || qobject_cast<CommandButton*>(widget) != nullptr ||
        qobject_cast<Picture*>(widget) != nullptr) {
        return new ElementAccessible(widget);
    }
    return nullptr;
}

void send(QWidget* widget, QAccessible::Event type)
{
    if (QAccessible::isActive()) {
        QAccessibleEvent event(widget, type);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

Reading::Reading(QWidget* parent, const QString& object_name) : QWidget(parent)
{
    install_accessibility();
    setObjectName(object_name);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Reading::say(const QString& text)
{
    m_said = text;
    send(this, QAccessible::NameChanged);
}

void Reading::set_about(const QString& text)
{
    if (property(spoken_property).toString() != text) {
        setProperty(spoken_property, text);
        send(this, QAccessible::DescriptionChanged);
    }
}

bool is_covered(const QWidget* widget)
{
    for (const QWidget* element = widget; element != nullptr && !element->isWindow();
         element = element->parentWidget()) {
        const QWidget* parent = element->parentWidget();
        if (parent == nullptr || qobject_cast<const ScreenWindow*>(parent) != nullptr) {
            break;
        }
        const QObjectList& siblings = parent->children();
        const QRect area = element->geometry();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(element)) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings.at(i));
            if (above != nullptr && !above->isWindow() && !above->isHidden() &&
                !above->testAttribute(Qt::WA_TransparentForMouseEvents) && above->geometry().contains(area)) {
                return true;
            }
        }
    }
    return false;
}

bool is_shown(const QWidget* widget)
{
    if (widget == nullptr) {
        return false;
    }
    // Shown as far as its own screen goes, whether or not the window is on a display yet.
    for (const QWidget* element = widget; element != nullptr && !element->isWindow();
         element = element->parentWidget()) {
        if (element->isHidden() && qobject_cast<const ScreenWindow*>(element->parentWidget()) == nullptr) {
            return false;
        }
    }
    return !is_covered(widget);
}

bool is_pressable(const QWidget* widget)
{
    if (qobject_cast<const QAbstractButton*>(widget) != nullptr) {
        return true;
    }
    const auto* label = qobject_cast<const Label*>(widget);
    return label != nullptr && label->acts_as_key();
}

void press(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->click();
    } else if (auto* label = qobject_cast<Label*>(widget)) {
        label->click();
    }
}

void tell(QWidget* widget, const QString& text)
{
    if (widget == nullptr) {
        return;
    }
    widget->setProperty(spoken_property, text);
    send(widget, QAccessible::DescriptionChanged);
}

QString spoken(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            c = QChar(0xFF10 + (c.unicode() - '0'));
        } else if (c == QLatin1Char('.')) {
            c = QChar(0xFF0E);
        }
    }
    return result;
}

void install_accessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessible_for);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ui
