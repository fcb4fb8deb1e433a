/*
 * Drives a long-division drill through Qt Test data-driven cases. Each test builds a Drill
 * fixture, starts a problem with a mode, dividend and divisor, presses digits and runs steps. It
 * then compares quotient and work cells, which cells are open, the shown rules, the step button,
 * the phase and the feedback against expected strings. Cell lists are space-separated indices and
 * cell contents are index:text pairs. Only the last step of a problem judges it and moves the
 * drill to feedback; earlier steps come back ignored, with the problem number still 1.
 */
#include "long_division_test_support.h"

#include <QTest>

using namespace std::string_literals;

// The computer's side: the start layout of every mode and case, the writes of every step, the
// closing of cells and of rule 3, the judgement of the last step and the layout a problem ends with.

namespace {

// The whole feedback text expected after a right answer, compared byte for byte against
// feedback_text, so any change to the drill's wording or markup must be matched here.
const std::string right_feedback = "せいかい #000000FF / 10\u3000てん #00008000";

// Builds the feedback expected after a wrong answer from the true quotient and remainder;
// worked_steps passes dividend / divisor and dividend % divisor, so 13 ÷ 3 gives 4 and 1.
std::string wrong_feedback(int quotient, int remainder)
{
    return "まちがい #000000FF / 答え " + std::to_string(quotient) + " #00FF0000 / あまり " +
           std::to_string(remainder) + " #00FF0000";
}

} // namespace

// Each private slot is a Qt Test function; a slot named X_data fills the table of rows that X then
// runs once per row, reading the columns back with QFETCH.
class TestLongDivisionSteps : public QObject {
    Q_OBJECT
private slots:
    void start_layouts_data();
    void start_layouts();
    void put_product_data();
    void put_product();
    void worked_steps_data();
    void worked_steps();
    void a_step_with_its_quotient_cell_empty_is_refused_data();
    void a_step_with_its_quotient_cell_empty_is_refused();
    void a_filled_quotient_cell_waits_for_the_step();
    void after_a_step_the_next_quotient_cell_blinks();
    void steps_read_cells_the_pupil_overwrote_data();
    void steps_read_cells_the_pupil_overwrote();
    void the_next_problem_starts_from_the_start_table_data();
    void the_next_problem_starts_from_the_start_table();
    void only_the_new_problems_first_step_after_leaving_half_done();
    void the_last_step_shuts_the_gate_while_the_feedback_shows();
};

// A problem is short when the dividend's first digit is below the divisor (2 < 3, 1 < 5): quotient
// cell 0 stays closed, writing starts at cell 1 and the step button at 2. A first digit equal to
// or above the divisor, as 3 in 312 ÷ 3, makes it long, starting at cell 0 and step 1.
void TestLongDivisionSteps::start_layouts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("dividend");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<std::string>("quotient_open");
    // Indices of the work cells the start layout opens; rules lists the rule lines shown.
    QTest::addColumn<std::string>("work_open");
    QTest::addColumn<std::string>("rules");
    // writing_cell is the quotient cell that blinks first and step_button the first step that may
    // run.
    QTest::addColumn<int>("writing_cell");
    QTest::addColumn<int>("step_button");

    // Mode 4 opens only quotient cell 1, so the first writing cell and the only step are both 1.
    QTest::newRow("mode 4, 17 ÷ 3") << 4 << 17 << 3 << "1"s
                                    << "0 1 4"s
                                    << "1"s << 1 << 1;
    QTest::newRow("mode 5, 84 ÷ 4") << 5 << 84 << 4 << "0 1"s
                                    << "0 3 4 6 7 9"s
                                    << "1 3"s << 0 << 1;
    QTest::newRow("mode 6 short, 245 ÷ 3") << 6 << 245 << 3 << "1 2"s
                                           << "0 1 4 5 7 8 10"s
                                           << "1 3"s << 1 << 2;
    QTest::newRow("mode 6 long, 812 ÷ 7") << 6 << 812 << 7 << "0 1 2"s
                                          << "0 3 4 6 7 9 10 12 13 15"s
                                          << "1 3 5"s << 0 << 1;
    // When the first digit divides exactly (9 - 9 = 0), W3 is left out of the open cells, while
    // 812 ÷ 7 leaves 8 - 7 = 1 and keeps W3 open.
    QTest::newRow("mode 6 long, 936 ÷ 3 divides D1 exactly") << 6 << 936 << 3 << "0 1 2"s
                                                             << "0 4 7 9 10 12 13 15"s
                                                             << "1 3 5"s << 0 << 1;
    // 3 - 3 = 0 here as well, so 312 ÷ 3 starts with the same layout as 936 ÷ 3.
    QTest::newRow("mode 6, D1 equal to the divisor is long, 312 ÷ 3") << 6 << 312 << 3 << "0 1 2"s
                                                                      << "0 4 7 9 10 12 13 15"s
                                                                      << "1 3 5"s << 0 << 1;
    QTest::newRow("mode 7 short, 1234 ÷ 5") << 7 << 1234 << 5 << "1 2 3"s
                                            << "0 1 4 5 7 8 10 11 13 14 16"s
                                            << "1 3 5"s << 1 << 2;
    // Mode 7 long opens four quotient cells, rule 7 and the bottom cells W16 to W19.
    QTest::newRow("mode 7 long, 9876 ÷ 4") << 7 << 9876 << 4 << "0 1 2 3"s
                                           << "0 3 4 6 7 9 10 12 13 15 16 17 18 19"s
                                           << "1 3 5 7"s << 0 << 1;
    QTest::newRow("mode 7 long, 8412 ÷ 4 divides D1 exactly") << 7 << 8412 << 4 << "0 1 2 3"s
                                                              << "0 4 7 9 10 12 13 15 16 17 18 19"s
                                                              << "1 3 5 7"s << 0 << 1;
}

