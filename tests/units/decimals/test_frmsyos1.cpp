/*
 * Tests the decimal addition and subtraction drill screen frmsyos1 with Qt Test, using a TestRig
 * that supplies scripted random draws, a fake clock, and recorders for sounds, beeps and messages.
 * Each test opens the screen through open_screen, clicks labels or presses keys, then checks label
 * texts, geometry, fonts and the rig's counters. Answers are written in two forms: the row form,
 * whose answer is lblkotae, and the column form on pichissan, whose answer is lblkotae2. Feedback
 * and the next problem appear only as the fake clock advances, so the order of advance calls
 * decides what each check sees.
 */
#include "accessibility_listener.h"
#include "decimal_draws.h"
#include "decimals_answers.h"
#include "records/frmtokuten.h"
#include "shell/frmhyosi.h"
#include "test_services.h"
#include "ui/accessibility.h"
#include "ui/look.h"

#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>

namespace {

// Clicks the lbl2 key for each character in turn; key_index turns the character into a key
// position. The column keys carry the same texts as the row keys, "0.123456789". Because the
// column form writes from the right, keys "3.8" give the answer "8.3".
void click_column_keys(frmsyos1* screen, const QString& keys)
{
    for (const QChar c : keys) {
        QTest::mouseClick(screen->lbl2[key_index(c)], Qt::LeftButton);
    }
}

// Presses one keyboard key per character. '.' becomes Key_Period, and a digit becomes Key_0 plus
// its value, so '7' gives Key_0 + 7, which is Key_7. Callers here pass only digits and points.
void type_keys(frmsyos1* screen, const QString& keys)
{
    for (const QChar c : keys) {
        press_key(screen, c == QLatin1Char('.') ? Qt::Key_Period : static_cast<Qt::Key>(Qt::Key_0 + c.digitValue()));
    }
}

// What a pupil writes in the column form to get `answer`: its characters from the right.
QString from_the_right(const QString& answer)
{
    QString reversed = answer;
    // Reversing "19.8" gives "8.91", which is the key order that the column data row pairs with
    // the answer "19.8".
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

QColor text_color(const QWidget* label)
{
    // Reads the active WindowText color, so a pressed key's grey and its own color can be compared
    // as plain QColors.
    return label->palette().color(QPalette::Active, QPalette::WindowText);
}

// Whether the pupil could click at the middle of an element, or something covers it.
bool reachable(frmsyos1* screen, QWidget* widget)
{
    // The centre is mapped into picmain's coordinates so that childAt looks in the same frame.
    // childAt returns the topmost child at that point, so a widget hidden under pichissan does not
    // match.
    const QPoint middle = widget->mapTo(screen->picmain, widget->rect().center());
    return screen->picmain->childAt(middle) == widget;
}

// The gate flag each time the screen said a new problem.
struct GateWatch {
    // The fields are static inline because QAccessible::installUpdateHandler takes a plain
    // function pointer with no context, so note can reach only static state. gate must point at
    // the rig's input_gate before the handler is installed, because note dereferences it.
    static inline const std::int16_t* gate = nullptr;
    static inline const ui::Reading* reading = nullptr;
    static inline QList<int> when_said;

    static void note(QAccessibleEvent* event)
    {
        // Only a NameChanged event from the watched reading whose spoken text ends in " は" counts
        // as a new problem being said. Every other accessibility event is ignored.
        if (event->type() == QAccessible::NameChanged && event->object() == reading &&
            reading->said().endsWith(QStringLiteral(" は"))) {
            // Records the gate value at that moment. The test expects a single entry of 0, meaning
            // input was already open when the problem was read out.
            when_said << *gate;
        }
    }
};

} // namespace

// Qt Test runs init before and cleanup after each test function and each of its data rows, so
// every case starts with a fresh rig. A function ending in _data supplies the rows for the test of
// the same name.
class TestFrmsyos1 : public QObject {
    Q_OBJECT

private:
    // Owned here and reset in cleanup, so the screen and the fakes built on the rig do not carry
    // over into the next case.
    std::unique_ptr<TestRig> rig;

    // The draws are scripted before open_drill builds and shows the screen, because showing the
    // screen draws the first problem. The argument 6 is the same list row that the title screen
    // uses to open this unit in whole_rounds_end_on_the_score_screen.
    frmsyos1* open_screen(std::vector<double> draws = {})
    {
        rig->random->script(std::move(draws));
        return open_drill<frmsyos1>(*rig, 6);
    }

    // Ends the check's feedback and pause: the next problem shows.
    void run_feedback() { rig->clock->advance(2000); }

private slots:
    void init()
    {
        rig = std::make_unique<TestRig>();
        // The screens are installed before any test opens one or starts the app.
        rig->install_screens();
        // As the title screen leaves it when it starts this unit.
        rig->state().font_scale = 100;
    }
    void cleanup() { rig.reset(); }

