/*
 * Presses an element the way a pupil would: a plain mouse click, or, while the flag that a
 * KeyboardAlone sets on construction and clears on destruction is on, Tab presses until the
 * element holds the focus and then Space.
 */
#include "pupil_input.h"

#include "test_services.h"

#include <QTest>

namespace {

bool keyboard_alone = false;

// Tab through every element at most twice: an element not reached by then is not reachable.
bool tab_to(QWidget* widget)
{
    QWidget* window = widget->window();
    // Two full rounds of the window's widgets plus two covers a start with the focus just past the
    // target. For example, 5 children allow 12 Tab presses.
    const auto limit = 2 * window->findChildren<QWidget*>().size() + 2;
    for (qsizetype i = 0; i < limit; ++i) {
        if (window->focusWidget() == widget) {
            return true;
        }
        press_key(window, Qt::Key_Tab);
    }
    return window->focusWidget() == widget;
}

} // namespace

KeyboardAlone::KeyboardAlone()
{
    keyboard_alone = true;
}

KeyboardAlone::~KeyboardAlone()
{
    keyboard_alone = false;
}

bool KeyboardAlone::on()
{
    return keyboard_alone;
}

void tap(QWidget* widget)
{
    QTEST_ASSERT(widget != nullptr);
    if (!keyboard_alone) {
        QTest::mouseClick(widget, Qt::LeftButton);
        return;
    }
    // An element Tab never reaches fails the test here and is never pressed.
    if (!tab_to(widget)) {
        QTest::qFail(qPrintable(QStringLiteral("Tab never reaches %1").arg(widget->objectName())), __FILE__, __LINE__);
        return;
    }
    press_key(widget->window(), Qt::Key_Space);
}
