/*
 * Qt Test cases that drive the large-numbers drill screen the way a pupil would, through a TestRig
 * whose random source, clock, beeper, sound player, message boxes and program folder can be
 * scripted and read back. Each case opens the screen for unit 3 and picks a mode by clicking
 * lblyomi or lblkaki. It then clicks keys or presses keyboard keys, advances the rig's clock
 * through the feedback pauses, and compares labels, pictures, timers and the shared state
 * (input_gate, correct_count). init and cleanup give every test function and every data row a
 * fresh rig. The helpers rows_of and file_lines turn a keypad and a question file into string
 * lists to compare against.
 */
#include "large_numbers_answers.h"
#include "records/frmtokuten.h"
#include "shell/frmhyosi.h"
#include "test_services.h"
#include "ui/text_file.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>

namespace {

// Resource paths of the verdict pictures; the verdict test expects imgkekka->picture() to hold the
// first after a right check and the second after a wrong one.
const QString dekita = QStringLiteral(":/art/large_numbers_dekita.svg");
const QString ganba = QStringLiteral(":/art/large_numbers_ganba.svg");

// The captions of a keypad's shown keys, row by row from the top, each row from the left.
QStringList rows_of(QWidget* pad)
{
    // findChildren returns hidden keys as well, and the sort and row split below would count them.
    // isVisibleTo(pad) judges a key against the pad rather than the window, so the filter works
    // the same whether or not the pad itself is on show.
    auto keys = pad->findChildren<ui::CommandButton*>();
    keys.erase(std::remove_if(keys.begin(), keys.end(), [pad](QWidget* key) { return !key->isVisibleTo(pad); }),
               keys.end());
    // Comparing (y, x) pairs orders keys top to bottom, then left to right. Keys share a row only
    // when their y is exactly equal, which the layout gives because every key in a row sits on the
    // same cell line.
    std::sort(keys.begin(), keys.end(),
              [](QWidget* a, QWidget* b) { return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x()); });
    QStringList rows;
    // Starts at -1 so that the first key, whose y is 0 in these pads, opens the first row.
    int top = -1;
    for (auto* key : keys) {
        if (key->y() != top) {
            rows << QString();
            top = key->y();
        }
        // Captions are joined by single spaces, so the top row of the digit pad reads "７ ８ ９".
        rows.back() += (rows.back().isEmpty() ? QString() : QStringLiteral(" ")) + key->text();
    }
    return rows;
}

// Lines of a question file as the program folder holds it.
QStringList file_lines(const TestRig& rig, const QString& name)
{
    // The file is read from the rig's program folder with the same reader the screen uses, so the
    // test sees the text exactly as the screen decodes it.
    const ui::TextRead read = ui::read_text_file(QDir(rig.folder_path()).filePath(name));
    // Lines end in CRLF. Index 2k is the question of pair k and 2k + 1 is its answer, so lines[38]
    // and lines[39] are the twentieth and last pair. If the file ends with CRLF, the split also
    // yields a trailing empty string.
    return read.text.split(QStringLiteral("\r\n"));
}

} // namespace

// One test class for the whole screen. Data-driven cases pair each test function with a _data
// function that fills its rows.
class TestFrmookii : public QObject {
    Q_OBJECT

private:
    // Owned here and replaced in init, so no case sees another case's screens, timers, counts or
    // scripted draws.
    std::unique_ptr<TestRig> rig;

    // Unit 3 matches the unit number in the large-numbers contract.
    frmookii* open_screen() { return open_drill<frmookii>(*rig, 3); }

    frmookii* open_in(NumberMode mode)
    {
        auto* screen = open_screen();
        // QTEST_ASSERT aborts the run rather than failing one case, so a helper that cannot reach
        // the requested mode stops everything at once.
        QTest::mouseClick(mode == NumberMode::reading ? screen->lblyomi : screen->lblkaki, Qt::LeftButton);
        QTEST_ASSERT(screen->model().mode() == mode);
        return screen;
    }

private slots:
    void init()
    {
        rig = std::make_unique<TestRig>();
        // Screens must be installed before open_drill or the title screen can open one.
        rig->install_screens();
    }
    void cleanup() { rig.reset(); }

