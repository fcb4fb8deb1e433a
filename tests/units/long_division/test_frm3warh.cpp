/*
 * Each test builds a fresh TestRig in init, installs its screens and opens frm3warh through
 * open_drill. From then on it drives the screen only through clicks, key presses, accessibility
 * actions, menu items and the rig's fake clock. The rig's scripted random source fixes each first
 * problem, and advancing the clock stands for the blink and the feedback pause. The file-local
 * helpers read back which cells, rules and step buttons are visible and what they hold, and
 * cleanup drops the rig so nothing carries into the next test.
 */
#include "accessibility_listener.h"
#include "long_division_answers.h"
#include "long_division_test_support.h"
#include "records/frmtokuten.h"
#include "test_services.h"
#include "ui/look.h"

#include <QMenuBar>
#include <QTest>

// The long division screen as the pupil uses it: the choice panel, the cells written with the
// keypad, the check or the steps, the feedback panel and the round. The model's arithmetic is
// tested on its own; here the screen must show what the model holds and drive it as the clicks say.

namespace {

// "i:text" for every shown cell that holds a text, as the pupil reads the page.
template <std::size_t N>
QString shown_texts(const std::array<ui::Label*, N>& cells)
{
    QStringList texts;
    for (std::size_t i = 0; i < N; ++i) {
        // Hidden cells are skipped even when they hold a text, so only what the pupil can see
        // counts.
        if (cells[i]->isVisible() && !cells[i]->text().isEmpty()) {
            texts << QStringLiteral("%1:%2").arg(i).arg(cells[i]->text());
        }
    }
    return texts.join(QLatin1Char(' '));
}

template <std::size_t N>
QString shown_cells(const std::array<ui::Label*, N>& cells)
{
    QStringList shown;
    for (std::size_t i = 0; i < N; ++i) {
        if (cells[i]->isVisible()) {
            shown << QString::number(i);
        }
    }
    return shown.join(QLatin1Char(' '));
}

QString shown_rules(const frm3warh* screen)
{
    QStringList shown;
    // Line3 to Line6 stand for the product rules in order, so position i reports product_rules[i];
    // Line1 and Line2 are always there and are checked on their own.
    const std::array<ui::Rule*, 4> lines{screen->Line3, screen->Line4, screen->Line5, screen->Line6};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]->isVisible()) {
            shown << QString::number(product_rules[i]);
        }
    }
    return shown.join(QLatin1Char(' '));
}

// The step button that shows, 1..4; 0 for none and -1 for more than one.
int shown_step(const frm3warh* screen)
{
    int shown = 0;
    for (std::size_t i = 0; i < screen->lblctasikame.size(); ++i) {
        if (screen->lblctasikame[i]->isVisible()) {
            // The first visible button sets its number; a second one turns the result to -1, and
            // any further one keeps it at -1 since that is not 0.
            shown = shown == 0 ? static_cast<int>(i) + 1 : -1;
        }
    }
    return shown;
}

void choose(frm3warh* screen, LongDivisionMode mode)
{
    const auto row = static_cast<std::size_t>(kind_of(mode));
    // The mode's kind is the row index, and computer_computes decides whether that row is taken
    // from lblc or from lblj.
    click(computer_computes(mode) ? screen->lblc[row] : screen->lblj[row]);
}

} // namespace

class TestFrm3warh : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestRig> rig;

    frm3warh* open_screen(int unit = 4) { return open_drill<frm3warh>(*rig, unit); }

    // Opens the screen and chooses the row of `mode` with dividend ÷ divisor as the first problem.
    frm3warh* start(LongDivisionMode mode, int dividend, int divisor)
    {
        auto* screen = open_screen();
        // The script goes in after opening and before the choice, which draws the first problem.
        // QTEST_ASSERT is used because QVERIFY cannot return from a function that returns a value.
        rig->random->script(reals_for(kind_of(mode), dividend, divisor));
        choose(screen, mode);
        QTEST_ASSERT(screen->model().problem().dividend() == dividend);
        QTEST_ASSERT(screen->model().problem().divisor() == divisor);
        return screen;
    }

