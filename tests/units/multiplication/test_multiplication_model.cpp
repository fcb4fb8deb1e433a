/*
 * Checks the multiplication drill model without a GUI, through data-driven Qt tests: how scripted
 * random draws turn into a problem, how typed answers are judged, and how a round of ten checks
 * moves the score, the gate and the problem number. Each drill test builds a Drill fixture, calls
 * start_round, types digits and calls check_answer, then after_pause before the next problem.
 */
#include "model_support.h"
#include "multiplication_model.h"

#include <QTest>

namespace {

// Members are declared in the order they must be built, since round holds correct_count and gate
// and drill holds random and round. correct_count starts at 99 so that a test can see start_round
// reset it to 0.
struct Drill {
    explicit Drill(std::initializer_list<double> values = {}) : random(values) {}
    ScriptedDraws random;
    std::int16_t correct_count = 99;
    std::int16_t gate = 0;
    DrillRound round{correct_count, gate, multiplication_rules().gate_ready};
    MultiplicationDrill drill{random, round};
};

// Turns each character into a digit by subtracting '0', so the string must hold only the
// characters 0 to 9.
void type(MultiplicationDrill& drill, const std::string& digits)
{
    for (char c : digits) {
        drill.type_digit(c - '0');
    }
}

} // namespace

class TestMultiplicationModel : public QObject {
    Q_OBJECT
private slots:
    void draws_in_order_and_range_data();
    void draws_in_order_and_range();
    void answers_data();
    void answers();
    void the_guard_data();
    void the_guard();
    void a_judged_check_shuts_the_gate_and_typing_goes_on();
    void a_round_ends_after_ten_checks_data();
    void a_round_ends_after_ten_checks();
    void restart_mid_pause_starts_again_at_problem_one();
    void the_gate_means_ready_at_one();
};

void TestMultiplicationModel::draws_in_order_and_range_data()
{
    QTest::addColumn<double>("r1");
    QTest::addColumn<double>("r2");
    QTest::addColumn<double>("r3");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");

    // Going by the rows, r1 picks the kind in thirds (0.7 * 3 = 2.1 gives kind 2), r2 picks a from
    // 1 to 9 (8/9 * 9 = 8 gives 9), and r3 picks b from 2 to 9 (0.5 * 8 = 4 gives 6). Kind 0 puts
    // tens on the left, kind 1 tens on the right, and kind 2 hundreds on the left.
    QTest::newRow("lowest draws: 10 x 2") << 0.0 << 0.0 << 0.0 << 0 << 1 << 2 << 10 << 2;
    QTest::newRow("highest draws: 900 x 9") << 0.9999 << 0.9999 << 0.9999 << 2 << 9 << 9 << 900 << 9;
    QTest::newRow("kind boundary 1/3: tens on the right") << 1.0 / 3 << 0.5 << 0.5 << 1 << 5 << 6 << 5 << 60;
    QTest::newRow("just under 1/3 stays kind 0") << 0.3333 << 0.2 << 0.2 << 0 << 2 << 3 << 20 << 3;
    QTest::newRow("order: kind, then a, then b") << 0.7 << 0.1 << 0.9 << 2 << 1 << 9 << 100 << 9;
    QTest::newRow("a and b differ in range: 8/9 and 7/8") << 0.0 << 8.0 / 9 << 7.0 / 8 << 0 << 9 << 9 << 90 << 9;
}

void TestMultiplicationModel::draws_in_order_and_range()
{
    QFETCH(double, r1);
    QFETCH(double, r2);
    QFETCH(double, r3);
    QFETCH(int, kind);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, left);
    QFETCH(int, right);
    ScriptedDraws random{r1, r2, r3};
    const auto problem = make_multiplication_problem(random);
    QCOMPARE(int(problem.kind), kind);
    QCOMPARE(int(problem.a), a);
    QCOMPARE(int(problem.b), b);
    QCOMPARE(left_factor(problem), left);
    QCOMPARE(right_factor(problem), right);
    // All three scripted values are used up and no extra draw is asked for, so a problem costs
    // exactly three draws.
    QCOMPARE(random.left(), std::size_t(0));
    QCOMPARE(random.unscripted(), 0);
}

void TestMultiplicationModel::answers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<std::string>("answer");
    QTest::addColumn<bool>("correct");

    QTest::newRow("30 x 7 is 210") << 0 << 3 << 7 << std::string("210") << true;
    QTest::newRow("4 x 60 is 240") << 1 << 4 << 6 << std::string("240") << true;
    QTest::newRow("900 x 9 is 8100") << 2 << 9 << 9 << std::string("8100") << true;
    // Leading zeros do not change the value that is judged.
    QTest::newRow("30 x 7 with a leading zero") << 0 << 3 << 7 << std::string("0210") << true;
    QTest::newRow("400 x 2 as 000800") << 2 << 4 << 2 << std::string("000800") << true;
    QTest::newRow("30 x 7 is not 21") << 0 << 3 << 7 << std::string("21") << false;
    QTest::newRow("4 x 60 is not 2400") << 1 << 4 << 6 << std::string("2400") << false;
    QTest::newRow("a six-digit answer is judged, and wrong") << 2 << 9 << 9 << std::string("810000") << false;
}

void TestMultiplicationModel::answers()
{
    QFETCH(int, kind);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(std::string, answer);
    QFETCH(bool, correct);
    MultiplicationProblem problem;
    problem.kind = static_cast<std::int16_t>(kind);
    problem.a = static_cast<std::int16_t>(a);
    problem.b = static_cast<std::int16_t>(b);
    const Verdict expected = correct ? Verdict::correct : Verdict::wrong;
    QCOMPARE(check_multiplication_answer(problem, answer), expected);
}

