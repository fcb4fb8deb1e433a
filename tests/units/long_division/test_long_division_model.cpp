/*
 * Tests the long-division drill's model: how problems are drawn, how cells are read and written,
 * how the pupil's answer is checked, what feedback is shown and how a ten-problem round runs. Most
 * checks go through the `Drill` helper from the support header, which holds the drill with a
 * scripted random source, a gate and a right-answer count. `script_problem` and `start` queue
 * draws so each problem is known in advance. Each `_data` slot feeds rows to the slot of the same
 * name, and every test builds its own `Drill`.
 */
#include "long_division_test_support.h"

#include <QTest>

#include <numeric>

using namespace std::string_literals;

// The problems, the cells and their writing, the pupil's check, the feedback and the round.

class TestLongDivisionModel : public QObject {
    Q_OBJECT
private slots:
    void draws_in_order_and_range_data();
    void draws_in_order_and_range();
    void joined_cells_read_data();
    void joined_cells_read();
    void kind_captions_data();
    void kind_captions();
    void the_rules_row();
    void open_sets_of_the_modes_data();
    void open_sets_of_the_modes();
    void modes_open_their_cells_data();
    void modes_open_their_cells();
    void rule_ends_by_mode_data();
    void rule_ends_by_mode();
    void the_pupils_check_data();
    void the_pupils_check();
    void feedback_lines_data();
    void feedback_lines();
    void an_empty_writing_cell_blinks_starting_with_off();
    void the_pupils_writing_order_data();
    void the_pupils_writing_order();
    void after_a_quotient_digit_the_working_starts_at_cell_0();
    void two_digits_within_one_tick_land_in_the_same_cell();
    void resting_past_the_last_cell();
    void a_full_grid_keeps_going_round();
    void frames_at_the_next_problem();
    void the_pause_shuts_the_gate_but_cells_still_work();
    void a_round_ends_after_ten_problems_data();
    void a_round_ends_after_ten_problems();
    void back_to_choice_in_the_middle_of_a_round();
    void opening_seeds_once_and_draws_nothing();
};

void TestLongDivisionModel::draws_in_order_and_range_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<std::vector<double>>("reals");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<int>("dividend");

    // Reals are used in order, divisor first and then the dividend digits from the left; kind 0
    // uses three, kind 2 four, kind 3 five. The row names show the rules the draw keeps: in kind 0
    // the first digit stays below the divisor, and in kind 1 it is at least the divisor.
    QTest::newRow("kind 0, lowest draws: 10 ÷ 2") << 0 << std::vector<double>{0, 0, 0} << 2 << 10;
    QTest::newRow("kind 0, highest draws: 89 ÷ 9") << 0 << std::vector<double>{0.9999, 0.9999, 0.9999} << 9 << 89;
    QTest::newRow("kind 0, divisor 2 leaves D1 only 1") << 0 << std::vector<double>{0.1, 0.9999, 0.5} << 2 << 15;
    // 3/8 is chosen so the divisor lands at 5; 0.9999 then reaches the top first digit the divisor
    // allows, 4, which gives 43.
    QTest::newRow("kind 0, divisor 5: D1 at most 4, 43 ÷ 5")
        << 0 << std::vector<double>{3.0 / 8, 0.9999, 0.3} << 5 << 43;
    QTest::newRow("kind 1, lowest draws: 20 ÷ 2") << 1 << std::vector<double>{0, 0, 0} << 2 << 20;
    QTest::newRow("kind 1, divisor 2, highest D1: 99") << 1 << std::vector<double>{0, 0.9999, 0.9999} << 2 << 99;
    QTest::newRow("kind 1, divisor 9 leaves D1 only 9") << 1 << std::vector<double>{0.9999, 0.0, 0.1} << 9 << 91;
    QTest::newRow("kind 1, divisor 6: D1 from 6 up, 87 ÷ 6") << 1 << std::vector<double>{0.5, 0.5, 0.7} << 6 << 87;
    QTest::newRow("kind 2, lowest draws: 100 ÷ 2") << 2 << std::vector<double>{0, 0, 0, 0} << 2 << 100;
    QTest::newRow("kind 2, highest draws: 999 ÷ 9")
        << 2 << std::vector<double>{0.9999, 0.9999, 0.9999, 0.9999} << 9 << 999;
    QTest::newRow("kind 3, order: divisor, D1, D2, D3, D4")
        << 3 << std::vector<double>{0.5, 0.2, 0.35, 0.45, 0.55} << 6 << 2345;
    QTest::newRow("kind 3, lowest draws: 1000 ÷ 2") << 3 << std::vector<double>{0, 0, 0, 0, 0} << 2 << 1000;
}

void TestLongDivisionModel::draws_in_order_and_range()
{
    QFETCH(int, kind);
    QFETCH(std::vector<double>, reals);
    QFETCH(int, divisor);
    QFETCH(int, dividend);
    // `left()` of 0 shows every scripted real was used, and `unscripted()` of 0 shows no draw went
    // past the script. For example 43 ÷ 5 must also give quotient 8 and remainder 3.
    ScriptedDraws random;
    random.script(reals);
    const LongDivisionProblem problem = make_long_division_problem(random, kind);
    QCOMPARE(problem.divisor(), divisor);
    QCOMPARE(problem.dividend(), dividend);
    QCOMPARE(random.left(), std::size_t(0));
    QCOMPARE(random.unscripted(), 0);
    QCOMPARE(int(expected_quotient(problem)), dividend / divisor);
    QCOMPARE(int(expected_remainder(problem)), dividend % divisor);
}

