/*
 * Tests the division drill model and its draw and verdict functions without widgets, feeding every
 * random number from a script. The Drill fixture joins the scripted source, a correct count and an
 * input gate into a DrillRound and a DivisionDrill. open() does what the screen does at load and
 * at activation: the round is prepared first (three slots, a second seeding, three digits), and
 * then the first problem is drawn. The draw helpers turn each intended integer into a real that
 * lands safely inside its step, so a scripted list reads as the problems and marks it yields. Each
 * test then walks the drill through checks, pauses, the number question and restarts. It compares
 * counters, texts and how many draws and seedings were taken.
 */
#include "division_model.h"
#include "model_support.h"

#include <QTest>

#include <vector>

namespace {

// The real that makes floor(10 x r) give the mark index i.
double slot_draw(int i)
{
    // The added 0.05 puts r in the middle of its tenth, away from a boundary where rounding could
    // drop the floor: i = 7 gives 0.75, 10 × 0.75 = 7.5, floor 7.
    return i / 10.0 + 0.05;
}

// The real that makes floor(9 x r) + 1 give v, for digits and for divisors and quotients 1 to 9.
double nine_draw(int v)
{
    // The extra 0.01 keeps 9 × r above v − 1 despite rounding: v = 7 gives 0.6767, 9 × r = 6.09,
    // floor 6, plus 1 is 7.
    return (v - 1) / 9.0 + 0.01;
}

// All slot draws come first and then all digits, the order draw_hidden_number takes them in. The
// second seeding falls between the two groups, as hidden_numbers checks.
std::vector<double> hidden_draws(const QList<int>& slot_indexes, const QList<int>& digits)
{
    std::vector<double> values;
    for (const int i : slot_indexes) {
        values.push_back(slot_draw(i));
    }
    for (const int v : digits) {
        values.push_back(nine_draw(v));
    }
    return values;
}

// The opening of every drill below: slots 7, 2, 4 with digits 5, 8, 1, so marks 2, 4 and 7 hold
// 8, 1 and 5 and the hidden number is 815. Problems left unscripted come out as 1 ÷ 1.
const QList<int> opening_slots{7, 2, 4};
const QList<int> opening_digits{5, 8, 1};

// A restart's draws: the problem 63 ÷ 7, then slots 1, 3, 5 with digits 2, 2, 3: the number 223.
std::vector<double> restart_draws()
{
    // Unlike the opening, a restart draws its problem before the hidden number, so the divisor and
    // quotient lead the list.
    std::vector<double> values{nine_draw(7), nine_draw(9)};
    const std::vector<double> hidden = hidden_draws({1, 3, 5}, {2, 2, 3});
    values.insert(values.end(), hidden.begin(), hidden.end());
    return values;
}

// correct_count starts at 99 and gate at 1 so the tests can see prepare_round reset both to 0.
// round and drill are built from the members declared above them, which C++ constructs first. The
// tests read correct_count and gate after drill calls and expect them to change, so round works on
// these two fields themselves.
struct Drill {
    Drill() { random.script(hidden_draws(opening_slots, opening_digits)); }
    ScriptedDraws random;
    std::int16_t correct_count = 99;
    std::int16_t gate = 1;
    DrillRound round{correct_count, gate, division_rules().gate_ready};
    // The range 1 to 9 is the one the problems table uses for its ordinary rows.
    DivisionDrill drill{random, round, 1, 9};

    // The screen opens and becomes active.
    void open()
    {
        drill.prepare_round();
        drill.make_division_problem();
    }
    // Keypad digits while the gate lets them through: into a shown number question, and the answer.
    void answer(const std::string& digits)
    {
        // Each digit is offered to both targets, as a keypad press is. The tests show that
        // add_to_number_text takes nothing while no number question is up and that type_digit does
        // not reach the number text.
        for (const char c : digits) {
            drill.add_to_number_text(c - '0');
            drill.type_digit(c - '0');
        }
    }
    // One problem answered right or wrong, pause included.
    void answer_problem(bool right)
    {
        // The wrong answer (q + 1) % 10 always differs from a quotient of 1 to 9. A quotient of 9
        // gives 0, which the guard judges rather than refuses.
        const int quotient = drill.problem().quotient;
        answer(std::to_string(right ? quotient : (quotient + 1) % 10));
        QCOMPARE(drill.check_division_answer(), right ? CheckOutcome::correct : CheckOutcome::wrong);
        // Ending the pause moves on to the next problem: answered_count rises by one and the gate
        // reopens.
        drill.after_pause();
    }
    // Ten problems, the first `right` of them right: the number question is then shown.
    void finish_round(int right)
    {
        for (int i = 0; i < DrillRound::length; ++i) {
            answer_problem(i < right);
        }
    }
};

// The score is ten points per right answer with a trailing space, e.g. 3 gives "30てん ". The model
// shows an empty text, not "0てん ", while nothing is right, so the tests compare with std::string()
// there.
std::string score(int correct)
{
    return std::to_string(correct * 10) + "てん ";
}

} // namespace