void TestMultiplicationModel::the_guard_data()
{
    QTest::addColumn<std::string>("answer");
    QTest::addColumn<bool>("refused");
    // An empty answer or one longer than six digits is refused rather than judged.
    QTest::newRow("empty") << std::string() << true;
    QTest::newRow("six digits are judged") << std::string("123456") << false;
    QTest::newRow("seven digits are refused") << std::string("1234567") << true;
    QTest::newRow("eight digits are refused") << std::string("12345678") << true;
}

void TestMultiplicationModel::the_guard()
{
    QFETCH(std::string, answer);
    QFETCH(bool, refused);
    // Draws of 0.0 give 10 x 2, so the right answer is 20.
    Drill d({0.0, 0.0, 0.0}); // 10 x 2
    d.drill.start_round();
    type(d.drill, answer);
    const CheckOutcome outcome = d.drill.check_answer();
    if (refused) {
        QCOMPARE(outcome, CheckOutcome::refused_guard);
        // A refusal empties the answer, leaves the gate open and keeps the same problem on screen.
        QCOMPARE(d.drill.answer(), std::string());
        QVERIFY(!d.drill.is_busy());
        QCOMPARE(d.drill.problem_number(), 1);
        QCOMPARE(d.drill.left_text(), std::string("10"));
    } else {
        // 123456 is not 20, so it is judged and marked wrong, which shuts the gate like any judged
        // check.
        QCOMPARE(outcome, CheckOutcome::wrong);
        QVERIFY(d.drill.is_busy());
    }
}

void TestMultiplicationModel::a_judged_check_shuts_the_gate_and_typing_goes_on()
{
    Drill d({0.0, 0.0, 0.0});
    d.drill.start_round();
    type(d.drill, "20");
    QCOMPARE(d.drill.check_answer(), CheckOutcome::correct);
    // The screen's frame refuses a second check while the gate is shut.
    QVERIFY(d.drill.is_busy());
    QCOMPARE(d.drill.correct_count(), 1);
    // Typing goes on during the pause (the frame gates the on-screen keys, not the keyboard).
    d.drill.type_digit(7);
    QCOMPARE(d.drill.answer(), std::string("207"));
    d.drill.clear_answer();
    QCOMPARE(d.drill.answer(), std::string());
}

void TestMultiplicationModel::a_round_ends_after_ten_checks_data()
{
    QTest::addColumn<int>("right_answers");
    QTest::newRow("all right") << 10;
    QTest::newRow("all wrong") << 0;
    QTest::newRow("seven right") << 7;
}

void TestMultiplicationModel::a_round_ends_after_ten_checks()
{
    QFETCH(int, right_answers);
    // No values are scripted, so the loop reads each problem back from the drill instead of
    // predicting it.
    Drill d;
    d.drill.start_round();
    QCOMPARE(d.correct_count, 0);
    for (int i = 1; i <= 10; ++i) {
        QCOMPARE(d.drill.problem_number(), i);
        const int product = multiplication_answer(d.drill.problem());
        // Adding one to the product always gives a wrong answer.
        type(d.drill, std::to_string(i <= right_answers ? product : product + 1));
        const CheckOutcome outcome = d.drill.check_answer();
        QCOMPARE(outcome, i <= right_answers ? CheckOutcome::correct : CheckOutcome::wrong);
        // Right answers come first, so with seven right, check 9 shows "×" and after_pause then
        // shows min(9, 7) * 10 = 70てん. after_pause returns true for the first nine checks and
        // false after the tenth.
        QCOMPARE(d.drill.score_text(), i <= right_answers ? std::to_string(i * 10) + "てん" : std::string("×"));
        QCOMPARE(d.drill.after_pause(), i < 10);
        QCOMPARE(d.drill.score_text(), std::to_string(std::min(i, right_answers) * 10) + "てん");
    }
    QVERIFY(d.drill.has_ended());
    QCOMPARE(int(d.correct_count), right_answers);
}

void TestMultiplicationModel::restart_mid_pause_starts_again_at_problem_one()
{
    Drill d;
    d.drill.start_round();
    for (int i = 0; i < 3; ++i) {
        type(d.drill, std::to_string(multiplication_answer(d.drill.problem())));
        d.drill.check_answer();
        d.drill.after_pause();
    }
    // Every product is at least 20 (10 x 2 or 1 x 20), so "1" is always wrong.
    type(d.drill, "1");
    QCOMPARE(d.drill.check_answer(), CheckOutcome::wrong);
    // The restart comes while the pause after a wrong check is still pending.
    d.drill.start_round();
    QCOMPARE(d.drill.problem_number(), 1);
    QCOMPARE(int(d.correct_count), 0);
    QCOMPARE(d.drill.score_text(), std::string());
    QVERIFY(!d.drill.is_busy());
    QCOMPARE(d.drill.answer(), std::string());
}

void TestMultiplicationModel::the_gate_means_ready_at_one()
{
    Drill d({0.0, 0.0, 0.0});
    d.drill.start_round();
    QCOMPARE(int(d.gate), 1);
    // "3" is wrong for 10 x 2, which shows that a wrong check shuts the gate as well.
    type(d.drill, "3");
    d.drill.check_answer();
    QCOMPARE(int(d.gate), 0);
    d.drill.after_pause();
    QCOMPARE(int(d.gate), 1);
}

// The tests need no QApplication, since the model has no widgets.
QTEST_APPLESS_MAIN(TestMultiplicationModel)
#include "test_multiplication_model.moc"