    // At 1000 x 569 the unit u is 56 and t is 14. lblmon1 starts at x = 2t = 28 and y = t, and is
    // 5u x 3u = 280 x 168. The sign follows at 308, is 2u wide, and starts at y = 2t. lblmon2
    // starts at 420 and ends at 2t + 12u = 700.
    void layout_at_an_inner_height_of_569()
    {
        auto* screen = open_screen();
        resize_inner(screen, {1000, 569});
        QCOMPARE(screen->picmain->size(), QSize(1000, 569));
        QCOMPARE(screen->frame().scale_area(), QSize(1000, 569));
        // u = floor(569 / 10) = 56, t = 14.
        QCOMPARE(screen->lblkai->geometry(), QRect(0, 0, 56, 56));
        QCOMPARE(screen->lblmon1->geometry(), QRect(28, 14, 280, 168));
        QCOMPARE(screen->lblkeisan->geometry(), QRect(308, 28, 112, 112));
        QCOMPARE(screen->lblmon2->geometry(), QRect(420, 14, 280, 168));
        QCOMPARE(screen->lblkotae->geometry(), QRect(84, 196, 560, 168));
        QCOMPARE(screen->lblhissan->geometry(), QRect(56, 364, 336, 56));
        for (int i = 0; i < frmsyos1::key_count; ++i) {
            // Key i sits at x = (i + 1) * u, so the first key starts one unit in. The row keys are
            // at y = 431 and the column keys above them at 392, all u x u.
            QCOMPARE(screen->lbl1[static_cast<std::size_t>(i)]->geometry(), QRect((i + 1) * 56, 431, 56, 56));
            QCOMPARE(screen->lbl2[static_cast<std::size_t>(i)]->geometry(), QRect((i + 1) * 56, 392, 56, 56));
        }
        QCOMPARE(screen->lblnaosi->geometry(), QRect(56, 487, 168, 56));
        QCOMPARE(screen->lbltasikame->geometry(), QRect(224, 487, 448, 56));
        // Right-aligned: 888 = 1000 - 2u, so lblten and imgmain end at the right edge.
        QCOMPARE(screen->lblten->geometry(), QRect(888, 401, 112, 56));
        QCOMPARE(screen->imgmain->geometry(), QRect(888, 457, 112, 112));
        QCOMPARE(screen->img[2]->geometry(), QRect(280, 224, 112, 112));

        // The column form fills the whole inner area, which is what lets it cover the row form in
        // the reachability tests.
        QCOMPARE(screen->pichissan->geometry(), QRect(0, 0, 1000, 569));
        QCOMPARE(screen->lblmon11->geometry(), QRect(224, 56, 280, 84));
        QCOMPARE(screen->lblha2->geometry(), QRect(140, 140, 84, 84));
        QCOMPARE(screen->lblmon21->geometry(), QRect(224, 140, 280, 84));
        QCOMPARE(screen->lblkotae2->geometry(), QRect(224, 252, 280, 84));
        // The column form's rule line runs from x = 154 to 518 at y = 238.
        QCOMPARE(screen->Line1->ends(), QLineF(154, 238, 518, 238));
        QCOMPARE(screen->lblnaosi2->geometry(), QRect(56, 448, 168, 56));
        QCOMPARE(screen->lblkakidasu->geometry(), QRect(224, 448, 448, 56));

        // Points: the operands 1.2 x the scale, the sign the scale, the rest their own factors.
        const std::pair<QWidget*, int> fonts[] = {
            {screen->lblkai, 24},      {screen->lblmon1, 120},  {screen->lblkeisan, 100},  {screen->lblmon2, 120},
            {screen->lblkotae, 120},   {screen->lblhissan, 30}, {screen->lbl1[1], 42},     {screen->lblnaosi, 40},
            {screen->lbltasikame, 42}, {screen->lblten, 40},    {screen->lblmon11, 60},    {screen->lblkotae2, 60},
            {screen->lbl2[0], 42},     {screen->lblnaosi2, 40}, {screen->lblkakidasu, 42},
        };
        // With font_scale at 100 from init, the operands get 1.2 x 100 = 120 points. The object
        // name in the failure message identifies which label failed.
        for (const auto& [widget, points] : fonts) {
            QVERIFY2(widget->font().pointSize() == points, qPrintable(widget->objectName()));
        }
        QVERIFY(screen->lblmon1->font().bold());
        QVERIFY(!screen->lblkai->font().bold());
        QVERIFY(!screen->lblten->font().bold());
        QVERIFY(screen->lblkotae2->font().bold());
    }

    void a_narrow_display_takes_the_unit_from_the_width()
    {
        auto* screen = open_screen();
        // At 900 high, u would be 90 and t = 22. The operand row would then need 44 + 630 + 450 =
        // 1124 pixels, which is wider than 1000, so the width must set the unit instead.
        resize_inner(screen, {1000, 900});
        // From the height, u would be 90 and the operand 2t + 7u + 5u = 1124 would pass the edge.
        const double u = screen->lbl1[0]->width();
        QVERIFY(u < 90);
        QVERIFY(screen->lblmon2->geometry().right() < 1000);
        QCOMPARE(screen->pichissan->size(), QSize(1000, 900));
        // QRect::right is left + width - 1, so 999 means lblten ends exactly at the 1000-pixel
        // edge.
        QCOMPARE(screen->lblten->geometry().right(), 999);
    }

