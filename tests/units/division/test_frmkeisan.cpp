/*
 * Drives the division screen through its widgets, keys and keyboard under a TestRig. The rig
 * supplies scripted random draws, a controllable clock and counters for beeps, sounds and message
 * boxes. Loading the screen takes six draws (three mark slots, then three digits, with a seeding
 * before each group). Showing the screen draws the first problem. A judged check opens a 2000 ms
 * pause and a found number a 1000 ms success picture; tests step through both by advancing the
 * clock. Beyond single steps, the tests cover layout and colours, accessibility, the number box,
 * whole rounds from the title screen to the score screen, and the menu's restart and leave.
 */
#include "accessibility_listener.h"
#include "caption_rows.h"
#include "division_answers.h"
#include "records/frmtokuten.h"
#include "shell/frmhyosi.h"
#include "test_services.h"
#include "ui/accessibility.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>

namespace {

// The real that makes floor(10 x r) give the mark index i.
double slot_draw(int i)
{
    // For example, slot_draw(9) is 0.95, and floor(10 × 0.95) = 9.
    return i / 10.0 + 0.05;
}

// The real that makes floor(9 x r) + 1 give v: hidden digits, divisors and quotients.
double nine_draw(int v)
{
    // For example, nine_draw(8) is 0.7878, 9 × r = 7.09, floor 7, plus 1 is 8.
    return (v - 1) / 9.0 + 0.01;
}

// The opening of every screen below: marks 0, 4 and 9 hide 6, 2 and 8, so the number is 628 and
// the first problem's mark hides a digit; then the first problem, 63 ÷ 7.
std::vector<double> opening_draws()
{
    // Slots 0, 4, 9 get 6, 2, 8, giving 628. Mark 0 belongs to the first problem, so answering it
    // right uncovers 6. The last two draws give divisor 7 and quotient 9.
    return {slot_draw(0), slot_draw(4), slot_draw(9), nine_draw(6),
            nine_draw(2), nine_draw(8), nine_draw(7), nine_draw(9)};
}

// Hidden marks read as "-" so one list shows both which marks are up and what they say.
QStringList mark_texts(const frmkeisan* screen)
{
    QStringList texts;
    for (const ui::Label* mark : screen->lblten) {
        texts << (mark->isVisibleTo(screen) ? mark->text() : QStringLiteral("-"));
    }
    return texts;
}

// What a pupil reads off the marks: the shown digits from left to right.
QString number_on_marks(const frmkeisan* screen)
{
    QString digits;
    for (const ui::Label* mark : screen->lblten) {
        if (mark->isVisibleTo(screen) && mark->text().size() == 1 && mark->text().at(0).isDigit()) {
            digits += mark->text();
        }
    }
    return digits;
}

// Sends each digit as a keyboard key press, unlike click_digits, which uses the on-screen keys.
void type_keys(QWidget* window, const QString& digits)
{
    for (const QChar c : digits) {
        press_key(window, static_cast<Qt::Key>(Qt::Key_0 + c.digitValue()));
    }
}

} // namespace

class TestFrmkeisan : public QObject {
    Q_OBJECT

private:
    // init builds a fresh rig for every test, so scripts, clock, counters and screens never carry
    // over.
    std::unique_ptr<TestRig> rig;

    frmkeisan* open_screen()
    {
        // The draws must be scripted before opening, because the screen draws its hidden number at
        // load and its problem when shown.
        rig->random->script(opening_draws());
        return open_drill<frmkeisan>(*rig, 2);
    }

    // Ten problems, right where `right` says so, each with its pause: the number question is then up.
    void finish_round(frmkeisan* screen, const std::vector<bool>& right)
    {
        for (int i = 0; i < DrillRound::length; ++i) {
            answer(screen, right[static_cast<std::size_t>(i)]);
            // 2000 ms is exactly the pause after a check: a_check_reveals_its_mark shows that 1999
            // ms are not enough.
            rig->clock->advance(2000);
        }
    }
    void finish_round(frmkeisan* screen) { finish_round(screen, std::vector<bool>(DrillRound::length, true)); }

private slots:
    void init()
    {
        rig = std::make_unique<TestRig>();
        rig->install_screens();
    }
    void cleanup() { rig.reset(); }