class TestDivisionModel : public QObject {
    Q_OBJECT
private slots:
    void problems_data();
    void problems();
    void answers_data();
    void answers();
    void the_guard_data();
    void the_guard();
    void hidden_numbers_data();
    void hidden_numbers();
    void opening_hides_three_digits_and_no_problem();
    void a_check_shows_its_mark_data();
    void a_check_shows_its_mark();
    void a_round_of_ten_ends_in_the_number_question_data();
    void a_round_of_ten_ends_in_the_number_question();
    void a_judged_check_shuts_the_gate_until_the_pause_ends();
    void the_keypad_feeds_the_number_question();
    void the_number_question_data();
    void the_number_question();
    void restart_in_any_state_data();
    void restart_in_any_state();
    void a_restart_asks_the_new_number_after_the_new_round();
    void after_a_restart_the_old_box_takes_nothing();
};

void TestDivisionModel::problems_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<double>("r1");
    QTest::addColumn<double>("r2");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<int>("quotient");
    QTest::addColumn<int>("dividend");

    QTest::newRow("lowest draws: 1 ÷ 1") << 1 << 9 << 0.0 << 0.0 << 1 << 1 << 1;
    QTest::newRow("highest draws: 81 ÷ 9") << 1 << 9 << 0.9999 << 0.9999 << 9 << 9 << 81;
    QTest::newRow("divisor first, then quotient: 63 ÷ 7") << 1 << 9 << nine_draw(7) << nine_draw(9) << 7 << 9 << 63;
    // floor(9 × 2/9) comes out as 2 here, so the divisor is 2 + 1 = 3.
    QTest::newRow("a draw of exactly 2/9 gives 3") << 1 << 9 << 2.0 / 9 << 0.0 << 3 << 1 << 3;
    // Four values: floor(4 × 0.9999) = 3 gives 2 + 3 = 5, floor(4 × 0.25) = 1 gives 3, and 5 × 3 =
    // 15.
    QTest::newRow("divisors 2 to 5 draw from four values") << 2 << 5 << 0.9999 << 0.25 << 5 << 3 << 15;
    // A range of 0 to 0 falls back to 1 to 9: 0.9999 gives 9 and 0.0 gives 1, so 9 ÷ 9 with a
    // dividend of 9.
    QTest::newRow("the unset range 0 to 0 gives 1 to 9, never 0 ÷ 0") << 0 << 0 << 0.9999 << 0.0 << 9 << 1 << 9;
    QTest::newRow("crossed ends give 1 to 9") << 9 << 1 << 0.5 << 0.5 << 5 << 5 << 25;
    QTest::newRow("three-digit quotients give 1 to 9") << 1 << 100 << 0.9999 << 0.9999 << 9 << 9 << 81;
    // 10 to 99 has 90 values: floor(90 × 0.9999) = 89 gives 10 + 89 = 99, 0.0 gives 10, and the
    // dividend is 990.
    QTest::newRow("two-digit quotients are kept") << 10 << 99 << 0.9999 << 0.0 << 99 << 10 << 990;
}

void TestDivisionModel::problems()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(double, r1);
    QFETCH(double, r2);
    QFETCH(int, divisor);
    QFETCH(int, quotient);
    QFETCH(int, dividend);
    ScriptedDraws random{r1, r2};
    const DivisionProblem problem = draw_division_problem(random, {min, max});
    QCOMPARE(int(problem.divisor), divisor);
    QCOMPARE(int(problem.quotient), quotient);
    QCOMPARE(int(problem.dividend), dividend);
    // A problem takes exactly two draws and never reseeds the source.
    QCOMPARE(random.draws(), 2);
    QCOMPARE(random.unscripted(), 0);
    QCOMPARE(random.reseeds(), 0);
}