    void before_the_first_showing_and_after()
    {
        // Built directly and never shown, so the labels hold their defaults and no problem has
        // been drawn. Random has been seeded once with zero draws, and the folder has been entered
        // once.
        frmsyos1 screen(rig->app());
        QCOMPARE(screen.lblmon1->text(), QString());
        QCOMPARE(screen.lblmon2->text(), QString());
        QCOMPARE(screen.lblkotae->text(), QString());
        QCOMPARE(screen.lblten->text(), QString());
        QCOMPARE(screen.lblkeisan->text(), QStringLiteral("＋"));
        QCOMPARE(screen.lblkai->text(), QStringLiteral("1"));
        QVERIFY(!screen.lblkai->isEnabled());
        QCOMPARE(rig->folder->entered, 1);
        QCOMPARE(rig->random->seeds(), 1);
        QCOMPARE(rig->random->draws(), 0);
        QCOMPARE(screen.lblnaosi->text(), QStringLiteral("なおす"));
        QCOMPARE(screen.lbltasikame->text(), QStringLiteral("た し か め"));
        QCOMPARE(screen.lblhissan->text(), QStringLiteral("ひっ算の形にする"));
        // lblhissan carries a custom bitmap cursor rather than a standard shape.
        QCOMPARE(screen.lblhissan->cursor().shape(), Qt::BitmapCursor);
        QString row_keys;
        QString column_keys;
        for (int i = 0; i < frmsyos1::key_count; ++i) {
            row_keys += screen.lbl1[static_cast<std::size_t>(i)]->text();
            column_keys += screen.lbl2[static_cast<std::size_t>(i)]->text();
        }
        QCOMPARE(row_keys, QStringLiteral("0.123456789"));
        // The column keys carry the same texts in the same order as the row keys, which
        // click_column_keys relies on.
        QCOMPARE(column_keys, row_keys);

        rig->random->script({minus_draw, operand_draw(30), subtrahend_draw(30, 10)}); // 3 － 1
        // Showing the screen draws the first problem from the script, giving 3 － 1, without
        // seeding again.
        screen.show();
        QCOMPARE(screen.lblkeisan->text(), QStringLiteral("－"));
        QCOMPARE(screen.lblmon1->text(), QStringLiteral("3"));
        QCOMPARE(screen.lblmon2->text(), QStringLiteral("1"));
        QCOMPARE(rig->random->seeds(), 1);
        QTest::mouseClick(screen.lblhissan, Qt::LeftButton);
        QCOMPARE(screen.lblha2->text(), QStringLiteral("－"));
        // The column form always shows a tenths digit, so 3 and 1 appear as "3.0" and "1.0".
        QCOMPARE(screen.lblmon11->text(), QStringLiteral("3.0"));
        QCOMPARE(screen.lblmon21->text(), QStringLiteral("1.0"));
    }

    void keys_write_the_answer_of_the_form_that_shows_data()
    {
        QTest::addColumn<bool>("column");
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("answer");

        // Row keys append left to right. Points are not checked, so "..1." is kept exactly as
        // typed.
        QTest::newRow("row keys: 8 . 3 left to right")
            << false << false << QStringLiteral("8.3") << QStringLiteral("8.3");
        QTest::newRow("row keyboard: 0 . 5") << false << true << QStringLiteral("0.5") << QStringLiteral("0.5");
        QTest::newRow("row: any points anywhere") << false << false << QStringLiteral("..1.") << QStringLiteral("..1.");
        // The column form prepends each character, so typing 8, point, 9, 1 builds "19.8".
        QTest::newRow("column keys: 3 . 8 from the right")
            << true << false << QStringLiteral("3.8") << QStringLiteral("8.3");
        QTest::newRow("column keyboard: 8 . 9 1 is 19.8")
            << true << true << QStringLiteral("8.91") << QStringLiteral("19.8");
    }
    void keys_write_the_answer_of_the_form_that_shows()
    {
        QFETCH(bool, column);
        QFETCH(bool, keyboard);
        QFETCH(QString, keys);
        QFETCH(QString, answer);
        auto* screen = open_screen();
        // The column cases first write "7" in the row form and then open the column form. lblkotae
        // still holding "7" afterwards shows that column input leaves the row answer alone.
        if (column) {
            click_row_keys(screen, QStringLiteral("7"));
            QTest::mouseClick(screen->lblhissan, Qt::LeftButton);
            QVERIFY(screen->pichissan->isVisible());
        }
        if (keyboard) {
            type_keys(screen, keys);
        } else if (column) {
            click_column_keys(screen, keys);
        } else {
            click_row_keys(screen, keys);
        }
        // The answer label is chosen by the form that is showing, the same choice the screen makes
        // when it routes keys.
        ui::Label* shown = column ? screen->lblkotae2 : screen->lblkotae;
        QCOMPARE(shown->text(), answer);
        // The other form's answer is left alone.
        QCOMPARE(column ? screen->lblkotae->text() : screen->lblkotae2->text(),
                 column ? QStringLiteral("7") : QString());

        // なおす and BS each empty the whole answer of the form that shows.
        if (column) {
            QTest::mouseClick(screen->lblnaosi2, Qt::LeftButton);
        } else {
            QTest::mouseClick(screen->lblnaosi, Qt::LeftButton);
        }
        QCOMPARE(shown->text(), QString());
        // A and minus are ignored without a beep. In the column form "12" reads back as "21"
        // because it was written from the right.
        type_keys(screen, QStringLiteral("12"));
        press_key(screen, Qt::Key_A);
        press_key(screen, Qt::Key_Minus);
        QCOMPARE(shown->text(), column ? QStringLiteral("21") : QStringLiteral("12"));
        // Backspace clears the whole answer, not just the last character.
        press_key(screen, Qt::Key_Backspace);
        QCOMPARE(shown->text(), QString());
        // None of the keys used here, including the ignored ones, beeps.
        QCOMPARE(rig->beeper->count, 0);
    }

