/*
 * Drives the frm3kake screen through a TestRig that supplies a scripted random source, a manual
 * clock and recorders for sound, beeps and messages, so each timed step is advanced explicitly by
 * the test. Each test gets a fresh rig with screens installed in init, and cleanup drops it, so
 * nothing carries over between test functions. The tests cover layout arithmetic, placeholders
 * before the first problem, mouse and keyboard entry, the checking guard, the timed pauses after
 * right and wrong answers, the notebook overlay, the restart, leave and end items, muting, whole
 * rounds and the window caption.
 */
#include "caption_rows.h"
#include "multiplication_answers.h"
#include "records/frmtokuten.h"
#include "shell/frmhyosi.h"
#include "test_services.h"

#include <QMenuBar>
#include <QTest>

class TestFrm3kake : public QObject {
    Q_OBJECT

private:
    // Rebuilt in init and released in cleanup, so each test function starts from a fresh rig.
    std::unique_ptr<TestRig> rig;
    // Opens the drill for unit 0, the same unit the contract names.
    frm3kake* open_screen() { return open_drill<frm3kake>(*rig, 0); }

private slots:
    void init()
    {
        rig = std::make_unique<TestRig>();
        // Screens are installed before any test opens one or starts the program.
        rig->install_screens();
    }
    void cleanup() { rig.reset(); }

    void layout_at_an_inner_height_of_569()
    {
        auto* screen = open_screen();
        resize_inner(screen, {1000, 569});
        QCOMPARE(screen->central()->size(), QSize(1000, 569));
        // The scale area equals the central area here, so h is taken straight from the height 569.
        QCOMPARE(screen->frame().scale_area(), QSize(1000, 569));
        // h = floor(569 / 5) = 113, k = floor(113 / 5) = 22, keys 3k = 66 square.
        QCOMPARE(screen->lbl1[0]->geometry(), QRect(66, 407, 66, 66));
        // Keys sit side by side one key width apart: key 9 starts at 66 + 9 × 66 = 660 and ends at
        // 726.
        QCOMPARE(screen->lbl1[9]->geometry(), QRect(660, 407, 66, 66));
        // lblnaosi is three keys wide (198) on the next row, which starts at 407 + 66 = 473.
        QCOMPARE(screen->lblnaosi->geometry(), QRect(66, 473, 198, 66));
        // lbltasikame fills the rest of that row: 264 + 462 = 726, the same right edge as key 9.
        QCOMPARE(screen->lbltasikame->geometry(), QRect(264, 473, 462, 66));
        QCOMPARE(screen->lblkai->geometry(), QRect(22, 0, 56, 56));
        // Problem and answer labels are 2h by h (226 × 113); lblkotae starts at 5h = 565 and so
        // ends at 791.
        QCOMPARE(screen->lblmon1->geometry(), QRect(0, 56, 226, 113));
        QCOMPARE(screen->lblkotae->geometry(), QRect(565, 56, 226, 113));
        // lbltokuten is 3h wide and starts at 4h = 452, so it ends at 452 + 339 = 791, level with
        // lblkotae.
        QCOMPARE(screen->lbltokuten->geometry(), QRect(452, 282, 339, 113));
        QCOMPARE(screen->picsitagaki->geometry(), QRect(0, 190, 500, 190));
        QCOMPARE(screen->lblmon1->font().pointSize(), 80);
        QCOMPARE(screen->lblkakeru->font().pointSize(), 60);
        QCOMPARE(screen->lbl1[0]->font().pointSize(), 42);
        QCOMPARE(screen->lblnaosi->font().pointSize(), 40);
    }

    void a_narrow_display_takes_the_unit_from_the_width()
    {
        auto* screen = open_screen();
        // This sizes the whole window, so the central area is the window less the menu bar.
        screen->resize(1280, 1024);
        QCOMPARE(screen->central()->size(), QSize(1280, 1024 - screen->menuBar()->height()));
        // From the height, h would be 199 and the answer would end at 7h = 1393: the largest scale
        // height for which the answer and the score end inside the width is taken instead.
        const int h = screen->frame().scale_area().height() / 5;
        // Integer division: 1280 / 7 = 182, below the 199 the height would give.
        QCOMPARE(h, 1280 / 7);
        QCOMPARE(screen->lblmon1->height(), h);
        QVERIFY(screen->lblkotae->geometry().right() < 1280);
        QVERIFY(screen->lbl1[9]->geometry().right() < 1280);
        // Keys stay 3k square with k = h / 5: 182 / 5 = 36, so keys are 108 wide.
        QCOMPARE(screen->lbl1[0]->width(), 3 * (h / 5));
    }