void TestDivisionModel::answers_data()
{
    QTest::addColumn<int>("divisor");
    QTest::addColumn<int>("quotient");
    QTest::addColumn<std::string>("answer");
    QTest::addColumn<bool>("right");

    // The typed text is judged by its value against the quotient, so "09" counts as 9 and the
    // divisor, though it appears in the problem, is wrong.
    QTest::newRow("63 ÷ 7 answered 9") << 7 << 9 << std::string("9") << true;
    QTest::newRow("63 ÷ 7 answered 09") << 7 << 9 << std::string("09") << true;
    QTest::newRow("63 ÷ 7 answered 7, the divisor") << 7 << 9 << std::string("7") << false;
    QTest::newRow("63 ÷ 7 answered 0") << 7 << 9 << std::string("0") << false;
    QTest::newRow("8 ÷ 8 answered 1") << 8 << 1 << std::string("1") << true;
    QTest::newRow("8 ÷ 8 answered 10") << 8 << 1 << std::string("10") << false;
    QTest::newRow("nothing typed reads 0") << 7 << 9 << std::string() << false;
}

void TestDivisionModel::answers()
{
    QFETCH(int, divisor);
    QFETCH(int, quotient);
    QFETCH(std::string, answer);
    QFETCH(bool, right);
    DivisionProblem problem;
    problem.divisor = static_cast<std::int16_t>(divisor);
    problem.quotient = static_cast<std::int16_t>(quotient);
    // The dividend is set to divisor × quotient so the hand-built problem is one the drawing could
    // produce.
    problem.dividend = static_cast<std::int16_t>(divisor * quotient);
    QCOMPARE(division_verdict(problem, answer), right ? Verdict::correct : Verdict::wrong);
}

void TestDivisionModel::the_guard_data()
{
    QTest::addColumn<std::string>("typed");
    QTest::addColumn<CheckOutcome>("outcome");

    // The guard goes by length: one or two characters are judged, while empty text or three and
    // more are refused. "009" is refused although its value is right.
    QTest::newRow("nothing typed is refused") << std::string() << CheckOutcome::refused_guard;
    QTest::newRow("one digit is judged") << std::string("9") << CheckOutcome::correct;
    QTest::newRow("two digits with a leading zero are judged") << std::string("09") << CheckOutcome::correct;
    QTest::newRow("0 is judged, and wrong") << std::string("0") << CheckOutcome::wrong;
    QTest::newRow("10 is judged, and wrong") << std::string("10") << CheckOutcome::wrong;
    QTest::newRow("100 is refused") << std::string("100") << CheckOutcome::refused_guard;
    QTest::newRow("009 is refused although it reads 9") << std::string("009") << CheckOutcome::refused_guard;
    QTest::newRow("four digits are refused") << std::string("1234") << CheckOutcome::refused_guard;
}

void TestDivisionModel::the_guard()
{
    QFETCH(std::string, typed);
    QFETCH(CheckOutcome, outcome);
    Drill d;
    // These two draws follow the fixture's six opening ones, so the first problem is 63 ÷ 7.
    d.random.script({nine_draw(7), nine_draw(9)});
    d.open();
    QCOMPARE(d.drill.dividend_text(), std::string("63"));
    d.answer(typed);
    QCOMPARE(d.drill.check_division_answer(), outcome);
    if (outcome == CheckOutcome::refused_guard) {
        // A refusal clears the answer and leaves everything else as it was. The gate stays open,
        // nothing is counted, no mark shows and the same problem stays up.
        QCOMPARE(d.drill.answer_text(), std::string());
        QCOMPARE(int(d.gate), 0);
        QCOMPARE(d.drill.answered_count(), 0);
        QCOMPARE(int(d.correct_count), 0);
        QVERIFY(!d.drill.progress_marks()[0].shown);
        QCOMPARE(d.drill.dividend_text(), std::string("63"));
        QCOMPARE(d.drill.divisor_text(), std::string("7"));
        // Six draws for the opening and two for the problem: a refusal draws no new problem.
        QCOMPARE(d.random.draws(), 8);
    } else {
        // A judged answer, right or wrong, shuts the gate for the feedback pause and shows mark 0.
        QCOMPARE(int(d.gate), 1);
        QVERIFY(d.drill.progress_marks()[0].shown);
    }
}

