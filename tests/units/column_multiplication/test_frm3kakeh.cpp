/*
 * Drives the frm3kakeh column-multiplication screen through a TestRig. The rig holds a clock the
 * tests advance by hand, a random source that replays scripted draws, and recorders for sounds,
 * beeps and messages. init builds a fresh rig before every test function and data row, and cleanup
 * destroys it, so no screen, timer or score carries over. The helpers turn the screen's state into
 * short strings that each test compares with an expected string: which cells and problem places
 * are shown, and what the cells hold. play replays a pupil's moves, and choose scripts the draws
 * before it clicks a kind, so the problem on screen comes from those draws.
 */
#include "column_multiplication_answers.h"
#include "records/frmtokuten.h"
#include "test_services.h"
#include "ui/look.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// 12 × 3 for the first kind, 47 × 30 for the third.
const std::vector<double> twelve_times_three{0.15, 0.25, 0.0};
const std::vector<double> forty_seven_times_thirty{0.0, 0.25, 0.75, 0.35};

// Plays a script of the pupil's moves: a digit presses its key, "t" lets one blink tick pass and
// "cN" clicks cell N.
void play(frm3kakeh* screen, TestRig& rig, const QString& moves)
{
    // SkipEmptyParts makes an empty script play nothing, which the "nothing written" row relies
    // on, and extra spaces between moves do no harm.
    for (const QString& move : moves.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (move == QStringLiteral("t")) {
            // One tick is 200 of clock time. The blink test shows the writing cell's frame
            // toggling on each such step, and the writing cell moves on only at a tick.
            rig.clock->advance(200);
        } else if (move.startsWith(QLatin1Char('c'))) {
            // The cell number follows the "c": "c14" gives mid(1) = "14", so cell 14 is clicked.
            click_cell(screen, move.mid(1).toInt());
        } else {
            // Any other move is read as a key number, so "5" presses key 5.
            press(screen, move.toInt());
        }
    }
}

// The shown cells, by index.
QString shown_cells(const frm3kakeh* screen)
{
    QStringList shown;
    for (int i = 0; i < frm3kakeh::cell_count; ++i) {
        // isVisibleTo the panel, not isVisible, judges a cell against pickakeh itself. The list
        // stays right while the panel is hidden, so an empty result then means the cells
        // themselves are hidden.
        if (screen->lblkotae[static_cast<std::size_t>(i)]->isVisibleTo(screen->pickakeh)) {
            shown << QString::number(i);
        }
    }
    // For example "0,1,2"; the result is an empty string when no cell is shown.
    return shown.join(QLatin1Char(','));
}

// What the shown cells hold, as index=digit.
QString written_cells(const frm3kakeh* screen)
{
    QStringList written;
    for (int i = 0; i < frm3kakeh::cell_count; ++i) {
        const ui::Label* cell = screen->lblkotae[static_cast<std::size_t>(i)];
        if (cell->isVisibleTo(screen->pickakeh) && !cell->text().isEmpty()) {
            // Cell 0 holding 6 gives "0=6". Hidden and empty cells are left out, so 12 × 3 written
            // as 6 then 3 reads "0=6 1=3".
            written << QStringLiteral("%1=%2").arg(i).arg(cell->text());
        }
    }
    return written.join(QLatin1Char(' '));
}

// Lists the shown lblmon labels, the problem's digits, in the same comma form. In the tests, 12 ×
// 3 puts the tens at 4, the ones at 3 and the multiplier at 0; a two-digit multiplier also uses
// place 1.
QString shown_places(const frm3kakeh* screen)
{
    QStringList shown;
    for (int i = 0; i < frm3kakeh::place_count; ++i) {
        if (screen->lblmon[static_cast<std::size_t>(i)]->isVisibleTo(screen->pickakeh)) {
            shown << QString::number(i);
        }
    }
    return shown.join(QLatin1Char(','));
}

// Checks width only: the text's advance in the label's own font must fit inside the contents rect.
// Height is not compared.
bool reads_whole(const QLabel* label)
{
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width();
}

} // namespace

// Qt Test runs each private slot as a test. For slots with a _data partner it runs the slot once
// per row, and it calls init and cleanup around every run.
class TestFrm3kakeh : public QObject {
    Q_OBJECT

private:
    // Destroyed in cleanup, so every run opens its screens on a new rig.
    std::unique_ptr<TestRig> rig;