// Checks the state before any input: writing on the quotient side, the check button hidden and the
// fixture's gate counter still 0.
void TestLongDivisionSteps::start_layouts()
{
    QFETCH(int, mode);
    QFETCH(int, dividend);
    QFETCH(int, divisor);
    QFETCH(std::string, quotient_open);
    QFETCH(std::string, work_open);
    QFETCH(std::string, rules);
    QFETCH(int, writing_cell);
    QFETCH(int, step_button);
    Drill d;
    start(d, mode, dividend, divisor);
    QCOMPARE(d.drill.problem().dividend(), dividend);
    QCOMPARE(open_quotient(d.drill), quotient_open);
    QCOMPARE(open_work(d.drill), work_open);
    QCOMPARE(shown_rules(d.drill), rules);
    QCOMPARE(d.drill.writing_side(), WritingSide::quotient);
    QCOMPARE(d.drill.writing_cell(), writing_cell);
    QCOMPARE(d.drill.step_button(), step_button);
    QVERIFY(!d.drill.check_button_shown());
    QCOMPARE(int(d.gate), 0);
}

// W6 is the tens cell and W7 the ones cell of one product row. A one-digit product (9 or 0) closes
// the tens cell, and the expected tens text then equals the ones text; a tens cell that starts
// closed stays closed even for 15.
void TestLongDivisionSteps::put_product_data()
{
    QTest::addColumn<bool>("tens_open");
    QTest::addColumn<int>("product");
    QTest::addColumn<std::string>("tens");
    QTest::addColumn<std::string>("ones");
    QTest::addColumn<bool>("tens_open_after");

    QTest::newRow("24 fills both cells") << true << 24 << "2"s
                                         << "4"s << true;
    QTest::newRow("81, the largest product") << true << 81 << "8"s
                                             << "1"s << true;
    QTest::newRow("10 keeps its tens cell") << true << 10 << "1"s
                                            << "0"s << true;
    QTest::newRow("9 stands alone, its tens cell closed") << true << 9 << "9"s
                                                          << "9"s << false;
    QTest::newRow("0 shows as 0 in the ones cell") << true << 0 << "0"s
                                                   << "0"s << false;
    QTest::newRow("15 into a closed tens cell leaves it closed") << false << 15 << "1"s
                                                                 << "5"s << false;
}

