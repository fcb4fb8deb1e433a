#include "screen_window.h"

#include "widgets.h"

#include <QCloseEvent>
#include <QWindow>

namespace ui {

ScreenWindow::ScreenWindow()
{
    setObjectName(QStringLiteral("screen_window"));
    place_full_screen(this);
}

void ScreenWindow::present(QWidget* screen)
{
    if (screen == nullptr) {
        return;
    }
    // The element the screen gave the focus while it was built; moving it in may forget it.
    m_focus = screen->focusWidget();
    take_border(screen);
    disconnect(m_caption);
    m_screen = screen;
    if (screen->parentWidget() != this) {
        screen->setParent(this);
    }
    // Inside, it takes the window's size, whatever least or greatest size it kept as a window.
    // The window keeps them instead, when they made a fixed border.
    screen->setMinimumSize(0, 0);
    screen->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    screen->setGeometry(rect());
    setWindowTitle(screen->windowTitle());
    m_caption = connect(screen, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    screen->show();
    screen->raise();
    show();
    focus_screen();
}

void ScreenWindow::focus_screen()
{
    if (!m_screen || !m_screen->isVisible()) {
        return;
    }
    if (m_focus && m_focus->isVisible() && m_focus->isEnabled() && belongs_to(m_screen, m_focus)) {
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    // Otherwise the focus goes where a window's activation would put it; a window not active yet
    // gets it so when it becomes active.
    if (!isActiveWindow()) {
        return;
    }
    for (QWidget* widget = m_screen->nextInFocusChain(); widget != m_screen; widget = widget->nextInFocusChain()) {
        if (belongs_to(m_screen, widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() &&
            widget->isEnabled()) {
            widget->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
    m_screen->setFocus(Qt::ActiveWindowFocusReason);
}

void ScreenWindow::take_border(const QWidget* screen)
{
    const Qt::WindowFlags flags = screen->windowFlags();
    if (screen->isWindow() && flags != windowFlags()) {
        if (QWindow* handle = windowHandle()) {
            // Told to the shown window as it stands: setting them through the widget would take the
            // window off the display and map it again.
            overrideWindowFlags(flags);
            handle->setFlags(flags);
        } else {
            setWindowFlags(flags);
        }
    }
    if (has_fixed_border(screen)) {
        keep_border_fixed(this);
    } else {
        release_fixed_border(this);
    }
}

void ScreenWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QObject* child : children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget != nullptr && !widget->isWindow()) {
            widget->setGeometry(rect());
        }
    }
}

void ScreenWindow::closeEvent(QCloseEvent* event)
{
    // The screen decides: one that refuses to close keeps the window open.
    if (m_screen && m_screen->isVisible() && !m_screen->close()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool belongs_to(const QWidget* screen, const QWidget* widget)
{
    return screen != nullptr && widget != nullptr && (widget == screen || screen->isAncestorOf(widget));
}

} // namespace ui