    void place_holders_until_the_first_problem()
    {
        // Built directly rather than through open_drill, so its state before show can be checked.
        frm3kake screen(rig->app());
        QCOMPARE(screen.lblmon1->text(), QStringLiteral("888"));
        QCOMPARE(screen.lblmon2->text(), QStringLiteral("88"));
        QCOMPARE(screen.lblkotae->text(), QStringLiteral("8888"));
        QCOMPARE(screen.lblkakeru->text(), QStringLiteral("×"));
        QCOMPARE(screen.lblha->text(), QStringLiteral("="));
        // Constructing the screen draws nothing; the first problem waits for show.
        QCOMPARE(rig->random->draws(), 0);
        rig->random->script({0.5, 0.0, 0.0}); // kind 1: 1 x 20
        screen.show();
        // Showing seeds the generator once and draws the first problem from the script.
        QCOMPARE(rig->random->seeds(), 1);
        QCOMPARE(screen.lblmon1->text(), QStringLiteral("1"));
        QCOMPARE(screen.lblmon2->text(), QStringLiteral("20"));
        QCOMPARE(screen.lblkotae->text(), QString());
        QCOMPARE(screen.lblkai->text(), QStringLiteral("1"));
        QCOMPARE(screen.lbltokuten->text(), QString());
        // The gate is 1 while input is accepted; the pause tests see it drop to 0.
        QCOMPARE(int(rig->state().input_gate), 1);
    }

    void keys_fill_and_naosi_empties_the_answer()
    {
        auto* screen = open_screen();
        click_digits(screen, QStringLiteral("402"));
        QCOMPARE(screen->lblkotae->text(), QStringLiteral("402"));
        // lblnaosi clears the whole answer, not just its last digit.
        QTest::mouseClick(screen->lblnaosi, Qt::LeftButton);
        QCOMPARE(screen->lblkotae->text(), QString());
    }