void TestLongDivisionModel::joined_cells_read_data()
{
    QTest::addColumn<std::string>("cells");
    QTest::addColumn<long long>("value");

    // Cells are written as "cell:text" pairs separated by spaces. Empty cells are skipped when the
    // digits are joined, so a gap between digits does not split the number.
    QTest::newRow("nothing, 1, 2 read 12") << "1:1 2:2"s << 12LL;
    QTest::newRow("1, nothing, 2 read 12") << "0:1 2:2"s << 12LL;
    QTest::newRow("a leading 0: 0, 8, 1 read 81") << "0:0 1:8 2:1"s << 81LL;
    QTest::newRow("all empty read 0") << ""s << 0LL;
    // A minus sign in the first read cell is kept as the sign of the number, so "-5" then "3"
    // gives -53.
    QTest::newRow("a negative difference then a digit: -5, 3 read -53") << "0:-5 1:3"s << -53LL;
    // A hyphen after the first digit ends the reading, so only the 1 before it counts.
    QTest::newRow("reading stops at a hyphen inside: 1, -2 read 1") << "0:1 1:-2"s << 1LL;
}

void TestLongDivisionModel::joined_cells_read()
{
    QFETCH(std::string, cells);
    QFETCH(long long, value);
    // The grid has `quotient_cell_count` cells, but only cells 0, 1 and 2 are joined.
    WritingGrid grid(quotient_cell_count, {});
    for (const auto& [cell, text] : parse_cells(cells)) {
        grid.set_text(cell, text);
    }
    QCOMPARE(joined_value(grid, {0, 1, 2}), value);
}

void TestLongDivisionModel::kind_captions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<std::string>("caption");
    // Two spaces, an ideographic space (E3 80 80) and a space before the parenthesis.
    QTest::newRow("two digits, one-digit answer") << 0 << "２けた÷１けた  \xE3\x80\x80 （答え\xE3\x80\x80１けた）"s;
    QTest::newRow("two digits, two-digit answer") << 1 << "２けた÷１けた  \xE3\x80\x80 （答え\xE3\x80\x80２けた）"s;
    QTest::newRow("three digits") << 2 << "３けた÷１けた"s;
    QTest::newRow("four digits") << 3 << "４けた÷１けた"s;
}

void TestLongDivisionModel::kind_captions()
{
    QFETCH(int, kind);
    QFETCH(std::string, caption);
    QCOMPARE(long_division_kind_caption(kind), caption);
}

void TestLongDivisionModel::the_rules_row()
{
    const DrillRules& rules = long_division_rules();
    // Fixes every field of the rule row. `score_text(3)` giving 30 matches ten points for each
    // right answer, which the feedback rows also show.
    QCOMPARE(rules.screen, std::string("frm3warh"));
    QCOMPARE(rules.units, (std::vector<int>{4, 5}));
    QCOMPARE(int(rules.gate_ready), 0);
    QVERIFY(rules.refused_while_busy.keys);
    QVERIFY(!rules.has_keyboard);
    QCOMPARE(rules.guard.message, std::string("答えを書いてね"));
    QCOMPARE(rules.guard.title, std::string("答えがないよ"));
    QVERIFY(!rules.guard.empties_answer);
    QCOMPARE(rules.score_text(3), std::string("30\xE3\x80\x80てん"));
    QCOMPARE(rules.menu.name, std::string("mnufile"));
    QVERIFY(rules.restart.has_value());
    QCOMPARE(rules.restart->text + "/" + rules.restart->name, std::string("わり算をする/mnuwarizan"));
    QCOMPARE(rules.leave.text + "/" + rules.leave.name, std::string("ちがう学習をする/mnutigau"));
    QCOMPARE(rules.end.text + "/" + rules.end.name, std::string("おわる/mnuend"));
    QCOMPARE(rules.caption_word, std::string("わり算のひっ算\xE3\x80\x80"));
    QCOMPARE(rules.own_title, std::string("わり算のひっ算"));
}

void TestLongDivisionModel::open_sets_of_the_modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<std::vector<int>>("quotient");
    QTest::addColumn<std::vector<int>>("work");
    QTest::addColumn<std::vector<int>>("rules");

    // The open work cells for each dividend size. Modes n and n + 4 share a set, except mode 7,
    // which drops work cell 2 from the full grid.
    const std::vector<int> two_one{0, 1, 4};
    const std::vector<int> two_two{0, 3, 4, 6, 7, 9};
    const std::vector<int> three{0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15};
    // Because `all` covers 0 to `work_cell_count` - 1 and mode 3 lists cells 0 to 19 in the next
    // test, `work_cell_count` is 20.
    std::vector<int> all(work_cell_count);
    std::iota(all.begin(), all.end(), 0);
    std::vector<int> all_but_2 = all;
    all_but_2.erase(all_but_2.begin() + 2);
    QTest::newRow("mode 0") << 0 << std::vector<int>{1} << two_one << std::vector<int>{1};
    QTest::newRow("mode 4") << 4 << std::vector<int>{1} << two_one << std::vector<int>{1};
    QTest::newRow("mode 1") << 1 << std::vector<int>{0, 1} << two_two << std::vector<int>{1, 3};
    QTest::newRow("mode 5") << 5 << std::vector<int>{0, 1} << two_two << std::vector<int>{1, 3};
    QTest::newRow("mode 2") << 2 << std::vector<int>{0, 1, 2} << three << std::vector<int>{1, 3, 5};
    QTest::newRow("mode 6") << 6 << std::vector<int>{0, 1, 2} << three << std::vector<int>{1, 3, 5};
    QTest::newRow("mode 3, every work cell")
        << 3 << std::vector<int>{0, 1, 2, 3} << all << std::vector<int>{1, 3, 5, 7};
    QTest::newRow("mode 7, all but work cell 2")
        << 7 << std::vector<int>{0, 1, 2, 3} << all_but_2 << std::vector<int>{1, 3, 5, 7};
}