    void layout_at_an_inner_height_of_569()
    {
        auto* screen = open_screen();
        resize_inner(screen, {1000, 569});
        QCOMPARE(screen->central()->size(), QSize(1000, 569));
        QCOMPARE(screen->frame().scale_area(), QSize(1000, 569));
        // u = 56.9 and w = 100; the digit panel would be 284.5 high, rounded to 284, so S = 71.
        QCOMPARE(screen->key_cell(), 71);
        // The figures are consistent with u = 56.9 and w = 100: 57 is u rounded, 28 is half of u
        // (28.45), and 114 is 2u (113.8).
        QCOMPARE(screen->lblkai->geometry(), QRect(0, 0, 57, 57));
        QCOMPARE(screen->lblmondai->geometry(), QRect(57, 28, 800, 57));
        QCOMPARE(screen->lblkotae->geometry(), QRect(57, 114, 800, 57));
        // The digit pad is 3S by 4S (213 by 284) and the kanji pad is 5S wide (355), both at x = u
        // and y = 4u (227.6 rounded to 228).
        QCOMPARE(screen->picsuji->geometry(), QRect(57, 228, 213, 284));
        QCOMPARE(screen->pickanji->geometry(), QRect(57, 228, 355, 284));
        QCOMPARE(screen->lbl1[7]->geometry(), QRect(0, 0, 71, 71));
        QCOMPARE(screen->lbl1[3]->geometry(), QRect(142, 142, 71, 71));
        QCOMPARE(screen->lbl1[0]->geometry(), QRect(0, 213, 71, 71));
        QCOMPARE(screen->lbltasikame->geometry(), QRect(142, 213, 71, 71));
        // Key cells are placed at multiples of S = 71: lbl2[4] sits in column 4 and row 2, at
        // (284, 142).
        QCOMPARE(screen->lbl2[4]->geometry(), QRect(284, 142, 71, 71));
        QCOMPARE(screen->lbl2[10]->geometry(), QRect(0, 0, 71, 71));
        // lblnaosi2 is 1.5 cells wide, 106.5 truncated to 106. lbltasikame2 starts at 3S = 213 and
        // spans two cells, 142.
        QCOMPARE(screen->lblnaosi2->geometry(), QRect(0, 213, 106, 71));
        QCOMPARE(screen->lbltasikame2->geometry(), QRect(213, 213, 142, 71));
        // 512 is 9u (512.1), so the verdict pictures sit to the right of the wider kanji pad,
        // which ends at 57 + 355 = 412.
        QCOMPARE(screen->imgkekka->geometry(), QRect(512, 228, 210, 199));
        QCOMPARE(screen->imgdekita->geometry(), QRect(512, 228, 300, 284));
        QCOMPARE(screen->pichajime->geometry(), QRect(0, 0, 1000, 569));
        QCOMPARE(screen->lblsetumei->geometry(), QRect(100, 57, 800, 57));
        // Within the mode choice, 171 is 3u (170.7), 341 is 6u (341.4) and the height 85 is 1.5u
        // (85.35). The explanation line sits at y = u with x = w and width 8w.
        QCOMPARE(screen->lblyomi->geometry(), QRect(100, 171, 800, 85));
        QCOMPARE(screen->lblkaki->geometry(), QRect(100, 341, 800, 85));
        QCOMPARE(screen->lblkai->font().pointSize(), 30);
        QCOMPARE(screen->lblmondai->design_font().pointSize(), 40);
        QCOMPARE(screen->lblyomi->font().pointSize(), 54);
        QCOMPARE(screen->lblsetumei->font().pointSize(), 20);
        QCOMPARE(screen->lbl1[5]->font().pointSize(), 40);
        QCOMPARE(screen->lblnaosi->font().pointSize(), 14);
        QCOMPARE(screen->lblnaosi12->font().pointSize(), 12);
        QCOMPARE(screen->lbltasikame->font().pointSize(), 20);
        QCOMPARE(screen->lbl2[0]->font().pointSize(), 40);
        QCOMPARE(screen->lblnaosi22->font().pointSize(), 24);

        // From the mode choice on, the question and the answer are written smaller.
        QTest::mouseClick(screen->lblkaki, Qt::LeftButton);
        // Only the design font shrinks, from 40 to 30; the geometry checked next stays that of the
        // opening layout.
        QCOMPARE(screen->lblmondai->design_font().pointSize(), 30);
        QCOMPARE(screen->lblkotae->design_font().pointSize(), 30);
        QCOMPARE(screen->lblmondai->geometry(), QRect(57, 28, 800, 57));
    }

