#include "screen_window.h"

#include "accessibility.h"
#include "window_placement.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QStackedLayout>
#include <QWindow>

namespace ui {
namespace {

Qt::WindowFlags flags_for(Border border)
{
    if (border == Border::fixed_without_min_max) {
        return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
               Qt::MSWindowsFixedSizeDialogHint;
    }
    // What a window is given when nothing else is asked for.
    return Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
           Qt::WindowCloseButtonHint | Qt::WindowFullscreenButtonHint;
}

} // namespace

Screen::Screen(QWidget* parent) : QMainWindow(parent)
{
    // A main window is a window of its own wherever it is made; inside another it is a plain widget.
    if (parent != nullptr) {
        setWindowFlags(Qt::Widget);
    }
}

Border declared_border(const QWidget* screen)
{
    const auto* declared = qobject_cast<const Screen*>(screen);
    return declared != nullptr ? declared->border() : Border::sizable;
}

ScreenWindow::ScreenWindow()
{
    install_accessibility();
    setObjectName(QStringLiteral("screen_window"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    place_full_screen(this);
}

void ScreenWindow::present(QWidget* screen)
{
    if (screen == nullptr) {
        return;
    }
    // The element the screen gave the focus while it was built; showing it may move the focus.
    m_focus = screen->focusWidget();
    if (screen->parentWidget() != this) {
        screen->setParent(this);
    }
    if (m_stack->indexOf(screen) < 0) {
        m_stack->addWidget(screen);
    }
    take_border(declared_border(screen));
    disconnect(m_caption);
    // The screen before lets go of the focus first, so that the hand-over gives it to no element of
    // the new screen but the one chosen below: assistive technology hears only that one.
    if (QWidget* focus = focusWidget(); focus != nullptr && !belongs_to(screen, focus)) {
        focus->clearFocus();
    }
    m_screen = screen;
    m_stack->setCurrentWidget(screen);
    take_caption(screen->windowTitle());
    m_caption = connect(screen, &QWidget::windowTitleChanged, this, &ScreenWindow::take_caption);
    show();
    focus_screen();
}

void ScreenWindow::take_caption(const QString& caption)
{
    setWindowTitle(caption);
    // Told even when the caption is the same: the screen it names is a new one.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void ScreenWindow::focus_screen()
{
    if (!m_screen || !m_screen->isVisible()) {
        return;
    }
    if (m_focus && is_shown(m_focus) && m_focus->isEnabled() && belongs_to(m_screen, m_focus)) {
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    // Otherwise to the first element that takes it and shows; a window not active yet gives it
    // there when it becomes active.
    for (QWidget* widget = m_screen->nextInFocusChain(); widget != m_screen; widget = widget->nextInFocusChain()) {
        if (belongs_to(m_screen, widget) && (widget->focusPolicy() & Qt::TabFocus) && is_shown(widget) &&
            widget->isEnabled()) {
            widget->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
    m_screen->setFocus(Qt::ActiveWindowFocusReason);
}

void ScreenWindow::take_border(Border border)
{
    const Qt::WindowFlags flags = flags_for(border);
    if (flags != windowFlags()) {
        if (QWindow* handle = windowHandle()) {
            // Told to the shown window as it stands: setting them through the widget would take the
            // window off the display and map it again.
            overrideWindowFlags(flags);
            handle->setFlags(flags);
        } else {
            setWindowFlags(flags);
        }
    }
    if (border == Border::sizable) {
        release_fixed_border(this);
    } else {
        keep_border_fixed(this);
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