void TestLongDivisionSteps::put_product()
{
    QFETCH(bool, tens_open);
    QFETCH(int, product);
    QFETCH(std::string, tens);
    QFETCH(std::string, ones);
    QFETCH(bool, tens_open_after);
    // A bare grid with no Drill around it, so put_product is exercised alone; work_cell_count and
    // advance_wrapping come from the support header.
    WritingGrid work(work_cell_count, advance_wrapping());
    // The tens cell's starting openness is the row's parameter; the ones cell is always opened.
    work.set_open(6, tens_open);
    work.set_open(7, true);
    ::put_product(work, 6, 7, product);
    QCOMPARE(work.text(6), tens);
    QCOMPARE(work.text(7), ones);
    QCOMPARE(work.is_open(6), tens_open_after);
    QVERIFY(work.is_open(7));
}

void TestLongDivisionSteps::worked_steps_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("dividend");
    QTest::addColumn<int>("divisor");
    // One digit a step, written into the quotient cell that blinks.
    QTest::addColumn<std::string>("digits");
    QTest::addColumn<std::string>("work");
    QTest::addColumn<std::string>("work_open");
    QTest::addColumn<std::string>("rules");
    QTest::addColumn<bool>("right");

    // 5 × 3 = 15 fills W0 and W1, and 17 - 15 = 2 goes into W4.
    QTest::newRow("mode 4, 17 ÷ 3 with 5") << 4 << 17 << 3 << "5"s
                                           << "0:1 1:5 4:2"s
                                           << "0 1 4"s
                                           << "1"s << true;
    // 3 × 3 = 9 is one digit, so W0 closes and 13 - 9 = 4 lands in W4; 4 was the right digit, so
    // this is judged wrong.
    QTest::newRow("mode 4, 13 ÷ 3 with 3: the product 9 alone") << 4 << 13 << 3 << "3"s
                                                                << "0:9 1:9 4:4"s
                                                                << "1 4"s
                                                                << "1"s << false;
    // 6 × 3 = 18 and 13 - 18 = -5: the difference is written with its minus sign.
    QTest::newRow("mode 4, 13 ÷ 3 with 6: a negative difference") << 4 << 13 << 3 << "6"s
                                                                  << "0:1 1:8 4:-5"s
                                                                  << "0 1 4"s
                                                                  << "1"s << false;
    // 2 × 3 = 6 in W0, 7 - 6 = 1 in W3, 5 brought down to W4, 5 × 3 = 15 in W6 and W7, and 15 - 15
    // = 0 in W9.
    QTest::newRow("mode 5, 75 ÷ 3 with 2, 5") << 5 << 75 << 3 << "25"s
                                              << "0:6 3:1 4:5 6:1 7:5 9:0"s
                                              << "0 3 4 6 7 9"s
                                              << "1 3"s << true;
    // 3 × 4 = 12 stands whole in W0 and 8 - 12 = -4; -4 beside the brought 4 reads as -44, so 1 ×
    // 4 leaves -48 in W9.
    QTest::newRow("mode 5, 84 ÷ 4 with 3, 1: the whole product 12 in W0") << 5 << 84 << 4 << "31"s
                                                                          << "0:12 3:-4 4:4 6:4 7:4 9:-48"s
                                                                          << "0 3 4 7 9"s
                                                                          << "1 3"s << false;
    // 8 - 8 = 0 closes W3, yet the 4 brought into W4 is still divided: 4 - 4 = 0.
    QTest::newRow("mode 5, 84 ÷ 4 with 2, 1: first difference 0") << 5 << 84 << 4 << "21"s
                                                                  << "0:8 3:0 4:4 6:4 7:4 9:0"s
                                                                  << "0 4 7 9"s
                                                                  << "1 3"s << true;
    // The digit 0 gives 0 × 3 = 0 and 2 - 0 = 2; the expected open cells shrink to W0 and W4 and
    // the rules to rule 1.
    QTest::newRow("mode 5, 62 ÷ 3 with 2, 0: rows 3, 4 and rule 3 closed") << 5 << 62 << 3 << "20"s
                                                                           << "0:6 3:0 4:2 6:0 7:0 9:2"s
                                                                           << "0 4"s
                                                                           << "1"s << true;
    // Row 4 is closed, yet it still gets 1 × 3 written, and 2 - 3 = -1 is judged wrong.
    QTest::newRow("mode 5, 62 ÷ 3 with 2, 1: judged from the closed row 4") << 5 << 62 << 3 << "21"s
                                                                            << "0:6 3:0 4:2 6:3 7:3 9:-1"s
                                                                            << "0 4"s
                                                                            << "1"s << false;
    // 8 × 3 = 24 fills W0 and W1, 24 - 24 = 0 closes W4, 5 comes down to W5, 1 × 3 = 3 closes W7,
    // and 5 - 3 = 2 goes into W10.
    QTest::newRow("mode 6 short, 245 ÷ 3 with 8, 1") << 6 << 245 << 3 << "81"s
                                                     << "0:2 1:4 4:0 5:5 7:3 8:3 10:2"s
                                                     << "0 1 5 8 10"s
                                                     << "1 3"s << true;
    // 38 - 35 = 3 keeps W4 open and 35 - 35 = 0 still fills W10, so every cell of the short layout
    // stays open.
    QTest::newRow("mode 6 short, 385 ÷ 7 with 5, 5") << 6 << 385 << 7 << "55"s
                                                     << "0:3 1:5 4:3 5:5 7:3 8:5 10:0"s
                                                     << "0 1 4 5 7 8 10"s
                                                     << "1 3"s << true;
    // 7 in W0, 8 - 7 = 1 in W3, 11 - 7 = 4 in W9, 2 comes down to W10, and 42 - 42 = 0 in W15.
    QTest::newRow("mode 6 long, 812 ÷ 7 with 1, 1, 6") << 6 << 812 << 7 << "116"s
                                                       << "0:7 3:1 4:1 6:7 7:7 9:4 10:2 12:4 13:2 15:0"s
                                                       << "0 3 4 7 9 10 12 13 15"s
                                                       << "1 3 5"s << true;
    // 9 - 9 = 0 is still written into W3, which the start layout closed; 3 - 3 = 0 then closes W9
    // too.
    QTest::newRow("mode 6 long, 936 ÷ 3 with 3, 1, 2: 0 into the closed W3")
        << 6 << 936 << 3 << "312"s
        << "0:9 3:0 4:3 6:3 7:3 9:0 10:6 12:6 13:6 15:0"s
        << "0 4 7 10 13 15"s
        << "1 3 5"s << true;
    // 2 × 7 = 14 makes 11 - 14 = -3; beside the brought 2 it reads -32, and -32 - 42 = -74.
    QTest::newRow("mode 6 long, 812 ÷ 7 with 1, 2, 6: wrong rows") << 6 << 812 << 7 << "126"s
                                                                   << "0:7 3:1 4:1 6:1 7:4 9:-3 10:2 12:4 13:2 15:-74"s
                                                                   << "0 3 4 6 7 9 10 12 13 15"s
                                                                   << "1 3 5"s << false;
    // 8 - 8 and 4 - 4 both give 0; the digit 0 writes 0 into W12 and W13 with 1 - 0 = 1 in W15,
    // then 12 - 12 = 0 fills W19.
    QTest::newRow("mode 7 long, 8412 ÷ 4 with 2, 1, 0, 3")
        << 7 << 8412 << 4 << "2103"s
        << "0:8 3:0 4:4 6:4 7:4 9:0 10:1 12:0 13:0 15:1 16:2 17:1 18:2 19:0"s
        << "0 4 7 10 13 15 16 17 18 19"s
        << "1 3 5 7"s << true;
    // 5 - 5 = 0, 2 - 0 = 2, then 25 - 25 = 0 in W15, and the last digit 0 leaves 0 in W19.
    QTest::newRow("mode 7 long, 5250 ÷ 5 with 1, 0, 5, 0: third difference 0")
        << 7 << 5250 << 5 << "1050"s
        << "0:5 3:0 4:2 6:0 7:0 9:2 10:5 12:2 13:5 15:0 16:0 17:0 18:0 19:0"s
        << "0 4 7 9 10 12 13 16 18 19"s
        << "1 3 5 7"s << true;
    // 12 - 10 = 2, 23 - 20 = 3 and 34 - 30 = 4, the remainder, in W16.
    QTest::newRow("mode 7 short, 1234 ÷ 5 with 2, 4, 6") << 7 << 1234 << 5 << "246"s
                                                         << "0:1 1:0 4:2 5:3 7:2 8:0 10:3 11:4 13:3 14:0 16:4"s
                                                         << "0 1 4 5 7 8 10 11 13 14 16"s
                                                         << "1 3 5"s << true;
    // 24 - 24 = 0 closes W4, the digit 0 gives 1 - 0 = 1 in W10, and 16 - 16 = 0 fills W16.
    QTest::newRow("mode 7 short, 2416 ÷ 4 with 6, 0, 4: first difference 0")
        << 7 << 2416 << 4 << "604"s
        << "0:2 1:4 4:0 5:1 7:0 8:0 10:1 11:6 13:1 14:6 16:0"s
        << "0 1 5 8 10 11 13 14 16"s
        << "1 3 5"s << true;
    // 12 - 12 = 0 closes W4 and 3 - 3 = 0 closes W10, while 6 - 6 = 0 still fills W16.
    QTest::newRow("mode 7 short, 1236 ÷ 3 with 4, 1, 2: second difference 0")
        << 7 << 1236 << 3 << "412"s
        << "0:1 1:2 4:0 5:3 7:3 8:3 10:0 11:6 13:6 14:6 16:0"s
        << "0 1 5 8 11 14 16"s
        << "1 3 5"s << true;
    // 1 × 3 = 3 is one digit, so W13 closes, and 6 - 3 = 3 is a remainder too large to be right.
    QTest::newRow("mode 7 short, 1236 ÷ 3 with 4, 1, 1: a wrong last digit")
        << 7 << 1236 << 3 << "411"s
        << "0:1 1:2 4:0 5:3 7:3 8:3 10:0 11:6 13:3 14:3 16:3"s
        << "0 1 5 8 11 14 16"s
        << "1 3 5"s << false;
}

