/*
 * Unit-tests the decimals drill model with no screen: operand draws, text formats, answer reading
 * and judging, the row and column answer forms, the check, the feedback animation, the gate and
 * the run of a round. The Drill fixture joins scripted random draws to a round whose correct count
 * and gate the tests read straight from the fixture. A round runs start_round or prepare_round,
 * key presses, a column form moved into the row, check_decimal_answer, ten ticks,
 * after_feedback_hold and after_pause, which draws the next problem. The drill stays busy and the
 * gate shut until both the pause and the hold have ended.
 */
#include "answer_rows.h"
#include "decimal_draws.h"
#include "decimals_model.h"
#include "drill/answer_reading.h"
#include "model_support.h"

#include <QTest>

// DecimalOp is a QTest data column, and QTest can only carry a type in a column once it is
// declared as a metatype.
Q_DECLARE_METATYPE(DecimalOp)

namespace {

// Members are built in declaration order, so random, correct_count and gate exist before round and
// drill are built from them.
struct Drill {
    explicit Drill(std::initializer_list<double> values = {}) : random(values) {}
    ScriptedDraws random;
    // The fixture starts the count at 99 and the gate at 1. A start at 0 would hide whether
    // start_round or prepare_round really sets both to 0, as the tests expect.
    std::int16_t correct_count = 99;
    std::int16_t gate = 1;
    // The tests read d.correct_count and d.gate after checks to see what the drill has written
    // into this round.
    DrillRound round{correct_count, gate, decimals_rules().gate_ready};
    DecimalsDrill drill{random, round};
};

// Each character goes to press_key, as a key button would send it, to whichever form is open;
// characters that are not keys are sent too, and the drill drops them.
void press(DecimalsDrill& drill, const std::string& keys)
{
    for (const char key : keys) {
        drill.press_key(key);
    }
}

// The whole feedback as the screen runs it: the ten ticks, then the hold.
void run_feedback(DecimalsDrill& drill)
{
    // Nine ticks show the frames and the tenth stops them into the hold, so the hold has begun
    // before after_feedback_hold ends it; after_pause alone then decides whether the drill moves
    // on.
    for (int i = 0; i < 10; ++i) {
        drill.tick();
    }
    drill.after_feedback_hold();
}

// The row form of the expected result, such as "3" for 30 tenths or "8.3" for 83, which the
// judging counts as right.
std::string right_answer(const DecimalsDrill& drill)
{
    return row_text(drill.problem().expected_tenths);
}

} // namespace

// Each slot with a _data twin runs once for every row that twin adds.
class TestDecimalsModel : public QObject {
    Q_OBJECT
private slots:
    void draws_in_order_and_range_data();
    void draws_in_order_and_range();
    void no_difference_is_negative();
    void operand_texts_data();
    void operand_texts();
    void answer_value_reads_the_answer_data();
    void answer_value_reads_the_answer();
    void judging_in_whole_tenths_data();
    void judging_in_whole_tenths();
    void keys_edit_the_form_that_is_shown_data();
    void keys_edit_the_form_that_is_shown();
    void the_column_form_copies_the_problem_in_its_format();
    void a_check_from_the_column_form_moves_its_answer_data();
    void a_check_from_the_column_form_moves_its_answer();
    void while_a_check_is_pending_the_gate_is_shut_and_keys_go_on();
    void the_feedback_shows_nine_frames_then_holds_the_mark_data();
    void the_feedback_shows_nine_frames_then_holds_the_mark();
    void the_gate_opens_once_the_round_and_the_feedback_have_both_moved_on_data();
    void the_gate_opens_once_the_round_and_the_feedback_have_both_moved_on();
    void the_column_form_opened_during_feedback_is_filled_with_the_next_problem();
    void a_round_ends_after_ten_checks_data();
    void a_round_ends_after_ten_checks();
    void a_restart_is_taken_in_any_state_data();
    void a_restart_is_taken_in_any_state();
    void before_the_first_problem();
    void the_rules_of_the_screen();
};

