#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace ui {
namespace {

// The display a window is on, minus the window manager's frame around it.
std::optional<QRect> client_area(const QWidget* window, QMargins frame)
{
    const QScreen* display = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (display == nullptr) {
        return std::nullopt;
    }
    return display->geometry().marginsRemoved(frame);
}

// The keeper of a kind a window holds, if it holds one. Keepers carry no meta-object of their own,
// so they are told apart by their C++ type.
template <typename Keeper>
Keeper* keeper_of(const QWidget* window)
{
    for (QObject* child : window->children()) {
        if (auto* found = dynamic_cast<Keeper*>(child)) {
            return found;
        }
    }
    return nullptr;
}

QMargins frame_of(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

// Keeps something of a window in step with the display minus the window manager's frame. The frame
// is known only once the window is shown and framed (which the window learns by no event of its
// own), so it is looked at again on the window's next events and the keeping made again whenever it
// differs from the one last allowed for; without a window manager the frame is empty and nothing
// changes.
class FrameKeeper : public QObject {
public:
    explicit FrameKeeper(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

    void apply()
    {
        m_frame = frame_of(m_window);
        if (const std::optional<QRect> client = client_area(m_window, m_frame)) {
            keep(*client);
        }
    }

protected:
    virtual void keep(QRect client) = 0;

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::Paint:
            if (frame_of(m_window) != m_frame) {
                apply();
            }
            break;
        default:
            break;
        }
        return false;
    }

    QWidget* const m_window;

private:
    QMargins m_frame;
};

// Keeps a window's outer edge on the display's edge.
class FullScreenKeeper final : public FrameKeeper {
public:
    using FrameKeeper::FrameKeeper;

protected:
    void keep(QRect client) override
    {
        if (m_window->geometry() != client) {
            m_window->setGeometry(client);
        }
    }
};

// Keeps a window's border fixed: its least and greatest size are the client area. While the window
// is shown inside another, it has no border of its own and nothing is set.
class FixedBorderKeeper final : public FrameKeeper {
public:
    using FrameKeeper::FrameKeeper;

protected:
    void keep(QRect client) override
    {
        if (m_window->isWindow() &&
            (m_window->minimumSize() != client.size() || m_window->maximumSize() != client.size())) {
            m_window->setFixedSize(client.size());
        }
    }
};

} // namespace

void place_full_screen(QWidget* window)
{
    auto* keeper = keeper_of<FullScreenKeeper>(window);
    if (keeper == nullptr) {
        keeper = new FullScreenKeeper(window);
    }
    keeper->apply();
}

void keep_border_fixed(QWidget* window)
{
    FixedBorderKeeper* keeper = keeper_of<FixedBorderKeeper>(window);
    if (keeper == nullptr) {
        keeper = new FixedBorderKeeper(window);
    }
    keeper->apply();
}

void release_fixed_border(QWidget* window)
{
    if (FixedBorderKeeper* keeper = keeper_of<FixedBorderKeeper>(window)) {
        delete keeper;
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void centre_on_display(QWidget* window)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        window->move(screen->geometry().center() - window->rect().center());
    }
}

} // namespace ui