private slots:
    void init()
    {
        // A fresh rig per test: screens, clock, random source, sound, messages and counters never
        // carry over.
        rig = std::make_unique<TestRig>();
        rig->install_screens();
    }
    void cleanup() { rig.reset(); }

    void both_rows_open_the_choice_panel_data()
    {
        QTest::addColumn<int>("unit");
        QTest::newRow("あまりのあるわり算") << 4;
        QTest::newRow("大きな数のわり算") << 5;
    }
    // Units 4 and 5 open the same screen, and each must show the same choice panel.
    void both_rows_open_the_choice_panel()
    {
        QFETCH(int, unit);
        auto* screen = open_screen(unit);
        QVERIFY(screen->pichajime->isVisible());
        QVERIFY(!screen->picsetumei->isVisible());
        QVERIFY(!screen->picten->isVisible());
        QCOMPARE(screen->lblsetumei->text(), QStringLiteral("学習したいほうをおしてね"));
        QCOMPARE(screen->lbljibun->text(), QStringLiteral("自分で計算する"));
        QCOMPARE(screen->lblcon->text(), QStringLiteral("コンピューター計算"));
        const QStringList captions{
            QStringLiteral("２けた÷１けた  \u3000 （答え\u3000１けた）"),
            QStringLiteral("２けた÷１けた  \u3000 （答え\u3000２けた）"),
            QStringLiteral("３けた÷１けた"),
            QStringLiteral("４けた÷１けた"),
        };
        for (std::size_t i = 0; i < 4; ++i) {
            QCOMPARE(screen->lblj[i]->text(), captions[static_cast<int>(i)]);
            QCOMPARE(screen->lblc[i]->text(), captions[static_cast<int>(i)]);
            QCOMPARE(screen->lblc[i]->cursor().shape(), ui::pointer_cursor().shape());
        }
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(screen->windowTitle(), QStringLiteral("わり算のひっ算"));
        // One seed on opening and no draw yet: the first problem is drawn only when a row is
        // chosen.
        QCOMPARE(rig->random->seeds(), 1);
        QCOMPARE(rig->random->draws(), 0);
        QCOMPARE(int(rig->state().input_gate), 0);
        // Nothing blinks under the choice panel: the blink starts with the sheet.
        QVERIFY(!screen->timer1().is_running());
        click(screen->lblj[0]);
        // The click on the first row is what starts timer1.
        QVERIFY(screen->timer1().is_running());
    }

    void layout_at_1024_by_768()
    {
        auto* screen = open_screen();
        // The exact pixel values below hold for this size only.
        screen->resize(1024, 768);
        const int sh = screen->central()->height();
        QCOMPARE(screen->frame().scale_area(), screen->central()->size());
        // w = 102.4: the problem panel is 614 wide from 410; s = floor(614 / 12.5) = 49, t = 12.
        QCOMPARE(screen->pichissan->geometry(), QRect(410, 0, 614, sh));
        QCOMPARE(screen->cell_size(), 49);
        QCOMPARE(screen->cell_quarter(), 12);
        QCOMPARE(screen->lblkai->geometry(), QRect(49, 0, 49, 49));
        QCOMPARE(screen->lblmon[1]->geometry(), QRect(110, 98, 49, 49));
        // 184 is round(3.75 × 49) and 245 is 5 × 49, so the dividend's columns and the quotient
        // cell above them share the same grid.
        QCOMPARE(screen->lblmon[2]->geometry(), QRect(184, 98, 49, 49));
        QCOMPARE(screen->lblmon[5]->geometry(), QRect(368, 98, 49, 49)); // 7.5s = 367.5, halves to even
        QCOMPARE(screen->lblkotae[1]->geometry(), QRect(245, 24, 49, 49));
        QCOMPARE(screen->lbl[0]->geometry(), QRect(184, 160, 49, 49));  // row 1 at 3.5s - t = 159.5
        QCOMPARE(screen->lbl[4]->geometry(), QRect(245, 232, 49, 49));  // row 2 at 4.5s + t = 232.5
        QCOMPARE(screen->lbl[11]->geometry(), QRect(368, 368, 49, 49)); // row 4, column 3
        QCOMPARE(screen->lbl[15]->geometry(), QRect(306, 502, 49, 49)); // row 6 at 10.5s - t
        QCOMPARE(screen->lbl[19]->geometry(), QRect(368, 637, 49, 49)); // row 8 at 13s
        // Line1 stands at 3.5s = 171.5, which rounds to 172; before any kind is chosen Line2 runs
        // to 9s - t = 441 - 12 = 429.
        QCOMPARE(screen->Line1->ends(), QLineF(172, 86, 172, 147));
        QCOMPARE(screen->Line2->ends(), QLineF(172, 86, 429, 86));
        QCOMPARE(screen->Line5->ends(), QLineF(233, 490, 429, 490));
        // Fonts scale with the central height, so this compares against the same helper rather
        // than a fixed point size.
        QCOMPARE(screen->lblmon[1]->font().pointSize(), ui::scaled_points(30, sh));

        // The keypad: first 5u high, p a quarter of that, then 3p by 4p.
        const int p = ui::round_even(sh / 2.0) / 4;
        // The keypad puts 7 top left and 3 two keys over and two down, with 0, lblsusumeru and
        // lbltasikame on the bottom row; the last step button lies exactly over the check button.
        QCOMPARE(screen->picsuji->geometry(), QRect(ui::round_even(sh / 10.0), ui::round_even(0.4 * sh), 3 * p, 4 * p));
        QCOMPARE(screen->lbl1[7]->geometry(), QRect(0, 0, p, p));
        QCOMPARE(screen->lbl1[3]->geometry(), QRect(2 * p, 2 * p, p, p));
        QCOMPARE(screen->lbl1[0]->geometry(), QRect(0, 3 * p, p, p));
        QCOMPARE(screen->lblsusumeru->geometry(), QRect(p, 3 * p, p, p));
        QCOMPARE(screen->lbltasikame->geometry(), QRect(2 * p, 3 * p, p, p));
        QCOMPARE(screen->lblctasikame[3]->geometry(), screen->lbltasikame->geometry());

        // Rows of the choice panel: g = floor(410 / 10), k = floor(4u * 7 / 4 / 15).
        QCOMPARE(screen->piccon->geometry().left(), 563);
        // k is taken from the panel's own height; choice row 2 then sits at 9k, 2k tall, 41 = g in
        // from the left and 328 = 8g wide.
        const int k = screen->piccon->height() / 15;
        QCOMPARE(screen->lblc[2]->geometry(), QRect(41, 9 * k, 328, 2 * k));

        // Choosing the one-digit kind shortens the rules to column 2: 6s + t.
        choose(screen, 0);
        QCOMPARE(screen->Line2->ends(), QLineF(172, 86, 306, 86));
        QCOMPARE(screen->Line3->ends(), QLineF(172, 220, 306, 220));
    }

    void wide_displays_keep_the_working_on_the_screen_data()
    {
        QTest::addColumn<QSize>("display");
        QTest::newRow("16:9") << QSize(1920, 1080);
        QTest::newRow("21:9") << QSize(2560, 1080);
    }
    void wide_displays_keep_the_working_on_the_screen()
    {
        QFETCH(QSize, display);
        auto* screen = open_screen();
        screen->resize(display);
        const QSize inner = screen->central()->size();
        // The height stays the scale height; the width is taken smaller until the working fits.
        QCOMPARE(screen->frame().scale_area().height(), inner.height());
        QVERIFY(screen->frame().scale_area().width() < inner.width());
        QCOMPARE(screen->pichissan->height(), inner.height());
        QVERIFY(screen->lbl[19]->geometry().bottom() < inner.height());
        // One pixel more per cell would need more than the height for fourteen rows, so the cell
        // size is the largest that fits.
        QVERIFY(14 * (screen->cell_size() + 1) > inner.height()); // no smaller than it must be
        // The choice panel still covers everything, its two boxes in the middle.
        QCOMPARE(screen->pichajime->geometry(), QRect(QPoint(0, 0), inner));
        const int left = screen->picjibun->x();
        // The margins left of picjibun and right of piccon may differ by one pixel at most, which
        // keeps the two boxes centred.
        const int right = inner.width() - 1 - screen->piccon->geometry().right();
        QVERIFY2(std::abs(left - right) <= 1, qPrintable(QStringLiteral("%1 and %2").arg(left).arg(right)));
    }

    void each_row_shows_its_own_page_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("dividend");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<QString>("quotient");
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("places");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("ends"); // right ends of Line2..Line6: c2 6s + t, c3 7.5s, e 9s - t
        QTest::addColumn<int>("step");

        // Modes 0 to 3 are worked by the pupil and show the check button (step 0); modes 4 to 7
        // show one step button and no check button.
        QTest::newRow("mode 0, 17 ÷ 3") << 0 << 17 << 3 << "1"
                                        << "0 1 4"
                                        << "1 2 3"
                                        << "1"
                                        << "c2 c2 c3 e e" << 0;
        QTest::newRow("mode 1, 61 ÷ 3") << 1 << 61 << 3 << "0 1"
                                        << "0 3 4 6 7 9"
                                        << "1 2 3"
                                        << "1 3"
                                        << "c2 c2 c2 e e" << 0;
        QTest::newRow("mode 2, 245 ÷ 3") << 2 << 245 << 3 << "0 1 2"
                                         << "0 1 3 4 5 6 7 8 9 10 12 13 15"
                                         << "1 2 3 4"
                                         << "1 3 5"
                                         << "c3 c3 c3 c3 e" << 0;
        QTest::newRow("mode 3, 1234 ÷ 5") << 3 << 1234 << 5 << "0 1 2 3"
                                          << "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19"
                                          << "1 2 3 4 5"
                                          << "1 3 5 7"
                                          << "e c3 c3 e e" << 0;
        QTest::newRow("mode 4, 17 ÷ 3") << 4 << 17 << 3 << "1"
                                        << "0 1 4"
                                        << "1 2 3"
                                        << "1"
                                        << "c2 c2 c3 e e" << 1;
        QTest::newRow("mode 5, 84 ÷ 4") << 5 << 84 << 4 << "0 1"
                                        << "0 3 4 6 7 9"
                                        << "1 2 3"
                                        << "1 3"
                                        << "c2 c2 c2 e e" << 1;
        // 245 ÷ 3 = 81 has no hundreds digit, so quotient cell 0 stays hidden and the working
        // starts at step 2; 936 ÷ 3 = 312 uses all three cells and starts at step 1.
        QTest::newRow("mode 6 short, 245 ÷ 3") << 6 << 245 << 3 << "1 2"
                                               << "0 1 4 5 7 8 10"
                                               << "1 2 3 4"
                                               << "1 3"
                                               << "c3 c3 c3 c3 e" << 2;
        QTest::newRow("mode 6 long, 936 ÷ 3") << 6 << 936 << 3 << "0 1 2"
                                              << "0 4 7 9 10 12 13 15"
                                              << "1 2 3 4"
                                              << "1 3 5"
                                              << "c3 c3 c3 c3 e" << 1;
        QTest::newRow("mode 7 short, 1234 ÷ 5") << 7 << 1234 << 5 << "1 2 3"
                                                << "0 1 4 5 7 8 10 11 13 14 16"
                                                << "1 2 3 4 5"
                                                << "1 3 5"
                                                << "e e e e e" << 2;
        QTest::newRow("mode 7 long, 8412 ÷ 4") << 7 << 8412 << 4 << "0 1 2 3"
                                               << "0 4 7 9 10 12 13 15 16 17 18 19"
                                               << "1 2 3 4 5"
                                               << "1 3 5 7"
                                               << "e e e e e" << 1;
    }
    void each_row_shows_its_own_page()
    {
        QFETCH(int, mode);
        QFETCH(int, dividend);
        QFETCH(int, divisor);
        QFETCH(QString, quotient);
        QFETCH(QString, work);
        QFETCH(QString, places);
        QFETCH(QString, rules);
        QFETCH(QString, ends);
        QFETCH(int, step);

        auto* screen = open_screen();
        // Another mode first, half worked, then back: only the second mode's page may show.
        const LongDivisionMode other = (mode + 3) % long_division_mode_count;
        choose(screen, other);
        write(screen->lblkotae[static_cast<std::size_t>(screen->model().writing_cell())], screen, 7);
        screen->frame().restart_item()->trigger();
        QVERIFY(screen->pichajime->isVisible());
        // The script goes in after the restart and before the second choice, which draws the
        // problem being checked.
        rig->random->script(reals_for(kind_of(mode), dividend, divisor));
        choose(screen, mode);
        QCOMPARE(screen->model().problem().dividend(), dividend);

        QVERIFY(!screen->pichajime->isVisible());
        QVERIFY(screen->picsetumei->isVisible());
        QCOMPARE(shown_cells(screen->lblkotae), quotient);
        QCOMPARE(shown_cells(screen->lbl), work);
        QCOMPARE(shown_cells(screen->lblmon), places);
        QCOMPARE(shown_rules(screen), rules);
        QVERIFY(screen->Line1->isVisible() && screen->Line2->isVisible());
        QCOMPARE(shown_texts(screen->lblkotae), QString());
        QCOMPARE(shown_texts(screen->lbl), QString());
        const QString digits = QString::number(dividend);
        QCOMPARE(screen->lblmon[1]->text(), QString::number(divisor));
        for (int i = 0; i < digits.size(); ++i) {
            QCOMPARE(screen->lblmon[static_cast<std::size_t>(i + 2)]->text(), QString(digits[i]));
        }

        const double s = screen->cell_size();
        const double t = screen->cell_quarter();
        // For s = 49 and t = 12 the three ends are 306, 367.5 rounded to 368, and 429.
        const auto end_of = [&](const QString& name) {
            return ui::round_even(name == QLatin1String("c2")   ? 6 * s + t
                                  : name == QLatin1String("c3") ? 7.5 * s
                                                                : 9 * s - t);
        };
        const QStringList expected = ends.split(QLatin1Char(' '));
        const std::array<ui::Rule*, 5> lines{screen->Line2, screen->Line3, screen->Line4, screen->Line5, screen->Line6};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            QCOMPARE(int(lines[i]->ends().x2()), end_of(expected[static_cast<int>(i)]));
        }

        // The check button shows only when the pupil computes, and then no step button shows.
        QCOMPARE(screen->lbltasikame->isVisible(), step == 0);
        QCOMPARE(shown_step(screen), step);
        QVERIFY(screen->lblsusumeru->isVisible());
    }

    void a_whole_round_where_the_pupil_computes()
    {
        auto* screen = open_screen();
        choose(screen, 2);
        for (int problem = 1; problem <= 10; ++problem) {
            QCOMPARE(screen->lblkai->text(), QString::number(problem));
            const int quotient = screen->model().expected_quotient();
            const int remainder = screen->model().expected_remainder();
            const bool right = problem % 2 == 1;
            // The quotient fills cells 0 to 2 with leading zeros; every even problem gets the
            // quotient plus one, so exactly five of ten are right.
            write_quotient(screen, right ? quotient : quotient + 1, 0, 2);
            write(screen->lbl[15], screen, remainder);
            click(screen->lbltasikame);

            QVERIFY(screen->picten->isVisible());
            QVERIFY(!screen->picsetumei->isVisible());
            const QStringList lines =
                right ? QStringList{QStringLiteral("せいかい"),
                                    QStringLiteral("%1\u3000てん").arg((problem + 1) / 2 * 10)}
                      : QStringList{QStringLiteral("まちがい"), QStringLiteral("答え %1").arg(quotient),
                                    QStringLiteral("あまり %1").arg(remainder)};
            QCOMPARE(screen->picten->lines(), lines);
            QCOMPARE(screen->picten->accessibleDescription(), lines.join(QLatin1Char('\n')));
            QCOMPARE(rig->sound->played.back(), right ? QStringLiteral("seikai.wav") : QStringLiteral("matigai.wav"));
            // The working stays on the page through the pause.
            QCOMPARE(screen->lbl[15]->text(), QString::number(remainder));
            // The feedback lasts exactly 2000 ms: it still shows at 1999 and is gone at 2000.
            rig->clock->advance(1999);
            QVERIFY(screen->picten->isVisible());
            rig->clock->advance(1);
            // After the tenth check the pause leads to frmtokuten instead of a new problem; settle
            // lets that switch of screens happen.
            if (problem == 10) {
                break;
            }
            QVERIFY(!screen->picten->isVisible());
            QVERIFY(screen->picsetumei->isVisible());
            QCOMPARE(shown_texts(screen->lblkotae), QString());
            QCOMPARE(shown_texts(screen->lbl), QString());
        }
        settle();
        QVERIFY(current<frmtokuten>(rig->app()) != nullptr);
        QCOMPARE(int(rig->state().correct_count), 5);
        // One sound for each of the ten checks.
        QCOMPARE(rig->sound->played.size(), 10);
    }

    void a_whole_round_where_the_computer_computes()
    {
        auto* screen = open_screen();
        choose(screen, 5);
        for (int problem = 1; problem <= 10; ++problem) {
            const int quotient = screen->model().expected_quotient();
            QCOMPARE(shown_step(screen), 1);
            QVERIFY(screen->lblkotae[0]->isVisible());
            // The tens digit goes into the blinking q0, then step 1; no feedback appears until the
            // last step.
            click(screen->lbl1[static_cast<std::size_t>(quotient / 10)]); // q0 blinks first
            click(screen->lblctasikame[0]);
            QCOMPARE(shown_step(screen), 2);
            QVERIFY(!screen->picten->isVisible());
            QCOMPARE(screen->lbl[4]->text(), QString::number(screen->model().problem().digit(2)));
            click(screen->lbl1[static_cast<std::size_t>(quotient % 10)]); // then q1
            click(screen->lblctasikame[1]);
            QCOMPARE(screen->picten->lines().front(), QStringLiteral("せいかい"));
            // The pause ends and the next problem begins with step 1 again.
            rig->clock->advance(2000);
        }
        settle();
        QVERIFY(current<frmtokuten>(rig->app()) != nullptr);
        QCOMPARE(int(rig->state().correct_count), 10);
    }

    void the_steps_write_the_working_on_the_page_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("dividend");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<QString>("digits");      // one quotient digit per step
        QTest::addColumn<QString>("after_first"); // the shown work cells after the first step
        QTest::addColumn<QString>("work");        // and after the last
        QTest::addColumn<QString>("feedback");

        // 6 × 3 = 18 fills work cells 0 and 1, and 13 - 18 = -5 is written as it stands in cell 4
        // before the answer is judged wrong.
        QTest::newRow("mode 4, 13 ÷ 3 with 6: a negative difference") << 4 << 13 << 3 << "6"
                                                                      << "0:1 1:8 4:-5"
                                                                      << "0:1 1:8 4:-5"
                                                                      << "まちがい/答え 4/あまり 1";
        // 3 × 3 = 9 has one digit, so only cell 1 is written, and 13 - 9 = 4 goes to cell 4.
        QTest::newRow("mode 4, 13 ÷ 3 with 3: a one-digit product alone") << 4 << 13 << 3 << "3"
                                                                          << "1:9 4:4"
                                                                          << "1:9 4:4"
                                                                          << "まちがい/答え 4/あまり 1";
        // 2 × 3 = 6 and the 2 brought down fill cells 0 and 4; the second digit 0 adds nothing
        // further, since those rows stay closed.
        QTest::newRow("mode 5, 62 ÷ 3 with 2, 0: the second rows close") << 5 << 62 << 3 << "20"
                                                                         << "0:6 4:2"
                                                                         << "0:6 4:2"
                                                                         << "せいかい/10\u3000てん";
        // 8 × 3 = 24 in cells 0 and 1 with 5 brought down into cell 5, then 1 × 3 = 3 in cell 8
        // and 5 - 3 = 2 in cell 10: 245 = 81 × 3 + 2.
        QTest::newRow("mode 6 short, 245 ÷ 3 with 8, 1") << 6 << 245 << 3 << "81"
                                                         << "0:2 1:4 5:5"
                                                         << "0:2 1:4 5:5 8:3 10:2"
                                                         << "せいかい/10\u3000てん";
    }
    void the_steps_write_the_working_on_the_page()
    {
        QFETCH(int, mode);
        QFETCH(int, dividend);
        QFETCH(int, divisor);
        QFETCH(QString, digits);
        QFETCH(QString, after_first);
        QFETCH(QString, work);
        QFETCH(QString, feedback);

        auto* screen = start(mode, dividend, divisor);
        for (int i = 0; i < digits.size(); ++i) {
            // The button clicked is the one that shows now, and the digit must land in the cell
            // that was blinking before the key was pressed.
            const int step = shown_step(screen);
            const int cell = screen->model().writing_cell();
            click(screen->lbl1[static_cast<std::size_t>(digits[i].digitValue())]);
            QCOMPARE(screen->lblkotae[static_cast<std::size_t>(cell)]->text(), QString(digits[i]));
            click(screen->lblctasikame[static_cast<std::size_t>(step - 1)]);
            if (i == 0) {
                QCOMPARE(shown_texts(screen->lbl), after_first);
            }
        }
        QCOMPARE(shown_texts(screen->lbl), work);
        QCOMPARE(screen->picten->lines().join(QLatin1Char('/')), feedback);
        // After the pause the next problem starts with its own first step.
        rig->clock->advance(2000);
        QCOMPARE(shown_texts(screen->lbl), QString());
        QCOMPARE(screen->lblkai->text(), QStringLiteral("2"));
        QVERIFY(shown_step(screen) >= 1);
    }

    void empty_answers_are_sent_back_with_the_cells_kept_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("dividend");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");

        QTest::newRow("one-digit quotient left empty") << 0 << 17 << 3 << "答えを書いてね"
                                                       << "答えがないよ";
        QTest::newRow("two-digit quotient without its tens") << 1 << 61 << 3 << "答えを書いてね"
                                                             << "答えがないよ";
        QTest::newRow("a step with its quotient cell empty") << 5 << 84 << 4 << "答えがないよ"
                                                             << "やりなおし";
    }
    void empty_answers_are_sent_back_with_the_cells_kept()
    {
        QFETCH(int, mode);
        QFETCH(int, dividend);
        QFETCH(int, divisor);
        QFETCH(QString, prompt);
        QFETCH(QString, title);

        auto* screen = start(mode, dividend, divisor);
        // In mode 1 the ones cell gets 0 so that only the tens cell is left empty.
        if (mode == 1) {
            write(screen->lblkotae[1], screen, 0);
        }
        // A written work cell does not count as an answer, and it must still be there after the
        // refusal.
        write(screen->lbl[0], screen, 8);
        const QString quotient = shown_texts(screen->lblkotae);
        click(computer_computes(mode) ? static_cast<QWidget*>(screen->lblctasikame[0])
                                      : static_cast<QWidget*>(screen->lbltasikame));
        // Exactly one message, and the page, the step button, the gate and the sounds stay as they
        // were.
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QCOMPARE(rig->messages->shown[0].prompt, prompt);
        QCOMPARE(rig->messages->shown[0].title, title);
        QCOMPARE(shown_texts(screen->lbl), QStringLiteral("0:8"));
        QCOMPARE(shown_texts(screen->lblkotae), quotient);
        QCOMPARE(shown_step(screen), computer_computes(mode) ? 1 : 0);
        QCOMPARE(int(rig->state().input_gate), 0);
        QVERIFY(rig->sound->played.isEmpty());
        // No pause was started: five seconds later it is still problem 1 with the same dividend.
        rig->clock->advance(5000);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(screen->model().problem().dividend(), dividend);
    }

    void in_the_feedback_digits_and_steps_beep_while_cells_and_susumeru_act()
    {
        auto* screen = start(4, 17, 3);
        // 5 is right for 17 ÷ 3, and step 1 writes 15 and the remainder 2 before the feedback
        // shows.
        click(screen->lbl1[5]);
        click(screen->lblctasikame[0]);
        QCOMPARE(screen->picten->lines().front(), QStringLiteral("せいかい"));
        QCOMPARE(shown_texts(screen->lbl), QStringLiteral("0:1 1:5 4:2"));

        // During the feedback a digit and a step button only beep, so the beep count reaches 2 and
        // the page does not change.
        click(screen->lbl1[3]);
        click(screen->lblctasikame[0]);
        QCOMPARE(rig->beeper->count, 2);
        QCOMPARE(shown_texts(screen->lbl), QStringLiteral("0:1 1:5 4:2"));
        QCOMPARE(shown_texts(screen->lblkotae), QStringLiteral("1:5"));

        // A click empties the cell and makes it the writing cell; "すすめる" moves the writing on.
        click(screen->lbl[1]);
        QCOMPARE(shown_texts(screen->lbl), QStringLiteral("0:1 4:2"));
        QCOMPARE(screen->model().writing_side(), WritingSide::work);
        QCOMPARE(screen->model().writing_cell(), 1);
        click(screen->lblsusumeru);
        QCOMPARE(screen->model().writing_cell(), 4);
        // The cell click and lblsusumeru neither beep nor play a sound.
        QCOMPARE(rig->beeper->count, 2);
        QCOMPARE(rig->sound->played.size(), 1);
        // The pause still runs to its end after those clicks: problem 2, with one right.
        rig->clock->advance(2000);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("2"));
        QCOMPARE(int(rig->state().correct_count), 1);
    }

    void warizan_starts_clean_data()
    {
        QTest::addColumn<bool>("in_feedback");
        QTest::newRow("in the middle of a round") << false;
        QTest::newRow("during the feedback") << true;
    }
    void warizan_starts_clean()
    {
        QFETCH(bool, in_feedback);
        auto* screen = open_screen();
        choose(screen, 0);
        // One problem answered right and its pause ended, then a digit written into problem 2 so
        // that the restart meets a half-written page.
        answer_one_digit(screen, true);
        rig->clock->advance(2000);
        QCOMPARE(int(rig->state().correct_count), 1);
        click(screen->lbl1[4]);
        if (in_feedback) {
            // Checking the incomplete answer opens the feedback panel, and with it a pending
            // pause.
            click(screen->lbltasikame);
            QVERIFY(screen->picten->isVisible());
        }

        screen->frame().restart_item()->trigger();
        QVERIFY(screen->pichajime->isVisible());
        QVERIFY(!screen->picten->isVisible());
        QVERIFY(!screen->picsetumei->isVisible());
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(int(rig->state().correct_count), 0);
        QCOMPARE(int(rig->state().input_gate), 0);
        // After the restart the page is laid out as under the choice panel: every quotient cell,
        // every work cell, rules 1 3 5 7 and Line2 at its full end 9s - t.
        QCOMPARE(shown_cells(screen->lblkotae), QStringLiteral("0 1 2 3"));
        QCOMPARE(shown_cells(screen->lbl).split(QLatin1Char(' ')).size(), work_cell_count);
        QCOMPARE(shown_rules(screen), QStringLiteral("1 3 5 7"));
        QCOMPARE(shown_texts(screen->lblkotae) + shown_texts(screen->lbl) + shown_texts(screen->lblmon), QString());
        QCOMPARE(screen->Line2->ends().x2(),
                 double(ui::round_even(9.0 * screen->cell_size() - screen->cell_quarter())));

        // Nothing of the old check comes back.
        const int draws = rig->random->draws();
        rig->clock->advance(5000);
        QVERIFY(screen->pichajime->isVisible());
        QVERIFY(!screen->picsetumei->isVisible());
        QVERIFY(!screen->picten->isVisible());
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(rig->random->draws(), draws);
        QCOMPARE(int(rig->state().correct_count), 0);

        // A new choice then starts at problem 1 with its first step.
        choose(screen, 4);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(shown_step(screen), 1);
        QVERIFY(!screen->picten->isVisible());
        QVERIFY(screen->picsetumei->isVisible());
    }

    void typed_digits_do_nothing_and_space_presses_the_key_with_the_focus()
    {
        auto* screen = start(1, 61, 3);
        write(screen->lblkotae[0], screen, 2);
        // Typed digit keys and Backspace do nothing; only the keypad writes.
        for (const Qt::Key key : {Qt::Key_5, Qt::Key_Backspace}) {
            press_key(screen, key);
        }
        QCOMPARE(shown_texts(screen->lblkotae), QStringLiteral("0:2"));
        QCOMPARE(shown_texts(screen->lbl), QString());
        // A pupil without a mouse reaches the key with Tab; Space presses it as a click would.
        screen->lbl1[7]->setFocus();
        press_key(screen, Qt::Key_Space);
        // The 7 may land in a quotient or a work cell, depending on the writing cell, so only its
        // presence is checked.
        QVERIFY((shown_texts(screen->lblkotae) + shown_texts(screen->lbl)).contains(QStringLiteral(":7")));
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(rig->beeper->count, 0);
        QVERIFY(rig->messages->shown.empty());
        QVERIFY(rig->sound->played.isEmpty());
    }

    void a_choice_is_pressed_through_the_accessibility_action()
    {
        AccessibilityListener listener;
        auto* screen = open_screen();
        QAccessibleInterface* choice = QAccessible::queryAccessibleInterface(screen->lblj[0]);
        QCOMPARE(choice->role(), QAccessible::Button);
        QVERIFY(choice->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // A key under the choice panel offers nothing to press.
        QAccessibleInterface* key = QAccessible::queryAccessibleInterface(screen->lbl1[7]);
        // While the choice panel covers the keypad, its keys offer no press action; the action
        // comes back once a row is chosen.
        QVERIFY(!key->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        choice->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!screen->pichajime->isVisible());
        QCOMPARE(screen->model().phase(), LongDivisionPhase::solving);
        QVERIFY(key->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    void covered_and_hidden_elements_are_not_read()
    {
        AccessibilityListener listener;
        auto* screen = open_screen();
        // Under the choice panel the keypad and its buttons lie covered.
        const QString choice = QAccessible::queryAccessibleInterface(screen->lblj[0])->text(QAccessible::Name);
        QVERIFY(!choice.isEmpty());
        // The choice's name is read from the accessibility interface rather than assumed.
        QStringList names = readable_names(rig->app().window());
        QVERIFY(names.contains(choice));
        QVERIFY(!names.contains(QStringLiteral("すすめる")));
        QVERIFY(!names.contains(QStringLiteral("7")));
        choose(screen, 0);
        names = readable_names(rig->app().window());
        // After the choice the panel's names are gone, and the keypad and lblsusumeru can be read.
        QVERIFY(!names.contains(choice));
        QVERIFY(names.contains(QStringLiteral("すすめる")));
        QVERIFY(names.contains(QStringLiteral("7")));
    }

    void the_writing_cell_blinks_and_moves_on()
    {
        auto* screen = start(0, 17, 3);
        ui::Label* q1 = screen->lblkotae[1];
        // The writing cell's border turns over every 200 ms, starting with the border on.
        QVERIFY(q1->has_border());
        rig->clock->advance(200);
        QVERIFY(!q1->has_border());
        rig->clock->advance(200);
        QVERIFY(q1->has_border());
        rig->clock->advance(200);
        QVERIFY(!q1->has_border());
        click(screen->lbl1[5]);
        rig->clock->advance(200);
        // The quotient digit stops the blink; the working goes on from work cell 0.
        QVERIFY(q1->has_border());
        QCOMPARE(screen->model().writing_side(), WritingSide::work);
        rig->clock->advance(200);
        QVERIFY(!screen->lbl[0]->has_border());
        click(screen->lbl1[1]);
        rig->clock->advance(200);
        // Writing 1 into work cell 0 steadies its border and moves the writing on to cell 1.
        QVERIFY(screen->lbl[0]->has_border());
        QCOMPARE(screen->model().writing_cell(), 1);
    }

    void a_pressed_cell_flashes_white_data()
    {
        QTest::addColumn<bool>("quotient");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("quotient cell") << true << ui::vb_color(0x00FFC0FF);
        QTest::newRow("work cell") << false << ui::vb_color(0x00C0FFC0);
    }
    void a_pressed_cell_flashes_white()
    {
        QFETCH(bool, quotient);
        QFETCH(QColor, colour);
        auto* screen = start(0, 17, 3);
        ui::Label* cell = quotient ? screen->lblkotae[1] : screen->lbl[4];
        write(cell, screen, 7);
        QCOMPARE(cell->text(), QStringLiteral("7"));
        QTest::mousePress(cell, Qt::LeftButton);
        // While the mouse is down the cell is white; on release it takes its own colour back and
        // the click empties it.
        QCOMPARE(cell->palette().color(QPalette::Window), QColor(Qt::white));
        QTest::mouseRelease(cell, Qt::LeftButton);
        QCOMPARE(cell->palette().color(QPalette::Window), colour);
        QCOMPARE(cell->text(), QString());
        // Label2 keeps its colour, so the flash touches only the pressed cell.
        QCOMPARE(screen->Label2->palette().color(QPalette::Window), ui::vb_color(0x00C0FFC0));
    }

    void yarikata_tells_how_to_write()
    {
        auto* screen = open_screen();
        // The how-to message is a menu action, the second on the menu bar.
        QCOMPARE(screen->menuBar()->actions().at(1)->text(), QStringLiteral("やりかた"));
        screen->mnukotae->trigger();
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        // The \r characters break the prompt into its lines.
        QCOMPARE(rig->messages->shown[0].prompt,
                 QStringLiteral("てんめつしているところに\r答えが書けるよ。\r\r答えをなおしたいときは\r"
                                "そこをクリックしてね\r\rすすめる  をおすと\rてんめつがさきにいくよ"));
        QCOMPARE(rig->messages->shown[0].title, QStringLiteral("書き方"));
    }
};

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(TestFrm3warh)
#include "test_frm3warh.moc"