// Columns r1, r2 and r3 are the three scripted draws; the rows pin which draw picks the operation
// and which pick each operand, and the operands are counted in tenths.
void TestDecimalsModel::draws_in_order_and_range_data()
{
    QTest::addColumn<double>("r1");
    QTest::addColumn<double>("r2");
    QTest::addColumn<double>("r3");
    QTest::addColumn<DecimalOp>("op");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("expected");

    // With the lowest draws, the first operand is 10 tenths and the operation is minus.
    QTest::newRow("lowest draws: 1 － 1 is 0") << 0.0 << 0.0 << 0.0 << DecimalOp::minus << 10 << 10 << 0;
    // With a first operand of 10 there is nothing below it, so the second is 10 whatever r3 is.
    QTest::newRow("1 － 1 whatever the second draw") << 0.0 << 0.0 << 0.9999 << DecimalOp::minus << 10 << 10 << 0;
    // An r1 of 0.4999 gives minus and 0.5 gives plus, so the operation changes at one half.
    QTest::newRow("just under a half is minus") << 0.4999 << 0.5 << 0.5 << DecimalOp::minus << 55 << 32 << 23;
    QTest::newRow("9.9 － 9.8 at the highest draws") << 0.0 << 0.9999 << 0.9999 << DecimalOp::minus << 99 << 98 << 1;
    // Under a minus the same r3 of 0.5 gives 15 below a first of 20 but 32 below a first of 55, so
    // the second operand is drawn under the first.
    QTest::newRow("the second follows the first: 2.0 － 1.5")
        << 0.2 << 0.1112 << 0.5 << DecimalOp::minus << 20 << 15 << 5;
    QTest::newRow("a half is plus: 1.0 ＋ 1.0") << 0.5 << 0.0 << 0.0 << DecimalOp::plus << 10 << 10 << 20;
    // The highest draws give 99 for both operands of a plus, which yields 198, the largest result;
    // the text and judging rows also use it.
    QTest::newRow("9.9 ＋ 9.9 is 19.8") << 0.9999 << 0.9999 << 0.9999 << DecimalOp::plus << 99 << 99 << 198;
    // Three different draws, 0.7, 0.1 and 0.9, give plus, 19 and 91, which shows the order of the
    // draws: operation, first, second.
    QTest::newRow("order: operation, first, second") << 0.7 << 0.1 << 0.9 << DecimalOp::plus << 19 << 91 << 110;
}

void TestDecimalsModel::draws_in_order_and_range()
{
    QFETCH(double, r1);
    QFETCH(double, r2);
    QFETCH(double, r3);
    QFETCH(DecimalOp, op);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, expected);
    ScriptedDraws random{r1, r2, r3};
    const DecimalProblem problem = make_decimal_problem(random);
    QCOMPARE(problem.op, op);
    QCOMPARE(int(problem.first_tenths), first);
    QCOMPARE(int(problem.second_tenths), second);
    QCOMPARE(problem.expected_tenths, expected);
    // A problem takes exactly three draws, and an unscripted count of 0 shows that no draw ran
    // past the script.
    QCOMPARE(random.draws(), 3);
    QCOMPARE(random.unscripted(), 0);
}

// Sweeps a grid of 100 by 100 operand draws, 0.00 to 0.99, under a minus.
void TestDecimalsModel::no_difference_is_negative()
{
    for (int i = 0; i < 100; ++i) {
        for (int j = 0; j < 100; ++j) {
            ScriptedDraws random{minus_draw, i / 100.0, j / 100.0};
            const DecimalProblem problem = make_decimal_problem(random);
            // Whatever the draws, a difference never goes below zero and the operands keep their
            // ranges.
            QVERIFY(problem.first_tenths >= 10 && problem.first_tenths <= 99);
            QVERIFY(problem.second_tenths >= 10);
            // A first operand of 10 gives a difference of 0; any other first has a second below
            // it, so the difference is 1 to 89, and 89 is 99 minus 10.
            if (problem.first_tenths == 10) {
                QCOMPARE(problem.expected_tenths, 0);
            } else {
                QVERIFY2(problem.second_tenths < problem.first_tenths, "the second operand lies below the first");
                QVERIFY(problem.expected_tenths >= 1 && problem.expected_tenths <= 89);
            }
        }
    }
}

// row_text drops a trailing .0 and column_text always keeps one decimal. For 30 tenths that gives
// "3" and "3.0", for 0 it gives "0" and "0.0", and a value below one keeps its leading zero in
// both forms.
void TestDecimalsModel::operand_texts_data()
{
    QTest::addColumn<int>("tenths");
    QTest::addColumn<std::string>("row");
    QTest::addColumn<std::string>("column");

    QTest::newRow("a whole number: 30 tenths") << 30 << std::string("3") << std::string("3.0");
    QTest::newRow("the lowest operand: 10 tenths") << 10 << std::string("1") << std::string("1.0");
    QTest::newRow("4.7") << 47 << std::string("4.7") << std::string("4.7");
    QTest::newRow("the highest operand: 9.9") << 99 << std::string("9.9") << std::string("9.9");
    QTest::newRow("below one: 0.5 keeps its zero") << 5 << std::string("0.5") << std::string("0.5");
    QTest::newRow("zero") << 0 << std::string("0") << std::string("0.0");
    QTest::newRow("two digits before the point: 19.8") << 198 << std::string("19.8") << std::string("19.8");
}

