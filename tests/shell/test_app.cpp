#include "accessibility_listener.h"
#include "records/frmtokuten.h"
#include "shell/frmhyosi.h"
#include "test_services.h"
#include "units/multiplication/frm3kake.h"

#include <QAccessible>
#include <QTest>

class TestApp : public QObject {
    Q_OBJECT
private slots:
    void start_up_enters_the_folder_reads_the_setting_and_shows_the_title()
    {
        TestRig rig;
        rig.install_screens();
        QDir::setCurrent(QDir::rootPath());
        rig.app().start_up();
        QCOMPARE(QDir::currentPath(), QDir(rig.folder_path()).canonicalPath());
        QVERIFY(current<frmhyosi>(rig.app()) != nullptr);
        QVERIFY(current<frmhyosi>(rig.app())->isVisible());
        // Start-up sets nothing in the shared state but the setting; the title screen's load the rest.
        QCOMPARE(int(rig.state().correct_count), 0);
        QCOMPARE(rig.state().unit_name, QString());
        QCOMPARE(int(rig.state().font_scale), 0);
    }

    void each_hand_over_leaves_exactly_one_screen()
    {
        TestRig rig;
        rig.install_screens();
        rig.app().start_up();
        QPointer<QWidget> title = rig.app().current_screen();
        // Every screen shows in the one window, which stays on the display with its native window.
        QPointer<QWidget> window = rig.app().window();
        QVERIFY(window && window->isVisible());
        const WId native = window->winId();
        QCOMPARE(window->windowTitle(), title->windowTitle());
        // The new screen is shown before the old one closes.
        bool old_open_when_new_shown = false;
        rig.app().set_drill_screen(0, [&](App& app, QWidget* host) -> QWidget* {
            auto* screen = new frm3kake(app, host);
            old_open_when_new_shown = title && title->isVisible();
            return screen;
        });
        QVERIFY(rig.app().show_drill(0));
        QVERIFY(old_open_when_new_shown);
        // It leaves the display at once and is taken apart once the new screen has painted.
        QVERIFY(!title.isNull());
        QVERIFY(!title->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!title.isNull());
        settle();
        QVERIFY(title.isNull());
        QCOMPARE(shown_screens(), 1);
        QCOMPARE(rig.app().window(), window.data());
        QCOMPARE(window->winId(), native);
        QCOMPARE(rig.app().current_screen()->parentWidget(), window.data());
        QVERIFY(!rig.app().current_screen()->isWindow());
        QCOMPARE(window->windowTitle(), rig.app().current_screen()->windowTitle());

        rig.app().show_score();
        settle();
        QVERIFY(current<frmtokuten>(rig.app()) != nullptr);
        QCOMPARE(shown_screens(), 1);
        QVERIFY(!rig.app().show_drill(unit_count)); // a row without a screen changes nothing
        QVERIFY(current<frmtokuten>(rig.app()) != nullptr);
    }

    void assistive_technology_sees_a_window_named_by_the_screen()
    {
        TestRig rig;
        rig.install_screens();
        rig.app().start_up();
        QWidget* window = rig.app().window();
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(window);
        QCOMPARE(shown->role(), QAccessible::Window);
        QCOMPARE(shown->text(QAccessible::Name), frmhyosi::caption);
        // The screen is a part of the window, not a window of its own.
        QAccessibleInterface* screen = QAccessible::queryAccessibleInterface(rig.app().current_screen());
        QVERIFY(screen->role() != QAccessible::Window);
        QCOMPARE(screen->parent()->object(), window);

        // Every hand-over names the new screen, also one whose caption is the one before.
        AccessibilityListener listener;
        rig.app().show_drill(0);
        rig.app().show_drill(0);
        rig.app().show_score();
        QCOMPARE(listener.names(window, QAccessible::NameChanged),
                 QStringList({QStringLiteral("かけ算"), QStringLiteral("かけ算"), frmtokuten::caption}));
        QCOMPARE(shown->text(QAccessible::Name), frmtokuten::caption);
    }

    void the_window_takes_the_border_each_screen_declares()
    {
        TestRig rig;
        rig.install_screens();
        rig.app().start_up();
        QWidget* window = rig.app().window();
        const QSize full = window->size();
        // The title can be resized; every drill screen keeps its fixed border, also when a window
        // manager asks for another size.
        QVERIFY(window->minimumSize() != window->maximumSize());
        for (int unit = 0; unit < unit_count; ++unit) {
            QVERIFY(rig.app().show_drill(unit));
            QCOMPARE(window->minimumSize(), full);
            QCOMPARE(window->maximumSize(), full);
            window->resize(800, 600);
            QCOMPARE(window->size(), full);
            QCOMPARE(rig.app().current_screen()->size(), full);
        }
        // Decimals: no maximise and no minimise button; the others keep the window's own buttons.
        rig.app().show_drill(6);
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        rig.app().show_drill(0);
        QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        rig.app().show_title();
        QVERIFY(window->minimumSize() != window->maximumSize());
    }

    void closing_the_window_closes_the_screen_it_shows()
    {
        TestRig rig;
        rig.install_screens();
        rig.app().start_up();
        QVERIFY(rig.app().show_drill(0));
        QPointer<QWidget> drill = rig.app().current_screen();
        QVERIFY(rig.app().window()->close());
        QVERIFY(!rig.app().window()->isVisible());
        settle();
        QVERIFY(drill.isNull());
        QCOMPARE(shown_screens(), 0);
    }

    void the_screens_go_before_the_services()
    {
        TestRig rig;
        rig.install_screens();
        rig.app().start_up();
        QVERIFY(rig.app().show_drill(0));
        QPointer<QWidget> drill = rig.app().current_screen();
        rig.app().open_roster(drill);
        // A screen that outlived the App would hold timers of a clock that is gone.
        rig.end_app();
        QVERIFY(drill.isNull());
        QCOMPARE(shown_screens(), 0);
    }

    void ending_the_program_happens_once()
    {
        TestRig rig;
        rig.app().end_program();
        rig.app().end_program();
        QCOMPARE(rig.ended, 1);
        QVERIFY(rig.app().has_ended());
    }
};

QTEST_MAIN(TestApp)
#include "test_app.moc"