// Writes one digit per step into the blinking quotient cell, then checks the working, open cells,
// rules, counter and feedback that the last step leaves.
void TestLongDivisionSteps::worked_steps()
{
    QFETCH(int, mode);
    QFETCH(int, dividend);
    QFETCH(int, divisor);
    QFETCH(std::string, digits);
    QFETCH(std::string, work);
    QFETCH(std::string, work_open);
    QFETCH(std::string, rules);
    QFETCH(bool, right);
    Drill d;
    start(d, mode, dividend, divisor);
    const int first_cell = d.drill.writing_cell();
    const int first_step = d.drill.step_button();
    // Steps run up to mode - 3, so mode 4 has one step and mode 7 four; a short layout starts at
    // step 2 and needs one digit fewer.
    const int last = mode - 3;
    // Guards the data rows themselves: the digit count must end exactly on the last step.
    QCOMPARE(first_step + int(digits.size()) - 1, last);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int step = first_step + int(i);
        QCOMPARE(d.drill.step_button(), step);
        QCOMPARE(d.drill.writing_side(), WritingSide::quotient);
        QCOMPARE(d.drill.writing_cell(), first_cell + int(i));
        // Digits are held as characters; subtracting '0' gives the 0 to 9 value the keypad takes.
        d.drill.press_digit(digits[i] - '0');
        const CheckOutcome outcome = d.drill.run_step(step);
        if (step < last) {
            QCOMPARE(outcome, CheckOutcome::ignored);
            QVERIFY(!d.drill.is_busy());
            QCOMPARE(d.drill.problem_number(), 1);
            QVERIFY(d.drill.feedback().empty());
        } else {
            QCOMPARE(outcome, right ? CheckOutcome::correct : CheckOutcome::wrong);
        }
    }
    QCOMPARE(work_texts(d.drill), work);
    QCOMPARE(open_work(d.drill), work_open);
    QCOMPARE(shown_rules(d.drill), rules);
    // The drill stays busy in the feedback phase after the last step.
    QVERIFY(d.drill.is_busy());
    QCOMPARE(d.drill.phase(), LongDivisionPhase::feedback);
    QCOMPARE(int(d.correct_count), right ? 1 : 0);
    QCOMPARE(feedback_text(d.drill), right ? right_feedback : wrong_feedback(dividend / divisor, dividend % divisor));
}