void TestDecimalsModel::operand_texts()
{
    QFETCH(int, tenths);
    QFETCH(std::string, row);
    QFETCH(std::string, column);
    QCOMPARE(row_text(tenths), row);
    QCOMPARE(column_text(tenths), column);
}

void TestDecimalsModel::answer_value_reads_the_answer_data()
{
    // add_decimal_answer_rows adds the text and value columns that answer_value_reads_the_answer
    // fetches.
    add_decimal_answer_rows();
}

void TestDecimalsModel::answer_value_reads_the_answer()
{
    QFETCH(std::string, text);
    QFETCH(double, value);
    QCOMPARE(answer_value(text), value);
}

// Judging compares the read answer with the exact result in tenths.
void TestDecimalsModel::judging_in_whole_tenths_data()
{
    QTest::addColumn<DecimalOp>("op");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<std::string>("answer");
    QTest::addColumn<bool>("right");

    // The operands stay 1 － 1, whose result is 0, so only the answer text changes from row to row.
    const auto one_minus_one = [](const char* name, const char* answer, bool right) {
        QTest::newRow(name) << DecimalOp::minus << 10 << 10 << std::string(answer) << right;
    };
    // An empty answer and a lone point both read as zero, so they are right here but wrong for
    // 8.3.
    one_minus_one("1 － 1 with an empty answer", "", true);
    one_minus_one("1 － 1 with a lone point", ".", true);
    one_minus_one("1 － 1 as 0", "0", true);
    one_minus_one("1 － 1 as 0.0", "0.0", true);
    one_minus_one("1 － 1 as 0.1", "0.1", false);

    // 4.5 ＋ 3.8 = 8.3
    const auto eight_point_three = [](const char* name, const char* answer, bool right) {
        QTest::newRow(name) << DecimalOp::plus << 45 << 38 << std::string(answer) << right;
    };
    eight_point_three("8.3 as 8.3", "8.3", true);
    eight_point_three("8.3 as 8.30", "8.30", true);
    eight_point_three("8.3 as 08.3", "08.3", true);
    // Text after a second point is not read, so "8.3." is still right.
    eight_point_three("8.3 with a second point", "8.3.", true);
    eight_point_three("8.3 is not 83", "83", false);
    eight_point_three("8.3 is not 8", "8", false);
    // A hundredths digit does count, so "8.35" is wrong and not cut back to 8.3. Leading and
    // trailing zeros leave the value alone.
    eight_point_three("8.3 is not 8.35", "8.35", false);
    eight_point_three("an empty answer is wrong", "", false);

    QTest::newRow("a whole result written whole: 1.5 ＋ 1.5 is 3")
        << DecimalOp::plus << 15 << 15 << std::string("3") << true;
    QTest::newRow("a result below one: 9.9 － 9.6 is .3") << DecimalOp::minus << 99 << 96 << std::string(".3") << true;
    QTest::newRow("the largest sum: 9.9 ＋ 9.9 is 19.8") << DecimalOp::plus << 99 << 99 << std::string("19.8") << true;
    // 4.5 － 3.8 is 0.7, so 8.3 is wrong because the operation is part of the judging.
    QTest::newRow("a minus is not judged as a plus") << DecimalOp::minus << 45 << 38 << std::string("8.3") << false;
}

void TestDecimalsModel::judging_in_whole_tenths()
{
    QFETCH(DecimalOp, op);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(std::string, answer);
    QFETCH(bool, right);
    QCOMPARE(judge_decimal_answer(decimal_problem(op, first, second), answer),
             right ? Verdict::correct : Verdict::wrong);
}