void TestLongDivisionModel::open_sets_of_the_modes()
{
    QFETCH(int, mode);
    QFETCH(std::vector<int>, quotient);
    QFETCH(std::vector<int>, work);
    QFETCH(std::vector<int>, rules);
    const LongDivisionLayout& layout = mode_layout(mode);
    QCOMPARE(layout.quotient_open, quotient);
    QCOMPARE(layout.work_open, work);
    QCOMPARE(layout.rules_shown, rules);
}

void TestLongDivisionModel::modes_open_their_cells_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("dividend");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<std::string>("quotient_open");
    QTest::addColumn<std::string>("work_open");
    QTest::addColumn<std::string>("rules");
    QTest::addColumn<std::string>("places");
    QTest::addColumn<int>("writing_cell");

    // `places` lists the divisor and then the dividend digits, with "_" for each unused place.
    // `writing_cell` is the quotient cell the writing starts in. Mode 0 opens only quotient cell
    // 1, so it starts there; the other modes start at cell 0.
    QTest::newRow("mode 0, 17 ÷ 3") << 0 << 17 << 3 << "1"s
                                    << "0 1 4"s
                                    << "1"s
                                    << "3 1 7 _ _"s << 1;
    QTest::newRow("mode 1, 61 ÷ 3") << 1 << 61 << 3 << "0 1"s
                                    << "0 3 4 6 7 9"s
                                    << "1 3"s
                                    << "3 6 1 _ _"s << 0;
    QTest::newRow("mode 2, 968 ÷ 4") << 2 << 968 << 4 << "0 1 2"s
                                     << "0 1 3 4 5 6 7 8 9 10 12 13 15"s
                                     << "1 3 5"s
                                     << "4 9 6 8 _"s << 0;
    QTest::newRow("mode 3, 1234 ÷ 5") << 3 << 1234 << 5 << "0 1 2 3"s
                                      << "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19"s
                                      << "1 3 5 7"s
                                      << "5 1 2 3 4"s << 0;
}

void TestLongDivisionModel::modes_open_their_cells()
{
    QFETCH(int, mode);
    QFETCH(int, dividend);
    QFETCH(int, divisor);
    QFETCH(std::string, quotient_open);
    QFETCH(std::string, work_open);
    QFETCH(std::string, rules);
    QFETCH(std::string, places);
    QFETCH(int, writing_cell);
    Drill d;
    start(d, mode, dividend, divisor);
    QCOMPARE(open_quotient(d.drill), quotient_open);
    QCOMPARE(open_work(d.drill), work_open);
    QCOMPARE(shown_rules(d.drill), rules);
    // The place row has one more slot in front of the divisor, and it is always blank here.
    QCOMPARE(place_texts(d.drill), "_ " + places);
    const int digits = dividend_digit_count(kind_of(mode));
    // The shown places are the divisor's place plus one per dividend digit. For example, a
    // two-digit dividend shows places 1 to 3.
    QCOMPARE(shown_places(d.drill), digits == 2 ? std::string("1 2 3") : (digits == 3 ? "1 2 3 4" : "1 2 3 4 5"));
    QCOMPARE(d.drill.writing_side(), WritingSide::quotient);
    QCOMPARE(d.drill.writing_cell(), writing_cell);
    // Closed cells are hidden: a click on one changes nothing.
    for (int i = 0; i < work_cell_count; ++i) {
        if (!d.drill.work_cell(i).open) {
            QVERIFY(!d.drill.click_work_cell(i));
        }
    }
    for (int j = 0; j < quotient_cell_count; ++j) {
        if (!d.drill.quotient_cell(j).open) {
            QVERIFY(!d.drill.click_quotient_cell(j));
        }
    }
    // The clicks on closed cells above must not have moved the writing.
    QCOMPARE(d.drill.writing_side(), WritingSide::quotient);
    QCOMPARE(d.drill.writing_cell(), writing_cell);
    QVERIFY(d.drill.check_button_shown());
    // `step_button` is 0 in these pupil-checked modes. The round test shows it is 1 where
    // `computer_computes` holds.
    QCOMPARE(d.drill.step_button(), 0);
    QCOMPARE(d.drill.phase(), LongDivisionPhase::solving);
}

void TestLongDivisionModel::rule_ends_by_mode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<std::string>("ends");

    const std::string two_digits = "column_2 | column_2 laid_out laid_out laid_out";
    QTest::newRow("mode 0") << 0 << two_digits;
    QTest::newRow("mode 4") << 4 << two_digits;
    QTest::newRow("mode 1") << 1 << std::string("column_2 | column_2 column_2 laid_out laid_out");
    QTest::newRow("mode 5") << 5 << std::string("column_2 | column_2 column_2 laid_out laid_out");
    QTest::newRow("mode 2") << 2 << std::string("column_3 | column_3 column_3 column_3 laid_out");
    QTest::newRow("mode 6") << 6 << std::string("column_3 | column_3 column_3 column_3 laid_out");
    QTest::newRow("mode 3 keeps the first layout")
        << 3 << std::string("laid_out | laid_out laid_out laid_out laid_out");
    QTest::newRow("mode 7 reaches the rule over the dividend")
        << 7 << std::string("laid_out | dividend_rule dividend_rule dividend_rule dividend_rule");
}