// Each row reaches a step whose quotient cell is still empty, either at once or after some earlier
// digits and steps.
void TestLongDivisionSteps::a_step_with_its_quotient_cell_empty_is_refused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("dividend");
    QTest::addColumn<int>("divisor");
    // Digits written and steps run before the refused step.
    QTest::addColumn<std::string>("before");
    QTest::addColumn<int>("step");

    QTest::newRow("mode 4, step 1 with quotient cell 1 empty") << 4 << 17 << 3 << ""s << 1;
    QTest::newRow("mode 5, step 1 with quotient cell 0 empty") << 5 << 84 << 4 << ""s << 1;
    QTest::newRow("mode 5, step 2 with quotient cell 1 empty") << 5 << 84 << 4 << "2"s << 2;
    QTest::newRow("mode 6 short, step 2 with quotient cell 1 empty") << 6 << 245 << 3 << ""s << 2;
    QTest::newRow("mode 7 long, step 4 with quotient cell 3 empty") << 7 << 8412 << 4 << "210"s << 4;
}

void TestLongDivisionSteps::a_step_with_its_quotient_cell_empty_is_refused()
{
    QFETCH(int, mode);
    QFETCH(int, dividend);
    QFETCH(int, divisor);
    QFETCH(std::string, before);
    QFETCH(int, step);
    Drill d;
    start(d, mode, dividend, divisor);
    for (const char digit : before) {
        d.drill.press_digit(digit - '0');
        QCOMPARE(d.drill.run_step(d.drill.step_button()), CheckOutcome::ignored);
    }
    QCOMPARE(d.drill.step_button(), step);
    const std::string work = work_texts(d.drill);
    const std::string open = open_work(d.drill);
    const int writing_cell = d.drill.writing_cell();

    // The refused step must leave cells, open cells, step button, writing cell and phase exactly
    // as they were.
    QCOMPARE(d.drill.run_step(step), CheckOutcome::refused_guard);
    QCOMPARE(d.drill.step_button(), step);
    QCOMPARE(work_texts(d.drill), work);
    QCOMPARE(open_work(d.drill), open);
    QCOMPARE(d.drill.writing_cell(), writing_cell);
    QVERIFY(!d.drill.is_busy());
    QCOMPARE(d.drill.problem_number(), 1);
    QCOMPARE(d.drill.phase(), LongDivisionPhase::solving);
    // The refusal's message and title are compared byte for byte with long_division_step_guard().
    QCOMPARE(long_division_step_guard().message, std::string("答えがないよ"));
    QCOMPARE(long_division_step_guard().title, std::string("やりなおし"));
}