    // Units 1 and 7 both open this screen, as the choice-panel and whole-round tests show.
    frm3kakeh* open_screen(int unit = 1) { return open_drill<frm3kakeh>(*rig, unit); }

    // Opens the screen with an inner area of 1000 x 569, where every font has its factor's size.
    frm3kakeh* open_at_569()
    {
        auto* screen = open_screen();
        resize_inner(screen, {1000, 569});
        // QTEST_ASSERT stops the run if the resize did not give exactly 1000 x 569, because the
        // layout test's pixel rects hold only at that size.
        QTEST_ASSERT(screen->central()->size() == QSize(1000, 569));
        return screen;
    }

    // The draws must be scripted before the click, because the click draws the first problem. With
    // no draws given, the tests write the right product through write_product instead of fixed
    // digits.
    frm3kakeh* choose(int kind, const std::vector<double>& draws = {})
    {
        auto* screen = open_screen();
        rig->random->script(draws);
        QTest::mouseClick(screen->lbl3[static_cast<std::size_t>(kind)], Qt::LeftButton);
        return screen;
    }

private slots:
    // Runs once before all tests, so every font metric and point size below is taken with the same
    // installed faces.
    void initTestCase() { ui::install_font_faces(); }
    void init()
    {
        rig = std::make_unique<TestRig>();
        rig->install_screens();
    }
    void cleanup() { rig.reset(); }