void TestDivisionModel::hidden_numbers_data()
{
    QTest::addColumn<QList<int>>("slot_draws");
    QTest::addColumn<QList<int>>("digit_draws");
    QTest::addColumn<QList<int>>("drawn_slots");
    QTest::addColumn<int>("number");

    // The digits go to the slots in drawing order and are read over the marks from left to right.
    // Slots 2, 4, 7 hold 8, 1, 5, giving 815.
    QTest::newRow("slots 7, 2, 4 and digits 5, 8, 1 give 815")
        << QList<int>{7, 2, 4} << QList<int>{5, 8, 1} << QList<int>{7, 2, 4} << 815;
    QTest::newRow("rising slots read in drawing order")
        << QList<int>{0, 5, 9} << QList<int>{3, 1, 4} << QList<int>{0, 5, 9} << 314;
    // Slot 0 gets 4, slot 5 gets 1 and slot 9 gets 3, so the marks read 413.
    QTest::newRow("falling slots read backwards")
        << QList<int>{9, 5, 0} << QList<int>{3, 1, 4} << QList<int>{9, 5, 0} << 413;
    // All three slots are drawn before any comparison, so the 5 drawn for c is used up and thrown
    // away. The new b and c are 6 and 1: slots 1, 3, 6 hold 3, 1, 2, giving 312.
    QTest::newRow("b equal to a: b and c drawn again, a kept")
        << QList<int>{3, 3, 5, 6, 1} << QList<int>{1, 2, 3} << QList<int>{3, 6, 1} << 312;
    QTest::newRow("c equal to a: b and c drawn again")
        << QList<int>{4, 8, 4, 8, 2} << QList<int>{9, 8, 7} << QList<int>{4, 8, 2} << 798;
    QTest::newRow("b equal to c: both drawn again")
        << QList<int>{1, 6, 6, 2, 3} << QList<int>{4, 5, 6} << QList<int>{1, 2, 3} << 456;
    // 5, 5, 5 clash, and so do 5, 0 (b = a) and 7, 7 (b = c). Then 0, 9 settle it, and slots 0, 5,
    // 9 hold 3, 2, 4.
    QTest::newRow("drawn again until all three differ")
        << QList<int>{5, 5, 5, 5, 0, 7, 7, 0, 9} << QList<int>{2, 3, 4} << QList<int>{5, 0, 9} << 324;
    QTest::newRow("digits may repeat: 552") << QList<int>{2, 4, 6} << QList<int>{5, 5, 2} << QList<int>{2, 4, 6} << 552;
    QTest::newRow("highest digits: 999") << QList<int>{8, 0, 1} << QList<int>{9, 9, 9} << QList<int>{8, 0, 1} << 999;
}

void TestDivisionModel::hidden_numbers()
{
    QFETCH(QList<int>, slot_draws);
    QFETCH(QList<int>, digit_draws);
    QFETCH(QList<int>, drawn_slots);
    QFETCH(int, number);
    ScriptedDraws random;
    random.script(hidden_draws(slot_draws, digit_draws));
    const HiddenNumber hidden = draw_hidden_number(random);
    QCOMPARE(QList<int>(hidden.hidden_slots.begin(), hidden.hidden_slots.end()), drawn_slots);
    // The digits come back in drawing order, not in mark order, so they match the scripted digits
    // as given.
    QCOMPARE(QList<int>(hidden.digits.begin(), hidden.digits.end()), digit_draws);
    QCOMPARE(int(hidden.number), number);
    // The second seeding comes after the last slot draw and before the first digit.
    QCOMPARE(random.reseed_marks(), std::vector<int>{int(slot_draws.size())});
    // The draws match the script exactly: every scripted value is used and none is needed beyond
    // it.
    QCOMPARE(random.left(), std::size_t(0));
    QCOMPARE(random.unscripted(), 0);
}