// Once a digit is in the blinking quotient cell, its frame stays on and the blink phase stays 0
// over three ticks, and advancing the writing cell keeps it at cell 0 until the step runs.
void TestLongDivisionSteps::a_filled_quotient_cell_waits_for_the_step()
{
    Drill d;
    start(d, 6, 812, 7);
    // Before any digit, one tick turns the blinking cell's frame off.
    d.drill.long_division_tick();
    QVERIFY(!d.drill.quotient_cell(0).frame);
    d.drill.press_digit(1);
    for (int tick = 0; tick < 3; ++tick) {
        d.drill.long_division_tick();
        QCOMPARE(d.drill.writing_side(), WritingSide::quotient);
        QCOMPARE(d.drill.writing_cell(), 0);
        QVERIFY(d.drill.quotient_cell(0).frame);
        QCOMPARE(d.drill.blink_phase(), 0);
    }
    d.drill.advance_writing_cell();
    QCOMPARE(d.drill.writing_cell(), 0);
}

// Clicking W3 moves writing to the work side, but running step 1 brings it back to quotient cell 1
// with step 2 next, and that cell's frame flips on each tick. The step also writes 7 - 6 = 1 into
// W3.
void TestLongDivisionSteps::after_a_step_the_next_quotient_cell_blinks()
{
    Drill d;
    start(d, 5, 75, 3);
    d.drill.press_digit(2);
    QVERIFY(d.drill.click_work_cell(3));
    QCOMPARE(d.drill.writing_side(), WritingSide::work);
    QCOMPARE(d.drill.run_step(1), CheckOutcome::ignored);
    QCOMPARE(d.drill.writing_side(), WritingSide::quotient);
    QCOMPARE(d.drill.writing_cell(), 1);
    QCOMPARE(d.drill.step_button(), 2);
    const bool first = d.drill.quotient_cell(1).frame;
    d.drill.long_division_tick();
    QCOMPARE(d.drill.quotient_cell(1).frame, !first);
    d.drill.long_division_tick();
    QCOMPARE(d.drill.quotient_cell(1).frame, first);
    QCOMPARE(d.drill.work_cell(3).text, std::string("1"));
}

