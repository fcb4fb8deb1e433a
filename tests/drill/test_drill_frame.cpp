/*
 * Tests DrillFrame and its check sequence on FixtureScreen, which records each key, verdict, guard
 * and pause in its own counters, against the fake clock, beeper, sound and messages of a fresh
 * TestRig per test. The tests drive input through press, key events and check, advance the clock
 * to run pauses and timers, and compare the counters and the App's current screen with what each
 * rule requires.
 */
#include "drill/drill_frame.h"
#include "test_services.h"
#include "ui/key_preview.h"
#include "ui/widgets.h"
#include "units/unit_context.h"

#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <cmath>

// The frame and the check sequence on a small screen of the test's own, so that each rule of the
// toolkit shows on its own.

namespace {

// gate_ready is 0 here, so the frame counts the round as ready while input_gate is 0; pause_ms and
// closing_pause_ms keep DrillRules's own values.
DrillRules fixture_rules()
{
    DrillRules rules;
    rules.screen = "frmfixture";
    rules.gate_ready = 0;
    rules.refused_while_busy = {.keys = true, .keyboard = false};
    rules.guard = {.refuses_empty = true, .message = "こたえをなおして", .title = "ちがうよ", .empties_answer = true};
    rules.has_keyboard = true;
    rules.menu = {"えらぶ", "mnufile"};
    rules.restart = MenuItem{"もういちど", "mnuitido"};
    rules.leave = {"ちがうもんだい", "mnutigau"};
    rules.end = {"おわり", "mnuend"};
    rules.caption_word = "ためし　";
    rules.own_title = "ためし";
    return rules;
}

class FixtureScreen : public ui::Screen {
public:
    // Built with no parent, so it is a window of its own; the context comes from the rig's App, so
    // the frame uses the fake clock and services.
    FixtureScreen(App& app, const DrillRules& rules) : ui::Screen(nullptr), frame(this, drill_context(app), rules)
    {
        box = new QLineEdit(frame.central());
        box->setObjectName(QStringLiteral("box"));
        // The keys only record what reaches them, so a test can tell what the frame let through.
        frame.set_keys({
            .digit = [this](int digit) { typed += QString::number(digit); },
            .point = [this] { typed += QLatin1Char('.'); },
            .show_answer = [this] { ++shown_answers; },
        });
        // Counts first showings; the input-method test checks that hiding and showing again does
        // not run it twice.
        frame.on_first_show([this] { ++activations; });
        // The pause step opens the gate as a model would and returns true until pauses reaches
        // rounds; false tells the sequence the round has ended.
        frame.checks().set_steps({
            .show_verdict = [this](CheckOutcome outcome) { verdicts << int(outcome); },
            .after_guard = [this] { ++guards; },
            .after_pause =
                [this] {
                    ++pauses;
                    frame.round().open_gate();
                    return pauses < rounds;
                },
        });
    }

    // A check through the frame whose model comes to `outcome`, shutting the gate as a model does
    // for a judged problem. True when the frame let it through.
    bool check(CheckOutcome outcome)
    {
        // Stays false when the frame refuses the check, because the model lambda is then never
        // called.
        bool judged = false;
        frame.check([this, outcome, &judged] {
            judged = true;
            // Only a judged outcome starts the round's check; a guard refusal or an ignored check
            // leaves the gate alone, as MultiplicationDrill::check_answer does.
            if (outcome == CheckOutcome::correct || outcome == CheckOutcome::wrong) {
                frame.round().begin_check(outcome == CheckOutcome::correct ? Verdict::correct : Verdict::wrong);
            }
            return outcome;
        });
        return judged;
    }

    DrillFrame frame;
    QLineEdit* box = nullptr;
    QString typed;
    int shown_answers = 0;
    QList<int> verdicts;
    int activations = 0;
    int guards = 0;
    int pauses = 0;
    int rounds = 10;
};

} // namespace

class TestDrillFrame : public QObject {
    Q_OBJECT

private:
    // Made anew in init and dropped in cleanup, so state, clock, beeps and sounds start from zero
    // in every test.
    std::unique_ptr<TestRig> rig;
    DrillRules rules = fixture_rules();

    // Any input_gate other than the rules' gate_ready of 0 makes the frame busy; the busy test
    // confirms it with is_busy.
    void busy() { rig->state().input_gate = 1; }

private slots:
    void init()
    {
        rig = std::make_unique<TestRig>();
        // Installs the real screens so that the end of a round can switch the App to the score
        // screen, which the round-end test expects by name.
        rig->install_screens();
    }
    void cleanup() { rig.reset(); }