    // The right and wrong pictures are only held for the verdict picture to take: the table is not
    // shrunk for them, though they would reach past the right edge of a 5:4 display.
    void the_table_holds_to_the_pixel_on_a_5_4_display()
    {
        // At 1280 by 1000 the scale area still equals the inner size, both before and after the
        // mode choice, which shows the oversized picture did not change the layout.
        auto* screen = open_screen();
        resize_inner(screen, {1280, 1000});
        QCOMPARE(screen->frame().scale_area(), QSize(1280, 1000));
        QVERIFY(screen->imgdekita->geometry().right() >= 1280);
        QTest::mouseClick(screen->lblkaki, Qt::LeftButton);
        QCOMPARE(screen->frame().scale_area(), QSize(1280, 1000));
    }

    void it_opens_on_the_mode_choice()
    {
        auto* screen = open_screen();
        QVERIFY(screen->pichajime->isVisible());
        // The number behind it reads 0.
        QCOMPARE(screen->central()->childAt(screen->lblkai->geometry().center()), screen->pichajime);
        QVERIFY(!screen->picsuji->isVisible());
        QVERIFY(!screen->pickanji->isVisible());
        QVERIFY(!screen->imgkekka->isVisible());
        QCOMPARE(screen->lblkai->text(), QStringLiteral("0"));
        QCOMPARE(screen->lblmondai->text(), QString());
        QCOMPARE(screen->lblkotae->text(), QString());
        QCOMPARE(screen->lblsetumei->text(), QStringLiteral("学習したいほうをおしてね"));
        QCOMPARE(screen->lblyomi->text(), QStringLiteral("読み方（よみかた）"));
        QCOMPARE(screen->lblkaki->text(), QStringLiteral("書き方（かきかた）"));
        QCOMPARE(screen->lblyomi->cursor().shape(), ui::pointer_cursor().shape());
        // The gate is open and nothing is seeded before a mode is chosen; the shuffle happens only
        // on that choice.
        QCOMPARE(int(rig->state().input_gate), 1);
        QCOMPARE(int(rig->state().correct_count), 0);
        QCOMPARE(rig->random->seeds(), 0);
        QCOMPARE(screen->windowTitle(), QStringLiteral("大きい数"));
        QVERIFY(!screen->timer1().is_running());
    }

    void the_keypads_data()
    {
        QTest::addColumn<NumberMode>("mode");
        QTest::addColumn<QStringList>("rows");
        // The writing pad's last row mixes digit 0 with the three command keys; the reading pad
        // puts its commands on a row of their own.
        QTest::newRow("writing: digits") << NumberMode::writing
                                         << QStringList{QStringLiteral("７ ８ ９"), QStringLiteral("４ ５ ６"),
                                                        QStringLiteral("１ ２ ３"),
                                                        QStringLiteral("０ なおす １つなおす たしかめ")};
        QTest::newRow("reading: thirteen kanji, no 億 or 兆")
            << NumberMode::reading
            << QStringList{QStringLiteral("七 八 九 千"), QStringLiteral("四 五 六 百"),
                           QStringLiteral("一 二 三 十 万"), QStringLiteral("なおす １つなおす たしかめ")};
    }

    void the_keypads()
    {
        QFETCH(NumberMode, mode);
        QFETCH(QStringList, rows);
        auto* screen = open_in(mode);
        const bool reading = mode == NumberMode::reading;
        QVERIFY(!screen->pichajime->isVisible());
        QCOMPARE(screen->pickanji->isVisible(), reading);
        QCOMPARE(screen->picsuji->isVisible(), !reading);
        QCOMPARE(rows_of(reading ? screen->pickanji : screen->picsuji), rows);
        // The two top cells of the kanji keypad's right column stay empty.
        const int s = screen->key_cell();
        // With S = key_cell(), column 4 starts at x = 4S, so these points are the centres of row 0
        // and row 1 in that column. Only the third row, ending in 万, reaches it.
        QCOMPARE(screen->pickanji->childAt(QPoint(4 * s + s / 2, s / 2)), nullptr);
        QCOMPARE(screen->pickanji->childAt(QPoint(4 * s + s / 2, s + s / 2)), nullptr);
    }

    void choosing_a_mode_shows_the_first_of_the_shuffled_questions_data()
    {
        QTest::addColumn<NumberMode>("mode");
        QTest::addColumn<QString>("file");
        QTest::newRow("reading") << NumberMode::reading << QStringLiteral("yomi3nen.txt");
        QTest::newRow("writing") << NumberMode::writing << QStringLiteral("kaki3nen.txt");
    }