void TestLongDivisionSteps::steps_read_cells_the_pupil_overwrote_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("dividend");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<std::string>("digits_before");
    QTest::addColumn<std::string>("overwrite");
    QTest::addColumn<std::string>("digits_after");
    QTest::addColumn<std::string>("work");
    QTest::addColumn<std::string>("work_open");

    // W3 overwritten from 1 to 2 makes the second step divide 25, and 25 - 15 = 10 goes into W9.
    QTest::newRow("mode 5, 75 ÷ 3: the difference 1 made 2, so 25 is divided") << 5 << 75 << 3 << "2"s
                                                                               << "3:2"s
                                                                               << "5"s
                                                                               << "0:6 3:2 4:5 6:1 7:5 9:10"s
                                                                               << "0 3 4 6 7 9"s;
    // W9 overwritten from 4 to 0 closes W9 and leaves 0 beside the brought 2, so 2 - 42 = -40 goes
    // into W15.
    QTest::newRow("mode 6 long, 812 ÷ 7: the difference 4 made 0 closes its row at step 3")
        << 6 << 812 << 7 << "11"s
        << "9:0"s
        << "6"s
        << "0:7 3:1 4:1 6:7 7:7 9:0 10:2 12:4 13:2 15:-40"s
        << "0 3 4 7 10 13 15"s;
}

// Shows that a later step takes its numbers from what the work cells hold when it runs.
void TestLongDivisionSteps::steps_read_cells_the_pupil_overwrote()
{
    QFETCH(int, mode);
    QFETCH(int, dividend);
    QFETCH(int, divisor);
    QFETCH(std::string, digits_before);
    QFETCH(std::string, overwrite);
    QFETCH(std::string, digits_after);
    QFETCH(std::string, work);
    QFETCH(std::string, work_open);
    Drill d;
    start(d, mode, dividend, divisor);
    for (const char digit : digits_before) {
        d.drill.press_digit(digit - '0');
        QCOMPARE(d.drill.run_step(d.drill.step_button()), CheckOutcome::ignored);
    }
    const int next_cell = d.drill.writing_cell();
    // write_work leaves writing on the work side, so the next quotient cell is clicked before more
    // digits go in.
    write_work(d, overwrite);
    QCOMPARE(d.drill.writing_side(), WritingSide::work);
    QVERIFY(d.drill.click_quotient_cell(next_cell));
    for (const char digit : digits_after) {
        d.drill.press_digit(digit - '0');
        d.drill.run_step(d.drill.step_button());
    }
    QCOMPARE(d.drill.phase(), LongDivisionPhase::feedback);
    QCOMPARE(work_texts(d.drill), work);
    QCOMPARE(open_work(d.drill), work_open);
}

// Each row finishes one problem; the next, with next_dividend and the same divisor, must come up
// in the start layout of its own case, whatever the previous problem closed.
void TestLongDivisionSteps::the_next_problem_starts_from_the_start_table_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("dividend");
    QTest::addColumn<std::string>("digits");
    QTest::addColumn<int>("next_dividend");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<std::string>("work_open");
    QTest::addColumn<std::string>("rules");
    QTest::addColumn<int>("step_button");

    // 13 ÷ 3 with 3 closed W0 through the one-digit product 9; the next problem opens it again.
    QTest::newRow("mode 4: the closed tens cell opens again") << 4 << 13 << "3"s << 13 << 3 << "0 1 4"s
                                                              << "1"s << 1;
    QTest::newRow("mode 5: rows 3, 4 and rule 3 come back") << 5 << 62 << "20"s << 75 << 3 << "0 3 4 6 7 9"s
                                                            << "1 3"s << 1;
    QTest::newRow("mode 6: short after long") << 6 << 936 << "312"s << 245 << 3 << "0 1 4 5 7 8 10"s
                                              << "1 3"s << 2;
    QTest::newRow("mode 6: long after short") << 6 << 245 << "81"s << 813 << 3 << "0 3 4 6 7 9 10 12 13 15"s
                                              << "1 3 5"s << 1;
    QTest::newRow("mode 7: long after exact long")
        << 7 << 8412 << "2103"s << 9876 << 4 << "0 3 4 6 7 9 10 12 13 15 16 17 18 19"s
        << "1 3 5 7"s << 1;
}

