#include "key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), m_window(window), m_handler(std::move(handler))
{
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
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != m_window || !m_window->isVisible()) {
        return false;
    }
    QWidget* first_receiver = m_window->focusWidget();
    if (first_receiver == nullptr) {
        first_receiver = m_window;
    }
    if (widget != first_receiver) {
        return false;
    }
    return m_handler(static_cast<QKeyEvent*>(event));
}

int digit_of_key(const QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return key - Qt::Key_0;
    }
    const QString text = event->text();
    if (text.size() == 1) {
        const char16_t c = text.at(0).unicode();
        if (c >= u'０' && c <= u'９') {
            return c - u'０';
        }
    }
    return -1;
}

} // namespace ui