    void choosing_a_mode_shows_the_first_of_the_shuffled_questions()
    {
        QFETCH(NumberMode, mode);
        QFETCH(QString, file);
        // Every draw 0 puts pair k in slot k + 1 and the last pair in slot 0: that pair is asked first.
        rig->random->script(std::vector<double>(19, 0.0));
        auto* screen = open_in(mode);
        const QStringList lines = file_lines(*rig, file);
        QCOMPARE(rig->random->seeds(), 1);
        QCOMPARE(rig->random->draws(), 19);
        QCOMPARE(screen->lblmondai->text(), lines[38]);
        QCOMPARE(expected_answer(screen), lines[39]);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(screen->lblkotae->text(), QString());
        QVERIFY(rig->folder->entered >= 1);

        // The other mode cannot be chosen any more.
        QTest::mouseClick(mode == NumberMode::reading ? screen->lblkaki : screen->lblyomi, Qt::LeftButton);
        QCOMPARE(screen->model().mode(), std::optional<NumberMode>(mode));
        QCOMPARE(rig->random->seeds(), 1);
    }

    void building_the_answer_data()
    {
        QTest::addColumn<NumberMode>("mode");
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QString>("answer");

        const NumberMode reading = NumberMode::reading;
        const NumberMode writing = NumberMode::writing;
        // lbl2: 2 三, 13 千, 6 五, 4 万, 8 百, 3 十.
        QTest::newRow("三 千 五 then １つなおす twice reads 三千")
            << reading << QStringList{"lbl2_2", "lbl2_13", "lbl2_6", "lblnaosi22", "lblnaosi22"} << "三千";
        QTest::newRow("every kanji key writes its own caption")
            << reading << QStringList{"lbl2_0", "lbl2_1", "lbl2_2",  "lbl2_3",  "lbl2_4",  "lbl2_5", "lbl2_6",
                                      "lbl2_7", "lbl2_8", "lbl2_10", "lbl2_11", "lbl2_12", "lbl2_13"}
            << "一二三十万四五六百七八九千";
        // 三百 is cleared by なおす, and the one step back that follows returns nothing, so clearing
        // leaves nothing earlier to return to.
        QTest::newRow("なおす then １つなおす is empty")
            << reading << QStringList{"lbl2_2", "lbl2_8", "lblnaosi2", "lblnaosi22"} << "";
        // Keyboard digits 4 and 0 append full-width ４ and ０ even though the reading pad has only
        // kanji keys.
        QTest::newRow("keyboard digits are full-width in reading mode")
            << reading << QStringList{"lbl2_2", "kb4", "kb0"} << "三４０";
        QTest::newRow("every digit key writes its full-width digit")
            << writing << QStringList{"lbl1_0", "lbl1_1", "lbl1_2", "lbl1_3", "lbl1_4",
                                      "lbl1_5", "lbl1_6", "lbl1_7", "lbl1_8", "lbl1_9"}
            << "０１２３４５６７８９";
        // Trace: ３, ３０, ３０５; Backspace drops the last character to ３０, and one step back returns
        // the answer held before the ５ key, which is also ３０.
        QTest::newRow("BS then １つなおす gives the answer before the last key")
            << writing << QStringList{"lbl1_3", "lbl1_0", "lbl1_5", "BS", "lblnaosi12"} << "３０";
        QTest::newRow("なおす empties the whole answer")
            << writing << QStringList{"lbl1_3", "lbl1_0", "lblnaosi"} << "";
        // Trace: ３, then ３０ (the step back now holds ３), then keyboard 7 twice gives ３０７７. One
        // step back returns ３, the value saved before the last on-screen key, not the text before
        // the keyboard input.
        QTest::newRow("keyboard digits leave the one step back alone")
            << writing << QStringList{"lbl1_3", "lbl1_0", "kb7", "kb7", "lblnaosi12"} << "３";
    }

