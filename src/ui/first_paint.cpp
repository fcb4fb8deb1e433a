#include "first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ui {
namespace {

// Watches the application's events for the next paint, then gets out of the way.
class NextPaint final : public QObject {
public:
    NextPaint(QObject* context, std::function<void()> then) : QObject(context), m_then(std::move(then))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // Removed here, the filter sees no further event.
            QCoreApplication::instance()->removeEventFilter(this);
            // The paint is followed by the flush of its frame; the timer fires after both.
            QTimer::singleShot(0, parent(), [then = std::move(m_then)] { then(); });
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

void after_next_frame(QObject* context, std::function<void()> then)
{
    if (QCoreApplication::instance() == nullptr || context == nullptr) {
        return;
    }
    new NextPaint(context, std::move(then));
}

} // namespace ui