    void a_key_held_down_turns_light_grey_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("own");
        QTest::newRow("a digit key") << QStringLiteral("lbl1_5") << ui::vb_color(0x00FF00FF);
        // lbl1_1 is the point key because the second row key's text is ".".
        QTest::newRow("the point key") << QStringLiteral("lbl1_1") << ui::vb_color(0x00FF00FF);
        QTest::newRow("なおす") << QStringLiteral("lblnaosi") << ui::vb_color(0x000000FF);
        QTest::newRow("た し か め") << QStringLiteral("lbltasikame") << ui::vb_color(0x00000000);
    }
    void a_key_held_down_turns_light_grey()
    {
        QFETCH(QString, name);
        QFETCH(QColor, own);
        auto* screen = open_screen();
        // Looks the key up by object name, so the data rows can name any element.
        auto* key = element(screen, name);
        QCOMPARE(text_color(key), own);
        // While the button is held, the text takes the pressed color and leaves the key's own
        // color. On release the own color comes back, whatever that color was.
        QTest::mousePress(key, Qt::LeftButton);
        QCOMPARE(text_color(key), ui::vb_color(0x00C0C0C0));
        QTest::mouseRelease(key, Qt::LeftButton);
        QCOMPARE(text_color(key), own);
    }

    void a_quick_second_press_of_a_key_types_it_twice()
    {
        // What the window system delivers for a double click: press, release, then the second
        // press as a double click, and its release.
        auto* screen = open_screen();
        auto* key = screen->lbl1[2];
        // The events go to the key's centre. Each release carries NoButton in its button state, as
        // a real release does.
        const QPointF at(key->width() / 2.0, key->height() / 2.0);
        const auto send = [&](QEvent::Type type, quint64 time) {
            QMouseEvent event(type, at, key->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            event.setTimestamp(time);
            QApplication::sendEvent(key, &event);
        };
        send(QEvent::MouseButtonPress, 50000);
        send(QEvent::MouseButtonRelease, 50060);
        // The second press arrives as MouseButtonDblClick, 150 ms after the first. It must still
        // count as a press, or only one key would be typed.
        send(QEvent::MouseButtonDblClick, 50150);
        send(QEvent::MouseButtonRelease, 50210);
        // lbl1[2] is the "1" key, so two presses give "11".
        QCOMPARE(screen->lblkotae->text(), QStringLiteral("11"));
        // After the final release the key is no longer in its pressed state, so the double click
        // leaves no key stuck down.
        QVERIFY(!key->is_pressed());
    }

    void whole_rounds_end_on_the_score_screen_data()
    {
        QTest::addColumn<bool>("column");
        QTest::addColumn<int>("right_answers");
        QTest::newRow("row form, all right") << false << 10;
        QTest::newRow("row form, seven right") << false << 7;
        QTest::newRow("column form, all right") << true << 10;
        QTest::newRow("column form, all wrong") << true << 0;
    }
    void whole_rounds_end_on_the_score_screen()
    {
        QFETCH(bool, column);
        QFETCH(int, right_answers);
        // Set to 0 before start_up so that the 100 read back later proves the title screen set the
        // scale when it started this unit.
        rig->state().font_scale = 0;
        rig->app().start_up();
        auto* title = current<frmhyosi>(rig->app());
        QVERIFY(title != nullptr);
        // Row 6 of the title list opens this drill once OK is clicked and pending events have
        // settled.
        title->List1->setCurrentRow(6);
        QTest::mouseClick(title->cmdok, Qt::LeftButton);
        settle();
        auto* screen = current<frmsyos1>(rig->app());
        QVERIFY(screen != nullptr);
        QCOMPARE(int(rig->state().font_scale), 100);
        for (int i = 1; i <= 10; ++i) {
            QCOMPARE(screen->lblkai->text(), QString::number(i));
            QCOMPARE(screen->lblkotae->text(), QString());
            // The first right_answers problems get the right answer and the rest a wrong one, so
            // the score climbs and then holds.
            const bool right = i <= right_answers;
            const QString answer = answer_text(screen, right);
            if (column) {
                QTest::mouseClick(screen->lblhissan, Qt::LeftButton);
                // The answer is typed reversed so that the column form, writing from the right,
                // reads back the answer as it should be.
                click_column_keys(screen, from_the_right(answer));
                QCOMPARE(screen->lblkotae2->text(), answer);
                // lblkakidasu checks from the column form: it moves the answer into lblkotae,
                // clears lblkotae2 and closes the form.
                QTest::mouseClick(screen->lblkakidasu, Qt::LeftButton);
                QVERIFY(!screen->pichissan->isVisible());
                QCOMPARE(screen->lblkotae2->text(), QString());
            } else {
                click_row_keys(screen, answer);
                QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
            }
            QCOMPARE(screen->lblkotae->text(), answer);
            QCOMPARE(rig->sound->played.last(), right ? QStringLiteral("seikai.wav") : QStringLiteral("matigai.wav"));
            // With 7 right, problem 9 shows min(9, 7) * 10 = 70. lblten stays empty while the
            // score is 0.
            const int points = std::min(i, right_answers) * 10;
            QCOMPARE(screen->lblten->text(), points == 0 ? QString() : QString::number(points));
            // Advances 2000 ms so the feedback finishes and the next problem comes before the next
            // pass.
            run_feedback();
        }
        settle();
        auto* score_screen = current<frmtokuten>(rig->app());
        QVERIFY(score_screen != nullptr);
        // After ten problems the score screen shows right_answers * 10, for example 70 for seven
        // right.
        QCOMPARE(score_screen->Label2->text(), QString::number(right_answers * 10));
        QCOMPARE(int(rig->state().correct_count), right_answers);
        QCOMPARE(rig->sound->played.size(), 10);
        // Only one screen is left shown, so the drill screen has closed.
        QCOMPARE(shown_screens(), 1);
    }

    void an_empty_answer_is_judged_not_refused_data()
    {
        QTest::addColumn<std::vector<double>>("draws");
        QTest::addColumn<bool>("right");
        // The row names give the problems; the third draw sets the second operand. An empty answer
        // counts as 0, which is right for 1 － 1 and wrong for 1 ＋ 1.
        QTest::newRow("1 － 1 is 0") << std::vector<double>{minus_draw, 0.0, 0.0} << true;
        QTest::newRow("1 ＋ 1 is not") << std::vector<double>{plus_draw, 0.0, 0.0} << false;
    }
    void an_empty_answer_is_judged_not_refused()
    {
        QFETCH(std::vector<double>, draws);
        QFETCH(bool, right);
        auto* screen = open_screen(draws);
        // ENTER with nothing written is judged at once: no message box and no beep.
        press_key(screen, Qt::Key_Return);
        QVERIFY(rig->messages->shown.empty());
        QCOMPARE(rig->beeper->count, 0);
        QCOMPARE(int(rig->state().correct_count), right ? 1 : 0);
        QCOMPARE(screen->lblten->text(), right ? QStringLiteral("10") : QString());
        run_feedback();
        QCOMPARE(screen->lblkai->text(), QStringLiteral("2"));
    }

    void the_feedback_shows_frames_then_holds_the_mark_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("mark");
        QTest::newRow("right: ○") << true << QStringLiteral(":/art/decimals_mark_right.svg");
        QTest::newRow("wrong: ×") << false << QStringLiteral(":/art/decimals_mark_wrong.svg");
    }
    void the_feedback_shows_frames_then_holds_the_mark()
    {
        QFETCH(bool, right);
        QFETCH(QString, mark);
        // For 1 － 1, "0" is right and "1" is wrong.
        auto* screen = open_screen({minus_draw, 0.0, 0.0}); // 1 － 1
        const QString frame_0 = QStringLiteral(":/art/decimals_frame_0.svg");
        const QString frame_1 = QStringLiteral(":/art/decimals_frame_1.svg");
        QVERIFY(!screen->imgmain->isVisible());
        click_row_keys(screen, right ? QStringLiteral("0") : QStringLiteral("1"));
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        // The gate is 1 for the whole feedback and returns to 0 only when the next problem
        // appears.
        QCOMPARE(int(rig->state().input_gate), 1);
        QVERIFY(screen->imgmain->isVisible());
        QCOMPARE(screen->imgmain->picture(), frame_0);
        QCOMPARE(screen->timer1().interval(), 100);

        const QString frames[] = {frame_0, frame_1, mark};
        // Every 100 ms tick shows frame 0, frame 1, the mark, three times over, so the first tick
        // shows frame 0 again.
        for (int i = 0; i < 9; ++i) {
            rig->clock->advance(100);
            QCOMPARE(screen->imgmain->picture(), frames[i % 3]);
        }
        rig->clock->advance(100);
        // The tenth tick, at 1000 ms, stops the animation timer and leaves the mark showing.
        QVERIFY(!screen->timer1().is_running());
        // The mark is held until both the hold and the check's pause are over.
        rig->clock->advance(999);
        QVERIFY(screen->imgmain->isVisible());
        QCOMPARE(screen->imgmain->picture(), mark);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(int(rig->state().input_gate), 1);
        // At 2000 ms after the check, the mark hides and the picture goes back to frame 0. The
        // counter moves to 2, the gate opens, and no timers are left running.
        rig->clock->advance(1);
        QVERIFY(!screen->imgmain->isVisible());
        QCOMPARE(screen->imgmain->picture(), frame_0);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("2"));
        QCOMPARE(int(rig->state().input_gate), 0);
        QCOMPARE(rig->clock->active_timers(), 0);