void TestDivisionModel::opening_hides_three_digits_and_no_problem()
{
    Drill d;
    d.drill.prepare_round();
    // The source is seeded before the first slot draw and again after the third, before the
    // digits.
    QCOMPARE(d.random.reseed_marks(), (std::vector<int>{0, 3}));
    QCOMPARE(d.random.draws(), 6);
    QCOMPARE(int(d.drill.hidden_number()), 815);
    // The hidden digits are already in the mark texts, but no mark is shown until its problem is
    // checked.
    const std::vector<std::string> texts{"○", "○", "8", "○", "1", "○", "○", "5", "○", "○"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QCOMPARE(d.drill.progress_marks()[i].text, texts[i]);
        QVERIFY(!d.drill.progress_marks()[i].shown);
    }
    QCOMPARE(int(d.correct_count), 0);
    QCOMPARE(int(d.gate), 0);
    QCOMPARE(d.drill.answered_count(), 0);
    QCOMPARE(d.drill.dividend_text(), std::string());
    QCOMPARE(d.drill.divisor_text(), std::string());
    QCOMPARE(d.drill.score_text(), std::string());
    // After prepare_round alone the answer area is shown but the problem labels are empty. A check
    // has nothing to judge, so it is ignored.
    QVERIFY(d.drill.answer_shown());
    QVERIFY(!d.drill.number_question_shown());
    QCOMPARE(d.drill.check_division_answer(), CheckOutcome::ignored);

    d.random.script({nine_draw(7), nine_draw(9)});
    d.drill.make_division_problem();
    QCOMPARE(d.drill.dividend_text(), std::string("63"));
    QCOMPARE(d.drill.divisor_text(), std::string("7"));
    // Drawing the problem takes the next two scripted values, after the six of the opening.
    QCOMPARE(d.random.draws(), 8);
}

void TestDivisionModel::a_check_shows_its_mark_data()
{
    QTest::addColumn<int>("answered_before");
    QTest::addColumn<bool>("right");
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("score");

    // Only the opening is scripted, so every problem here is 1 ÷ 1. Mark 0 hides no digit, so a
    // right answer shows its plain ○.
    QTest::newRow("right on the first problem shows plain mark 0") << 0 << true << std::string("○") << score(1);
    QTest::newRow("wrong on the first problem shows ×") << 0 << false << std::string("×") << std::string();
    QTest::newRow("right at hidden mark 2 shows its digit 8") << 2 << true << std::string("8") << score(3);
    // The score counts the two right answers before this one. The × replaces digit 8, and the
    // marks can no longer spell the number.
    QTest::newRow("wrong at hidden mark 2 covers its digit for good") << 2 << false << std::string("×") << score(2);
    QTest::newRow("right at hidden mark 7 shows its digit 5") << 7 << true << std::string("5") << score(8);
}

void TestDivisionModel::a_check_shows_its_mark()
{
    QFETCH(int, answered_before);
    QFETCH(bool, right);
    QFETCH(std::string, text);
    QFETCH(std::string, score);
    Drill d;
    d.open();
    for (int i = 0; i < answered_before; ++i) {
        d.answer_problem(true);
    }
    // With problems of 1 ÷ 1, "1" is right and "2" wrong.
    d.answer(right ? "1" : "2");
    QCOMPARE(d.drill.check_division_answer(), right ? CheckOutcome::correct : CheckOutcome::wrong);
    const auto& marks = d.drill.progress_marks();
    const auto at = static_cast<std::size_t>(answered_before);
    QVERIFY(marks[at].shown);
    QCOMPARE(marks[at].text, text);
    // A check shows only its own mark; later marks stay hidden.
    for (std::size_t i = at + 1; i < marks.size(); ++i) {
        QVERIFY(!marks[i].shown);
    }
    QCOMPARE(d.drill.score_text(), score);
    QCOMPARE(int(d.gate), 1);
    QCOMPARE(d.drill.hidden_number(), std::int16_t(815));

    // after_pause returns true while problems remain in the round. The mark and score set by the
    // check survive the pause.
    QVERIFY(d.drill.after_pause());
    QCOMPARE(marks[at].text, text);
    QCOMPARE(d.drill.score_text(), score);
    QCOMPARE(d.drill.answered_count(), answered_before + 1);
    QCOMPARE(int(d.gate), 0);
}

void TestDivisionModel::a_round_of_ten_ends_in_the_number_question_data()
{
    QTest::addColumn<int>("right_answers");
    QTest::newRow("all right") << 10;
    QTest::newRow("all wrong") << 0;
    QTest::newRow("seven right, then three wrong") << 7;
}

