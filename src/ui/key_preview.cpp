/*
 * KeyPreview sits as a filter on the whole application and watches key presses and input-method
 * commits. It hands to the handler only those aimed at the window's first receiver, and only while
 * the window is visible. key_text turns a key event into the one character it types into an
 * answer, and digit_of_key reads that character as a number.
 */
#include "key_preview.h"

#include "screen_window.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), m_window(window), m_handler(std::move(handler))
{
    // Filtering at the application sees each key before the element it is sent to. The destructor
    // removes the filter, and the window owns this object, so the filter ends with the window.
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    const bool key = event->type() == QEvent::KeyPress;
    const bool composed = event->type() == QEvent::InputMethod;
    if ((!key && !composed) || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (!belongs_to(m_window, widget) || !m_window->isVisible()) {
        return false;
    }
    QWidget* first_receiver = m_window->focusWidget();
    if (first_receiver == nullptr) {
        first_receiver = m_window;
    }
    // An element that ignores a key makes Qt send it again to its parent. This check lets only the
    // first delivery reach the handler, so the parent's copy passes through unhandled.
    if (widget != first_receiver) {
        return false;
    }
    if (composed) {
        // The window turns input methods off; a text one still commits is handed over as keys, one
        // character each, and goes no further.
        const QString committed = static_cast<QInputMethodEvent*>(event)->commitString();
        for (const QChar c : committed) {
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            m_handler(&typed);
        }
        // Returning true drops the input-method event, so the committed text never reaches the
        // element, whatever the handler answered for each character.
        return true;
    }
    return m_handler(static_cast<QKeyEvent*>(event));
}

QString key_text(const QKeyEvent* event)
{
    // The modifiers are checked first, so Ctrl+5 types nothing although its key is a digit. The
    // keypad's modifier is not in the mask, so keypad digits pass.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return {};
    }
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return QString(QChar(u'0' + (key - Qt::Key_0)));
    }
    if (key == Qt::Key_Period) {
        return QStringLiteral(".");
    }
    const QString text = event->text();
    if (text.size() == 1) {
        const char16_t c = text.at(0).unicode();
        // The full-width digits are consecutive code points, so '５' gives '0' + 5, the text "5".
        if (c >= u'０' && c <= u'９') {
            return QString(QChar(u'0' + (c - u'０')));
        }
        if (c == u'．') {
            return QStringLiteral(".");
        }
    }
    return {};
}

int digit_of_key(const QKeyEvent* event)
{
    const QString text = key_text(event);
    // Only one-character text can be a digit, so "." and the empty text give -1.
    return text.size() == 1 && text.at(0).isDigit() ? text.at(0).digitValue() : -1;
}

} // namespace ui