// The row form adds each key at the end. The column form puts each key in front, as a column is
// written from the right.
void TestDecimalsModel::keys_edit_the_form_that_is_shown_data()
{
    QTest::addColumn<bool>("column");
    QTest::addColumn<std::string>("keys");
    QTest::addColumn<std::string>("row_answer");
    QTest::addColumn<std::string>("column_answer");

    QTest::newRow("row: 8 . 3 appended") << false << std::string("8.3") << std::string("8.3") << std::string();
    // Keys 3, point, 8 build "3", ".3" and then "8.3".
    QTest::newRow("column: 3 . 8 put in front read 8.3")
        << true << std::string("3.8") << std::string() << std::string("8.3");
    // Keys 8, point, 9, 1 build "8", ".8", "9.8" and then "19.8".
    QTest::newRow("column: tenths, point, ones, tens")
        << true << std::string("8.91") << std::string() << std::string("19.8");
    QTest::newRow("row: any number of points") << false << std::string("..1.") << std::string("..1.") << std::string();
    // Letters, the comma and the minus sign are all dropped, so neither form takes a sign or a
    // comma point.
    QTest::newRow("row: other characters are ignored")
        << false << std::string("8a,3-") << std::string("83") << std::string();
    QTest::newRow("column: other characters are ignored")
        << true << std::string("3x8") << std::string() << std::string("83");
}

void TestDecimalsModel::keys_edit_the_form_that_is_shown()
{
    QFETCH(bool, column);
    QFETCH(std::string, keys);
    QFETCH(std::string, row_answer);
    QFETCH(std::string, column_answer);
    // The fixture has no script, so start_round draws past it; these key rows don't depend on the
    // operands.
    Drill d;
    d.drill.start_round();
    if (column) {
        d.drill.open_column_form();
    }
    press(d.drill, keys);
    QCOMPARE(d.drill.row_answer(), row_answer);
    QCOMPARE(d.drill.column_answer(), column_answer);

    // Clearing empties the whole answer of the form that is shown, and only that one.
    d.drill.press_key('7');
    d.drill.clear_answer();
    // In the column case the row answer stays as the keys left it, which here is empty because
    // every key went to the column.
    QCOMPARE(d.drill.row_answer(), column ? row_answer : std::string());
    QCOMPARE(d.drill.column_answer(), std::string());
}

void TestDecimalsModel::the_column_form_copies_the_problem_in_its_format()
{
    // operand_draw and subtrahend_draw give the draws for chosen tenths. 3 － 1 is whole, so the
    // row texts "3" and "1" differ from the column texts "3.0" and "1.0".
    Drill d({minus_draw, operand_draw(30), subtrahend_draw(30, 10)}); // 3 － 1
    d.drill.start_round();
    QCOMPARE(d.drill.sign(), std::string("\uFF0D"));
    QCOMPARE(d.drill.first_row_text(), std::string("3"));
    QCOMPARE(d.drill.second_row_text(), std::string("1"));
    QVERIFY(!d.drill.is_column_open());
    // While the column form is closed its texts stay empty; they are filled when it opens.
    QCOMPARE(d.drill.column_first_text(), std::string());

    d.drill.open_column_form();
    QVERIFY(d.drill.is_column_open());
    QCOMPARE(d.drill.column_sign(), std::string("\uFF0D"));
    QCOMPARE(d.drill.column_first_text(), std::string("3.0"));
    QCOMPARE(d.drill.column_second_text(), std::string("1.0"));

    // Keys 0, point, 2 typed into the column read "2.0". Opening a form that is already open keeps
    // its answer and its texts.
    press(d.drill, "0.2");
    d.drill.open_column_form();
    QVERIFY(d.drill.is_column_open());
    QCOMPARE(d.drill.column_answer(), std::string("2.0"));
    QCOMPARE(d.drill.column_first_text(), std::string("3.0"));
}

void TestDecimalsModel::a_check_from_the_column_form_moves_its_answer_data()
{
    QTest::addColumn<std::string>("keys");
    QTest::addColumn<bool>("right");

    // The problem is 4.5 ＋ 3.8.
    QTest::newRow("3 . 8 is 8.3") << std::string("3.8") << true;
    QTest::newRow("8 . 3 is 3.8, wrong") << std::string("8.3") << false;
    QTest::newRow("3 8 is 83, wrong") << std::string("38") << false;
}

