#include "input_methods.h"

#include "screen_window.h"

#include <QApplication>
#include <QInputMethodQueryEvent>
#include <QWidget>

namespace ui {
namespace {

// Answers for every element of one window, the ones made later included, that it takes no input
// method. A text box answers for itself otherwise, whatever its attributes say.
class InputMethodRefusal final : public QObject {
public:
    static inline const QString name = QStringLiteral("input_method_refusal");

    explicit InputMethodRefusal(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(name);
        qApp->installEventFilter(this);
    }
    ~InputMethodRefusal() override
    {
        if (qApp != nullptr) {
            qApp->removeEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::InputMethodQuery || !watched->isWidgetType() ||
            !belongs_to(m_window, static_cast<QWidget*>(watched))) {
            return false;
        }
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        if (!(query->queries() & Qt::ImEnabled)) {
            return false;
        }
        query->setValue(Qt::ImEnabled, false);
        query->accept();
        return true;
    }

private:
    QWidget* m_window;
};

} // namespace

void disable_input_methods(QWidget* window)
{
    if (window->findChild<QObject*>(InputMethodRefusal::name, Qt::FindDirectChildrenOnly) == nullptr) {
        new InputMethodRefusal(window);
    }
}

} // namespace ui