    // Silver and yellow digits would fade into the pale background: a won digit, drawn in its own
    // colour, stands out by a dark edge around it.
    void every_mark_stands_out_on_the_pale_background()
    {
        auto* screen = open_screen();
        for (ui::Label* mark : screen->lblten) {
            QVERIFY2(mark->outline() && mark->outline()->lightness() < 100, qPrintable(mark->objectName()));
        }
        // Mark 2 hides no digit, so it is drawn in silver (0xC0C0C0), the palest colour; the dark
        // pixels counted come from the outline.
        ui::Label* silver = screen->lblten[2];
        silver->resize(80, 80);
        silver->setText(QStringLiteral("6"));
        const QImage image = silver->grab().toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                dark += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
            }
        }
        QVERIFY(dark > 20);
    }

    void layout_at_an_inner_height_of_569()
    {
        auto* screen = open_screen();
        resize_inner(screen, {1000, 569});
        QCOMPARE(screen->central()->size(), QSize(1000, 569));
        QCOMPARE(screen->frame().scale_area(), QSize(1000, 569));
        // h = floor(569 / 5) = 113, s = floor(113 / 5) = 22; halves round to even.
        QCOMPARE(screen->lblmon1->geometry(), QRect(4, 56, 226, 170));
        QCOMPARE(screen->lblkakeru->geometry(), QRect(230, 79, 56, 147));
        QCOMPARE(screen->lblmon2->geometry(), QRect(287, 56, 226, 170));
        QCOMPARE(screen->lblha->geometry(), QRect(513, 79, 56, 147));
        QCOMPARE(screen->lblkotae->geometry(), QRect(569, 56, 226, 170));
        QCOMPARE(screen->lbltokuten->geometry(), QRect(452, 305, 339, 113));
        // The marks are 3s = 66 square, side by side from x = 66, so mark 9 starts at 66 + 9 × 66
        // = 660. The keys, correct and check buttons share these columns and end at 726.
        QCOMPARE(screen->lblten[0]->geometry(), QRect(66, 237, 66, 66));
        QCOMPARE(screen->lblten[9]->geometry(), QRect(660, 237, 66, 66));
        QCOMPARE(screen->lbl1[0]->geometry(), QRect(66, 407, 66, 66));
        QCOMPARE(screen->lbl1[9]->geometry(), QRect(660, 407, 66, 66));
        QCOMPARE(screen->lblnaosi->geometry(), QRect(66, 473, 198, 66));
        QCOMPARE(screen->lbltasikame->geometry(), QRect(264, 473, 462, 66));
        QCOMPARE(screen->picok->geometry(), QRect(0, 0, 1000, 569));

        QCOMPARE(screen->lblmon1->design_font().pointSize(), 120);
        QCOMPARE(screen->lblkakeru->design_font().pointSize(), 80);
        QCOMPARE(screen->lblha->design_font().pointSize(), 100);
        QCOMPARE(screen->lblkotae->design_font().pointSize(), 120);
        QCOMPARE(screen->lblten[3]->design_font().pointSize(), 54);
        QCOMPARE(screen->lbl1[0]->font().pointSize(), 42);
        QCOMPARE(screen->lblnaosi->font().pointSize(), 40);
        QCOMPARE(screen->lbltasikame->font().pointSize(), 42);
        QCOMPARE(screen->picok->font().pointSize(), 160);
        QVERIFY(screen->picok->font().bold());
        const QFont score = screen->lbltokuten->design_font();
        QCOMPARE(score.pointSize(), 60);
        QVERIFY(score.bold() && score.italic());
    }

    void the_number_box_keeps_its_size_on_every_display_data()
    {
        QTest::addColumn<QSize>("display");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("800x600") << QSize(800, 600);
    }
    void the_number_box_keeps_its_size_on_every_display()
    {
        QFETCH(QSize, display);
        auto* screen = open_screen();
        screen->resize(display);
        // The box sits s pixels in from the corner, with s = h / 5 and h = height / 5 as in the
        // layout test. Its size and the sizes of its contents stay fixed.
        const int s = screen->frame().scale_area().height() / 5 / 5;
        QCOMPARE(screen->picpassward->geometry(), QRect(s, s, 193, 137));
        QCOMPARE(screen->Label1->geometry(), QRect(8, 16, 177, 25));
        QCOMPARE(screen->txtpass->geometry(), QRect(56, 56, 73, 27));
        QCOMPARE(screen->CMDPASS->geometry(), QRect(48, 88, 97, 33));
        QCOMPARE(screen->picok->geometry(), QRect(QPoint(0, 0), screen->central()->size()));
    }

    void opening_hides_three_digits_and_activation_shows_the_problem()
    {
        rig->random->script(opening_draws());
        // The screen is built directly, without opening it through the app, so its state can be
        // seen before it is shown.
        frmkeisan screen(rig->app());
        // At load: the hidden number drawn, with the source seeded before the slots and again
        // before the digits, and no problem yet.
        QCOMPARE(rig->random->seeds(), 2);
        QCOMPARE(rig->random->draws(), 6);
        QCOMPARE(screen.model().hidden_number(), 628);
        // The marks already carry their digits and ○s, but none is visible before a check.
        QCOMPARE(mark_texts(&screen), QStringList(10, QStringLiteral("-")));
        QCOMPARE(screen.lblten[0]->text(), QStringLiteral("6"));
        QCOMPARE(screen.lblten[4]->text(), QStringLiteral("2"));
        QCOMPARE(screen.lblten[1]->text(), QStringLiteral("○"));
        QCOMPARE(screen.lblmon1->text(), QString());
        QCOMPARE(screen.lblmon2->text(), QString());
        QCOMPARE(screen.lblkotae->text(), QString());
        QCOMPARE(screen.lblha->text(), QStringLiteral("="));
        QVERIFY(!screen.picpassward->isVisibleTo(&screen));
        QVERIFY(!screen.picok->isVisibleTo(&screen));
        QCOMPARE(screen.lbl1[7]->text(), QStringLiteral("7"));
        QCOMPARE(int(rig->state().input_gate), 0);

        screen.show();
        QCOMPARE(screen.lblmon1->text(), QStringLiteral("63"));
        QCOMPARE(screen.lblkakeru->text(), QStringLiteral("÷"));
        QCOMPARE(screen.lblmon2->text(), QStringLiteral("7"));
        // Showing the screen draws the problem without seeding again.
        QCOMPARE(rig->random->seeds(), 2);
        QCOMPARE(screen.lblten[2]->palette().color(QPalette::WindowText), QColor(0xC0, 0xC0, 0xC0));
        // Mark 0, which hides a digit, is drawn in navy; plain mark 2 is silver.
        QCOMPARE(screen.lblten[0]->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x80));
    }

    void a_hidden_digit_is_read_only_once_won()
    {
        AccessibilityListener listener;
        auto* screen = open_screen();
        auto name_of = [](QWidget* mark) {
            return QAccessible::queryAccessibleInterface(mark)->text(QAccessible::Name);
        };
        QCOMPARE(screen->lblten[0]->text(), QStringLiteral("6"));
        for (ui::Label* mark : screen->lblten) {
            // A hidden mark gives assistive tools no name and reports itself invisible, so its
            // digit cannot be read before it is won.
            QCOMPARE(name_of(mark), QString());
            QVERIFY(QAccessible::queryAccessibleInterface(mark)->state().invisible);
        }
        type_keys(screen, QStringLiteral("9"));
        press_key(screen, Qt::Key_Return);
        QCOMPARE(name_of(screen->lblten[0]), QStringLiteral("6"));
        // Mark 4 stays nameless; only the checked mark becomes readable.
        QCOMPARE(name_of(screen->lblten[4]), QString());
        // The pupil hears the digit won with the verdict.
        QVERIFY(screen->frame().reading()->said().contains(QStringLiteral("６")));
    }

    void a_click_on_a_key_leaves_the_typing_in_the_number_box()
    {
        auto* screen = open_screen();
        finish_round(screen);
        QCOMPARE(screen->focusWidget(), screen->txtpass);
        QTest::mouseClick(screen->lblnaosi, Qt::LeftButton);
        click_digits(screen, QStringLiteral("6"));
        // Clicking correct or a key leaves the focus in the box, so keyboard typing after it still
        // lands there.
        QCOMPARE(screen->focusWidget(), screen->txtpass);
        type_keys(screen, QStringLiteral("2"));
        QCOMPARE(screen->txtpass->text(), QStringLiteral("62"));
    }

    void keys_keyboard_and_naosi_edit_the_answer()
    {
        auto* screen = open_screen();
        click_digits(screen, QStringLiteral("40"));
        type_keys(screen, QStringLiteral("2"));
        QCOMPARE(screen->lblkotae->text(), QStringLiteral("402"));
        press_key(screen, Qt::Key_A);
        // Keys other than digits, Backspace and Enter do not change the answer.
        QCOMPARE(screen->lblkotae->text(), QStringLiteral("402"));
        press_key(screen, Qt::Key_Backspace);
        QCOMPARE(screen->lblkotae->text(), QString()); // BS empties the whole answer
        click_digits(screen, QStringLiteral("35"));
        QTest::mouseClick(screen->lblnaosi, Qt::LeftButton);
        QCOMPARE(screen->lblkotae->text(), QString());
        type_keys(screen, QStringLiteral("9"));
        press_key(screen, Qt::Key_Return);
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("10てん "));
        // No beep: every key and click here came while input was open.
        QCOMPARE(rig->beeper->count, 0);
    }

    void a_check_reveals_its_mark_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("sound");
        QTest::newRow("63 ÷ 7 answered 9 shows the hidden digit")
            << QStringLiteral("9") << QStringLiteral("6") << QStringLiteral("10てん ") << QStringLiteral("seikai.wav");
        QTest::newRow("a leading zero: 09 is right")
            << QStringLiteral("09") << QStringLiteral("6") << QStringLiteral("10てん ") << QStringLiteral("seikai.wav");
        QTest::newRow("0 is checked and wrong, the digit lost")
            << QStringLiteral("0") << QStringLiteral("×") << QString() << QStringLiteral("matigai.wav");
        QTest::newRow("10 is checked and wrong")
            << QStringLiteral("10") << QStringLiteral("×") << QString() << QStringLiteral("matigai.wav");
    }
    void a_check_reveals_its_mark()
    {
        QFETCH(QString, typed);
        QFETCH(QString, mark);
        QFETCH(QString, score);
        QFETCH(QString, sound);
        auto* screen = open_screen();
        click_digits(screen, typed);
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        QCOMPARE(rig->sound->played, QStringList{sound});
        QStringList expected(10, QStringLiteral("-"));
        expected[0] = mark;
        QCOMPARE(mark_texts(screen), expected);
        QCOMPARE(screen->lbltokuten->text(), score);
        QCOMPARE(int(rig->state().input_gate), 1);

        // At 1999 ms the pause still holds the old problem on screen.
        rig->clock->advance(1999);
        QCOMPARE(screen->lblmon1->text(), QStringLiteral("63"));
        rig->clock->advance(1);
        QCOMPARE(int(rig->state().input_gate), 0);
        // Draws past the script give a new problem that is not 63 ÷ 7.
        QVERIFY(screen->lblmon1->text() != QStringLiteral("63") || screen->lblmon2->text() != QStringLiteral("7"));
        QCOMPARE(screen->lblkotae->text(), QString());
        // The mark keeps what the check gave it.
        QCOMPARE(mark_texts(screen), expected);
        QCOMPARE(screen->lbltokuten->text(), score);
    }

    void the_guard_refuses_empty_and_long_answers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("by_enter");
        QTest::newRow("nothing typed") << QString() << false;
        QTest::newRow("three digits") << QStringLiteral("100") << false;
        QTest::newRow("three digits, ENTER") << QStringLiteral("100") << true;
    }
    void the_guard_refuses_empty_and_long_answers()
    {
        QFETCH(QString, typed);
        QFETCH(bool, by_enter);
        auto* screen = open_screen();
        click_digits(screen, typed);
        if (by_enter) {
            press_key(screen, Qt::Key_Return);
        } else {
            QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        }
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QCOMPARE(rig->messages->shown[0].prompt, QStringLiteral("こたえをなおして"));
        QCOMPARE(rig->messages->shown[0].title, QStringLiteral("ちがうよ"));
        // A refused answer is cleared with a message, but it plays no sound, shows no mark, opens
        // no pause and starts no timer.
        QCOMPARE(screen->lblkotae->text(), QString());
        QCOMPARE(mark_texts(screen), QStringList(10, QStringLiteral("-")));
        QVERIFY(rig->sound->played.isEmpty());
        QCOMPARE(int(rig->state().input_gate), 0);
        QCOMPARE(rig->clock->active_timers(), 0);
        answer(screen, true); // the same problem, 63 ÷ 7, is still up
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("10てん "));
    }

    void during_the_pause_naosi_and_keys_beep()
    {
        auto* screen = open_screen();
        click_digits(screen, QStringLiteral("9"));
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        QTest::mouseClick(screen->lblnaosi, Qt::LeftButton);
        QTest::mouseClick(screen->lbl1[4], Qt::LeftButton);
        press_key(screen, Qt::Key_4);
        // During the pause the correct button, a key click and a keyboard digit each beep once,
        // and the answer keeps its 9.
        QCOMPARE(rig->beeper->count, 3);
        QCOMPARE(screen->lblkotae->text(), QStringLiteral("9"));
        rig->clock->advance(2000);
        QTest::mouseClick(screen->lbl1[4], Qt::LeftButton);
        QCOMPARE(screen->lblkotae->text(), QStringLiteral("4"));
        // After the pause the key types without a beep.
        QCOMPARE(rig->beeper->count, 3);
    }

    void whole_rounds_from_the_title_end_on_the_score_screen_data()
    {
        QTest::addColumn<std::vector<bool>>("right");
        QTest::addColumn<QString>("score");
        QTest::newRow("all ten right") << std::vector<bool>(10, true) << QStringLiteral("100");
        std::vector<bool> only_hidden(10, false);
        only_hidden[0] = only_hidden[4] = only_hidden[9] = true;
        QTest::newRow("only the three hidden marks right") << only_hidden << QStringLiteral("30");
    }
    void whole_rounds_from_the_title_end_on_the_score_screen()
    {
        QFETCH(std::vector<bool>, right);
        QFETCH(QString, score);
        rig->app().start_up();
        auto* title = current<frmhyosi>(rig->app());
        QVERIFY(title != nullptr);
        // Row 2 of the title list is the division drill.
        title->List1->setCurrentRow(2);
        QCOMPARE(title->List1->currentItem()->text(), QStringLiteral("わり算"));
        // The last draws before the first problem: divisor 9 and quotient 1, the ends of 1 to 9.
        std::vector<double> draws = opening_draws();
        // 9 × 0.999 = 8.991 gives divisor 9 and 0.0 gives quotient 1, so the problem shows 9 ÷ 9
        // and the answer is 1.
        draws[6] = 0.999;
        draws[7] = 0.0;
        rig->random->script(draws);
        QTest::mouseClick(title->cmdok, Qt::LeftButton);
        settle();
        auto* screen = current<frmkeisan>(rig->app());
        QVERIFY(screen != nullptr);
        QCOMPARE(screen->lblmon1->text() + screen->lblkakeru->text() + screen->lblmon2->text(), QStringLiteral("9÷9"));
        QCOMPARE(right_answer(screen), QStringLiteral("1"));

        finish_round(screen, right);
        QVERIFY(!screen->lblkotae->isVisible());
        QVERIFY(screen->picpassward->isVisible());
        QCOMPARE(screen->focusWidget(), screen->txtpass);
        // In the second row only the hidden marks are right, and they alone carry the digits, so
        // 628 can still be read.
        QCOMPARE(number_on_marks(screen), QStringLiteral("628"));
        type_keys(screen, number_on_marks(screen));
        QCOMPARE(screen->txtpass->text(), QStringLiteral("628"));
        press_key(screen, Qt::Key_Return); // ENTER in the box presses OK
        QVERIFY(screen->picok->isVisible());
        QCOMPARE(screen->picok->lines(), (QStringList{QString(), QStringLiteral("OK")}));
        rig->clock->advance(999);
        // At 999 ms the success picture is still up on the same screen; the score screen comes at
        // 1000 ms.
        QCOMPARE(current<frmkeisan>(rig->app()), screen);
        rig->clock->advance(1);
        settle();
        auto* score_screen = current<frmtokuten>(rig->app());
        QVERIFY(score_screen != nullptr);
        // The score screen shows ten points per right answer, without the unit.
        QCOMPARE(score_screen->Label2->text(), score);
        QCOMPARE(shown_screens(), 1);
    }

    void a_wrong_number_starts_a_fresh_round_data()
    {
        QTest::addColumn<QString>("number");
        QTest::newRow("the right digits in another order") << QStringLiteral("826");
        QTest::newRow("nothing typed") << QString();
        QTest::newRow("a leading zero, four keypad digits") << QStringLiteral("0628");
    }
    void a_wrong_number_starts_a_fresh_round()
    {
        QFETCH(QString, number);
        auto* screen = open_screen();
        finish_round(screen);
        const int seeds = rig->random->seeds();
        // With the box up, keypad digits go into it, even an empty string or four digits.
        click_digits(screen, number); // the keypad's digits go into the box
        QCOMPARE(screen->txtpass->text(), number);
        QTest::mouseClick(screen->CMDPASS, Qt::LeftButton);
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QCOMPARE(rig->messages->shown[0].prompt, QStringLiteral("もういちど"));
        QCOMPARE(rig->messages->shown[0].title, QStringLiteral("ちがうよ"));
        QVERIFY(!screen->picpassward->isVisible());
        QVERIFY(!screen->picok->isVisible());
        QVERIFY(screen->lblkotae->isVisible());
        QCOMPARE(screen->lblkotae->text(), QString());
        QCOMPARE(screen->lbltokuten->text(), QString());
        QCOMPARE(screen->txtpass->text(), QString());
        QCOMPARE(mark_texts(screen), QStringList(10, QStringLiteral("-")));
        QCOMPARE(int(rig->state().correct_count), 0);
        // A restart seeds once, before the new digits, where the opening at load seeded twice.
        QCOMPARE(rig->random->seeds(), seeds + 1); // a new hidden number
        QVERIFY(!screen->lblmon1->text().isEmpty());
        // The fresh round's first problem is already up and can be answered at once.
        answer(screen, true);
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("10てん "));
    }

    void the_number_box_takes_keypad_typing_and_naosi()
    {
        auto* screen = open_screen();
        finish_round(screen);
        QCOMPARE(screen->focusWidget(), screen->txtpass);
        // Typing stops at three characters.
        type_keys(screen, QStringLiteral("1234"));
        QCOMPARE(screen->txtpass->text(), QStringLiteral("123"));
        press_key(screen, Qt::Key_A);
        QCOMPARE(screen->txtpass->text(), QStringLiteral("123"));
        // BS deletes in the box as usual.
        press_key(screen, Qt::Key_Backspace);
        QCOMPARE(screen->txtpass->text(), QStringLiteral("12"));
        // The keypad goes beyond three; deleting from there still works, typing more does not.
        click_digits(screen, QStringLiteral("345"));
        // The keypad appends past the cap; afterwards the keyboard adds nothing but still deletes.
        QCOMPARE(screen->txtpass->text(), QStringLiteral("12345"));
        screen->txtpass->setFocus();
        press_key(screen, Qt::Key_6);
        QCOMPARE(screen->txtpass->text(), QStringLiteral("12345"));
        press_key(screen, Qt::Key_Backspace);
        QCOMPARE(screen->txtpass->text(), QStringLiteral("1234"));
        QTest::mouseClick(screen->lblnaosi, Qt::LeftButton);
        QCOMPARE(screen->txtpass->text(), QString());
        QCOMPARE(rig->beeper->count, 0);
        // With the box emptied by the correct button, the keypad enters 628 and OK accepts it
        // without a message.
        click_digits(screen, QStringLiteral("628"));
        QTest::mouseClick(screen->CMDPASS, Qt::LeftButton);
        QVERIFY(screen->picok->isVisible());
        QVERIFY(rig->messages->shown.empty());
    }

    void the_check_does_nothing_during_the_number_question()
    {
        auto* screen = open_screen();
        // Five alternating right answers leave a score of 50.
        finish_round(screen, {true, false, true, false, true, false, true, false, true, false});
        const QStringList marks = mark_texts(screen);
        const QString score = screen->lbltokuten->text();
        const int played = rig->sound->played.size();
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        screen->lbl1[0]->setFocus();
        // Enter on a focused key would normally check; here it is ignored as well.
        press_key(screen, Qt::Key_Return);
        QCOMPARE(rig->beeper->count, 0);
        QVERIFY(rig->messages->shown.empty());
        QCOMPARE(rig->sound->played.size(), played);
        QCOMPARE(mark_texts(screen), marks);
        QCOMPARE(screen->lbltokuten->text(), score);
        QCOMPARE(score, QStringLiteral("50てん "));
        // No timer means the check opened no pause.
        QCOMPARE(rig->clock->active_timers(), 0);
        QVERIFY(screen->picpassward->isVisible());
    }

    void a_restart_with_the_box_shown_plays_a_new_round_in_full_view()
    {
        auto* screen = open_screen();
        finish_round(screen);
        click_digits(screen, QStringLiteral("6"));
        // The restart comes while a digit already sits in the box, which must be emptied.
        screen->frame().restart_item()->trigger();
        // The box goes with the old round: nothing of the new problem lies under it.
        QVERIFY(!screen->picpassward->isVisible());
        QVERIFY(screen->lblkotae->isVisible());
        QCOMPARE(screen->txtpass->text(), QString());
        QCOMPARE(mark_texts(screen), QStringList(10, QStringLiteral("-")));
        QCOMPARE(int(rig->state().correct_count), 0);
        // The restart draws a new hidden number from draws past the script, which is not 628.
        QVERIFY(screen->model().hidden_number() != 628);

        for (int i = 0; i < DrillRound::length; ++i) {
            QVERIFY(!screen->picpassward->isVisible());
            type_keys(screen, right_answer(screen));
            press_key(screen, Qt::Key_Return);
            // Each right answer adds ten points: (i + 1) × 10.
            QCOMPARE(screen->lbltokuten->text(), QStringLiteral("%1てん ").arg((i + 1) * 10));
            rig->clock->advance(2000);
        }
        // Then the box asks for the new round's number.
        QVERIFY(screen->picpassward->isVisible());
        QVERIFY(rig->messages->shown.empty());
        QCOMPARE(screen->lblkotae->isVisible(), false);
        const QString number = number_on_marks(screen);
        // The marks spell the model's hidden number, so a pupil reading them finds the answer.
        QCOMPARE(number, QString::number(screen->model().hidden_number()));
        QTest::mouseClick(screen->lblnaosi, Qt::LeftButton);
        click_digits(screen, number);
        QTest::mouseClick(screen->CMDPASS, Qt::LeftButton);
        rig->clock->advance(1000);
        settle();
        auto* score_screen = current<frmtokuten>(rig->app());
        QVERIFY(score_screen != nullptr);
        QCOMPARE(score_screen->Label2->text(), QStringLiteral("100"));
    }

    void the_menu_cancels_what_is_pending_data()
    {
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("leave");
        QTest::newRow("restart in a check's pause") << false << false;
        QTest::newRow("restart under the success picture") << true << false;
        QTest::newRow("leave under the success picture") << true << true;
    }
    void the_menu_cancels_what_is_pending()
    {
        QFETCH(bool, found);
        QFETCH(bool, leave);
        auto* screen = open_screen();
        if (found) {
            finish_round(screen);
            click_digits(screen, QStringLiteral("628"));
            QTest::mouseClick(screen->CMDPASS, Qt::LeftButton);
            QVERIFY(screen->picok->isVisible());
        } else {
            // A right check, whose 2000 ms pause is pending when the menu is used.
            answer(screen, true);
        }
        if (leave) {
            screen->frame().leave_item()->trigger();
            settle();
            // 10000 ms outlast both the check's pause and the success picture's timer. Leaving
            // ends on the title with no score screen shown.
            rig->clock->advance(10000);
            settle();
            QVERIFY(current<frmhyosi>(rig->app()) != nullptr);
            QCOMPARE(shown_screens(), 1);
            return;
        }
        screen->frame().restart_item()->trigger();
        QVERIFY(!screen->picok->isVisible());
        // A restart takes the number box away with the old round, also under the success picture.
        QVERIFY(!screen->picpassward->isVisible());
        QCOMPARE(mark_texts(screen), QStringList(10, QStringLiteral("-")));
        QCOMPARE(screen->lbltokuten->text(), QString());
        QCOMPARE(int(rig->state().correct_count), 0);
        QCOMPARE(int(rig->state().input_gate), 0);
        const QString problem = screen->lblmon1->text() + QStringLiteral("÷") + screen->lblmon2->text();
        const QPointer<frmkeisan> watch(screen);
        // Neither the old pause nor the old success timer may fire now: the screen stays, its
        // marks stay hidden and its problem is unchanged.
        rig->clock->advance(10000);
        settle();
        QVERIFY(!watch.isNull());
        QCOMPARE(current<frmkeisan>(rig->app()), screen);
        QCOMPARE(mark_texts(screen), QStringList(10, QStringLiteral("-")));
        QCOMPARE(screen->lblmon1->text() + QStringLiteral("÷") + screen->lblmon2->text(), problem);
        answer(screen, true);
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("10てん "));
    }

    void the_menu_and_caption_use_the_screens_words_data()
    {
        add_caption_rows(QStringLiteral("わり算　"), QStringLiteral("わり算"));
    }
    void the_menu_and_caption_use_the_screens_words()
    {
        // The in_use, learner and caption columns come from add_caption_rows.
        QFETCH(int, in_use);
        QFETCH(QString, learner);
        QFETCH(QString, caption);
        rig->state().seiseki_siyou = static_cast<std::int16_t>(in_use);
        rig->state().learner_name = learner;
        auto* screen = open_screen();
        QCOMPARE(screen->windowTitle(), caption);
        QStringList items;
        for (QAction* action : screen->frame().menu()->actions()) {
            items << action->objectName() + QLatin1Char(':') + action->text();
        }
        QCOMPARE(screen->frame().menu()->title(), QStringLiteral("えらぶ"));
        // The menu holds these three actions in this order, each named for its handler.
        QCOMPARE(items, (QStringList{QStringLiteral("mnuitido:もういちど"), QStringLiteral("mnutigau:ちがうもんだい"),
                                     QStringLiteral("mnuend:おわり")}));
    }
};

// Widgets need an application object, so this main creates one, unlike the model tests.
QTEST_MAIN(TestFrmkeisan)
#include "test_frmkeisan.moc"