    void building_the_answer()
    {
        QFETCH(NumberMode, mode);
        QFETCH(QStringList, script);
        QFETCH(QString, answer);
        auto* screen = open_in(mode);
        // Keys reach the screen whichever element has the focus.
        (mode == NumberMode::reading ? screen->lbl2[0] : screen->lbl1[2])->setFocus();
        for (const QString& step : script) {
            if (step == QStringLiteral("BS")) {
                press_key(screen, Qt::Key_Backspace);
            } else if (step.startsWith(QStringLiteral("kb"))) {
                // Qt::Key_0 to Qt::Key_9 are consecutive codes, so adding the number after "kb"
                // gives that digit's key.
                press_key(screen, static_cast<Qt::Key>(Qt::Key_0 + step.mid(2).toInt()));
            } else {
                // Keys are looked up by object name, such as lbl2_13. QVERIFY2 prints the step
                // name when the key is missing or hidden.
                auto* key = element<QAbstractButton>(screen, step);
                QVERIFY2(key != nullptr && key->isVisible(), qPrintable(step));
                QTest::mouseClick(key, Qt::LeftButton);
            }
        }
        QCOMPARE(screen->lblkotae->text(), answer);
        // Building an answer, whether with on-screen keys or the keyboard, never beeps and never
        // moves on to the next question.
        QCOMPARE(rig->beeper->count, 0);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
    }

    void an_empty_answer_is_not_checked_and_does_not_beep()
    {
        auto* screen = open_in(NumberMode::reading);
        const QString question = screen->lblmondai->text();
        // A check with nothing built, by click or by Return, is ignored; so is a check after なおす
        // has emptied a started answer.
        QTest::mouseClick(screen->lbltasikame2, Qt::LeftButton);
        press_key(screen, Qt::Key_Return);
        QTest::mouseClick(screen->lbl2[2], Qt::LeftButton);
        QTest::mouseClick(screen->lblnaosi2, Qt::LeftButton);
        QTest::mouseClick(screen->lbltasikame2, Qt::LeftButton);
        QCOMPARE(rig->beeper->count, 0);
        QVERIFY(rig->sound->played.isEmpty());
        QVERIFY(rig->messages->shown.empty());
        QCOMPARE(screen->lblmondai->text(), question);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(int(rig->state().input_gate), 1);
        // Since no check ran, no sound, message, counter change or timer followed.
        QCOMPARE(rig->clock->active_timers(), 0);
    }

    void a_check_shows_its_verdict_and_blinks_the_picture_data()
    {
        QTest::addColumn<NumberMode>("mode");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("question_field");
        QTest::addColumn<QString>("answer_field");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("picture");
        QTest::newRow("right, reading") << NumberMode::reading << true << "せいかいだよ"
                                        << "10てん"
                                        << "seikai.wav" << dekita;
        QTest::newRow("wrong, writing") << NumberMode::writing << false << "まちがいだよ"
                                        << "つぎはがんばろう"
                                        << "matigai.wav" << ganba;
    }