void TestLongDivisionModel::rule_ends_by_mode()
{
    QFETCH(int, mode);
    QFETCH(std::string, ends);
    Drill d;
    // One dividend for each kind (35, 45, 456, 4567), each used with divisor 4, so each mode gets
    // a problem of its own size.
    const std::array<int, long_division_kind_count> dividends{35, 45, 456, 4567};
    start(d, mode, dividends[std::size_t(kind_of(mode))], 4);
    QCOMPARE(ends_text(d.drill.rule_ends()), ends);
    // Going back to the choice puts every rule end back to `laid_out`, whatever mode was running.
    d.drill.back_to_choice();
    QCOMPARE(ends_text(d.drill.rule_ends()), std::string("laid_out | laid_out laid_out laid_out laid_out"));
}

void TestLongDivisionModel::the_pupils_check_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("dividend");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<std::string>("quotient");
    QTest::addColumn<std::string>("work");
    QTest::addColumn<CheckOutcome>("outcome");

    const auto right = CheckOutcome::correct;
    const auto wrong = CheckOutcome::wrong;
    const auto refused = CheckOutcome::refused_guard;
    // In kind 0 the remainder is read from work cell 4. Cells 0 and 1 hold the product 15 and are
    // not judged, so the next row passes without them.
    QTest::newRow("kind 0, 17 ÷ 3 worked in full") << 0 << 17 << 3 << "1:5"s
                                                   << "0:1 1:5 4:2"s << right;
    QTest::newRow("kind 0, 17 ÷ 3 without the product") << 0 << 17 << 3 << "1:5"s
                                                        << "4:2"s << right;
    // An empty remainder cell reads 0, and 17 % 3 is 2, so the answer is wrong even though the
    // quotient is right.
    QTest::newRow("kind 0, 17 ÷ 3 without the remainder reads 0") << 0 << 17 << 3 << "1:5"s
                                                                  << "0:1 1:5"s << wrong;
    // 16 ÷ 4 leaves remainder 0, so the empty remainder cell is already right.
    QTest::newRow("kind 0, 16 ÷ 4 with only the answer") << 0 << 16 << 4 << "1:4"s
                                                         << ""s << right;
    QTest::newRow("kind 0, 17 ÷ 3 with a wrong quotient") << 0 << 17 << 3 << "1:4"s
                                                          << "4:2"s << wrong;
    // The guard refuses the check in kind 0 with no quotient and in kind 1 with quotient cell 0
    // empty. Kind 2 with nothing written is judged instead, and is wrong.
    QTest::newRow("kind 0 with no answer") << 0 << 17 << 3 << ""s
                                           << "0:1 1:5 4:2"s << refused;
    // In kind 1 the remainder can stand in work cell 4 or in work cell 9. The row with 2 in cell 4
    // and 1 in cell 9 passes, so one matching cell is enough.
    QTest::newRow("kind 1, 61 ÷ 3, remainder in row 2") << 1 << 61 << 3 << "0:2 1:0"s
                                                        << "0:6 4:1"s << right;
    QTest::newRow("kind 1, 61 ÷ 3, remainder in row 4 only") << 1 << 61 << 3 << "0:2 1:0"s
                                                             << "9:1"s << right;
    QTest::newRow("kind 1, 61 ÷ 3, a wrong row 2 and the remainder in row 4") << 1 << 61 << 3 << "0:2 1:0"s
                                                                              << "4:2 9:1"s << right;
    QTest::newRow("kind 1 with quotient cell 0 empty") << 1 << 61 << 3 << "1:2"s
                                                       << "4:1"s << refused;
    // The quotient cells join to 2, not to 61 ÷ 3 = 20.
    QTest::newRow("kind 1 with only the tens digit reads 2") << 1 << 61 << 3 << "0:2"s
                                                             << "4:1"s << wrong;
    QTest::newRow("kind 2 with no answer is judged") << 2 << 245 << 3 << ""s
                                                     << ""s << wrong;
    // In kind 2 the quotient is read by joining quotient cells 0 to 2, so 245 ÷ 3 = 81 r 2 passes
    // with a leading 0 or a gap. The remainder is read from work cell 10.
    QTest::newRow("kind 2, 245 ÷ 3 over columns 1, 2") << 2 << 245 << 3 << "1:8 2:1"s
                                                       << "10:2"s << right;
    QTest::newRow("kind 2, 245 ÷ 3 with a leading 0") << 2 << 245 << 3 << "0:0 1:8 2:1"s
                                                      << "10:2"s << right;
    QTest::newRow("kind 2, 245 ÷ 3 with a gap: 8, nothing, 1 reads 81") << 2 << 245 << 3 << "0:8 2:1"s
                                                                        << "10:2"s << right;
    QTest::newRow("kind 2, 968 ÷ 4 worked in full") << 2 << 968 << 4 << "0:2 1:4 2:2"s
                                                    << "0:8 3:1 4:6 6:1 7:6 9:0 10:8 13:8 15:0"s << right;
    // 241 ÷ 3 = 80 r 1. The 0 and 1 in work cells 4 and 5 are not read as the remainder; empty
    // cell 10 reads 0, so the answer is wrong.
    QTest::newRow("kind 2, 241 ÷ 3 as a two-row working") << 2 << 241 << 3 << "1:8 2:0"s
                                                          << "0:2 1:4 4:0 5:1"s << wrong;
    QTest::newRow("kind 2, 241 ÷ 3 with the remainder in row 4") << 2 << 241 << 3 << "1:8 2:0"s
                                                                 << "10:1"s << right;
    // 1234 ÷ 5 = 246 r 4. The remainder is taken from work cell 16 or 19; cell 11 is not read.
    QTest::newRow("kind 3, 1234 ÷ 5, remainder in cell 16") << 3 << 1234 << 5 << "1:2 2:4 3:6"s
                                                            << "16:4"s << right;
    QTest::newRow("kind 3, 1234 ÷ 5, remainder in cell 19") << 3 << 1234 << 5 << "1:2 2:4 3:6"s
                                                            << "19:4"s << right;
    QTest::newRow("kind 3, the remainder in a cell not read") << 3 << 1234 << 5 << "1:2 2:4 3:6"s
                                                              << "11:4"s << wrong;
    QTest::newRow("kind 3, a wrong remainder in both cells") << 3 << 1234 << 5 << "1:2 2:4 3:6"s
                                                             << "16:3 19:3"s << wrong;
    QTest::newRow("kind 3, a right remainder with a wrong quotient") << 3 << 1234 << 5 << "1:2 2:4 3:5"s
                                                                     << "19:4"s << wrong;
}