void TestLongDivisionSteps::the_next_problem_starts_from_the_start_table()
{
    QFETCH(int, mode);
    QFETCH(int, dividend);
    QFETCH(std::string, digits);
    QFETCH(int, next_dividend);
    QFETCH(int, divisor);
    QFETCH(std::string, work_open);
    QFETCH(std::string, rules);
    QFETCH(int, step_button);
    Drill d;
    start(d, mode, dividend, divisor);
    for (const char digit : digits) {
        d.drill.press_digit(digit - '0');
        d.drill.run_step(d.drill.step_button());
    }
    QCOMPARE(d.drill.phase(), LongDivisionPhase::feedback);
    // script_problem queues the next problem for the drill's random draws; unscripted() being 0 at
    // the end shows no draw went past the script.
    script_problem(d, mode, next_dividend, divisor);
    QVERIFY(d.drill.after_pause());
    QCOMPARE(d.drill.problem().dividend(), next_dividend);
    QCOMPARE(work_texts(d.drill), std::string());
    QCOMPARE(quotient_texts(d.drill), std::string());
    QCOMPARE(open_work(d.drill), work_open);
    QCOMPARE(shown_rules(d.drill), rules);
    QCOMPARE(d.drill.step_button(), step_button);
    QCOMPARE(d.drill.problem_number(), 2);
    QVERIFY(!d.drill.is_busy());
    QVERIFY(d.drill.feedback().empty());
    QCOMPARE(d.random.unscripted(), 0);
}

// Leaving a mode 7 problem after two steps and starting a mode 6 round must give a fresh short
// layout at step 2; the old problem's next step number, 3, is ignored and writes nothing.
void TestLongDivisionSteps::only_the_new_problems_first_step_after_leaving_half_done()
{
    Drill d;
    start(d, 7, 8412, 4);
    d.drill.press_digit(2);
    d.drill.run_step(1);
    d.drill.press_digit(1);
    d.drill.run_step(2);
    QCOMPARE(d.drill.step_button(), 3);
    d.drill.back_to_choice();
    // back_to_choice resets the step button to 0.
    QCOMPARE(d.drill.step_button(), 0);
    script_problem(d, 6, 245, 3);
    d.drill.start_long_division_round(6);
    QCOMPARE(d.drill.step_button(), 2);
    QCOMPARE(work_texts(d.drill), std::string());
    QCOMPARE(open_work(d.drill), std::string("0 1 4 5 7 8 10"));
    // The rule ends are compared as the text ends_text builds from rule_ends().
    QCOMPARE(ends_text(d.drill.rule_ends()), std::string("column_3 | column_3 column_3 column_3 laid_out"));
    QCOMPARE(d.drill.run_step(3), CheckOutcome::ignored);
    QCOMPARE(work_texts(d.drill), std::string());
}

// After the last step judges 17 ÷ 3 right, the gate counter reaches 1; running the step again is
// ignored, rewrites nothing and counts no second correct answer.
void TestLongDivisionSteps::the_last_step_shuts_the_gate_while_the_feedback_shows()
{
    Drill d;
    start(d, 4, 17, 3);
    d.drill.press_digit(5);
    QCOMPARE(d.drill.run_step(1), CheckOutcome::correct);
    QCOMPARE(int(d.gate), 1);
    // The screen's frame refuses the keypad and the steps while the gate is shut; a step that came
    // all the same would judge nothing twice.
    QCOMPARE(d.drill.run_step(1), CheckOutcome::ignored);
    QCOMPARE(d.drill.quotient_cell(1).text, std::string("5"));
    QCOMPARE(int(d.correct_count), 1);
    // The working stays as the step left it while the feedback shows.
    QCOMPARE(work_texts(d.drill), std::string("0:1 1:5 4:2"));
    // A work cell click is still accepted while the feedback shows, and the clicked cell then
    // reads empty.
    QVERIFY(d.drill.click_work_cell(4));
    QCOMPARE(d.drill.work_cell(4).text, std::string());
}

// Runs the slots without creating a QApplication; the .moc include supplies the meta-object code
// that Q_OBJECT needs for a class defined in this .cpp file.
QTEST_APPLESS_MAIN(TestLongDivisionSteps)
#include "test_long_division_steps.moc"