void TestDecimalsModel::a_check_from_the_column_form_moves_its_answer()
{
    QFETCH(std::string, keys);
    QFETCH(bool, right);
    Drill d({plus_draw, operand_draw(45), operand_draw(38)}); // 4.5 ＋ 3.8
    d.drill.start_round();
    // The "1" typed in the row first is replaced by the move, not added to, so the row answer then
    // equals the column answer exactly.
    press(d.drill, "1");
    d.drill.open_column_form();
    press(d.drill, keys);
    const std::string written = d.drill.column_answer();

    // The move closes the column form and empties it. The check that follows judges the moved
    // text, which stays in the row afterwards.
    d.drill.move_column_answer();
    QCOMPARE(d.drill.check_decimal_answer(), right ? CheckOutcome::correct : CheckOutcome::wrong);
    QCOMPARE(d.drill.row_answer(), written);
    QVERIFY(!d.drill.is_column_open());
    QCOMPARE(d.drill.column_answer(), std::string());
    // A count of 1 or 0 also shows that start_round reset the fixture's 99.
    QCOMPARE(int(d.correct_count), right ? 1 : 0);
}

void TestDecimalsModel::while_a_check_is_pending_the_gate_is_shut_and_keys_go_on()
{
    Drill d({plus_draw, operand_draw(45), operand_draw(38)}); // 4.5 ＋ 3.8
    d.drill.start_round();
    // start_round opens the gate at 0; a check shuts it at 1 and adds 10 to the score text for a
    // right answer.
    QCOMPARE(int(d.gate), 0);
    press(d.drill, "8.3");
    QCOMPARE(d.drill.check_decimal_answer(), CheckOutcome::correct);
    QCOMPARE(int(d.gate), 1);
    QCOMPARE(d.drill.score_text(), std::string("10"));

    // The screen's frame refuses the check while the gate is shut.
    QVERIFY(d.drill.is_busy());
    QCOMPARE(int(d.correct_count), 1);
    QCOMPARE(d.drill.problem_number(), 1);
    QCOMPARE(d.drill.score_text(), std::string("10"));
    // Still three draws, because the next problem is only drawn at after_pause.
    QCOMPARE(d.random.draws(), 3);

    // Keys and clearing go on; the column form's answer moves and the form closes before the check
    // that the frame then refuses.
    d.drill.clear_answer();
    press(d.drill, "5");
    QCOMPARE(d.drill.row_answer(), std::string("5"));
    d.drill.open_column_form();
    press(d.drill, "3.8");
    // Moving an answer does not check it, so the count stays at 1 until a check of its own.
    d.drill.move_column_answer();
    QVERIFY(!d.drill.is_column_open());
    QCOMPARE(d.drill.row_answer(), std::string("8.3"));
    QCOMPARE(d.drill.column_answer(), std::string());
    QCOMPARE(int(d.correct_count), 1);

    // What was written during the feedback goes when the next problem comes.
    QVERIFY(d.drill.after_pause());
    QCOMPARE(d.drill.row_answer(), std::string());
}

void TestDecimalsModel::the_feedback_shows_nine_frames_then_holds_the_mark_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("a right answer ends on ○") << true;
    QTest::newRow("a wrong answer ends on ×") << false;
}

// The picture lags the frame counter by one: after tick n it shows frames[(n - 1) % 3] while
// feedback_frame is n % 3. Tick 3, for example, shows the mark and sets the frame back to 0, and
// tick 9 ends on the mark.
void TestDecimalsModel::the_feedback_shows_nine_frames_then_holds_the_mark()
{
    QFETCH(bool, right);
    Drill d({minus_draw, 0.0, 0.0}); // 1 － 1
    d.drill.start_round();
    const FeedbackAnimation& feedback = d.drill.feedback();
    QVERIFY(!feedback.is_visible());
    // Before any check there is no feedback to move, so a tick is ignored and nothing shows.
    QCOMPARE(d.drill.tick(), FeedbackTick::ignored);

    // 1 － 1 is 0, so "0" is right and "1" is wrong.
    press(d.drill, right ? "0" : "1");
    QCOMPARE(d.drill.check_decimal_answer(), right ? CheckOutcome::correct : CheckOutcome::wrong);
    QCOMPARE(feedback.mark(), right ? Verdict::correct : Verdict::wrong);
    QVERIFY(feedback.is_visible());
    QCOMPARE(feedback.picture(), FeedbackPicture::frame_0);

    const FeedbackPicture frames[] = {FeedbackPicture::frame_0, FeedbackPicture::frame_1, FeedbackPicture::mark};
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(d.drill.tick(), FeedbackTick::shown);
        QCOMPARE(feedback.picture(), frames[i % 3]);
        QCOMPARE(feedback.feedback_tick(), i + 1);
        QCOMPARE(feedback.feedback_frame(), (i + 1) % 3);
    }
    // The tenth tick stops the frames and starts the hold on the mark; any later tick is ignored
    // and the mark stays.
    QCOMPARE(d.drill.tick(), FeedbackTick::stopped);
    QCOMPARE(feedback.phase(), FeedbackAnimation::Phase::holding);
    QVERIFY(feedback.is_visible());
    QCOMPARE(feedback.picture(), FeedbackPicture::mark);
    QCOMPARE(d.drill.tick(), FeedbackTick::ignored);
    QCOMPARE(feedback.picture(), FeedbackPicture::mark);

    // The feedback only returns to idle once both the pause and the hold have ended; its picture
    // is back at frame_0 with both counters at 0.
    d.drill.after_pause();
    d.drill.after_feedback_hold();
    QVERIFY(!feedback.is_visible());
    QCOMPARE(feedback.phase(), FeedbackAnimation::Phase::idle);
    QCOMPARE(feedback.picture(), FeedbackPicture::frame_0);
    QCOMPARE(feedback.feedback_tick(), 0);
    QCOMPARE(feedback.feedback_frame(), 0);
    QVERIFY(!d.drill.is_busy());
}