void TestLongDivisionModel::the_pupils_check()
{
    QFETCH(int, mode);
    QFETCH(int, dividend);
    QFETCH(int, divisor);
    QFETCH(std::string, quotient);
    QFETCH(std::string, work);
    QFETCH(CheckOutcome, outcome);
    Drill d;
    start(d, mode, dividend, divisor);
    write_quotient(d, quotient);
    write_work(d, work);
    // Snapshots of all cell texts, used to show that checking leaves what the pupil wrote
    // unchanged.
    const std::string quotient_before = quotient_texts(d.drill);
    const std::string work_before = work_texts(d.drill);

    QCOMPARE(d.drill.check_long_division(), outcome);
    QCOMPARE(quotient_texts(d.drill), quotient_before);
    QCOMPARE(work_texts(d.drill), work_before);
    QCOMPARE(d.drill.problem_number(), 1);
    // A refused check leaves the drill idle, still solving and without feedback.
    if (outcome == CheckOutcome::refused_guard) {
        QVERIFY(!d.drill.is_busy());
        QCOMPARE(d.drill.phase(), LongDivisionPhase::solving);
        QVERIFY(d.drill.feedback().empty());
        return;
    }
    QVERIFY(d.drill.is_busy());
    // A judged check shuts the gate (value 1), shows feedback and adds to the right count only
    // when correct. `after_pause` then moves on to problem 2.
    QCOMPARE(int(d.gate), 1);
    QCOMPARE(d.drill.phase(), LongDivisionPhase::feedback);
    QCOMPARE(int(d.correct_count), outcome == CheckOutcome::correct ? 1 : 0);
    QVERIFY(d.drill.after_pause());
    QCOMPARE(d.drill.problem_number(), 2);
}

void TestLongDivisionModel::feedback_lines_data()
{
    QTest::addColumn<int>("right_before");
    QTest::addColumn<int>("dividend");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<std::string>("quotient");
    QTest::addColumn<std::string>("work");
    QTest::addColumn<std::string>("feedback");

    // Feedback lines are written as text then colour, joined by " / ". The score counts this
    // answer too: two earlier right answers plus this one give 30.
    QTest::newRow("the first right answer") << 0 << 17 << 3 << "1:5"s
                                            << "4:2"s
                                            << "せいかい #000000FF / 10\xE3\x80\x80てん #00008000"s;
    QTest::newRow("the third right answer") << 2 << 17 << 3 << "1:5"s
                                            << "4:2"s
                                            << "せいかい #000000FF / 30\xE3\x80\x80てん #00008000"s;
    QTest::newRow("wrong, 17 ÷ 3") << 0 << 17 << 3 << "1:6"s
                                   << "4:2"s
                                   << "まちがい #000000FF / 答え 5 #00FF0000 / あまり 2 #00FF0000"s;
    // A wrong answer shows the true quotient and remainder, here 16 ÷ 4 = 4 r 0, with the 0
    // written out.
    QTest::newRow("wrong, a remainder of 0 shows as 0")
        << 1 << 16 << 4 << "1:3"s
        << ""s
        << "まちがい #000000FF / 答え 4 #00FF0000 / あまり 0 #00FF0000"s;
}

void TestLongDivisionModel::feedback_lines()
{
    QFETCH(int, right_before);
    QFETCH(int, dividend);
    QFETCH(int, divisor);
    QFETCH(std::string, quotient);
    QFETCH(std::string, work);
    QFETCH(std::string, feedback);
    Drill d;
    // Queues `right_before` copies of 17 ÷ 3 ahead of the problem under test, and answers each one
    // correctly with 5 r 2 below.
    for (int i = 0; i < right_before; ++i) {
        script_problem(d, 0, 17, 3);
    }
    script_problem(d, 0, dividend, divisor);
    d.drill.open();
    d.drill.start_long_division_round(0);
    for (int i = 0; i < right_before; ++i) {
        write_quotient(d, "1:5");
        write_work(d, "4:2");
        QCOMPARE(d.drill.check_long_division(), CheckOutcome::correct);
        QVERIFY(d.drill.after_pause());
    }
    // Feedback is empty before the check, and `after_pause` clears it again.
    QVERIFY(d.drill.feedback().empty());
    write_quotient(d, quotient);
    write_work(d, work);
    d.drill.check_long_division();
    QCOMPARE(feedback_text(d.drill), feedback);
    QVERIFY(d.drill.after_pause());
    QVERIFY(d.drill.feedback().empty());
}