    void input_methods_are_switched_off_and_their_text_still_arrives()
    {
        FixtureScreen screen(rig->app(), rules);
        // A plain box outside the screen shows that input methods are on by default, so the later
        // query proves the screen turned them off.
        QLineEdit elsewhere; // a text box takes an input method by itself
        QInputMethodQueryEvent before(Qt::ImEnabled);
        QApplication::sendEvent(&elsewhere, &before);
        QVERIFY(before.value(Qt::ImEnabled).toBool());
        screen.show();
        screen.box->setFocus();
        QInputMethodQueryEvent after(Qt::ImEnabled);
        QApplication::sendEvent(screen.box, &after);
        QVERIFY(!after.value(Qt::ImEnabled).toBool());
        // Showing the screen ran the first-show step once; the second show below must not run it
        // again.
        QCOMPARE(screen.activations, 1);
        screen.hide();
        screen.show();
        QCOMPARE(screen.activations, 1);

        // Full-width digits committed by an input method that still got through are typed as digits.
        QInputMethodEvent composed;
        // The full-width "５．" reaches the keys as the digit 5 and the point, and the key 7 adds
        // "7", giving "5.7", while the box itself stays empty.
        composed.setCommitString(QStringLiteral("５．"));
        QApplication::sendEvent(screen.box, &composed);
        press_key(&screen, Qt::Key_7);
        QCOMPARE(screen.typed, QStringLiteral("5.7"));
        QCOMPARE(screen.box->text(), QString());
    }