    void both_rows_open_the_choice_panel_data()
    {
        QTest::addColumn<int>("unit");
        QTest::newRow("かけ算のひっ算") << 1;
        QTest::newRow("２けたのかけ算") << 7;
    }
    void both_rows_open_the_choice_panel()
    {
        QFETCH(int, unit);
        auto* screen = open_screen(unit);
        QVERIFY(screen->pichajime->isVisible());
        QVERIFY(!screen->pickakeh->isVisible());
        // The choice panel lies over the keypad and the picture.
        QVERIFY(screen->pichajime->isAncestorOf(screen->central()->childAt(screen->picsuji->geometry().center())));
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("0"));
        QVERIFY(!screen->lblseikai->isVisibleTo(screen));
        QCOMPARE(shown_cells(screen), QString());
        // Before a kind is chosen, input is open, the random source has been seeded once and
        // nothing has been drawn yet.
        QCOMPARE(int(rig->state().input_gate), 0);
        QCOMPARE(rig->random->seeds(), 1);
        QCOMPARE(rig->random->draws(), 0);
        QVERIFY(!screen->timer1().is_running());
        QStringList kinds;
        for (const auto* choice : screen->lbl3) {
            kinds << choice->text();
        }
        QCOMPARE(kinds, (QStringList{QStringLiteral("２けた×１けた"), QStringLiteral("３けた×１けた"),
                                     QStringLiteral("２けた×２けた"), QStringLiteral("３けた×２けた")}));
        QCOMPARE(screen->lbltasikame->text(), QStringLiteral("たしかめ"));
    }

    void layout_at_an_inner_height_of_569()
    {
        auto* screen = open_at_569();
        QCOMPARE(screen->frame().scale_area(), QSize(1000, 569));
        // u = 56.9, w = 100, q = 14.225; halves round to even.
        QCOMPARE(screen->pickakeh->geometry(), QRect(300, 0, 512, 569));
        QCOMPARE(screen->lblkai->geometry(), QRect(0, 0, 57, 57));
        QCOMPARE(screen->lbltokuten->geometry(), QRect(57, 0, 85, 57));
        // The ones place of the problem shares x = 427 with answer cell 0, so the digits line up
        // in columns.
        QCOMPARE(screen->lblmon[0]->geometry(), QRect(427, 128, 57, 57));
        QCOMPARE(screen->lblmon[5]->geometry(), QRect(284, 57, 57, 57));
        QCOMPARE(screen->lblkakeru->geometry(), QRect(213, 128, 57, 57));
        QCOMPARE(screen->Line1->ends(), QLineF(199, 199, 498, 199));
        QCOMPARE(screen->lblkotae[0]->geometry(), QRect(427, 213, 57, 57));
        // Cell 18 lies five columns left of cell 0: 427 - 5 × 57 = 142.
        QCOMPARE(screen->lblkotae[18]->geometry(), QRect(142, 356, 57, 57));
        QCOMPARE(screen->Label2->geometry(), QRect(57, 341, 398, 28));
        QCOMPARE(screen->Label4->geometry(), QRect(57, 455, 398, 28));
        // The key side p = floor(round(5u) / 4) = 71.
        QCOMPARE(screen->picsuji->geometry(), QRect(28, 228, 213, 284));
        // The keys sit in 71-square steps, with 0 at the bottom left (y = 3 × 71 = 213) and 7 to 9
        // along the top. Three columns and four rows give 213 x 284, the keypad's own size.
        QCOMPARE(screen->lbl1[0]->geometry(), QRect(0, 213, 71, 71));
        QCOMPARE(screen->lbl1[7]->geometry(), QRect(0, 0, 71, 71));
        QCOMPARE(screen->lbl1[9]->geometry(), QRect(142, 0, 71, 71));
        // The check key spans two key widths (142), beside key 0.
        QCOMPARE(screen->lbltasikame->geometry(), QRect(71, 213, 142, 71));
        QCOMPARE(screen->Image1->geometry(), QRect(57, 57, 142, 171));
        QCOMPARE(screen->lblseikai->geometry(), QRect(57, 57, 171, 171));
        QCOMPARE(screen->pichajime->geometry(), QRect(0, 0, 1000, 569));
        QCOMPARE(screen->lblsetumei->geometry(), QRect(100, 28, 800, 57));
        QCOMPARE(screen->pic3nen->geometry(), QRect(50, 114, 400, 398));
        QCOMPARE(screen->pic4nen->geometry(), QRect(550, 114, 400, 398));
        // g = 40 and k = floor(398 / 14) = 28.
        QCOMPARE(screen->lbl3nen->geometry(), QRect(40, 21, 320, 42));
        // The choices step by 84 = 3k and are 56 = 2k high, so the fourth starts at 84 + 3 × 84 =
        // 336.
        QCOMPARE(screen->lbl3[0]->geometry(), QRect(40, 84, 320, 56));
        QCOMPARE(screen->lbl3[3]->geometry(), QRect(40, 336, 320, 56));

        // These point sizes are the factor sizes that hold at this inner height, and the problem
        // digits are bold.
        QCOMPARE(screen->lblmon[0]->font().pointSize(), 42);
        QVERIFY(screen->lblmon[0]->font().bold());
        QCOMPARE(screen->lblkotae[0]->font().pointSize(), 40);
        QCOMPARE(screen->lblseikai->font().pointSize(), 100);
        QCOMPARE(screen->Label4->font().pointSize(), 18);
        QCOMPARE(screen->lbl1[0]->font().pointSize(), 40);
        QCOMPARE(screen->lbltasikame->font().pointSize(), 24);
        QCOMPARE(screen->lbl3[0]->font().pointSize(), 20);
    }

    // Every element of the problem panel lies inside it, and none of those a pupil reads is covered
    // by the keypad or the pictures beside the panel.
    void the_problem_panel_is_whole_on_every_display_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("display");
        // Four kinds times four displays give sixteen rows.
        for (int kind = 0; kind < 4; ++kind) {
            for (const QSize size : {QSize(1024, 768), QSize(1920, 1080), QSize(1280, 1024), QSize(2560, 1080)}) {
                QTest::newRow(
                    qPrintable(QStringLiteral("kind %1 at %2x%3").arg(kind).arg(size.width()).arg(size.height())))
                    << kind << size;
            }
        }
    }
    void the_problem_panel_is_whole_on_every_display()
    {
        QFETCH(int, kind);
        QFETCH(QSize, display);
        auto* screen = choose(kind);
        // The whole window is resized here, not the inner area, so the frame around the central
        // widget also takes its share.
        screen->resize(display);
        QWidget* central = screen->central();
        // Both the problem panel and the keypad must fit inside the central area.
        QVERIFY(central->rect().contains(screen->pickakeh->geometry()));
        QVERIFY(central->rect().contains(screen->picsuji->geometry()));
        for (QWidget* element : screen->pickakeh->findChildren<QWidget*>()) {
            // Named in the failure message, so a failing row shows which element left the panel
            // and where it was.
            const QString where = QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                      .arg(element->objectName())
                                      .arg(element->x())
                                      .arg(element->y())
                                      .arg(element->width())
                                      .arg(element->height())
                                      .arg(screen->pickakeh->width())
                                      .arg(screen->pickakeh->height());
            QVERIFY2(screen->pickakeh->rect().contains(element->geometry()), qPrintable(where));
            // Only visible labels are checked for cover and readability, so cells hidden for this
            // kind are skipped.
            if (auto* label = qobject_cast<QLabel*>(element); label != nullptr && label->isVisible()) {
                for (const QPoint corner : {label->rect().topLeft(), label->rect().bottomRight()}) {
                    // childAt returning the label itself at both inclusive corners means nothing
                    // is stacked over it at those points.
                    QCOMPARE(central->childAt(label->mapTo(central, corner)), label);
                }
                QVERIFY2(reads_whole(label), qPrintable(where));
            }
        }
        // Nor is a key covered by the panel.
        for (QWidget* key : screen->picsuji->findChildren<QWidget*>()) {
            for (const QPoint corner : {key->rect().topLeft(), key->rect().bottomRight()}) {
                QCOMPARE(central->childAt(key->mapTo(central, corner)), key);
            }
        }
        // The choice panel, shown again, covers the whole window and every choice reads whole.
        screen->frame().restart_item()->trigger();
        QCOMPARE(screen->pichajime->geometry(), central->rect());
        for (QLabel* label : screen->pichajime->findChildren<QLabel*>()) {
            QVERIFY2(reads_whole(label), qPrintable(label->objectName()));
        }
    }

    void choosing_a_kind_shows_exactly_its_elements_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("places");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<int>("line2_left"); // 0: hidden
        QTest::addColumn<bool>("prompts");
        // Kind 2 shows three cells for each partial product and four for the sum; kind 3 shows one
        // more in each row.
        const QString two_rows = QStringLiteral("0,1,2,8,9,10,14,15,16,17");
        const QString three_rows = QStringLiteral("0,1,2,3,8,9,10,11,14,15,16,17,18");
        QTest::newRow("２けた×１けた") << -1 << 0 << "0,3,4"
                                       << "0,1,2" << 0 << true;
        QTest::newRow("３けた×１けた") << -1 << 1 << "0,3,4,5"
                                       << "0,1,2,3" << 0 << true;
        // At u = 56.9, 3.5u = 199.15 rounds to 199, and 2u + q = 113.8 + 14.225 = 128.025 rounds
        // to 128.
        QTest::newRow("２けた×２けた: the rule from 3.5u") << -1 << 2 << "0,1,3,4" << two_rows << 199 << false;
        QTest::newRow("３けた×２けた: the rule from 2u + q") << -1 << 3 << "0,1,3,4,5" << three_rows << 128 << false;
        // These rows choose after another kind, so the later choice must hide the earlier kind's
        // places, cells and line again.
        QTest::newRow("３けた×２けた after ２けた×２けた") << 2 << 3 << "0,1,3,4,5" << three_rows << 128 << false;
        QTest::newRow("２けた×２けた after ３けた×２けた") << 3 << 2 << "0,1,3,4" << two_rows << 199 << false;
        QTest::newRow("２けた×１けた after ３けた×２けた") << 3 << 0 << "0,3,4"
                                                           << "0,1,2" << 0 << true;
        QTest::newRow("３けた×２けた after ３けた×１けた") << 1 << 3 << "0,1,3,4,5" << three_rows << 128 << false;
    }
    void choosing_a_kind_shows_exactly_its_elements()
    {
        QFETCH(int, before);
        QFETCH(int, kind);
        QFETCH(QString, places);
        QFETCH(QString, cells);
        QFETCH(int, line2_left);
        QFETCH(bool, prompts);
        auto* screen = open_at_569();
        if (before >= 0) {
            QTest::mouseClick(screen->lbl3[static_cast<std::size_t>(before)], Qt::LeftButton);
            // Writes two digits before restarting, so the empty written_cells check below proves
            // that choosing clears them.
            play(screen, *rig, QStringLiteral("5 t 6 t"));
            screen->frame().restart_item()->trigger();
            QVERIFY(screen->pichajime->isVisible());
            QVERIFY(!screen->pickakeh->isVisible());
        }
        QTest::mouseClick(screen->lbl3[static_cast<std::size_t>(kind)], Qt::LeftButton);
        QVERIFY(!screen->pichajime->isVisible());
        QVERIFY(screen->pickakeh->isVisible());
        QCOMPARE(shown_places(screen), places);
        QCOMPARE(shown_cells(screen), cells);
        QCOMPARE(written_cells(screen), QString());
        QCOMPARE(screen->Line2->isVisible(), line2_left != 0);
        if (line2_left != 0) {
            // Line2 always ends at y = 349 and x = 498; only its left end depends on the kind.
            QCOMPARE(screen->Line2->ends(), QLineF(line2_left, 349, 498, 349));
        }
        QCOMPARE(screen->Label2->isVisible(), prompts);
        QCOMPARE(screen->Label3->isVisible(), prompts);
        // These elements show for every kind.
        for (QWidget* always : std::initializer_list<QWidget*>{screen->lblkai, screen->lbltokuten, screen->lblkakeru,
                                                               screen->Line1, screen->Label4, screen->Image1}) {
            QVERIFY2(always->isVisible(), qPrintable(always->objectName()));
        }
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("0"));
    }

    void answers_written_with_the_keypad_data()
    {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("right");
        // 12 × 3 = 36, read from cell 0 leftward. An empty cell 2 still counts as right, as does a
        // written leading 0 in the next row.
        QTest::newRow("12 × 3 as 6 and 3, cell 2 left empty") << "6 t 3 t"
                                                              << "0=6 1=3" << true;
        // A click moves the writing cell straight to the clicked cell, so no ticks are needed
        // between the digits.
        QTest::newRow("12 × 3 as 0, 3, 6 from the left") << "c2 0 c1 3 c0 6"
                                                         << "0=6 1=3 2=0" << true;
        // Both digits come before the tick, so both land in cell 0 and the 6 overwrites the 5.
        QTest::newRow("two digits between ticks: the second replaces the first") << "5 6 t 3 t"
                                                                                 << "0=6 1=3" << true;
        // After cell 2 is written, the remaining digits have no cell to go to and change nothing.
        QTest::newRow("digits past the last cell show nowhere") << "6 t 3 t 0 t 9 t 9 t"
                                                                << "0=6 1=3 2=0" << true;
        // Clicking the written cell 0 empties it, leaving "1=3", which reads as wrong.
        QTest::newRow("a click empties a written cell") << "6 t 3 t c0"
                                                        << "1=3" << false;
        QTest::newRow("the digits swapped") << "3 t 6 t"
                                            << "0=3 1=6" << false;
        QTest::newRow("nothing written") << ""
                                         << "" << false;
    }
    void answers_written_with_the_keypad()
    {
        QFETCH(QString, moves);
        QFETCH(QString, written);
        QFETCH(bool, right);
        auto* screen = choose(0, twelve_times_three);
        // Places 4 and 3 hold the tens and ones, and place 0 holds the multiplier.
        QCOMPARE(screen->lblmon[4]->text() + screen->lblmon[3]->text() + QStringLiteral("×") +
                     screen->lblmon[0]->text(),
                 QStringLiteral("12×3"));
        play(screen, *rig, moves);
        QCOMPARE(written_cells(screen), written);
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        QVERIFY(screen->lblseikai->isVisible());
        QVERIFY(!screen->Image1->isVisible());
        // A right answer shows ○, adds 10 to the score, plays seikai.wav and counts one correct
        // answer; a wrong one shows ×, scores 0 and plays matigai.wav.
        QCOMPARE(screen->lblseikai->text(), right ? QStringLiteral("○") : QStringLiteral("×"));
        QCOMPARE(screen->lbltokuten->text(), right ? QStringLiteral("10") : QStringLiteral("0"));
        QCOMPARE(rig->sound->played, QStringList{right ? QStringLiteral("seikai.wav") : QStringLiteral("matigai.wav")});
        QCOMPARE(int(rig->state().correct_count), right ? 1 : 0);
        // The product is never shown, and the problem stays for the length of the feedback.
        QCOMPARE(written_cells(screen), written);
        // The feedback lasts exactly 2000: at 1999 the first problem is still up, and at 2000 the
        // second arrives with empty cells and cell 0 writing again.
        rig->clock->advance(1999);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        rig->clock->advance(1);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("2"));
        QCOMPARE(written_cells(screen), QString());
        QVERIFY(!screen->lblseikai->isVisible());
        QVERIFY(screen->Image1->isVisible());
        QCOMPARE(screen->model().writing_cell(), 0);
    }

    void the_writing_cell_blinks_until_its_digit_comes()
    {
        auto* screen = choose(0, twelve_times_three);
        // Reports whether the cell's frame is drawn, which is how the blink shows.
        auto framed = [screen](int i) { return screen->lblkotae[static_cast<std::size_t>(i)]->has_border(); };
        // Right after choosing, every cell is framed. The writing cell 0 then loses and regains
        // its frame on alternate ticks.
        QVERIFY(framed(0) && framed(1) && framed(2));
        rig->clock->advance(200);
        QVERIFY(!framed(0));
        rig->clock->advance(200);
        QVERIFY(framed(0));
        rig->clock->advance(200);
        QVERIFY(!framed(0));
        // The digit stands in the cell at once; the frame comes back and the writing moves at the tick.
        press(screen, 6);
        QCOMPARE(screen->lblkotae[0]->text(), QStringLiteral("6"));
        QVERIFY(!framed(0));
        QCOMPARE(screen->model().writing_cell(), 0);
        rig->clock->advance(200);
        QVERIFY(framed(0));
        QCOMPARE(screen->model().writing_cell(), 1);
        rig->clock->advance(200);
        QVERIFY(!framed(1));
        QVERIFY(framed(0));
        // Written to the end, nothing blinks any more.
        play(screen, *rig, QStringLiteral("3 t 0 t"));
        for (int tick = 0; tick < 3; ++tick) {
            rig->clock->advance(200);
            QVERIFY(framed(0) && framed(1) && framed(2));
        }
        // A click on a written cell empties it and it blinks again, in the beat the blink has reached.
        click_cell(screen, 1);
        QCOMPARE(screen->lblkotae[1]->text(), QString());
        rig->clock->advance(200);
        const bool first = framed(1);
        rig->clock->advance(200);
        QCOMPARE(framed(1), !first);
        rig->clock->advance(200);
        QCOMPARE(framed(1), first);
    }

    void a_kind_two_answer_reads_only_the_sum_row_data()
    {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<bool>("right");
        // Writing moves through the shown cells in index order: 0-2, then 8-10, then 14-17. The
        // sum row 14-17 read leftward must give 1410 = 47 × 30. The first row clicks straight to
        // 14, and the second fills 14-16 with zeros.
        QTest::newRow("47 × 30: partial products left empty, the sum right") << "c14 0 t 1 t 4 t 1 t" << true;
        QTest::newRow("47 × 30: the partial products right, the sum wrong")
            << "0 t 0 t 0 t 1 t 4 t 1 t 0 t 0 t 0" << false;
        QTest::newRow("47 × 30: written row after row") << "0 t 0 t 0 t 1 t 4 t 1 t 0 t 1 t 4 t 1" << true;
    }
    void a_kind_two_answer_reads_only_the_sum_row()
    {
        QFETCH(QString, moves);
        QFETCH(bool, right);
        auto* screen = choose(2, forty_seven_times_thirty);
        QCOMPARE(screen->lblmon[4]->text() + screen->lblmon[3]->text() + QStringLiteral("×") +
                     screen->lblmon[1]->text() + screen->lblmon[0]->text(),
                 QStringLiteral("47×30"));
        play(screen, *rig, moves);
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        QCOMPARE(screen->lblseikai->text(), right ? QStringLiteral("○") : QStringLiteral("×"));
    }

    void during_the_feedback_only_the_check_is_refused()
    {
        auto* screen = choose(0, twelve_times_three);
        play(screen, *rig, QStringLiteral("6 t 3 t"));
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        // The gate is 1 while the feedback runs; a second check click is refused with one beep and
        // is not scored or sounded again.
        QCOMPARE(int(rig->state().input_gate), 1);
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        QCOMPARE(rig->beeper->count, 1);
        QCOMPARE(rig->sound->played.size(), 1);
        QCOMPARE(int(rig->state().correct_count), 1);
        // Keys and cells still write, without a beep, and the blink goes on.
        play(screen, *rig, QStringLiteral("7 t c0 4"));
        QCOMPARE(written_cells(screen), QStringLiteral("0=4 1=3 2=7"));
        QCOMPARE(rig->beeper->count, 1);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        // The score stays 10, so edits made during the feedback do not change the answer that was
        // already judged.
        rig->clock->advance(2000);
        QCOMPARE(int(rig->state().input_gate), 0);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("2"));
        QCOMPARE(written_cells(screen), QString());
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("10"));
    }

    void kakezan_during_the_feedback_starts_a_clean_round()
    {
        auto* screen = choose(0);
        write_product(screen, *rig);
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        rig->clock->advance(2000);
        write_product(screen, *rig);
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("20"));
        // Restarting during the second feedback clears the correct count and opens the gate.
        // Advancing 10000 then shows that the pending feedback never moves on to a problem.
        screen->frame().restart_item()->trigger();
        QCOMPARE(screen->frame().restart_item()->text(), QStringLiteral("かけ算をする"));
        QVERIFY(screen->pichajime->isVisible());
        QVERIFY(!screen->pickakeh->isVisible());
        QCOMPARE(int(rig->state().correct_count), 0);
        QCOMPARE(int(rig->state().input_gate), 0);
        rig->clock->advance(10000);
        QVERIFY(screen->pichajime->isVisible());
        QCOMPARE(int(rig->state().correct_count), 0);

        QTest::mouseClick(screen->lbl3[3], Qt::LeftButton);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("0"));
        QVERIFY(!screen->lblseikai->isVisible());
        QVERIFY(screen->Image1->isVisible());
        QCOMPARE(written_cells(screen), QString());
        // A new round does not reseed the random source.
        QCOMPARE(rig->random->seeds(), 1);
        // The new round's first check is taken, not refused.
        write_product(screen, *rig);
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        QCOMPARE(rig->beeper->count, 0);
        QCOMPARE(screen->lbltokuten->text(), QStringLiteral("10"));
    }

    void whole_rounds_end_on_the_score_screen_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("score");
        // Ten problems with the odd ones right give 5 × 10 = 50.
        QTest::newRow("２けた×１けた, every other answer right") << 1 << 0 << QStringLiteral("50");
        QTest::newRow("３けた×１けた, every other answer right") << 7 << 1 << QStringLiteral("50");
        QTest::newRow("２けた×２けた, every other answer right") << 1 << 2 << QStringLiteral("50");
        QTest::newRow("３けた×２けた, every other answer right") << 7 << 3 << QStringLiteral("50");
    }
    void whole_rounds_end_on_the_score_screen()
    {
        QFETCH(int, unit);
        QFETCH(int, kind);
        QFETCH(QString, score);
        auto* screen = open_screen(unit);
        QTest::mouseClick(screen->lbl3[static_cast<std::size_t>(kind)], Qt::LeftButton);
        for (int i = 1; i <= 10; ++i) {
            QCOMPARE(screen->lblkai->text(), QString::number(i));
            const bool right = i % 2 == 1;
            if (right) {
                write_product(screen, *rig);
            }
            QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
            QCOMPARE(screen->lblseikai->text(), right ? QStringLiteral("○") : QStringLiteral("×"));
            // Integer division keeps the score until the next right answer: i = 1 and 2 give 10,
            // and i = 3 gives 20.
            QCOMPARE(screen->lbltokuten->text(), QString::number((i + 1) / 2 * 10));
            // The screen stays current through every feedback; the score screen comes only after
            // the tenth.
            QCOMPARE(current<frm3kakeh>(rig->app()), screen);
            rig->clock->advance(2000);
        }
        // After pending events are processed, the score screen must be the only one shown, and no
        // timer may be left running.
        settle();
        auto* score_screen = current<frmtokuten>(rig->app());
        QVERIFY(score_screen != nullptr);
        QCOMPARE(score_screen->Label2->text(), score);
        QCOMPARE(shown_screens(), 1);
        QCOMPARE(rig->clock->active_timers(), 0);
    }

    void typed_digits_do_nothing_and_space_presses_the_key_with_the_focus()
    {
        auto* screen = choose(0, twelve_times_three);
        play(screen, *rig, QStringLiteral("6 t"));
        screen->lbl1[3]->setFocus();
        // Neither a digit key, Backspace nor a full-width digit typed as text writes anything;
        // only the keypad keys do.
        for (const Qt::Key key : {Qt::Key_5, Qt::Key_Backspace}) {
            press_key(screen, key);
        }
        press_key(screen, Qt::Key_unknown, QStringLiteral("５"));
        // The tick moves the writing cell to cell 1, where the Space press below writes key 3's
        // digit.
        rig->clock->advance(200);
        QCOMPARE(written_cells(screen), QStringLiteral("0=6"));
        // A pupil without a mouse reaches the key with Tab; Space or ENTER press it as a click would.
        press_key(screen, Qt::Key_Space);
        QCOMPARE(written_cells(screen), QStringLiteral("0=6 1=3"));
        QVERIFY(rig->sound->played.isEmpty());
        QCOMPARE(rig->beeper->count, 0);
        QCOMPARE(int(rig->state().input_gate), 0);
    }

    void the_pupil_draws_round_the_numbers_until_the_next_problem()
    {
        auto* screen = choose(1);
        screen->resize(1024, 768);
        QVERIFY(screen->pickakeh->is_blank());
        screen->mnunoto.blue->trigger();
        screen->mnunoto.thick->trigger();
        // A stroke that starts on a digit of the problem draws on the panel under it.
        const QPoint on_digit = screen->lblmon[4]->rect().center();
        // The stroke starts on a problem label but is drawn on pickakeh. Its midpoint, (20, 15)
        // from the start, must come out blue.
        QTest::mousePress(screen->lblmon[4], Qt::LeftButton, {}, on_digit);
        QTest::mouseMove(screen->lblmon[4], on_digit + QPoint(40, 30));
        QTest::mouseRelease(screen->lblmon[4], Qt::LeftButton, {}, on_digit + QPoint(40, 30));
        QVERIFY(!screen->pickakeh->is_blank());
        const QPoint drawn = screen->lblmon[4]->mapTo(screen->pickakeh, on_digit + QPoint(20, 15));
        QCOMPARE(screen->pickakeh->drawing().pixelColor(drawn), QColor(Qt::blue));
        screen->mnunoto.wipe->trigger();
        QVERIFY(screen->pickakeh->is_blank());

        QTest::mousePress(screen->pickakeh, Qt::LeftButton, {}, QPoint(10, 500));
        QTest::mouseMove(screen->pickakeh, QPoint(60, 520));
        QVERIFY(!screen->pickakeh->is_blank());
        // Drawing goes on during the feedback; the next problem wipes it, the pen stays as chosen.
        QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
        QTest::mouseMove(screen->pickakeh, QPoint(80, 560));
        rig->clock->advance(2000);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("2"));
        QVERIFY(screen->pickakeh->is_blank());
        QCOMPARE(screen->pickakeh->pen_color(), QColor(Qt::blue));
        QCOMPARE(screen->pickakeh->pen_width(), 3);
    }

    void the_menus_name_their_items_as_the_screen_does()
    {
        auto* screen = open_screen();
        QStringList bar;
        for (QAction* action : screen->menuBar()->actions()) {
            // Each bar entry is written as its menu's objectName and its title, so a renamed menu
            // or title fails here.
            bar << action->menu()->objectName() + QLatin1Char(':') + action->text();
        }
        QCOMPARE(bar, (QStringList{QStringLiteral("mnufile:えらぶ"), QStringLiteral("mnutukaikata:使い方"),
                                   QStringLiteral("mnunoto:けいさんノート")}));
        QStringList notebook;
        for (QAction* action : screen->mnunoto.menu->actions()) {
            // Separators are written as "-", so their positions among the items are checked too.
            notebook << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        QCOMPARE(notebook,
                 (QStringList{QStringLiteral("せつめい"), QStringLiteral("-"), QStringLiteral("けす"),
                              QStringLiteral("-"), QStringLiteral("色"), QStringLiteral("-"), QStringLiteral("太さ")}));
        QCOMPARE(screen->mnunoto.thin->text(), QStringLiteral("細く"));
        QCOMPARE(screen->mnunoto.thick->text(), QStringLiteral("太く"));
        QCOMPARE(screen->mnunoto.thin->objectName(), QStringLiteral("mnuhosoku"));
        QCOMPARE(screen->mnunoto.thick->objectName(), QStringLiteral("mnufutoku"));
    }

    void the_help_items_explain_in_a_message_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");
        // The prompts use \r between lines and must match the shown text exactly.
        QTest::newRow("答えをかくには")
            << QStringLiteral("mnukotae")
            << QStringLiteral("てんめつしているところに\r答えがかけるよ。\r\rなおしたいときは\rそこをクリックしてね。")
            << QStringLiteral("使い方");
        QTest::newRow("せつめい")
            << QStringLiteral("mnusetumei")
            << QStringLiteral(
                   "けいさんノートの使い方\r\rもんだいや答えの周りに、数字が書けるよ。\r色や字の太さも変えられるよ。")
            << QStringLiteral("かけざん");
    }
    void the_help_items_explain_in_a_message()
    {
        QFETCH(QString, item);
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        auto* screen = open_screen();
        auto* action = screen->findChild<QAction*>(item);
        QVERIFY(action != nullptr);
        action->trigger();
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QCOMPARE(rig->messages->shown[0].prompt, prompt);
        QCOMPARE(rig->messages->shown[0].title, title);
        // Each help item shows a plain message, not a question.
        QVERIFY(!rig->messages->shown[0].question);
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFrm3kakeh)
#include "test_frm3kakeh.moc"