void TestLongDivisionModel::an_empty_writing_cell_blinks_starting_with_off()
{
    Drill d;
    start(d, 1, 61, 3);
    QCOMPARE(d.drill.writing_cell(), 0);
    // The empty writing cell's frame flips on every tick, starting hidden. `blink_phase` is 0
    // while the frame shows and 1 while it is hidden.
    const bool expected[] = {false, true, false, true};
    for (const bool frame : expected) {
        d.drill.long_division_tick();
        QCOMPARE(d.drill.quotient_cell(0).frame, frame);
        QCOMPARE(d.drill.blink_phase(), frame ? 0 : 1);
    }
    // A cell that is not being written keeps its frame shown.
    QVERIFY(d.drill.quotient_cell(1).frame);
    QCOMPARE(d.drill.writing_side(), WritingSide::quotient);
}

void TestLongDivisionModel::the_pupils_writing_order_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("dividend");
    QTest::addColumn<std::string>("order");

    // Each row lists the work cell after the first quotient digit, then the cell reached after
    // each written digit. Mode 3 has every cell open, so it wraps to 0 instead of resting at 20.
    QTest::newRow("mode 0") << 0 << 17 << "0 1 4 20"s;
    QTest::newRow("mode 1") << 1 << 61 << "0 3 4 6 7 9 20"s;
    QTest::newRow("mode 2") << 2 << 968 << "0 1 3 4 5 6 7 8 9 10 12 13 15 20"s;
    QTest::newRow("mode 3 wraps round") << 3 << 1234 << "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 0"s;
}

void TestLongDivisionModel::the_pupils_writing_order()
{
    QFETCH(int, mode);
    QFETCH(int, dividend);
    QFETCH(std::string, order);
    Drill d;
    start(d, mode, dividend, 3);
    // The first digit goes into the quotient, and the tick moves the writing to the work side.
    d.drill.press_digit(1);
    d.drill.long_division_tick();
    QCOMPARE(d.drill.writing_side(), WritingSide::work);
    std::string visited = std::to_string(d.drill.writing_cell());
    // The loop stops at the rest cell (20) or after `work_cell_count` writes. That limit is what
    // ends mode 3, which wraps and never rests.
    for (int written = 0; written < work_cell_count && d.drill.writing_cell() < work_cell_count; ++written) {
        d.drill.press_digit(7);
        d.drill.long_division_tick();
        visited += " " + std::to_string(d.drill.writing_cell());
    }
    QCOMPARE(visited, order);
}

void TestLongDivisionModel::after_a_quotient_digit_the_working_starts_at_cell_0()
{
    Drill d;
    start(d, 2, 968, 4);
    d.drill.press_digit(2);
    d.drill.long_division_tick();
    // After the quotient digit and a tick, quotient cell 0 shows its frame again, with
    // `blink_phase` 0.
    QVERIFY(d.drill.quotient_cell(0).frame);
    QCOMPARE(d.drill.blink_phase(), 0);
    QCOMPARE(d.drill.writing_side(), WritingSide::work);
    QCOMPARE(d.drill.writing_cell(), 0);
    d.drill.press_digit(8);
    d.drill.long_division_tick();
    QCOMPARE(d.drill.writing_cell(), 1);
    // "すすめる" on an empty cell moves on without writing.
    d.drill.advance_writing_cell();
    // Mode 2 has work cell 2 closed, so moving on from empty cell 1 goes straight to 3 and leaves
    // 1 empty.
    QCOMPARE(d.drill.writing_cell(), 3);
    QCOMPARE(d.drill.work_cell(1).text, std::string());

    // The next quotient digit sends the writing back to cell 0, and from there over the written
    // cell, one a tick, to the first empty one.
    QVERIFY(d.drill.click_quotient_cell(1));
    d.drill.press_digit(4);
    d.drill.long_division_tick();
    QCOMPARE(d.drill.writing_side(), WritingSide::work);
    QCOMPARE(d.drill.writing_cell(), 0);
    d.drill.long_division_tick();
    QCOMPARE(d.drill.writing_cell(), 1);
    d.drill.long_division_tick();
    // The writing stays on empty cell 1 and blinks, so its frame is off on this tick.
    QCOMPARE(d.drill.writing_cell(), 1);
    QVERIFY(!d.drill.work_cell(1).frame);
}

void TestLongDivisionModel::two_digits_within_one_tick_land_in_the_same_cell()
{
    Drill d;
    start(d, 2, 968, 4);
    // Until a tick, a second digit replaces the first in the same cell instead of moving on, on
    // both sides.
    d.drill.press_digit(2);
    d.drill.press_digit(3);
    QCOMPARE(quotient_texts(d.drill), std::string("0:3"));
    d.drill.long_division_tick();
    d.drill.press_digit(8);
    d.drill.press_digit(9);
    QCOMPARE(work_texts(d.drill), std::string("0:9"));
    QCOMPARE(d.drill.writing_cell(), 0);
}