    void the_keyboard_fills_the_answer_even_with_a_button_focused()
    {
        auto* screen = open_screen();
        // Focus on a key must not keep typed digits from reaching the answer.
        screen->lbl1[3]->setFocus();
        press_key(screen, Qt::Key_4);
        press_key(screen, Qt::Key_2);
        press_key(screen, Qt::Key_unknown, QStringLiteral("０")); // a full-width digit still counts
        QCOMPARE(screen->lblkotae->text(), QStringLiteral("420"));
        press_key(screen, Qt::Key_A);
        QCOMPARE(screen->lblkotae->text(), QStringLiteral("420"));
        press_key(screen, Qt::Key_Backspace);
        QCOMPARE(screen->lblkotae->text(), QString()); // BS empties the whole answer
        // Each character of the product is typed as its key, Key_0 plus its digit value.
        for (const QChar c : answer_of(screen)) {
            press_key(screen, static_cast<Qt::Key>(Qt::Key_0 + c.digitValue()));
        }
        // Return checks the answer just as lbltasikame does.
        press_key(screen, Qt::Key_Return);
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("10てん"));
        QVERIFY(!screen->testAttribute(Qt::WA_InputMethodEnabled));
        QVERIFY(!screen->lbl1[3]->testAttribute(Qt::WA_InputMethodEnabled));
    }

    void a_right_answer_scores_at_once_and_plays_the_animation()
    {
        auto* screen = open_screen();
        rig->clock->advance(5000); // the start-up run of the animation timer has gone by
        QVERIFY(!screen->timer1().is_running());
        answer(screen, true);
        // Exactly one sound plays, the right-answer one.
        QCOMPARE(rig->sound->played, QStringList{QStringLiteral("seikai.wav")});
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("10てん"));
        QCOMPARE(int(rig->state().correct_count), 1);
        QVERIFY(screen->imgmain->isVisible());
        // Frame 0 shows at once; each further 200 ms advances one frame, up to frame 4.
        QCOMPARE(screen->imgmain->picture(), QStringLiteral(":/art/multiplication_frame_0.svg"));
        for (int frame = 1; frame <= 4; ++frame) {
            rig->clock->advance(200);
            QCOMPARE(screen->imgmain->picture(), QStringLiteral(":/art/multiplication_frame_%1.svg").arg(frame));
            QVERIFY(screen->imgmain->isVisible());
        }
        // After 5 × 200 = 1000 ms the picture hides and timer1 stops.
        rig->clock->advance(200);
        QVERIFY(!screen->imgmain->isVisible());
        QVERIFY(!screen->timer1().is_running());
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1")); // still within the pause
        // The next problem comes 2000 ms after the check: 1000 + 999 is still short, and the final
        // 1 ms brings it with the answer cleared.
        rig->clock->advance(999);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        rig->clock->advance(1);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("2"));
        QCOMPARE(screen->lblkotae->text(), QString());
        // The next run starts on frame 0 again.
        answer(screen, true);
        QCOMPARE(screen->imgmain->picture(), QStringLiteral(":/art/multiplication_frame_0.svg"));
    }

    void a_wrong_answer_shows_a_cross_then_the_score()
    {
        auto* screen = open_screen();
        answer(screen, false);
        QCOMPARE(rig->sound->played, QStringList{QStringLiteral("matigai.wav")});
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("×"));
        // A wrong answer shows no animation.
        QVERIFY(!screen->imgmain->isVisible());
        // After the 2000 ms pause the cross gives way to 0てん and lblkai moves to 2, so a wrong
        // answer still moves on.
        rig->clock->advance(2000);
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("0てん"));
        QCOMPARE(screen->lblkai->text(), QStringLiteral("2"));
    }

    void during_the_pause_keys_beep_and_change_nothing()
    {
        auto* screen = open_screen();
        answer(screen, false);
        const QString shown = screen->lblkotae->text();
        // Three clicks and a Return during the pause make four beeps while the answer and the
        // sound list stay as they were.
        QTest::mouseClick(screen->lbl1[5], Qt::LeftButton);
        QTest::mouseClick(screen->lblnaosi, Qt::LeftButton);
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        press_key(screen, Qt::Key_Return);
        QCOMPARE(rig->beeper->count, 4);
        QCOMPARE(screen->lblkotae->text(), shown);
        QCOMPARE(rig->sound->played.size(), 1);
        QCOMPARE(int(rig->state().input_gate), 0);
        // The keyboard's digits are not gated.
        press_key(screen, Qt::Key_7);
        QCOMPARE(screen->lblkotae->text(), shown + QStringLiteral("7"));
        // The gate reopens once the 2000 ms pause has passed.
        rig->clock->advance(2000);
        QCOMPARE(int(rig->state().input_gate), 1);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("2"));
    }

    // Two inputs the guard must refuse: nothing typed, and seven digits.
    void the_guard_refuses_empty_and_long_answers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("seven digits") << QStringLiteral("1234567");
    }

    void the_guard_refuses_empty_and_long_answers()
    {
        QFETCH(QString, typed);
        auto* screen = open_screen();
        // The problem text is kept to show the guard does not draw a new one.
        const QString problem = screen->lblmon1->text() + screen->lblmon2->text();
        click_digits(screen, typed);
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QCOMPARE(rig->messages->shown[0].prompt, QStringLiteral("こたえをなおして"));
        QCOMPARE(rig->messages->shown[0].title, QStringLiteral("ちがうよ"));
        // The guard empties the answer but keeps the problem and lblkai, and plays no sound.
        QCOMPARE(screen->lblkotae->text(), QString());
        QCOMPARE(screen->lblmon1->text() + screen->lblmon2->text(), problem);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QVERIFY(rig->sound->played.isEmpty());
        // The only timer left running can be timer1, so the guard starts no pause.
        QCOMPARE(rig->clock->active_timers(), screen->timer1().is_running() ? 1 : 0);
        answer(screen, true); // the same problem can still be answered
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("10てん"));
    }

    void the_notebook_hides_for_a_check_and_returns_wiped()
    {
        auto* screen = open_screen();
        QVERIFY(!screen->picsitagaki->isVisible());
        // mnudasu and mnukakusu are enabled in turn: only one of them is enabled at each check
        // here.
        QVERIFY(!screen->mnukakusu->isEnabled());
        screen->mnudasu->trigger();
        QVERIFY(screen->picsitagaki->isVisible());
        QVERIFY(!screen->mnudasu->isEnabled());
        QVERIFY(screen->mnukakusu->isEnabled());
        // The pen is set red and thick; thick gives width 3, which is checked after the wipe.
        screen->mnunote.red->trigger();
        screen->mnunote.thick->trigger();
        // A press and a move draw a stroke, so the canvas is no longer blank.
        QTest::mousePress(screen->picsitagaki, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(screen->picsitagaki, QPoint(60, 40));
        QVERIFY(!screen->picsitagaki->is_blank());

        // The guard's message brings it straight back.
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        QVERIFY(screen->picsitagaki->isVisible());

        // A check hides the notebook for the pause; at 2000 ms it returns blank but keeps its pen
        // colour and width.
        answer(screen, false);
        QVERIFY(!screen->picsitagaki->isVisible());
        rig->clock->advance(2000);
        QVERIFY(screen->picsitagaki->isVisible());
        QVERIFY(screen->picsitagaki->is_blank());
        QCOMPARE(screen->picsitagaki->pen_color(), QColor(Qt::red));
        QCOMPARE(screen->picsitagaki->pen_width(), 3);

        // Once hidden with mnukakusu it stays hidden after the next pause.
        screen->mnukakusu->trigger();
        QVERIFY(!screen->picsitagaki->isVisible());
        answer(screen, false);
        rig->clock->advance(2000);
        QVERIFY(!screen->picsitagaki->isVisible());
    }

    void the_notebook_lies_over_what_it_overlaps()
    {
        auto* screen = open_screen();
        screen->resize(1920, 1080);
        screen->mnudasu->trigger();
        answer(screen, true); // the score label and the animation picture now show
        rig->clock->advance(2000);
        screen->frame().restart_item()->trigger(); // and the animation may still run after a restart
        answer(screen, true);
        screen->frame().restart_item()->trigger();
        QVERIFY(screen->picsitagaki->isVisible());
        // For both widgets, the centre of their overlap with the notebook hit-tests to
        // picsitagaki, so the notebook lies on top.
        for (QWidget* overlapped :
             {static_cast<QWidget*>(screen->lbltokuten), static_cast<QWidget*>(screen->imgmain)}) {
            const QRect both = overlapped->geometry() & screen->picsitagaki->geometry();
            QVERIFY2(!both.isEmpty(), qPrintable(overlapped->objectName()));
            QCOMPARE(screen->central()->childAt(both.center()), screen->picsitagaki);
        }
        // A stroke through the place of the score label draws.
        const QRect both = screen->lbltokuten->geometry() & screen->picsitagaki->geometry();
        // The point is mapped from central coordinates into the notebook's own, 2 px inside the
        // overlap.
        const QPoint from = screen->picsitagaki->mapFrom(screen->central(), both.topLeft() + QPoint(2, 2));
        QTest::mousePress(screen->picsitagaki, Qt::LeftButton, {}, from);
        QTest::mouseMove(screen->picsitagaki, from + QPoint(30, 30));
        QVERIFY(!screen->picsitagaki->is_blank());
    }

    void keys_held_with_ctrl_or_alt_type_nothing()
    {
        auto* screen = open_screen();
        // Where the keyboard delivers them: the element with the focus.
        QWidget* focus = screen->focusWidget();
        // A digit with Ctrl or Alt types nothing, while one with the keypad modifier still types.
        QTest::keyClick(focus, Qt::Key_5, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_6, Qt::AltModifier);
        QCOMPARE(screen->lblkotae->text(), QString());
        QTest::keyClick(focus, Qt::Key_7, Qt::KeypadModifier);
        QCOMPARE(screen->lblkotae->text(), QStringLiteral("7"));
    }

    void a_long_answer_shrinks_to_fit_its_label()
    {
        auto* screen = open_screen();
        screen->resize(1024, 768);
        click_digits(screen, QStringLiteral("123456"));
        const ui::Label* label = screen->lblkotae;
        // The font shrinks below its design size until the text's advance fits the label, and the
        // label stays inside the central area.
        QVERIFY(label->font().pointSizeF() < label->design_font().pointSizeF());
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width());
        QVERIFY(label->geometry().right() < screen->central()->width());
    }

    void restart_mid_pause_runs_nothing_of_the_old_check()
    {
        auto* screen = open_screen();
        // One right answer is scored, then a wrong one starts the pause that the restart cuts
        // short.
        answer(screen, true);
        rig->clock->advance(2000);
        answer(screen, false);
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("×"));
        // Restart returns to problem 1 with correct_count 0, an empty score and the gate open.
        screen->frame().restart_item()->trigger();
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(screen->lbltokuten->text(), QString());
        QCOMPARE(int(rig->state().correct_count), 0);
        QCOMPARE(int(rig->state().input_gate), 1);
        const QString problem = screen->lblmon1->text() + QStringLiteral("x") + screen->lblmon2->text();
        // 10000 ms passes with no change: the old pause does nothing after the restart.
        rig->clock->advance(10000);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(screen->lbltokuten->text(), QString());
        QCOMPARE(screen->lblmon1->text() + QStringLiteral("x") + screen->lblmon2->text(), problem);
        QCOMPARE(rig->random->seeds(), 1); // the generator is not seeded again
        QCOMPARE(screen->frame().restart_item()->text(), QStringLiteral(" もういちど"));
    }

    void leaving_during_the_pause_runs_nothing_afterwards()
    {
        auto* screen = open_screen();
        answer(screen, true);
        // The QPointer becomes null once the screen is deleted.
        QPointer<frm3kake> watch(screen);
        // Leaving mid-pause shows frmhyosi at once, but the old screen is gone only after settle.
        screen->frame().leave_item()->trigger();
        QVERIFY(current<frmhyosi>(rig->app()) != nullptr);
        settle();
        QVERIFY(watch.isNull());
        // Later clock time brings back no pause of the old screen, leaves correct_count at 1 and
        // leaves one screen shown.
        rig->clock->advance(10000);
        QVERIFY(current<frmhyosi>(rig->app()) != nullptr);
        QCOMPARE(int(rig->state().correct_count), 1);
        QCOMPARE(shown_screens(), 1);
    }

    void the_end_item_ends_the_program()
    {
        auto* screen = open_screen();
        answer(screen, true);
        // The end item records one ending on the rig, and the pause then runs nothing, so lblkai
        // stays 1.
        screen->frame().end_item()->trigger();
        QCOMPARE(rig->ended, 1);
        rig->clock->advance(10000);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(screen->frame().end_item()->text(), QStringLiteral("おわり"));
        QCOMPARE(screen->frame().leave_item()->text(), QStringLiteral("ちがうもんだい"));
    }

    void sound_off_silences_but_keeps_marks_and_pauses()
    {
        rig->state().sound_off = 1;
        auto* screen = open_screen();
        answer(screen, true);
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("10てん"));
        QVERIFY(screen->imgmain->isVisible());
        // Muting keeps the same 2000 ms pause: at 1999 ms problem 1 still shows, and the next 1 ms
        // brings problem 2.
        rig->clock->advance(1999);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        rig->clock->advance(1);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("2"));
        answer(screen, false);
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("×"));
        // Neither the right nor the wrong check played a sound.
        QVERIFY(rig->sound->played.isEmpty());
    }

    void whole_rounds_end_on_the_score_screen_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("score");
        QTest::newRow("all right") << true << QStringLiteral("100");
        QTest::newRow("all wrong") << false << QStringLiteral("0");
    }

    void whole_rounds_end_on_the_score_screen()
    {
        QFETCH(bool, right);
        QFETCH(QString, score);
        // The program starts on frmhyosi; its cmdok leads to frm3kake once settle has run.
        rig->app().start_up();
        auto* title = current<frmhyosi>(rig->app());
        QVERIFY(title != nullptr);
        QTest::mouseClick(title->cmdok, Qt::LeftButton);
        settle();
        auto* screen = current<frm3kake>(rig->app());
        QVERIFY(screen != nullptr);
        // Ten problems, each answered and then given its 2000 ms pause; at 10 points each, all
        // right scores 10 × 10 = 100 and all wrong 0.
        for (int i = 1; i <= 10; ++i) {
            QCOMPARE(screen->lblkai->text(), QString::number(i));
            answer(screen, right);
            rig->clock->advance(2000);
        }
        settle();
        auto* score_screen = current<frmtokuten>(rig->app());
        QVERIFY(score_screen != nullptr);
        QCOMPARE(score_screen->Label2->text(), score);
        // Only the score screen is shown at the end.
        QCOMPARE(shown_screens(), 1);
    }

    void the_caption_names_who_is_learning_data()
    {
        // Rows come from the shared helper with this screen's two caption texts; each row gives
        // in_use, learner and caption.
        add_caption_rows(QStringLiteral("かけ算　"), QStringLiteral("かけ算"));
    }

    void the_caption_names_who_is_learning()
    {
        QFETCH(int, in_use);
        QFETCH(QString, learner);
        QFETCH(QString, caption);
        // Both values are set before the screen opens, and its caption is compared right after.
        rig->state().seiseki_siyou = static_cast<std::int16_t>(in_use);
        rig->state().learner_name = learner;
        QCOMPARE(open_screen()->windowTitle(), caption);
    }
};

QTEST_MAIN(TestFrm3kake)
#include "test_frm3kake.moc"