void TestDecimalsModel::the_gate_opens_once_the_round_and_the_feedback_have_both_moved_on_data()
{
    QTest::addColumn<bool>("pause_first");
    QTest::newRow("the check's pause ends before the hold") << true;
    QTest::newRow("the hold ends before the check's pause") << false;
}

// The pause and the hold are two separate events, and whichever comes second ends the busy state;
// the two rows try both orders.
void TestDecimalsModel::the_gate_opens_once_the_round_and_the_feedback_have_both_moved_on()
{
    QFETCH(bool, pause_first);
    Drill d({plus_draw, 0.0, 0.0, minus_draw, 0.0, 0.0}); // 1 ＋ 1, then 1 － 1
    d.drill.start_round();
    press(d.drill, "2");
    QCOMPARE(d.drill.check_decimal_answer(), CheckOutcome::correct);
    for (int i = 0; i < 10; ++i) {
        d.drill.tick();
    }
    QVERIFY(d.drill.is_busy());

    // An early pause draws problem 2 at once while the mark is still held; an early hold hides the
    // mark but leaves problem 1 in place.
    if (pause_first) {
        QVERIFY(d.drill.after_pause());
        QCOMPARE(d.drill.problem_number(), 2);
        QCOMPARE(d.drill.problem().op, DecimalOp::minus);
    } else {
        d.drill.after_feedback_hold();
        QVERIFY(!d.drill.feedback().is_visible());
        QCOMPARE(d.drill.problem_number(), 1);
    }
    // After only one of the two, the drill is still busy and the gate is still shut.
    QVERIFY(d.drill.is_busy());
    QCOMPARE(int(d.gate), 1);
    QCOMPARE(int(d.correct_count), 1);

    if (pause_first) {
        d.drill.after_feedback_hold();
    } else {
        QVERIFY(d.drill.after_pause());
    }
    QVERIFY(!d.drill.is_busy());
    QCOMPARE(int(d.gate), 0);
    QCOMPARE(d.drill.problem_number(), 2);
    QCOMPARE(d.drill.row_answer(), std::string());
    // The new problem emptied the row answer, and an empty answer is right for 1 － 1.
    QCOMPARE(d.drill.check_decimal_answer(), CheckOutcome::correct); // 1 － 1 with an empty answer
    QCOMPARE(int(d.correct_count), 2);
    // Six draws, three for each of the two problems.
    QCOMPARE(d.random.draws(), 6);
}