void TestLongDivisionModel::resting_past_the_last_cell()
{
    Drill d;
    start(d, 0, 17, 3);
    d.drill.press_digit(5);
    d.drill.long_division_tick();
    write_work(d, "0:1 1:5 4:2");
    d.drill.long_division_tick();
    // With all three open cells of mode 0 written, the writing rests at 20, one past the last work
    // cell.
    QCOMPARE(d.drill.writing_cell(), 20);
    const int phase = d.drill.blink_phase();
    // At rest a digit writes nothing, and the tick leaves the blink phase as it was.
    d.drill.press_digit(6);
    QCOMPARE(work_texts(d.drill), std::string("0:1 1:5 4:2"));
    d.drill.long_division_tick();
    QCOMPARE(d.drill.writing_cell(), 20);
    QCOMPARE(d.drill.blink_phase(), phase);
    // From the rest the writing goes on at cell 1, not 0.
    d.drill.advance_writing_cell();
    QCOMPARE(d.drill.writing_cell(), 1);
    d.drill.advance_writing_cell();
    QCOMPARE(d.drill.writing_cell(), 4);
    d.drill.advance_writing_cell();
    QCOMPARE(d.drill.writing_cell(), 20);
}

void TestLongDivisionModel::a_full_grid_keeps_going_round()
{
    Drill d;
    start(d, 3, 1234, 5);
    // Clicking each cell and writing into it leaves every work cell full, with the writing on the
    // last one, 19.
    for (int i = 0; i < work_cell_count; ++i) {
        d.drill.click_work_cell(i);
        d.drill.press_digit(i % 10);
    }
    QCOMPARE(d.drill.writing_cell(), 19);
    // With no empty cell, each tick steps one cell on, wrapping from 19 to 0. A digit then
    // overwrites the cell reached and the writing stays there.
    d.drill.long_division_tick();
    QCOMPARE(d.drill.writing_cell(), 0);
    d.drill.long_division_tick();
    d.drill.long_division_tick();
    QCOMPARE(d.drill.writing_cell(), 2);
    d.drill.press_digit(7);
    QCOMPARE(d.drill.work_cell(2).text, std::string("7"));
    QCOMPARE(d.drill.writing_cell(), 2);
}

void TestLongDivisionModel::frames_at_the_next_problem()
{
    // Quotient cell 0 and work cell 0 are left by a click while their frames are off.
    Drill d;
    // The tick hides quotient cell 0's frame before the click moves away. Work cell 0 is left the
    // same way two ticks later.
    start(d, 2, 968, 4);
    d.drill.long_division_tick();
    QVERIFY(!d.drill.quotient_cell(0).frame);
    d.drill.click_work_cell(0);
    d.drill.long_division_tick();
    QVERIFY(d.drill.work_cell(0).frame);
    d.drill.long_division_tick();
    QVERIFY(!d.drill.work_cell(0).frame);
    d.drill.click_quotient_cell(1);
    d.drill.press_digit(3);
    // A lone 3 in quotient cell 1 is wrong for 968 ÷ 4, so after the pause the next problem, 245 ÷
    // 3, comes up.
    QCOMPARE(d.drill.check_long_division(), CheckOutcome::wrong);
    script_problem(d, 2, 245, 3);
    QVERIFY(d.drill.after_pause());
    // On the new problem every work frame shows again, while quotient cell 0 keeps the hidden
    // frame it was left with.
    for (int i = 0; i < work_cell_count; ++i) {
        QVERIFY(d.drill.work_cell(i).frame);
    }
    QVERIFY(!d.drill.quotient_cell(0).frame);
}

void TestLongDivisionModel::the_pause_shuts_the_gate_but_cells_still_work()
{
    Drill d;
    start(d, 1, 61, 3);
    write_quotient(d, "0:2 1:0");
    write_work(d, "4:1");
    QCOMPARE(d.drill.check_long_division(), CheckOutcome::correct);
    // The screen's frame refuses the keypad and the check while the gate is shut; a check that came
    // all the same would judge nothing twice.
    QVERIFY(d.drill.is_busy());
    QCOMPARE(d.drill.check_long_division(), CheckOutcome::ignored);
    QCOMPARE(int(d.correct_count), 1);
    // While the gate is shut, clicks, ticks and moving on still act on the cells. A step, like a
    // check, returns `ignored`.
    QVERIFY(d.drill.click_work_cell(3));
    QCOMPARE(d.drill.writing_cell(), 3);
    d.drill.long_division_tick();
    QVERIFY(!d.drill.work_cell(3).frame);
    d.drill.advance_writing_cell();
    QCOMPARE(d.drill.writing_cell(), 4);
    QCOMPARE(d.drill.run_step(1), CheckOutcome::ignored);
}

void TestLongDivisionModel::a_round_ends_after_ten_problems_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("right_answers");
    // Mode 0 is checked by the pupil and mode 4 by steps, as `computer_computes` decides. Right
    // answers come first, then wrong ones.
    QTest::newRow("pupil's side, all right") << 0 << 10;
    QTest::newRow("pupil's side, all wrong") << 0 << 0;
    QTest::newRow("computer's side, all right") << 4 << 10;
    QTest::newRow("computer's side, seven right") << 4 << 7;
}