void TestDivisionModel::a_round_of_ten_ends_in_the_number_question()
{
    QFETCH(int, right_answers);
    Drill d;
    d.open();
    for (int i = 0; i < DrillRound::length; ++i) {
        const bool right = i < right_answers;
        d.answer(right ? "1" : "2");
        d.drill.check_division_answer();
        // The right answers come first, so after problem i the score counts min(i + 1,
        // right_answers) of them. It stays empty while that count is zero.
        QCOMPARE(d.drill.score_text(),
                 std::min(i + 1, right_answers) > 0 ? score(std::min(i + 1, right_answers)) : std::string());
        // The tenth pause returns false: no next problem is drawn, and the number question
        // follows.
        QCOMPARE(d.drill.after_pause(), i < DrillRound::length - 1);
    }
    QCOMPARE(d.drill.answered_count(), 10);
    QCOMPARE(int(d.correct_count), right_answers);
    QCOMPARE(int(d.gate), 0);
    QVERIFY(!d.drill.answer_shown());
    QVERIFY(d.drill.number_question_shown());
    // The opening and ten problems: no problem is drawn after the tenth.
    QCOMPARE(d.random.draws(), 6 + 2 * 10);
    const std::vector<std::string> hidden{"○", "○", "8", "○", "1", "○", "○", "5", "○", "○"};
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        QVERIFY(d.drill.progress_marks()[i].shown);
        // A right check uncovers the mark's own text, a digit or ○, and a wrong one turns it into
        // ×.
        QCOMPARE(d.drill.progress_marks()[i].text, int(i) < right_answers ? hidden[i] : std::string("×"));
    }

    const std::string score_at_end = d.drill.score_text();
    d.answer("1");
    // Once the round is over, a check is ignored and changes neither the score nor the gate.
    QCOMPARE(d.drill.check_division_answer(), CheckOutcome::ignored);
    QCOMPARE(d.drill.score_text(), score_at_end);
    QCOMPARE(int(d.correct_count), right_answers);
    QCOMPARE(int(d.gate), 0);
    QVERIFY(!d.drill.after_pause());
    QCOMPARE(d.drill.answered_count(), 10);
}

void TestDivisionModel::a_judged_check_shuts_the_gate_until_the_pause_ends()
{
    Drill d;
    d.open();
    d.answer("1");
    QCOMPARE(d.drill.check_division_answer(), CheckOutcome::correct);
    // The screen's frame refuses keys, the keyboard and checks while the gate is shut.
    QVERIFY(d.drill.is_busy());
    // The judged answer stays on show through the pause, and the next mark is still hidden.
    QCOMPARE(d.drill.answer_text(), std::string("1"));
    QCOMPARE(int(d.correct_count), 1);
    QCOMPARE(d.drill.score_text(), score(1));
    QVERIFY(!d.drill.progress_marks()[1].shown);

    QVERIFY(d.drill.after_pause());
    QVERIFY(!d.drill.is_busy());
    QCOMPARE(d.drill.answer_text(), std::string());
    d.answer("5");
    d.drill.type_digit(3);
    QCOMPARE(d.drill.answer_text(), std::string("53"));
    // Backspace empties the whole answer, not just its last digit.
    d.drill.type_backspace();
    QCOMPARE(d.drill.answer_text(), std::string());
}

void TestDivisionModel::the_keypad_feeds_the_number_question()
{
    Drill d;
    d.open();
    // finish_round(0) still brings up the number question: the round ends after ten checks
    // whatever they scored.
    d.finish_round(0);
    d.answer("81");
    QCOMPARE(d.drill.number_text(), std::string("81"));
    // The keyboard reaches the number through the text box, which hands its text over itself.
    d.drill.type_digit(5);
    // type_digit alone leaves the number text alone.
    QCOMPARE(d.drill.number_text(), std::string("81"));
    // set_number_text replaces the text; the keypad then appends to it.
    d.drill.set_number_text("815");
    d.answer("5");
    QCOMPARE(d.drill.number_text(), std::string("8155"));
    // clear_answer also empties the number text while the question is up.
    d.drill.clear_answer();
    QCOMPARE(d.drill.number_text(), std::string());
}