    void keys_with_ctrl_or_alt_type_nothing_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        // A keypad digit types like a plain one; with Ctrl or Alt the key text is empty, so the
        // key types nothing.
        QTest::newRow("plain") << int(Qt::NoModifier) << QStringLiteral("3");
        QTest::newRow("keypad") << int(Qt::KeypadModifier) << QStringLiteral("3");
        QTest::newRow("ctrl") << int(Qt::ControlModifier) << QString();
        QTest::newRow("alt") << int(Qt::AltModifier) << QString();
    }
    void keys_with_ctrl_or_alt_type_nothing()
    {
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QKeyEvent event(QEvent::KeyPress, Qt::Key_3, Qt::KeyboardModifiers(modifiers), QStringLiteral("3"));
        QCOMPARE(ui::key_text(&event), typed);
    }

    void the_rules_say_which_input_a_busy_screen_refuses_data()
    {
        QTest::addColumn<bool>("keys");
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("keys only") << true << false;
        QTest::newRow("keys and keyboard") << true << true;
        QTest::newRow("only the check") << false << false;
    }
    void the_rules_say_which_input_a_busy_screen_refuses()
    {
        QFETCH(bool, keys);
        QFETCH(bool, keyboard);
        // Set before the screen is built, since FixtureScreen hands the row to its frame at
        // construction.
        rules.refused_while_busy = {keys, keyboard};
        FixtureScreen screen(rig->app(), rules);
        screen.show();
        int pressed = 0;
        // While the gate is open, press runs the action and the frame's show_answer step, each
        // once.
        screen.frame.press([&pressed] { ++pressed; });
        QCOMPARE(pressed, 1);
        QCOMPARE(screen.shown_answers, 1);
        QCOMPARE(rig->beeper->count, 0);
        busy();
        QVERIFY(screen.frame.is_busy());
        screen.frame.press([&pressed] { ++pressed; });
        // Refused keys leave pressed at 1 and skip show_answer; allowed ones bring both to 2.
        QCOMPARE(pressed, keys ? 1 : 2);
        QCOMPARE(screen.shown_answers, keys ? 1 : 2);
        press_key(&screen, Qt::Key_4);
        // A keyboard digit counts as typed only where the rules let the keyboard through while
        // busy, and then it also shows the answer.
        QCOMPARE(screen.typed, keyboard ? QString() : QStringLiteral("4"));
        QCOMPARE(screen.shown_answers, (keys ? 1 : 2) + (keyboard ? 0 : 1));
        // The check is refused on every screen, before the model is asked.
        QVERIFY(!screen.check(CheckOutcome::correct));
        // One beep per refused kind of input plus one for the refused check: keys and keyboard
        // refused gives 3, keys only 2, only the check 1.
        QCOMPARE(rig->beeper->count, int(keys) + int(keyboard) + 1);
        // No verdict was reached, so no verdict sound was played.
        QVERIFY(rig->sound->played.isEmpty());
    }

    void a_check_runs_its_sequence_data()
    {
        QTest::addColumn<bool>("shut");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("sound_off");
        QTest::addColumn<QStringList>("sounds");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("verdicts");
        // Columns: whether the gate is shut first, the model's outcome, sound_off, the sounds
        // played, beeps, guard messages, and verdict steps run.
        QTest::newRow("right") << false << int(CheckOutcome::correct) << 0 << QStringList{QStringLiteral("seikai.wav")}
                               << 0 << 0 << 1;
        QTest::newRow("wrong") << false << int(CheckOutcome::wrong) << 0 << QStringList{QStringLiteral("matigai.wav")}
                               << 0 << 0 << 1;
        QTest::newRow("right with sounds off")
            << false << int(CheckOutcome::correct) << 1 << QStringList{} << 0 << 0 << 1;
        QTest::newRow("busy") << true << int(CheckOutcome::correct) << 0 << QStringList{} << 1 << 0 << 0;
        // A guard refusal shows its message and runs after_guard but reaches no verdict and plays
        // no sound; an ignored check does none of these.
        QTest::newRow("guard") << false << int(CheckOutcome::refused_guard) << 0 << QStringList{} << 0 << 1 << 0;
        QTest::newRow("ignored") << false << int(CheckOutcome::ignored) << 0 << QStringList{} << 0 << 0 << 0;
    }
    void a_check_runs_its_sequence()
    {
        QFETCH(bool, shut);
        QFETCH(int, outcome);
        QFETCH(int, sound_off);
        QFETCH(QStringList, sounds);
        QFETCH(int, beeps);
        QFETCH(int, messages);
        QFETCH(int, verdicts);
        // Set before the screen exists, so the frame sees sounds off from its first check.
        rig->state().sound_off = static_cast<std::int16_t>(sound_off);
        FixtureScreen screen(rig->app(), rules);
        screen.show();
        if (shut) {
            busy();
        }
        // With the gate shut the model is not asked, so check returns false and the frame only
        // beeps.
        QCOMPARE(screen.check(static_cast<CheckOutcome>(outcome)), !shut);
        QCOMPARE(rig->sound->played, sounds);
        QCOMPARE(rig->beeper->count, beeps);
        QCOMPARE(int(rig->messages->shown.size()), messages);
        // after_guard runs exactly once for each guard message shown.
        QCOMPARE(screen.guards, messages);
        if (messages > 0) {
            QCOMPARE(rig->messages->shown[0].prompt, QStringLiteral("こたえをなおして"));
            QCOMPARE(rig->messages->shown[0].title, QStringLiteral("ちがうよ"));
        }
        QCOMPARE(screen.verdicts.size(), verdicts);
        // The second half comes after the pause, and only for a judged check.
        rig->clock->advance(rules.pause_ms - 1);
        QCOMPARE(screen.pauses, 0);
        rig->clock->advance(1);
        QCOMPARE(screen.pauses, verdicts);
    }

    void the_last_check_ends_on_the_closing_step_or_the_score_screen()
    {
        FixtureScreen screen(rig->app(), rules);
        screen.show();
        // With rounds at 1 the first pause step returns false and the round ends.
        screen.rounds = 1;
        screen.check(CheckOutcome::wrong);
        rig->clock->advance(rules.pause_ms);
        // Lets the App finish switching to the score screen before it is read.
        settle();
        QCOMPARE(rig->app().current_screen()->objectName(), QStringLiteral("frmtokuten"));

        // The closing pause is the rules row's.
        rules.closing_pause_ms = 1500;
        FixtureScreen closing(rig->app(), rules);
        closing.show();
        closing.rounds = 1;
        int closed = 0;
        // These steps replace the screen's own, so pauses and verdicts no longer count; the
        // round's end runs closing_step, which asks the sequence to end the round once the closing
        // pause has passed.
        auto steps = CheckSequence::Steps{.after_pause = [] { return false; },
                                          .closing_step =
                                              [&closing, &closed] {
                                                  ++closed;
                                                  closing.frame.checks().end_round_after_closing_pause();
                                              }};
        closing.frame.checks().set_steps(steps);
        const QWidget* before = rig->app().current_screen();
        closing.check(CheckOutcome::correct);
        rig->clock->advance(rules.pause_ms);
        QCOMPARE(closed, 1);
        // The screen stays current until the full closing pause has passed and changes at exactly
        // 1500 ms.
        rig->clock->advance(rules.closing_pause_ms - 1);
        QCOMPARE(rig->app().current_screen(), before);
        rig->clock->advance(1);
        QVERIFY(rig->app().current_screen() != before);
    }

    void closing_the_screen_stops_all_its_timers()
    {
        FixtureScreen screen(rig->app(), rules);
        screen.show();
        int ticks = 0;
        // Four timers run at once: the ticker, the plain timer, the pause, and the pause the
        // correct check starts.
        Ticker& ticker = screen.frame.make_ticker(200, [&ticks] { ++ticks; });
        ticker.start();
        ui::Timer& timer = screen.frame.make_timer([&ticks] { ++ticks; });
        timer.start(300);
        bool paused = false;
        screen.frame.make_pause().start(500, [&paused] { paused = true; });
        screen.check(CheckOutcome::correct);
        QCOMPARE(rig->clock->active_timers(), 4);
        // Closing the screen stops all four, so 5000 ms later no tick, pause or pause step has
        // run.
        screen.close();
        QCOMPARE(rig->clock->active_timers(), 0);
        rig->clock->advance(5000);
        QCOMPARE(ticks, 0);
        QVERIFY(!paused);
        QCOMPARE(screen.pauses, 0);
    }

    void a_ticker_counts_its_steps_and_can_stop_itself()
    {
        FixtureScreen screen(rig->app(), rules);
        int ticks = 0;
        Ticker& ticker = screen.frame.make_ticker(100, [&ticks] { ++ticks; });
        // At 100 ms per step, 950 ms gives 9 steps; the tenth step at 1000 ms reaches the limit of
        // 10 and stops the ticker.
        ticker.start(10);
        rig->clock->advance(950);
        QCOMPARE(ticker.steps(), 9);
        QVERIFY(ticker.is_running());
        rig->clock->advance(50);
        QCOMPARE(ticks, 10);
        QVERIFY(!ticker.is_running());
        rig->clock->advance(1000);
        QCOMPARE(ticks, 10);
        // start without a count starts the steps again from zero: 1000 ms later steps() is 10 and
        // the ticker still runs.
        ticker.start();
        rig->clock->advance(1000);
        QCOMPARE(ticker.steps(), 10);
        QVERIFY(ticker.is_running());
    }

    // A layout like the drill screens': a row of elements as wide as 7 units of a fifth of the
    // height, and a column as high as half the width.
    void the_layout_fits_the_display_data()
    {
        QTest::addColumn<QSize>("inner");
        QTest::addColumn<QSize>("area");
        // Worked numbers: 700 × 600 would make the row 7 × 120 = 840 wide, and 504 is the largest
        // height with 7 × (504 / 5) = 700 ≤ 700; at 2000 wide the column floor(0.5 × width) stays
        // ≤ 700 only up to width 1401.
        QTest::newRow("fits: the inner area itself") << QSize(1000, 569) << QSize(1000, 569);
        QTest::newRow("too narrow: the largest height that fits") << QSize(700, 600) << QSize(700, 504);
        QTest::newRow("too wide: the largest width that fits") << QSize(2000, 700) << QSize(1401, 700);
    }
    void the_layout_fits_the_display()
    {
        QFETCH(QSize, inner);
        QFETCH(QSize, area);
        FixtureScreen screen(rig->app(), rules);
        auto* row = new QWidget(screen.frame.central());
        auto* column = new QWidget(screen.frame.central());
        int runs = 0;
        // The frame calls this with each size it tries; runs counts the tries.
        screen.frame.set_layout([&](QSize size) {
            ++runs;
            const int h = size.height() / 5;
            row->setGeometry(0, 0, 7 * h, 10);
            column->setGeometry(0, 0, 10, int(std::floor(0.5 * size.width())));
        });
        screen.show();
        resize_inner(&screen, inner);
        QCOMPARE(screen.frame.central()->size(), inner);
        // One laying out finds its area in a few tries.
        runs = 0;
        screen.frame.lay_out();
        QCOMPARE(screen.frame.scale_area(), area);
        // A geometry's right is x + width − 1, so the row fits when its width is at most the inner
        // width.
        QVERIFY(row->geometry().right() < inner.width());
        QVERIFY(column->geometry().bottom() < inner.height());
        QVERIFY(runs < 20);
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestDrillFrame)
#include "test_drill_frame.moc"