void TestDecimalsModel::the_column_form_opened_during_feedback_is_filled_with_the_next_problem()
{
    Drill d({plus_draw, operand_draw(45), operand_draw(38), minus_draw, operand_draw(30), subtrahend_draw(30, 10)});
    // 4.5 ＋ 3.8, then 3 － 1
    d.drill.start_round();
    press(d.drill, "8.3");
    d.drill.check_decimal_answer();

    // Opened during the feedback, the column form shows the problem that was just checked.
    d.drill.open_column_form();
    QCOMPARE(d.drill.column_sign(), std::string("\uFF0B"));
    QCOMPARE(d.drill.column_first_text(), std::string("4.5"));
    QCOMPARE(d.drill.column_second_text(), std::string("3.8"));
    press(d.drill, "9");

    run_feedback(d.drill);
    // after_pause fills the open column form with the next problem and empties its answer, so the
    // 9 typed during the feedback is dropped.
    QVERIFY(d.drill.after_pause());
    QVERIFY(d.drill.is_column_open());
    QCOMPARE(d.drill.column_sign(), std::string("\uFF0D"));
    QCOMPARE(d.drill.column_first_text(), std::string("3.0"));
    QCOMPARE(d.drill.column_second_text(), std::string("1.0"));
    QCOMPARE(d.drill.column_answer(), std::string());

    press(d.drill, "0.2");
    d.drill.move_column_answer();
    // 3 － 1 is 2, and keys 0, point, 2 read "2.0" in the column form.
    QCOMPARE(d.drill.check_decimal_answer(), CheckOutcome::correct);
    QCOMPARE(int(d.correct_count), 2);
}

void TestDecimalsModel::a_round_ends_after_ten_checks_data()
{
    QTest::addColumn<int>("right_answers");
    QTest::addColumn<std::string>("score");
    QTest::newRow("all right") << 10 << std::string("100");
    QTest::newRow("all wrong") << 0 << std::string();
    QTest::newRow("seven right") << 7 << std::string("70");
}

void TestDecimalsModel::a_round_ends_after_ten_checks()
{
    QFETCH(int, right_answers);
    QFETCH(std::string, score);
    Drill d;
    d.drill.start_round();
    QCOMPARE(int(d.correct_count), 0);
    QCOMPARE(d.drill.score_text(), std::string());
    // The fixture has no script, so every problem comes from draws past it; right_answer reads
    // each one back from the drill.
    for (int i = 1; i <= 10; ++i) {
        QCOMPARE(d.drill.problem_number(), i);
        // "99" reads as 99, above the largest result of 19.8, so it is never right.
        press(d.drill, i <= right_answers ? right_answer(d.drill) : std::string("99"));
        const CheckOutcome outcome = d.drill.check_decimal_answer();
        QCOMPARE(outcome, i <= right_answers ? CheckOutcome::correct : CheckOutcome::wrong);
        // The right answers come first, so after problem i the points are min(i, right_answers) ×
        // 10; seven right and i of 9 gives 70, and 0 points shows as an empty score.
        const int points = std::min(i, right_answers) * 10;
        QCOMPARE(d.drill.score_text(), points == 0 ? std::string() : std::to_string(points));
        run_feedback(d.drill);
        // after_pause returns false after the tenth check and ends the round without drawing an
        // eleventh problem, which keeps the draws at 30.
        QCOMPARE(d.drill.after_pause(), i < 10);
    }
    QVERIFY(d.drill.has_ended());
    QCOMPARE(int(d.correct_count), right_answers);
    QCOMPARE(d.drill.score_text(), score);
    QCOMPARE(d.random.draws(), 30);

    // Once the round has ended a check is ignored, and neither the count nor the draws move.
    press(d.drill, right_answer(d.drill));
    QCOMPARE(d.drill.check_decimal_answer(), CheckOutcome::ignored);
    QCOMPARE(int(d.correct_count), right_answers);
    QCOMPARE(d.random.draws(), 30);
}

void TestDecimalsModel::a_restart_is_taken_in_any_state_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("pause_over");
    QTest::addColumn<bool>("column_open");

    // Four ticks stop partway through the frames; ten ticks reach the hold.
    QTest::newRow("during the frames") << 4 << false << false;
    QTest::newRow("while the mark is held") << 10 << false << false;
    QTest::newRow("after the round moved on, the mark still held") << 10 << true << false;
    // Two ticks in, the column form is open and holds a key.
    QTest::newRow("with the column form open during the feedback") << 2 << false << true;
}