        // The next check starts from frame 0 again.
        press_key(screen, Qt::Key_Return);
        // A new check sets frame 0 at once, and the first tick keeps it, so frame 1 first appears
        // at 200 ms.
        QCOMPARE(screen->imgmain->picture(), frame_0);
        rig->clock->advance(100);
        QCOMPARE(screen->imgmain->picture(), frame_0);
        rig->clock->advance(100);
        QCOMPARE(screen->imgmain->picture(), frame_1);
    }

    void the_next_problem_shows_when_the_gate_opens()
    {
        AccessibilityListener listener;
        // 4.5 ＋ 3.8 is 8.3, so the check below is right.
        auto* screen = open_screen({plus_draw, operand_draw(45), operand_draw(38)}); // 4.5 ＋ 3.8
        // Set before the handler is installed, because note reads both pointers.
        GateWatch::gate = &rig->state().input_gate;
        GateWatch::reading = screen->frame().reading();
        GateWatch::when_said.clear();
        QAccessible::installUpdateHandler(GateWatch::note);
        click_row_keys(screen, QStringLiteral("8.3"));
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        // Step by step through the pause and the mark's hold: the moment the next problem shows,
        // an ENTER would be taken.
        for (int ms = 0; ms < 4000 && screen->lblkai->text() == QStringLiteral("1"); ms += 10) {
            rig->clock->advance(10);
        }
        // The handler is removed before the asserts so that later accessibility events do not
        // reach GateWatch.
        QAccessible::installUpdateHandler(nullptr);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("2"));
        QCOMPARE(GateWatch::when_said, QList<int>{0});
        type_keys(screen, QStringLiteral("1"));
        // The ENTER right after the new problem is judged: no beep, and a second sound is played.
        press_key(screen, Qt::Key_Return);
        QCOMPARE(rig->beeper->count, 0);
        QCOMPARE(rig->sound->played.size(), 2);
    }

    void during_the_feedback_only_the_check_is_refused()
    {
        auto* screen = open_screen({plus_draw, operand_draw(45), operand_draw(38)}); // 4.5 ＋ 3.8
        click_row_keys(screen, QStringLiteral("8.3"));
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        QCOMPARE(screen->lblten->text(), QStringLiteral("10"));
        // 300 ms into the 2000 ms feedback, with the gate still 1.
        rig->clock->advance(300);

        // A second check by click or ENTER: the beep, and neither the count nor the problem moves.
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        press_key(screen, Qt::Key_Return);
        QCOMPARE(rig->beeper->count, 2);
        QCOMPARE(int(rig->state().correct_count), 1);
        QCOMPARE(screen->lblten->text(), QStringLiteral("10"));
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(rig->sound->played.size(), 1);
        // Still three draws, so the refused checks drew no new problem.
        QCOMPARE(rig->random->draws(), 3);

        // Keys, なおす and BS go on, without a beep.
        QTest::mouseClick(screen->lblnaosi, Qt::LeftButton);
        QCOMPARE(screen->lblkotae->text(), QString());
        click_row_keys(screen, QStringLiteral("5"));
        type_keys(screen, QStringLiteral(".2"));
        QCOMPARE(screen->lblkotae->text(), QStringLiteral("5.2"));
        QCOMPARE(rig->beeper->count, 2);

        // A check from the column form moves its answer and closes the form before it is refused.
        QTest::mouseClick(screen->lblhissan, Qt::LeftButton);
        click_column_keys(screen, QStringLiteral("3.8"));
        QTest::mouseClick(screen->lblkakidasu, Qt::LeftButton);
        QCOMPARE(rig->beeper->count, 3);
        QVERIFY(!screen->pichissan->isVisible());
        QCOMPARE(screen->lblkotae->text(), QStringLiteral("8.3"));
        QCOMPARE(screen->lblkotae2->text(), QString());
        QCOMPARE(int(rig->state().correct_count), 1);

        // What was written during the feedback goes when the next problem comes.
        rig->clock->advance(1700);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("2"));
        QCOMPARE(screen->lblkotae->text(), QString());
    }

    void the_column_form_covers_the_row_form_and_checks_from_there_data()
    {
        QTest::addColumn<bool>("by_enter");
        QTest::newRow("た し か め") << false;
        QTest::newRow("ENTER") << true;
    }
    void the_column_form_covers_the_row_form_and_checks_from_there()
    {
        QFETCH(bool, by_enter);
        auto* screen = open_screen({plus_draw, operand_draw(45), operand_draw(38)}); // 4.5 ＋ 3.8
        // Resized so that centres can be tested with childAt on real geometry.
        screen->resize(1024, 768);
        QVERIFY(!screen->pichissan->isVisible());
        QTest::mouseClick(screen->lblhissan, Qt::LeftButton);
        QVERIFY(screen->pichissan->isVisible());
        QCOMPARE(screen->pichissan->geometry(), screen->picmain->rect());
        for (QWidget* row : {static_cast<QWidget*>(screen->lbl1[3]), static_cast<QWidget*>(screen->lblnaosi),
                             static_cast<QWidget*>(screen->lbltasikame), static_cast<QWidget*>(screen->lblhissan)}) {
            // Every row-form control tested is covered by pichissan at its centre.
            QVERIFY2(!reachable(screen, row), qPrintable(row->objectName()));
        }
        QVERIFY(reachable(screen, screen->lblkakidasu));
        QCOMPARE(screen->lblha2->text(), QStringLiteral("＋"));
        QCOMPARE(screen->lblmon11->text(), QStringLiteral("4.5"));
        QCOMPARE(screen->lblmon21->text(), QStringLiteral("3.8"));
        // The points stand in one column: the operands and the answer share their right edge.
        QCOMPARE(screen->lblmon11->geometry().right(), screen->lblkotae2->geometry().right());
        QVERIFY(screen->lblkotae2->alignment() & Qt::AlignRight);

        click_column_keys(screen, QStringLiteral("3.8"));
        if (by_enter) {
            // ENTER in the column form does the same as lblkakidasu: it closes the form and judges
            // the answer.
            press_key(screen, Qt::Key_Return);
        } else {
            QTest::mouseClick(screen->lblkakidasu, Qt::LeftButton);
        }
        QVERIFY(!screen->pichissan->isVisible());
        QCOMPARE(screen->lblkotae->text(), QStringLiteral("8.3"));
        QCOMPARE(screen->lblten->text(), QStringLiteral("10"));
        QVERIFY(reachable(screen, screen->lbltasikame));
    }

    void the_column_form_opened_during_the_feedback_takes_the_next_problem()
    {
        // 4.5 ＋ 3.8, then 3 － 1.
        auto* screen = open_screen(
            {plus_draw, operand_draw(45), operand_draw(38), minus_draw, operand_draw(30), subtrahend_draw(30, 10)});
        QTest::mouseClick(screen->lblhissan, Qt::LeftButton);
        // A stroke is drawn on the page before the first check, so the blank page after reopening
        // shows the page was cleared.
        QTest::mousePress(screen->pichissan, Qt::LeftButton, {}, QPoint(20, 500));
        QTest::mouseMove(screen->pichissan, QPoint(80, 520));
        QTest::mouseRelease(screen->pichissan, Qt::LeftButton, {}, QPoint(80, 520));
        click_column_keys(screen, QStringLiteral("3.8"));
        QTest::mouseClick(screen->lblkakidasu, Qt::LeftButton);
        rig->clock->advance(500);

        // Opened again during the feedback: the problem just judged, on a clean page.
        QTest::mouseClick(screen->lblhissan, Qt::LeftButton);
        QVERIFY(screen->pichissan->is_blank());
        QCOMPARE(screen->lblmon11->text(), QStringLiteral("4.5"));
        QCOMPARE(screen->lblkotae2->text(), QString());
        click_column_keys(screen, QStringLiteral("9"));
        QTest::mousePress(screen->pichissan, Qt::LeftButton, {}, QPoint(20, 500));
        QTest::mouseMove(screen->pichissan, QPoint(80, 520));
        QVERIFY(!screen->pichissan->is_blank());

        // 500 + 1500 = 2000 ms after the check. The next problem arrives while the form is open:
        // the form stays up with 3.0 － 1.0, and the answer and the drawing are cleared.
        rig->clock->advance(1500);
        QVERIFY(screen->pichissan->isVisible());
        QCOMPARE(screen->lblkai->text(), QStringLiteral("2"));
        QCOMPARE(screen->lblha2->text(), QStringLiteral("－"));
        QCOMPARE(screen->lblmon11->text(), QStringLiteral("3.0"));
        QCOMPARE(screen->lblmon21->text(), QStringLiteral("1.0"));
        QCOMPARE(screen->lblkotae2->text(), QString());
        QVERIFY(screen->pichissan->is_blank());

        // Keys 0, point, 2 written from the right give "2.0". It is judged right for 3 － 1, making
        // two right.
        click_column_keys(screen, QStringLiteral("0.2"));
        QTest::mouseClick(screen->lblkakidasu, Qt::LeftButton);
        QCOMPARE(int(rig->state().correct_count), 2);
    }

    void the_notebook_frames_the_boxes_and_draws_around_them()
    {
        auto* screen = open_screen({plus_draw, operand_draw(45), operand_draw(38)});
        screen->resize(1024, 768);
        // The two menu entries are enabled in turn: only the one that would change the state is
        // ever enabled.
        QVERIFY(screen->mnutukau->isEnabled());
        QVERIFY(!screen->mnutukawanai->isEnabled());
        QTest::mouseClick(screen->lblhissan, Qt::LeftButton);
        // Written from the right, "3." gives ".3".
        click_column_keys(screen, QStringLiteral("3."));

        // Switched on with the form already open: the boxes and the message; the answer stays.
        screen->mnutukau->trigger();
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QCOMPARE(rig->messages->shown[0].prompt, QStringLiteral("四角の中には書けないよ。"));
        QCOMPARE(rig->messages->shown[0].title, QStringLiteral("けいさんノート"));
        QCOMPARE(screen->lblkotae2->text(), QStringLiteral(".3"));
        for (ui::Label* box : {screen->lblmon11, screen->lblmon21, screen->lblkotae2}) {
            QVERIFY2(box->has_border(), qPrintable(box->objectName()));
        }
        QVERIFY(!screen->lblha2->has_border());
        QVERIFY(!screen->mnutukau->isEnabled());
        QVERIFY(screen->mnutukawanai->isEnabled());

        // Nothing is drawn from inside a box; a stroke on the page draws in the chosen pen.
        QTest::mousePress(screen->lblmon11, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(screen->lblmon11, QPoint(60, 40));
        QTest::mouseRelease(screen->lblmon11, Qt::LeftButton, {}, QPoint(60, 40));
        QVERIFY(screen->pichissan->is_blank());
        screen->mnunote.blue->trigger();
        screen->mnunote.thick->trigger();
        // With the blue, thick pen, the stroke from (20, 20) to (80, 30) passes y = 20 + 10 * 30 /
        // 60 = 25 at x = 50. That pixel reads blue.
        QTest::mousePress(screen->pichissan, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(screen->pichissan, QPoint(80, 30));
        QVERIFY(!screen->pichissan->is_blank());
        QCOMPARE(screen->pichissan->drawing().pixelColor(50, 25), QColor(Qt::blue));
        QTest::mouseRelease(screen->pichissan, Qt::LeftButton, {}, QPoint(80, 30));

        // The borders stay on later problems; a new opening starts on a clean page.
        click_column_keys(screen, QStringLiteral("8"));
        QTest::mouseClick(screen->lblkakidasu, Qt::LeftButton);
        run_feedback();
        QTest::mouseClick(screen->lblhissan, Qt::LeftButton);
        QVERIFY(screen->pichissan->is_blank());
        QVERIFY(screen->lblkotae2->has_border());
        // The thick pen is 3 pixels wide and stays chosen for later problems.
        QCOMPARE(screen->pichissan->pen_width(), 3);

        // Switched off: the borders go and the form stays open.
        screen->mnutukawanai->trigger();
        QVERIFY(screen->pichissan->isVisible());
        for (ui::Label* box : {screen->lblmon11, screen->lblmon21, screen->lblkotae2}) {
            QVERIFY2(!box->has_border(), qPrintable(box->objectName()));
        }
        QVERIFY(screen->mnutukau->isEnabled());
        QVERIFY(!screen->mnutukawanai->isEnabled());

        // Switched on with the form closed, it opens it.
        click_column_keys(screen, QStringLiteral("1"));
        // ENTER checks from the column form and closes it, so after the feedback the form is shut.
        press_key(screen, Qt::Key_Return);
        run_feedback();
        QVERIFY(!screen->pichissan->isVisible());
        // Turning the notebook on while the form is closed opens it with the current problem.
        screen->mnutukau->trigger();
        QVERIFY(screen->pichissan->isVisible());
        // The first operand is shown through column_text from the problem's tenths value, the same
        // value the form displays.
        QCOMPARE(screen->lblmon11->text(), QString::fromStdString(column_text(screen->model().problem().first_tenths)));
    }

    void the_menus_and_the_help_message()
    {
        auto* screen = open_screen();
        QStringList menus;
        for (QAction* action : screen->menuBar()->actions()) {
            menus << action->text();
        }
        QCOMPARE(menus, (QStringList{QStringLiteral("えらぶ"), QStringLiteral("学習のしかた"),
                                     QStringLiteral("けいさんノート")}));
        QStringList items;
        for (QAction* action : screen->mnunote.menu->actions()) {
            // Separators are written as "-" so the whole menu can be compared in one list.
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        QCOMPARE(items,
                 (QStringList{QStringLiteral("けいさんノートをつかう"), QStringLiteral("けいさんノートをつかわない"),
                              QStringLiteral("-"), QStringLiteral("けす"), QStringLiteral("-"), QStringLiteral("色"),
                              QStringLiteral("-"), QStringLiteral("太さ")}));
        QCOMPARE(screen->mnunote.thin->text(), QStringLiteral("細い"));
        QCOMPARE(screen->mnunote.thick->text(), QStringLiteral("太い"));

        screen->mnukakikata->trigger();
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QCOMPARE(rig->messages->shown[0].title, QStringLiteral("答えの書き方"));
        // The help text splits its lines on '\r'. The empty strings are blank lines between the
        // hints.
        const QStringList lines = rig->messages->shown[0].prompt.split(QLatin1Char('\r'));
        QCOMPARE(lines,
                 (QStringList{QStringLiteral("答えは、キーボードからも書けるよ。"), QString(),
                              QStringLiteral("なおすときは BS をおしてね。"), QString(),
                              QStringLiteral("たしかめは ENTER をおしてね。"), QString(),
                              QStringLiteral("ひっ算の形にする をおすと"), QStringLiteral("ひっ算にできるよ。")}));
        // The window offers neither a maximize nor a minimize button.
        QVERIFY(!(screen->window()->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(screen->window()->windowFlags() & Qt::WindowMinimizeButtonHint));
    }

    void a_long_answer_shrinks_to_fit_its_label()
    {
        auto* screen = open_screen();
        screen->resize(1024, 768);
        // Fourteen characters are more than lblkotae fits at its design font.
        click_row_keys(screen, QStringLiteral("123456789.0123"));
        const ui::Label* label = screen->lblkotae;
        // The font shrinks below the design size until the text's horizontal advance fits within
        // the label's width.
        QVERIFY(label->font().pointSizeF() < label->design_font().pointSizeF());
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width());
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFrmsyos1)
#include "test_frmsyos1.moc"