void TestDivisionModel::the_number_question_data()
{
    QTest::addColumn<std::string>("typed");
    QTest::addColumn<std::string>("keypad");
    QTest::addColumn<bool>("right");

    QTest::newRow("815 typed in the order of the marks") << std::string("815") << std::string() << true;
    // The number is read in mark order, so drawing order (5, 8, 1 in slots 7, 2, 4) is wrong.
    QTest::newRow("581 typed in the order the digits were drawn") << std::string("581") << std::string() << false;
    QTest::newRow("the right digits in another order: 158") << std::string("158") << std::string() << false;
    QTest::newRow("nothing typed") << std::string() << std::string() << false;
    QTest::newRow("81 typed and 5 from the keypad") << std::string("81") << std::string("5") << true;
    QTest::newRow("815 all from the keypad") << std::string() << std::string("815") << true;
    // Four characters are wrong even though their value is 815.
    QTest::newRow("0815 from the keypad, too long") << std::string() << std::string("0815") << false;
    QTest::newRow("815 typed and one more digit from the keypad") << std::string("815") << std::string("5") << false;
}

void TestDivisionModel::the_number_question()
{
    QFETCH(std::string, typed);
    QFETCH(std::string, keypad);
    QFETCH(bool, right);
    Drill d;
    d.open();
    d.finish_round(10);
    QCOMPARE(int(d.correct_count), 10);
    d.drill.set_number_text(typed);
    d.answer(keypad);
    // A wrong number restarts the round at once. These draws give it the problem 63 ÷ 7 and the
    // number 223.
    d.random.script(restart_draws());
    const int draws_before = d.random.draws();

    QCOMPARE(d.drill.check_hidden_number(), right ? CheckOutcome::correct : CheckOutcome::wrong);
    if (right) {
        QVERIFY(d.drill.has_succeeded());
        QCOMPARE(int(d.correct_count), 10);
        QVERIFY(d.drill.number_question_shown());
        // The closing pause: nothing the pupil does changes anything any more.
        QCOMPARE(d.drill.check_hidden_number(), CheckOutcome::ignored);
        QCOMPARE(d.drill.check_division_answer(), CheckOutcome::ignored);
        d.answer("3");
        d.drill.clear_answer();
        // During the closing pause clear_answer does nothing, so the number text stays as typed.
        QCOMPARE(d.drill.number_text(), typed + keypad);
        // Success draws nothing; only a failed number goes on to draw a new round.
        QCOMPARE(d.random.draws(), draws_before);
        QCOMPARE(int(d.correct_count), 10);
        return;
    }
    QVERIFY(!d.drill.has_succeeded());
    QVERIFY(!d.drill.number_question_shown());
    QVERIFY(d.drill.answer_shown());
    QCOMPARE(int(d.correct_count), 0);
    QCOMPARE(d.drill.answered_count(), 0);
    QCOMPARE(int(d.gate), 0);
    QCOMPARE(d.drill.score_text(), std::string());
    QCOMPARE(d.drill.number_text(), std::string());
    // A failed number leaves a new round with its first problem already drawn, so the pupil can
    // answer at once.
    QCOMPARE(d.drill.dividend_text(), std::string("63"));
    QCOMPARE(int(d.drill.hidden_number()), 223);
    QCOMPARE(d.random.left(), std::size_t(0));
}

void TestDivisionModel::restart_in_any_state_data()
{
    QTest::addColumn<QString>("state");

    QTest::newRow("before any check") << "opened";
    QTest::newRow("during the feedback pause of a right answer") << "pending";
    QTest::newRow("halfway through the round") << "halfway";
    QTest::newRow("with the number question shown") << "question";
    QTest::newRow("during the closing pause after success") << "success";
}