void TestDecimalsModel::a_restart_is_taken_in_any_state()
{
    QFETCH(int, ticks);
    QFETCH(bool, pause_over);
    QFETCH(bool, column_open);
    Drill d({minus_draw, 0.0, 0.0}); // 1 － 1
    d.drill.start_round();
    QCOMPARE(d.drill.check_decimal_answer(), CheckOutcome::correct);
    for (int i = 0; i < ticks; ++i) {
        d.drill.tick();
    }
    if (pause_over) {
        d.drill.after_pause();
    }
    if (column_open) {
        d.drill.open_column_form();
        press(d.drill, "4");
    }
    // A key goes into whichever form is shown, so the restart has an answer to drop.
    press(d.drill, "1");

    // From any of these states start_round resets the number, count, gate, score, both forms and
    // the feedback.
    d.drill.start_round();
    QCOMPARE(d.drill.problem_number(), 1);
    QCOMPARE(int(d.correct_count), 0);
    QCOMPARE(int(d.gate), 0);
    QVERIFY(!d.drill.is_busy());
    QCOMPARE(d.drill.score_text(), std::string());
    QCOMPARE(d.drill.row_answer(), std::string());
    QVERIFY(!d.drill.is_column_open());
    QCOMPARE(d.drill.column_answer(), std::string());
    QVERIFY(!d.drill.feedback().is_visible());
    QCOMPARE(d.drill.feedback().feedback_tick(), 0);
    QCOMPARE(d.drill.tick(), FeedbackTick::ignored);

    // A pause or hold of the dropped check that still lands changes nothing.
    d.drill.after_feedback_hold();
    d.drill.after_pause();
    QCOMPARE(d.drill.problem_number(), 1);
    QVERIFY(!d.drill.is_busy());
    // A check on the fresh problem is taken and counted as usual.
    QCOMPARE(d.drill.check_decimal_answer(), CheckOutcome::correct);
    QCOMPARE(int(d.correct_count), 1);
    // A hold ending that arrives while the frames still run is not taken: the phase stays running
    // and the drill stays busy.
    d.drill.after_feedback_hold();
    QCOMPARE(d.drill.feedback().phase(), FeedbackAnimation::Phase::running);
    QVERIFY(d.drill.is_busy());
}

void TestDecimalsModel::before_the_first_problem()
{
    Drill d;
    // prepare_round sets up a round with no problem. It gives a plus sign, empty operand texts and
    // a check that is ignored, and it does no draw or reseed; start_round is what draws.
    d.drill.prepare_round();
    QCOMPARE(int(d.correct_count), 0);
    QCOMPARE(int(d.gate), 0);
    QCOMPARE(d.drill.problem_number(), 1);
    QCOMPARE(d.drill.sign(), std::string("\uFF0B"));
    QCOMPARE(d.drill.first_row_text(), std::string());
    QCOMPARE(d.drill.second_row_text(), std::string());
    QCOMPARE(d.drill.check_decimal_answer(), CheckOutcome::ignored);
    QVERIFY(!d.drill.is_busy());
    QCOMPARE(d.random.draws(), 0);
    QCOMPARE(d.random.reseeds(), 0);
}

void TestDecimalsModel::the_rules_of_the_screen()
{
    // The screen's fixed rules, which the drill tests above rely on.
    const DrillRules& rules = decimals_rules();
    QCOMPARE(rules.screen, std::string("frmsyos1"));
    QVERIFY(rules.units == std::vector<int>{6});
    // A ready gate is 0, the value start_round leaves and a check changes to 1.
    QCOMPARE(int(rules.gate_ready), 0);
    // Neither keys nor the keyboard are refused while busy, which matches keys going on during the
    // feedback.
    QVERIFY(!rules.refused_while_busy.keys);
    QVERIFY(!rules.refused_while_busy.keyboard);
    // The guard trips on neither an empty text nor one of twenty digits.
    QVERIFY(!rules.guard.trips(""));
    QVERIFY(!rules.guard.trips("12345678901234567890"));
    QVERIFY(rules.has_keyboard);
    // Ten points for each right answer, as the round test's scores show.
    QCOMPARE(rules.score_text(3), std::string("30"));
    QCOMPARE(rules.menu.text, std::string("えらぶ"));
    QCOMPARE(rules.menu.name, std::string("mnufile"));
    // There is no restart menu item.
    QVERIFY(!rules.restart.has_value());
    QCOMPARE(rules.leave.text, std::string("ちがう学習をする"));
    QCOMPARE(rules.leave.name, std::string("mnutigau"));
    QCOMPARE(rules.end.text, std::string("おわる"));
    QCOMPARE(rules.end.name, std::string("mnuend"));
    QCOMPARE(rules.caption_word, std::string("小数のたし算とひき算\u3000"));
    QCOMPARE(rules.own_title, std::string("３年\u3000小数のたし算とひき算"));
    // The pause is 2000 ms.
    QCOMPARE(rules.pause_ms, 2000);
}

// QTEST_APPLESS_MAIN runs the slots without creating a QApplication; these tests build no widget.
QTEST_APPLESS_MAIN(TestDecimalsModel)
#include "test_decimals_model.moc"
