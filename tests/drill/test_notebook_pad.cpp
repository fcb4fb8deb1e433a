/*
 * Checks the NotebookPad drawing widget by sending it mouse events directly and then reading its
 * state: whether it is blank, its image, its pen position, colour and width. The local press and
 * move helpers set the held buttons of each event freely, so a move can carry button combinations
 * a real drag would not. A stroke is a press followed by a move, and the tests read the pixels
 * that stroke leaves. The last test builds the menu with add_notebook_menu on a main window, sets
 * colour and width through its actions, wipes, and checks which state the wipe keeps and the order
 * of the menu's groups.
 */
#include "drill/notebook_pad.h"
#include "test_services.h"

#include <QMainWindow>
#include <QMenu>
#include <QTest>

namespace {

// Sends a mouse move with the given buttons held, as the window system would.
void move(NotebookPad& pad, QPoint to, Qt::MouseButtons buttons)
{
    // A move names no button of its own; only the held buttons vary, and those are what the pad
    // checks before drawing.
    QMouseEvent event(QEvent::MouseMove, to, pad.mapToGlobal(to), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&pad, &event);
}

void press(NotebookPad& pad, QPoint at, Qt::MouseButton button)
{
    // A press reports its button both as the cause and as the only button held.
    QMouseEvent event(QEvent::MouseButtonPress, at, pad.mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(&pad, &event);
}

} // namespace

class TestNotebookPad : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs the button pressed with the buttons held during the move that follows; "no
    // button" presses left but moves with nothing held.
    void only_exactly_the_left_button_draws_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("draws");
        QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::LeftButton) << true;
        QTest::newRow("right") << int(Qt::RightButton) << int(Qt::RightButton) << false;
        QTest::newRow("middle") << int(Qt::MiddleButton) << int(Qt::MiddleButton) << false;
        QTest::newRow("left and right together")
            << int(Qt::LeftButton) << int(Qt::LeftButton | Qt::RightButton) << false;
        QTest::newRow("no button") << int(Qt::LeftButton) << int(Qt::NoButton) << false;
    }

    void only_exactly_the_left_button_draws()
    {
        QFETCH(int, pressed);
        QFETCH(int, held);
        QFETCH(bool, draws);
        NotebookPad pad;
        pad.resize(200, 100);
        // The data columns hold plain ints, so the button is cast back here.
        press(pad, QPoint(10, 10), static_cast<Qt::MouseButton>(pressed));
        move(pad, QPoint(100, 50), Qt::MouseButtons(held));
        QCOMPARE(!pad.is_blank(), draws);
        if (draws) {
            QCOMPARE(pad.pen_position(), QPoint(100, 50));
            // (55, 30) is the midpoint of the stroke from (10, 10) to (100, 50): (10+100)/2 = 55
            // and (10+50)/2 = 30.
            QCOMPARE(QColor(pad.drawing().pixel(55, 30)).rgb(), QColor(Qt::black).rgb());
        }
    }

    void pressing_and_releasing_without_moving_draws_nothing()
    {
        NotebookPad pad;
        pad.resize(100, 100);
        // A click presses and releases at one point, so there is no move and no segment.
        QTest::mouseClick(&pad, Qt::LeftButton, {}, QPoint(30, 30));
        QVERIFY(pad.is_blank());
        QVERIFY(pad.drawing().isNull());
        // The press still records where the pen is, even though nothing is drawn.
        QCOMPARE(pad.pen_position(), QPoint(30, 30));
    }

    void wiping_keeps_colour_and_width_and_the_next_stroke_starts_at_the_press()
    {
        QMainWindow window;
        // The window owns the pad through its parent, so the pad is not deleted here.
        auto* pad = new NotebookPad(&window);
        window.setCentralWidget(pad);
        window.resize(300, 200);
        window.show();
        const NotebookMenuNames names{.menu = QStringLiteral("mnunoto"), .wipe = QStringLiteral("mnukesu")};
        // The lambda's action is expected first in the menu, ahead of the pad's own groups.
        const NotebookMenu menu = add_notebook_menu(&window, pad, names, QStringLiteral("細い"), QStringLiteral("太い"),
                                                    [](QMenu* m) { m->addAction(QStringLiteral("first")); });
        QCOMPARE(menu.menu->objectName(), QStringLiteral("mnunoto"));
        QCOMPARE(menu.wipe->objectName(), QStringLiteral("mnukesu"));
        // Colour and width are set before the stroke, so the checks after the wipe show that it
        // keeps them.
        menu.blue->trigger();
        menu.thick->trigger();
        press(*pad, QPoint(10, 10), Qt::LeftButton);
        move(*pad, QPoint(50, 10), Qt::LeftButton);
        menu.wipe->trigger();
        QVERIFY(pad->is_blank());
        QVERIFY(pad->drawing().isNull()); // a blank pad keeps no screenful of pixels
        // Wiping returns the pen to the origin.
        QCOMPARE(pad->pen_position(), QPoint(0, 0));
        QCOMPARE(pad->pen_color(), QColor(Qt::blue));
        QCOMPARE(pad->pen_width(), 3);

        press(*pad, QPoint(100, 100), Qt::LeftButton);
        move(*pad, QPoint(100, 140), Qt::LeftButton);
        QCOMPARE(pad->drawing().pixelColor(100, 120), QColor(Qt::blue));
        // At width 3 the vertical line at x = 100 also covers x = 99 and x = 101, so the pixel
        // beside it is opaque.
        QCOMPARE(pad->drawing().pixelColor(101, 120).alpha(), 255); // three pixels wide
        // (50, 50) lies on the line from (0, 0) to (100, 100); it stays transparent, so the new
        // stroke began at the press and not at the wiped pen position.
        QCOMPARE(pad->drawing().pixelColor(50, 50).alpha(), 0);     // nothing from (0, 0)

        // The menu's groups and their order.
        QStringList texts;
        for (QAction* action : menu.menu->actions()) {
            // Separators are recorded as "-" so that the group boundaries can be compared as text.
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("first"), QStringLiteral("-"), QStringLiteral("けす"), QStringLiteral("-"),
                              QStringLiteral("色"), QStringLiteral("-"), QStringLiteral("太さ")}));
        // The remaining colour and width actions are triggered after the stroke, to check that
        // each one sets the pen.
        menu.red->trigger();
        QCOMPARE(pad->pen_color(), QColor(Qt::red));
        menu.black->trigger();
        menu.thin->trigger();
        QCOMPARE(pad->pen_color(), QColor(Qt::black));
        QCOMPARE(pad->pen_width(), 1);
    }
};

QTEST_MAIN(TestNotebookPad)
#include "test_notebook_pad.moc"