void TestDivisionModel::restart_in_any_state()
{
    QFETCH(QString, state);
    Drill d;
    d.open();
    if (state == "pending") {
        d.answer("1");
        QCOMPARE(d.drill.check_division_answer(), CheckOutcome::correct);
    } else if (state == "halfway") {
        for (int i = 0; i < 5; ++i) {
            d.answer_problem(true);
        }
    } else if (state == "question" || state == "success") {
        d.finish_round(10);
        if (state == "success") {
            d.drill.set_number_text("815");
            QCOMPARE(d.drill.check_hidden_number(), CheckOutcome::correct);
        }
    }
    // The restart's eight draws are queued after whatever the chosen state has used.
    d.random.script(restart_draws());
    const int draws_before = d.random.draws();

    d.drill.restart_division_round();
    QCOMPARE(int(d.correct_count), 0);
    QCOMPARE(int(d.gate), 0);
    QCOMPARE(d.drill.answered_count(), 0);
    QVERIFY(!d.drill.has_succeeded());
    QCOMPARE(d.drill.score_text(), std::string());
    QCOMPARE(d.drill.answer_text(), std::string());
    QCOMPARE(d.drill.number_text(), std::string());
    QVERIFY(d.drill.answer_shown());
    // The new round starts with its problem in full view, whatever showed before.
    QVERIFY(!d.drill.number_question_shown());
    // The problem, the slots, the second seeding, the digits.
    QCOMPARE(d.random.draws(), draws_before + 8);
    // The second seeding comes after the problem's two draws and the three slot draws.
    QCOMPARE(d.random.reseed_marks().back(), draws_before + 5);
    QCOMPARE(d.drill.dividend_text(), std::string("63"));
    QCOMPARE(int(d.drill.hidden_number()), 223);
    // Slots 1, 3 and 5 hold 2, 2 and 3, read left to right as 223.
    const std::vector<std::string> texts{"○", "2", "○", "2", "○", "3", "○", "○", "○", "○"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QCOMPARE(d.drill.progress_marks()[i].text, texts[i]);
        QVERIFY(!d.drill.progress_marks()[i].shown);
    }

    // The pause of a check from before the restart, should it still end, changes nothing.
    QVERIFY(d.drill.after_pause());
    QCOMPARE(d.drill.answered_count(), 0);
    QCOMPARE(d.random.draws(), draws_before + 8);
    QCOMPARE(d.drill.dividend_text(), std::string("63"));
    // The new round's problem is 63 ÷ 7, so 9 is right and uncovers mark 0.
    d.answer("9");
    QCOMPARE(d.drill.check_division_answer(), CheckOutcome::correct);
    QVERIFY(d.drill.progress_marks()[0].shown);
}

void TestDivisionModel::a_restart_asks_the_new_number_after_the_new_round()
{
    Drill d;
    d.open();
    d.finish_round(10);
    d.random.script(restart_draws());
    d.drill.restart_division_round();
    QVERIFY(!d.drill.number_question_shown());
    // The new round is played through to its end before the box asks again.
    d.finish_round(10);
    QVERIFY(d.drill.number_question_shown());

    // The old round's number no longer counts.
    d.drill.set_number_text("815");
    // A wrong number restarts again, so its draws must be queued too.
    d.random.script(restart_draws());
    QCOMPARE(d.drill.check_hidden_number(), CheckOutcome::wrong);
    QVERIFY(!d.drill.number_question_shown());
    QCOMPARE(int(d.correct_count), 0);
}

void TestDivisionModel::after_a_restart_the_old_box_takes_nothing()
{
    Drill d;
    d.open();
    d.finish_round(10);
    d.random.script(restart_draws());
    d.drill.restart_division_round();
    // answer_problem answers 63 ÷ 7. The next problem falls past the script as 1 ÷ 1, which the
    // following "1" answers.
    d.answer_problem(true);
    d.answer("1");
    QCOMPARE(d.drill.check_division_answer(), CheckOutcome::correct);
    // The box went with the old round: the keypad types only into the answer, and an OK that a
    // slow click still delivers asks nothing.
    d.drill.add_to_number_text(4);
    QCOMPARE(d.drill.number_text(), std::string());
    QCOMPARE(d.drill.answer_text(), std::string("1"));
    d.drill.set_number_text("223");
    QCOMPARE(d.drill.check_hidden_number(), CheckOutcome::ignored);
    // Both checks after the restart counted, and the ignored number check took nothing from them.
    QCOMPARE(int(d.correct_count), 2);
    QVERIFY(d.drill.after_pause());
    QCOMPARE(d.drill.answered_count(), 2);
    QVERIFY(!d.drill.has_succeeded());
}

// The model tests build no widgets, so they run without an application object.
QTEST_APPLESS_MAIN(TestDivisionModel)
#include "test_division_model.moc"