void TestLongDivisionModel::a_round_ends_after_ten_problems()
{
    QFETCH(int, mode);
    QFETCH(int, right_answers);
    Drill d;
    d.drill.open();
    d.drill.start_long_division_round(mode);
    QCOMPARE(int(d.correct_count), 0);
    // A pause that was never started has nothing to end.
    QVERIFY(d.drill.after_pause());
    QCOMPARE(d.drill.problem_number(), 1);
    // Starting the round draws the first problem: three reals for a two-digit dividend.
    QCOMPARE(d.random.draws(), 3);
    for (int i = 1; i <= 10; ++i) {
        QCOMPARE(d.drill.problem_number(), i);
        QCOMPARE(d.drill.phase(), LongDivisionPhase::solving);
        const bool right = i <= right_answers;
        const int quotient = d.drill.expected_quotient();
        // The digit lands in the quotient's open cell; a wrong answer is the right quotient minus
        // one.
        d.drill.press_digit(right ? quotient : quotient - 1);
        CheckOutcome outcome;
        if (computer_computes(mode)) {
            outcome = d.drill.run_step(1);
        } else {
            // Work cell 4 is where kind 0 reads the remainder, so the pupil writes the true
            // remainder and only the quotient decides the outcome.
            d.drill.click_work_cell(4);
            d.drill.press_digit(d.drill.expected_remainder());
            outcome = d.drill.check_long_division();
        }
        QCOMPARE(outcome, right ? CheckOutcome::correct : CheckOutcome::wrong);
        // `after_pause` moves on after problems 1 to 9 and returns false after the tenth, which
        // ends the round.
        QCOMPARE(d.drill.after_pause(), i < 10);
    }
    QVERIFY(d.drill.has_ended());
    QCOMPARE(d.drill.phase(), LongDivisionPhase::finished);
    QCOMPARE(int(d.correct_count), right_answers);
    QVERIFY(!d.drill.after_pause());
    // The count stops at 11, and 10 × 3 draws were made. The cells are cleared and the step button
    // matches the mode.
    QCOMPARE(d.drill.problem_number(), 11);
    QCOMPARE(d.random.draws(), 10 * 3);
    QCOMPARE(work_texts(d.drill), std::string());
    QCOMPARE(quotient_texts(d.drill), std::string());
    QCOMPARE(place_texts(d.drill), std::string("_ _ _ _ _ _"));
    QVERIFY(d.drill.feedback().empty());
    QVERIFY(!d.drill.is_busy());
    // Whatever the last problem closed, the cells are back to the mode's open set.
    QCOMPARE(open_work(d.drill), "0 1 4"s);
    QCOMPARE(d.drill.step_button(), computer_computes(mode) ? 1 : 0);
}

void TestLongDivisionModel::back_to_choice_in_the_middle_of_a_round()
{
    Drill d;
    // 812 ÷ 7 = 116. In mode 6 each quotient digit is followed by the step of the same number, and
    // the third step judges the answer correct.
    start(d, 6, 812, 7);
    d.drill.press_digit(1);
    d.drill.run_step(1);
    d.drill.press_digit(1);
    d.drill.run_step(2);
    d.drill.press_digit(6);
    QCOMPARE(d.drill.run_step(3), CheckOutcome::correct);

    // Going back to the choice zeroes the right count and the gate, clears the feedback and texts,
    // and opens every cell, rule and place. The writing returns to quotient cell 0.
    d.drill.back_to_choice();
    QCOMPARE(d.drill.phase(), LongDivisionPhase::choosing);
    QCOMPARE(int(d.correct_count), 0);
    QCOMPARE(int(d.gate), 0);
    QCOMPARE(d.drill.problem_number(), 1);
    QVERIFY(d.drill.feedback().empty());
    QCOMPARE(open_quotient(d.drill), std::string("0 1 2 3"));
    QCOMPARE(open_work(d.drill), std::string("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19"));
    QCOMPARE(shown_rules(d.drill), std::string("1 3 5 7"));
    QCOMPARE(shown_places(d.drill), std::string("1 2 3 4 5"));
    QCOMPARE(place_texts(d.drill), std::string("_ _ _ _ _ _"));
    QCOMPARE(work_texts(d.drill), std::string());
    QCOMPARE(quotient_texts(d.drill), std::string());
    QCOMPARE(d.drill.writing_side(), WritingSide::quotient);
    QCOMPARE(d.drill.writing_cell(), 0);

    script_problem(d, 0, 17, 3);
    // A new round in mode 0 narrows the open cells, rules, places and rule ends back to that
    // mode's set.
    d.drill.start_long_division_round(0);
    QCOMPARE(open_quotient(d.drill), std::string("1"));
    QCOMPARE(open_work(d.drill), std::string("0 1 4"));
    QCOMPARE(shown_rules(d.drill), std::string("1"));
    QCOMPARE(shown_places(d.drill), std::string("1 2 3"));
    QCOMPARE(ends_text(d.drill.rule_ends()), std::string("column_2 | column_2 laid_out laid_out laid_out"));
    QVERIFY(d.drill.check_button_shown());
    QCOMPARE(d.drill.step_button(), 0);
    QCOMPARE(d.drill.problem_number(), 1);
    QCOMPARE(d.drill.phase(), LongDivisionPhase::solving);
}

void TestLongDivisionModel::opening_seeds_once_and_draws_nothing()
{
    Drill d;
    d.drill.open();
    // Opening reseeds once and draws nothing; a problem is drawn only when a round starts.
    QCOMPARE(d.random.reseeds(), 1);
    QCOMPARE(d.random.draws(), 0);
    QCOMPARE(int(d.correct_count), 0);
    QCOMPARE(int(d.gate), 0);
    QCOMPARE(d.drill.problem_number(), 1);
    QCOMPARE(d.drill.phase(), LongDivisionPhase::choosing);
    script_problem(d, 5, 84, 4);
    d.drill.start_long_division_round(5);
    d.drill.back_to_choice();
    script_problem(d, 2, 968, 4);
    d.drill.start_long_division_round(2);
    QCOMPARE(d.random.reseeds(), 1);
    // Leaving a round and starting another does not reseed. Mode 5 draws three reals for its
    // two-digit dividend and mode 2 draws four, so the total is 7.
    QCOMPARE(d.random.draws(), 3 + 4);
    QCOMPARE(d.drill.problem().dividend(), 968);
}

QTEST_APPLESS_MAIN(TestLongDivisionModel)
#include "test_long_division_model.moc"
