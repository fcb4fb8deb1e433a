/*
 * Checks the virtual clock the UI tests run on: advance fires due timers in order of due time, a
 * timer started from a callback still fires within the same advance, and a CheckPause runs its
 * continuation only if it is still pending when its time comes. Each case builds its own clock, so
 * no state passes between cases.
 */
#include "drill/check_pause.h"
#include "test_services.h"

#include <QTest>

class TestVirtualClock : public QObject {
    Q_OBJECT
private slots:
    void timers_run_in_order_of_due_time()
    {
        VirtualClock clock;
        QStringList log;
        auto blink = clock.make_timer();
        blink->set_callback([&] { log << QStringLiteral("blink@%1").arg(clock.now_ms()); });
        blink->start(200);
        auto pause = clock.make_single_shot();
        pause->set_callback([&] { log << QStringLiteral("pause@%1").arg(clock.now_ms()); });
        pause->start(500);
        clock.advance(600);
        // Blink repeats every 200 and the single shot falls due at 500, so the shot lands between
        // blink's 400 and 600 firings. Blink also fires at 600 because advance(600) includes
        // timers due at exactly the end of the window.
        QCOMPARE(log, (QStringList{QStringLiteral("blink@200"), QStringLiteral("blink@400"),
                                   QStringLiteral("pause@500"), QStringLiteral("blink@600")}));
        QVERIFY(!pause->is_active());
        QCOMPARE(clock.now_ms(), 600);
    }

    void a_timer_started_from_a_callback_runs_within_the_same_advance()
    {
        VirtualClock clock;
        int second = 0;
        auto first = clock.make_single_shot();
        auto next = clock.make_single_shot();
        next->set_callback([&] { second = int(clock.now_ms()); });
        first->set_callback([&] { next->start(300); });
        first->start(100);
        clock.advance(1000);
        // First fires at 100 and starts next for 300 more, so next is due at 100 + 300 = 400. That
        // is inside the 1000 window, so it fires during the same advance and records 400.
        QCOMPARE(second, 400);
    }

    void a_destroyed_or_cancelled_pause_never_runs()
    {
        VirtualClock clock;
        int runs = 0;
        {
            // The pause goes out of scope while still pending. If destruction did not withdraw it,
            // advance(5000) below would run it and make runs 1.
            CheckPause pause(clock);
            pause.start(2000, [&] { ++runs; });
            QVERIFY(pause.is_pending());
        }
        CheckPause cancelled(clock);
        cancelled.start(2000, [&] { ++runs; });
        cancelled.cancel();
        QVERIFY(!cancelled.is_pending());
        clock.advance(5000);
        QCOMPARE(runs, 0);

        // A continuation may begin the next pause.
        cancelled.start(100, [&] {
            ++runs;
            cancelled.start(100, [&] { ++runs; });
        });
        // The continuation at 100 starts a second pause due at 200. That pause is still inside the
        // window, so both continuations run and runs ends at 2.
        clock.advance(200);
        QCOMPARE(runs, 2);
    }
};

QTEST_APPLESS_MAIN(TestVirtualClock)
#include "test_virtual_clock.moc"
