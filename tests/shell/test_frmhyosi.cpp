/*
 * Tests the title screen frmhyosi as the App shows it after start-up: its layout and fonts at two
 * window sizes, what a first run shows, the grade-book menu and its stored setting, and the typed
 * credit word. It also tests starting units by button, double click or Enter, and the sound
 * option, the end item and the learner and grade buttons. Each test gets a fresh TestRig with the
 * screens installed in init, and cleanup drops it. The rig's message, beeper and folder doubles
 * record what the screen did, and the shared state is read through rig->state().
 */
#include "shell/frmhyosi.h"
#include "test_services.h"
#include "units/multiplication/frm3kake.h"

#include <QListWidget>
#include <QMenuBar>
#include <QTest>

class TestFrmhyosi : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestRig> rig;
    // Runs start_up and returns the current title screen. Tests call it after any setup start_up
    // must see, such as a replaced drill screen or a stored setting.
    frmhyosi* title()
    {
        rig->app().start_up();
        return current<frmhyosi>(rig->app());
    }

private slots:
    void init()
    {
        rig = std::make_unique<TestRig>();
        rig->install_screens();
    }
    void cleanup() { rig.reset(); }

    // At 800 by 569, the unscaled size, every widget sits at its base rectangle and every font at
    // its base point size.
    void layout_at_an_inner_height_of_569()
    {
        auto* screen = title();
        screen->apply_layout(QSize(800, 569));
        QCOMPARE(screen->lbl1->geometry(), QRect(100, 40, 600, 40));
        QCOMPARE(screen->List1->geometry(), QRect(50, 100, 300, 250));
        QCOMPARE(screen->imghyosi->geometry(), QRect(400, 100, 280, 350));
        QCOMPARE(screen->picerabu->geometry(), QRect(50, 360, 180, 75));
        QCOMPARE(screen->op1->geometry(), QRect(10, 5, 160, 30));
        QCOMPARE(screen->op2->geometry(), QRect(10, 37, 160, 30));
        QCOMPARE(screen->cmdgakusyusya->geometry(), QRect(50, 450, 150, 50));
        QCOMPARE(screen->cmdok->geometry(), QRect(250, 450, 300, 50));
        QCOMPARE(screen->cmdseiseki->geometry(), QRect(600, 450, 150, 50));
        QCOMPARE(screen->lbl1->font().pointSizeF(), 24.0);
        QCOMPARE(screen->List1->font().pointSizeF(), 18.0);
        QCOMPARE(screen->cmdok->font().pointSizeF(), 20.0);
        QVERIFY(screen->lbl1->font().bold());
    }

    void layout_at_a_larger_display()
    {
        auto* screen = title();
        // u = 743 / 569: positions and sizes round to whole pixels, fonts keep their fraction.
        screen->apply_layout(QSize(1024, 743));
        const double u = 743 / 569.0;
        // For example, 250 × 743 / 569 is about 326.4, so cmdok's x rounds to 326.
        QCOMPARE(screen->cmdok->geometry(), QRect(qRound(250 * u), qRound(450 * u), qRound(300 * u), qRound(50 * u)));
        QCOMPARE(screen->lbl1->font().pointSizeF(), 24 * u);
    }

    // With nothing stored, the first run shows eight units with the first selected and sound on.
    // The grade book is off, so its buttons are hidden, and the rig's folder is entered exactly
    // once.
    void what_a_first_run_shows()
    {
        auto* screen = title();
        QCOMPARE(screen->windowTitle(), QStringLiteral("ハロカズ　３年生 Ver 2.21"));
        QCOMPARE(screen->List1->count(), 8);
        const QStringList rows = {QStringLiteral("かけ算"),
                                  QStringLiteral("かけ算のひっ算"),
                                  QStringLiteral("わり算"),
                                  QStringLiteral("大きな数"),
                                  QStringLiteral("あまりのあるわり算"),
                                  QStringLiteral("大きな数のわり算"),
                                  QStringLiteral("小数のたし算ひき算"),
                                  QStringLiteral("２けたのかけ算")};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(screen->List1->item(i)->text(), rows[i]);
        }
        QCOMPARE(screen->List1->currentRow(), 0);
        QVERIFY(screen->op1->isChecked());
        QVERIFY(screen->mnusiyou->isEnabled());
        QVERIFY(!screen->mnusiyousinai->isEnabled());
        QVERIFY(screen->cmdok->isVisible());
        QVERIFY(!screen->cmdseiseki->isVisible());
        QVERIFY(!screen->cmdgakusyusya->isVisible());
        QVERIFY(!screen->Image1->isVisible());
        QCOMPARE(screen->cmdseiseki->toolTip(), QStringLiteral("今までの成績が見られるよ"));
        QCOMPARE(rig->folder->entered, 1);
    }

    void the_grade_book_menu_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes switches it on and stores it") << true;
        QTest::newRow("No changes nothing") << false;
    }

    // The menu asks once. The answer sets seiseki_siyou to -1 for yes or 0 for no, shows or hides
    // both grade-book buttons, and swaps which menu item is enabled. Only a yes writes the
    // settings file.
    void the_grade_book_menu()
    {
        QFETCH(bool, yes);
        auto* screen = title();
        rig->messages->answer_yes = yes;
        screen->mnusiyou->trigger();
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QCOMPARE(rig->messages->shown[0].title, QStringLiteral("成績表について"));
        QCOMPARE(rig->messages->shown[0].prompt, QStringLiteral("成績表を使用するにはMsflxgrd.ocxという\r"
                                                                "ファイルがシステムに必要です。\r"
                                                                "成績表を使用しますか。"));
        QCOMPARE(rig->state().seiseki_siyou, yes ? -1 : 0);
        QCOMPARE(screen->cmdseiseki->isVisible(), yes);
        QCOMPARE(screen->cmdgakusyusya->isVisible(), yes);
        QCOMPARE(screen->mnusiyou->isEnabled(), !yes);
        QCOMPARE(screen->mnusiyousinai->isEnabled(), yes);
        QCOMPARE(QFile::exists(rig->settings_path()), yes);

        // The next run starts with the stored choice, without asking.
        TestRig next_run;
        // A second rig given a copy of the settings file reads the choice on start-up and asks
        // nothing.
        QFile::copy(rig->settings_path(), next_run.settings_path());
        next_run.install_screens();
        next_run.app().start_up();
        QCOMPARE(next_run.state().seiseki_siyou, yes ? -1 : 0);
        QVERIFY(next_run.messages->shown.empty());
        rig->messages->shown.clear();

        // Switching it off asks nothing. A third run started from the stored file reads 0.
        if (yes) {
            screen->mnusiyousinai->trigger();
            QVERIFY(rig->messages->shown.empty());
            QCOMPARE(rig->state().seiseki_siyou, 0);
            QVERIFY(!screen->cmdseiseki->isVisible());
            QVERIFY(screen->mnusiyou->isEnabled());
            TestRig third_run;
            QFile::copy(rig->settings_path(), third_run.settings_path());
            third_run.app().start_up();
            QCOMPARE(third_run.state().seiseki_siyou, 0);
        }
    }

    // A '^' in typed is pressed as Shift, which, like any other key, empties the word so far.
    // Letters are pressed as key codes, so upper and lower case give the same keys.
    void the_credit_word_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("boxes");
        QTest::newRow("the word") << QStringLiteral("tobiku") << 1;
        QTest::newRow("a shift key inside empties the word") << QStringLiteral("to^biku") << 0;
        QTest::newRow("capital letters are the same keys") << QStringLiteral("TOBIKU") << 1;
        QTest::newRow("twice in a row") << QStringLiteral("tobikutobiku") << 2;
        QTest::newRow("after other letters") << QStringLiteral("kutobiku") << 1;
        QTest::newRow("another key inside") << QStringLiteral("tobixku") << 0;
        QTest::newRow("a digit inside") << QStringLiteral("tob1iku") << 0;
        QTest::newRow("a second word broken by another key") << QStringLiteral("tobikutobi2ku") << 1;
    }

    void the_credit_word()
    {
        QFETCH(QString, typed);
        QFETCH(int, boxes);
        auto* screen = title();
        for (const QChar c : typed) {
            if (c == u'^') {
                press_key(screen, Qt::Key_Shift);
                continue;
            }
            // Digits map from Qt::Key_0 and letters, lower-cased first, from Qt::Key_A, so 'T' and
            // 't' press the same key.
            const Qt::Key key = c.isDigit() ? static_cast<Qt::Key>(Qt::Key_0 + c.digitValue())
                                            : static_cast<Qt::Key>(Qt::Key_A + (c.toLower().unicode() - u'a'));
            press_key(screen, key);
        }
        // One message box per completed word, each with the same title and a prompt holding the
        // version text.
        QCOMPARE(int(rig->messages->shown.size()), boxes);
        for (const auto& box : rig->messages->shown) {
            QCOMPARE(box.title, QStringLiteral("制作"));
            QVERIFY(box.prompt.contains(QStringLiteral("Ver 2.21")));
        }
    }

    // forms gives the objectName of the screen each row must open; rows 4 and 5 share a form, as
    // do rows 1 and 7.
    void starting_a_unit_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("double_click");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("form");
        const QStringList texts = {
            "かけ算",           "かけ算のひっ算",     "わり算",        "大きな数", "あまりのあるわり算",
            "大きな数のわり算", "小数のたし算ひき算", "２けたのかけ算"};
        const QStringList forms = {"frm3kake", "frm3kakeh", "frmkeisan", "frmookii",
                                   "frm3warh", "frm3warh",  "frmsyos1",  "frm3kakeh"};
        for (int row = 0; row < 8; ++row) {
            QTest::addRow("row %d by the button", row) << row << false << texts[row] << forms[row];
        }
        QTest::newRow("row 0 by a double click") << 0 << true << texts[0] << forms[0];
        QTest::newRow("row 5 by a double click") << 5 << true << texts[5] << forms[5];
    }

    void starting_a_unit()
    {
        QFETCH(int, row);
        QFETCH(bool, double_click);
        QFETCH(QString, text);
        QFETCH(QString, form);
        auto* screen = title();
        screen->List1->setCurrentRow(row);
        QCOMPARE(screen->List1->item(row)->text(), text);
        if (double_click) {
            // The double click is sent as the list's signal directly rather than made with the
            // mouse.
            emit screen->List1->itemDoubleClicked(screen->List1->item(row));
        } else {
            QTest::mouseClick(screen->cmdok, Qt::LeftButton);
        }
        // Once the hand-over settles there is no beep, from_drill is -1, the unit name and index
        // match the row, and exactly one screen is shown.
        settle();
        QCOMPARE(rig->beeper->count, 0);
        QVERIFY(rig->app().current_screen() != nullptr);
        QCOMPARE(rig->app().current_screen()->objectName(), form);
        QVERIFY(rig->app().current_screen()->isVisible());
        QCOMPARE(rig->state().from_drill, -1);
        QCOMPARE(rig->state().unit_name, text);
        QCOMPARE(int(rig->state().unit_index), row);
        QCOMPARE(shown_screens(), 1);
    }

    // The arrow keys move unit_choice along with the selection, and Return starts the unit now
    // selected, here row 0 again.
    void enter_starts_the_selected_unit()
    {
        auto* screen = title();
        press_key(screen, Qt::Key_Down);
        QCOMPARE(int(rig->state().unit_choice), 1);
        press_key(screen, Qt::Key_Up);
        press_key(screen, Qt::Key_Return);
        settle();
        QVERIFY(current<frm3kake>(rig->app()) != nullptr);
    }

    void a_unit_without_a_screen_beeps_and_stays()
    {
        // An empty factory for row 5 makes the start fail. The beeper sounds once, the title
        // screen stays current and from_drill stays 0.
        rig->app().set_drill_screen(5, {});
        auto* screen = title();
        screen->List1->setCurrentRow(5);
        QCOMPARE(int(rig->state().unit_choice), 5);
        QTest::mouseClick(screen->cmdok, Qt::LeftButton);
        QCOMPARE(rig->beeper->count, 1);
        QCOMPARE(current<frmhyosi>(rig->app()), screen);
        QCOMPARE(rig->state().from_drill, 0);
    }

    void units_two_and_six_get_their_values_before_their_first_problem()
    {
        // Stand-in screens record what the shared state held when they were made.
        std::int32_t divisor_max = 0;
        std::int32_t divisor_min = 0;
        QString sign;
        std::int16_t scale = 0;
        // Each factory reads the shared state at the moment its screen is made, so the values
        // checked are the ones set before the unit's screen exists.
        rig->app().set_drill_screen(2, [&](App& app, QWidget*) -> QWidget* {
            divisor_max = app.state().divisor_max;
            divisor_min = app.state().divisor_min;
            sign = app.state().op_sign;
            return new QWidget;
        });
        rig->app().set_drill_screen(6, [&](App& app, QWidget*) -> QWidget* {
            scale = app.state().font_scale;
            return new QWidget;
        });
        auto* screen = title();
        screen->List1->setCurrentRow(2);
        QTest::mouseClick(screen->cmdok, Qt::LeftButton);
        QCOMPARE(divisor_max, 9);
        QCOMPARE(divisor_min, 1);
        QCOMPARE(sign, QStringLiteral("÷"));
        QCOMPARE(rig->state().unit_name, QStringLiteral("わり算"));
        settle();
        rig->app().show_title();
        settle();
        // The earlier title screen is gone after the hand-overs, so the current one is fetched
        // again.
        screen = current<frmhyosi>(rig->app());
        screen->List1->setCurrentRow(6);
        QTest::mouseClick(screen->cmdok, Qt::LeftButton);
        QCOMPARE(int(scale), 100);
    }

    // The sound option is not kept. After the drill's leave item returns to a new title screen,
    // sound_off is 0 again, the first option is checked, row 0 is selected and from_drill is 0.
    void the_sound_choice_returns_with_every_new_title_screen()
    {
        auto* screen = title();
        QTest::mouseClick(screen->op2, Qt::LeftButton);
        QCOMPARE(int(rig->state().sound_off), 1);
        QVERIFY(screen->op2->isChecked() && !screen->op1->isChecked());
        QTest::mouseClick(screen->op1, Qt::LeftButton);
        QCOMPARE(int(rig->state().sound_off), 0);
        QTest::mouseClick(screen->op2, Qt::LeftButton);
        QTest::mouseClick(screen->cmdok, Qt::LeftButton);
        settle();
        auto* drill = current<frm3kake>(rig->app());
        drill->frame().leave_item()->trigger();
        settle();
        screen = current<frmhyosi>(rig->app());
        QCOMPARE(int(rig->state().sound_off), 0);
        QVERIFY(screen->op1->isChecked());
        QCOMPARE(screen->List1->currentRow(), 0);
        QCOMPARE(rig->state().from_drill, 0);
    }

    // The end item carries Ctrl+X, and triggering it ends the program exactly once through the
    // rig.
    void the_end_item_ends_the_program()
    {
        auto* screen = title();
        QCOMPARE(screen->mnuowaru->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
        screen->mnuowaru->trigger();
        QCOMPARE(rig->ended, 1);
    }

    // A stored True for seiseki_siyou shows both buttons on start-up. from_drill is set to -1
    // before the clicks, and the grade book must find it at 0, so the clicks set it back before
    // that dialog opens.
    void the_learner_and_grades_buttons_open_their_dialogs()
    {
        int rosters = 0;
        int books = 0;
        rig->app().set_roster([&](App&, QWidget*) { ++rosters; });
        rig->app().set_grade_book([&](App& app, QWidget*) {
            ++books;
            QCOMPARE(app.state().from_drill, 0);
        });
        rig->app().settings().write(QStringLiteral("password"), QStringLiteral("seiseki_siyou"),
                                    QStringLiteral("True"));
        auto* screen = title();
        QVERIFY(screen->cmdgakusyusya->isVisible() && screen->cmdseiseki->isVisible());
        rig->state().from_drill = -1;
        QTest::mouseClick(screen->cmdgakusyusya, Qt::LeftButton);
        QTest::mouseClick(screen->cmdseiseki, Qt::LeftButton);
        QCOMPARE(rosters, 1);
        QCOMPARE(books, 1);
    }
};

QTEST_MAIN(TestFrmhyosi)
#include "test_frmhyosi.moc"