    void a_check_shows_its_verdict_and_blinks_the_picture()
    {
        QFETCH(NumberMode, mode);
        QFETCH(bool, right);
        QFETCH(QString, question_field);
        QFETCH(QString, answer_field);
        QFETCH(QString, sound);
        QFETCH(QString, picture);
        auto* screen = open_in(mode);
        // A wrong answer is the right one with one extra key, so it is never empty and does reach
        // a check.
        answer(screen, right);
        QCOMPARE(screen->lblmondai->text(), question_field);
        QCOMPARE(screen->lblkotae->text(), answer_field);
        QCOMPARE(rig->sound->played, QStringList{sound});
        QCOMPARE(int(rig->state().correct_count), right ? 1 : 0);
        QCOMPARE(screen->imgkekka->picture(), picture);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));

        // Shown at 200, 600 and 1000 ms, hidden at 400, 800 and 1200 ms, then the blink stops.
        QVERIFY(!screen->imgkekka->isVisible());
        // Each 200 ms step toggles the picture, so even ticks (0, 2, 4) show it and odd ticks hide
        // it.
        for (int tick = 0; tick < 6; ++tick) {
            rig->clock->advance(200);
            QCOMPARE(screen->imgkekka->isVisible(), tick % 2 == 0);
        }
        QVERIFY(!screen->timer1().is_running());
        // Six blinks take 1200 ms and the next question follows 800 ms later, 2000 ms after the
        // check. 799 ms leaves the verdict on screen, and one more millisecond moves on.
        rig->clock->advance(799);
        QVERIFY(!screen->imgkekka->isVisible());
        QCOMPARE(screen->lblmondai->text(), question_field);
        rig->clock->advance(1);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("2"));
        QCOMPARE(screen->lblmondai->text(), QString::fromStdString(screen->model().question_set().questions[1]));
        QCOMPARE(screen->lblkotae->text(), QString());
        QCOMPARE(int(rig->state().input_gate), 1);
        QCOMPARE(rig->clock->active_timers(), 0);
    }

    void during_the_feedback_keys_beep_and_the_keyboard_writes_over_the_text()
    {
        auto* screen = open_in(NumberMode::reading);
        answer(screen, false);
        for (QWidget* key : std::initializer_list<QWidget*>{screen->lbl2[5], screen->lblnaosi2, screen->lblnaosi22,
                                                            screen->lbltasikame2}) {
            QTest::mouseClick(key, Qt::LeftButton);
        }
        press_key(screen, Qt::Key_Return);
        // Four clicks and one Return during the feedback give five beeps, and none of them reaches
        // a check: only one sound was played.
        QCOMPARE(rig->beeper->count, 5);
        QCOMPARE(screen->lblkotae->text(), QStringLiteral("つぎはがんばろう"));
        QCOMPARE(rig->sound->played.size(), 1);
        QCOMPARE(int(rig->state().input_gate), 0);

        press_key(screen, Qt::Key_8);
        // While the gate is 0 a keyboard digit appends to the verdict text, and Backspace empties
        // the whole field rather than one character.
        QCOMPARE(screen->lblkotae->text(), QStringLiteral("つぎはがんばろう８"));
        press_key(screen, Qt::Key_Backspace);
        QCOMPARE(screen->lblkotae->text(), QString());
        press_key(screen, Qt::Key_3);
        // Keyboard digits during the feedback do not beep; only on-screen keys and Return counted
        // above.
        QCOMPARE(rig->beeper->count, 5);

        // The next question starts afresh: its answer and its one step back are empty.
        rig->clock->advance(2000);
        // 2000 ms after the check the next question is on screen with an empty answer.
        QCOMPARE(screen->lblkotae->text(), QString());
        QTest::mouseClick(screen->lbl2[2], Qt::LeftButton);
        QTest::mouseClick(screen->lblnaosi22, Qt::LeftButton);
        // Trace: 三 then one step back gives empty, so the step held from the previous question did
        // not carry over.
        QCOMPARE(screen->lblkotae->text(), QString());
    }

    void keys_before_a_mode_is_chosen_change_nothing()
    {
        auto* screen = open_screen();
        press_key(screen, Qt::Key_3);
        press_key(screen, Qt::Key_Return);
        press_key(screen, Qt::Key_Backspace);
        press_key(screen, Qt::Key_5);
        press_key(screen, Qt::Key_Enter);
        // Before the mode choice no key writes, checks, beeps or starts a timer.
        QCOMPARE(screen->lblkotae->text(), QString());
        QCOMPARE(screen->lblkai->text(), QStringLiteral("0"));
        QCOMPARE(rig->beeper->count, 0);
        QVERIFY(rig->sound->played.isEmpty());
        QCOMPARE(rig->clock->active_timers(), 0);
        QTest::mouseClick(screen->lblkaki, Qt::LeftButton);
        QCOMPARE(screen->lblkotae->text(), QString());
        QCOMPARE(screen->lblkai->text(), QStringLiteral("1"));
        QCOMPARE(screen->model().question_index(), 0);
        // ENTER with nothing built is still no check.
        press_key(screen, Qt::Key_Return);
        QVERIFY(rig->sound->played.isEmpty());
    }

    void a_question_file_that_cannot_be_used_returns_to_the_title_screen_data()
    {
        QTest::addColumn<QString>("file");
        // The bytes column also carries markers in parentheses, which the test turns into a pipe,
        // a folder, an oversized file or a link instead of writing them.
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<QString>("says");

        QByteArray short_file;
        // Thirty-nine alternating question and answer lines, one short of the 40 that twenty pairs
        // need; the message is expected to name the count.
        for (int line = 0; line < 39; ++line) {
            short_file += line % 2 == 0 ? QByteArray("Q\r\n") : QByteArray("\x82\x50\r\n"); // "１"
        }
        QTest::newRow("no reading file") << QStringLiteral("yomi3nen.txt") << QByteArray()
                                         << QStringLiteral("ありません");
        QTest::newRow("a writing file of 39 lines")
            << QStringLiteral("kaki3nen.txt") << short_file << QStringLiteral("39ぎょうしかありません");
        // The same full-width digit written 40 times in UTF-8; the screen rejects the encoding and
        // asks for Shift JIS.
        QTest::newRow("a writing file in another encoding")
            << QStringLiteral("kaki3nen.txt") << QStringLiteral("１\r\n").toUtf8().repeated(40)
            << QStringLiteral("シフトJISでほぞんしてください");
        // Not a file to save again in another encoding: what stands there is named.
        QTest::newRow("a pipe as the reading file") << QStringLiteral("yomi3nen.txt") << QByteArray("(pipe)")
                                                    << QStringLiteral("ふつうのファイルではありません");
        QTest::newRow("a folder as the writing file") << QStringLiteral("kaki3nen.txt") << QByteArray("(folder)")
                                                      << QStringLiteral("ふつうのファイルではありません");
        QTest::newRow("a reading file beyond any size")
            << QStringLiteral("yomi3nen.txt") << QByteArray("(too large)") << QStringLiteral("大きすぎて");
        QTest::newRow("a link to a file elsewhere")
            << QStringLiteral("kaki3nen.txt") << QByteArray("(link)") << QStringLiteral("リンク");
    }

    void a_question_file_that_cannot_be_used_returns_to_the_title_screen()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        const QString path = QDir(rig->folder_path()).filePath(file);
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        // The original bytes are kept for the cases that need a well-formed file: the oversized
        // one and the target of the link.
        const QByteArray data_file = original.readAll();
        original.close();
        const auto put = [](const QString& where, const QByteArray& content) {
            QFile out(where);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        };
        // The file is removed first, so an empty bytes column leaves no file at all.
        QVERIFY(QFile::remove(path));
        if (bytes == "(pipe)") {
            // mkfifo from POSIX creates a named pipe where the file was, with owner read and write
            // permissions.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (bytes == "(folder)") {
            QVERIFY(QDir(rig->folder_path()).mkdir(file));
        } else if (bytes == "(too large)") {
            put(path, data_file);
            // Padding one byte past ui::max_text_file_bytes puts the file just over the reader's
            // limit while keeping its valid contents.
            QVERIFY(QFile(path).resize(ui::max_text_file_bytes + 1));
        } else if (bytes == "(link)") {
            // A good question file, but not in the program folder itself.
            put(QDir(rig->folder_path()).filePath(QStringLiteral("elsewhere.txt")), data_file);
            // On Unix QFile::link makes a symbolic link, so the question file's name points at
            // elsewhere.txt instead of holding the text itself.
            QVERIFY(QFile::link(QDir(rig->folder_path()).filePath(QStringLiteral("elsewhere.txt")), path));
        } else if (!bytes.isEmpty()) {
            put(path, bytes);
        }
        auto* screen = open_screen();
        // QPointer becomes null once the screen is destroyed, which shows the screen closed after
        // the message.
        QPointer<frmookii> watch(screen);
        QTest::mouseClick(file == QStringLiteral("yomi3nen.txt") ? screen->lblyomi : screen->lblkaki, Qt::LeftButton);
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        const auto& shown = rig->messages->shown.front();
        QVERIFY2(shown.prompt.contains(file) && shown.prompt.contains(says), qPrintable(shown.prompt));
        QCOMPARE(shown.title, QStringLiteral("もんだいがよめないよ"));
        // settle lets deferred deletions and the change of screen run before the checks.
        settle();
        QVERIFY(watch.isNull());
        QVERIFY(current<frmhyosi>(rig->app()) != nullptr);
        QCOMPARE(shown_screens(), 1);
        // No draws and no timers: the failure stopped the visit before any shuffle or feedback
        // started.
        QCOMPARE(rig->random->draws(), 0);
        QCOMPARE(rig->clock->active_timers(), 0);
    }

    void whole_rounds_from_the_title_screen_data()
    {
        QTest::addColumn<NumberMode>("mode");
        QTest::addColumn<int>("right_answers");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("score");
        // The score is ten points for each right answer out of ten questions.
        QTest::newRow("reading, seven right") << NumberMode::reading << 7 << "70てんでした"
                                              << "70";
        QTest::newRow("writing, all wrong") << NumberMode::writing << 0 << "0てんでした"
                                            << "0";
        QTest::newRow("writing, all right") << NumberMode::writing << 10 << "100てんでした"
                                            << "100";
    }

    void whole_rounds_from_the_title_screen()
    {
        QFETCH(NumberMode, mode);
        QFETCH(int, right_answers);
        QFETCH(QString, closing);
        QFETCH(QString, score);
        rig->app().start_up();
        auto* title = current<frmhyosi>(rig->app());
        QVERIFY(title != nullptr);
        // Row 3 of the title list opens this screen, and its caption is checked so that a
        // reordered list fails here.
        title->List1->setCurrentRow(3);
        QCOMPARE(title->List1->currentItem()->text(), QStringLiteral("大きな数"));
        QTest::mouseClick(title->cmdok, Qt::LeftButton);
        settle();
        auto* screen = current<frmookii>(rig->app());
        QVERIFY(screen != nullptr);
        QTest::mouseClick(mode == NumberMode::reading ? screen->lblyomi : screen->lblkaki, Qt::LeftButton);

        QStringList asked;
        for (int i = 1; i <= 10; ++i) {
            QCOMPARE(screen->lblkai->text(), QString::number(i));
            asked << screen->lblmondai->text();
            // The first right_answers questions are answered right and the rest wrong.
            answer(screen, i <= right_answers);
            // 2000 ms covers the whole blink and pause, so the loop finds the next question on
            // show.
            rig->clock->advance(2000);
        }
        // Ten distinct question texts show the ten questions asked were all different.
        asked.removeDuplicates();
        QCOMPARE(asked.size(), 10);

        // The closing texts stay for a second; keys beep then, and the score screen follows.
        QCOMPARE(screen->lblmondai->text(), QStringLiteral("これでおわりだよ"));
        QCOMPARE(screen->lblkotae->text(), closing);
        QCOMPARE(screen->lblkai->text(), QStringLiteral("10"));
        QVERIFY(!screen->imgkekka->isVisible());
        const int beeps = rig->beeper->count;
        QTest::mouseClick(mode == NumberMode::reading ? screen->lbltasikame2 : screen->lbltasikame, Qt::LeftButton);
        // After the tenth question a check key only beeps.
        QCOMPARE(rig->beeper->count, beeps + 1);
        // The score screen comes exactly 1000 ms after the closing texts: 999 ms still shows this
        // screen, and one more millisecond replaces it.
        rig->clock->advance(999);
        settle();
        QVERIFY(current<frmookii>(rig->app()) != nullptr);
        rig->clock->advance(1);
        settle();
        auto* score_screen = current<frmtokuten>(rig->app());
        QVERIFY(score_screen != nullptr);
        QCOMPARE(score_screen->Label2->text(), score);
        QCOMPARE(int(rig->state().correct_count), right_answers);
        QCOMPARE(shown_screens(), 1);
        // One sound for each of the ten checks, right or wrong.
        QCOMPARE(rig->sound->played.size(), 10);

        // Once more: a new visit starts on the mode choice and shuffles again.
        QTest::mouseClick(score_screen->Command1, Qt::LeftButton);
        settle();
        auto* again = current<frmookii>(rig->app());
        QVERIFY(again != nullptr);
        QVERIFY(again->pichajime->isVisible());
        QCOMPARE(again->lblkai->text(), QStringLiteral("0"));
        QCOMPARE(int(rig->state().correct_count), 0);
        QTest::mouseClick(again->lblyomi, Qt::LeftButton);
        // The second visit seeds again only on its own mode choice, bringing the count to 2.
        QCOMPARE(rig->random->seeds(), 2);
    }

    void the_menu_leaves_or_ends_at_any_time()
    {
        auto* screen = open_in(NumberMode::writing);
        QCOMPARE(screen->frame().leave_item()->text(), QStringLiteral("ちがうもんだいをする"));
        QCOMPARE(screen->frame().end_item()->text(), QStringLiteral("おわり"));
        // This screen's menu has leave and end items but no restart item.
        QCOMPARE(screen->frame().restart_item(), nullptr);
        answer(screen, true);
        rig->clock->advance(2000);
        answer(screen, true);
        rig->clock->advance(300); // in the pause, with the picture blinking
        // Leaving during a blink stops every timer of the screen, and the right answers counted so
        // far stay in the shared state.
        screen->frame().leave_item()->trigger();
        settle();
        QVERIFY(current<frmhyosi>(rig->app()) != nullptr);
        QCOMPARE(rig->clock->active_timers(), 0);
        QCOMPARE(int(rig->state().correct_count), 2);

        // Ending works on the mode choice as well.
        screen = open_screen();
        screen->frame().end_item()->trigger();
        // The end item works before any mode is chosen and ends the program once.
        QCOMPARE(rig->ended, 1);
    }
};

QTEST_MAIN(TestFrmookii)
#include "test_frmookii.moc"
