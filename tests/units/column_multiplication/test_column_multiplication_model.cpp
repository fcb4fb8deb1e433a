/*
 * Drives ColumnMultiplicationDrill directly, without widgets, to pin down the column
 * multiplication rules. The rules cover how each kind draws its digits, which places and answer
 * cells it shows, the order in which cells are written, the blink tick, that only the final row is
 * judged, and how rounds end and reset. Screen bundles scripted random reals with the round state
 * the drill writes into, so tests can read correct_count and gate after each call. reals_for turns
 * wanted numbers into the reals that draw them. write_cells and write_product answer by clicking a
 * cell and pressing a digit, as the screen's keypad would.
 */
#include "column_multiplication_model.h"
#include "model_support.h"

#include <QTest>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// A fresh screen's model with its own slots of the shared state, both holding what a previous
// screen might have left.
struct Screen {
    // Members initialise in declaration order: correct_count and gate must come before round, and
    // random and round before drill, or the later members would be built from members that do not
    // exist yet.
    ScriptedDraws random;
    // Both start non-zero to stand for leftovers; the tests expect open_screen to bring
    // correct_count and gate back to 0.
    std::int16_t correct_count = 7;
    std::int16_t gate = 1;
    DrillRound round{correct_count, gate, column_multiplication_rules().gate_ready};
    ColumnMultiplicationDrill drill{random, round};
};

ColumnKind kind_at(int index)
{
    // at() throws std::out_of_range for an index outside column_kinds, so a bad data row fails
    // loudly instead of reading past the list.
    return column_kinds.at(static_cast<std::size_t>(index));
}

// The reals that draw a problem: the multiplier's digits from its ones, then the multiplicand's.
// A one-digit multiplier is drawn from 2..9, every other leading digit from 1..9, the rest 0..9.
std::vector<double> reals_for(int multiplicand_value, int multiplier_value)
{
    // Each real is the midpoint of its digit's slot of width 1/n. For 73 × 6 the multiplier gives
    // (6 - 2 + 0.5) / 8 = 0.5625. Then the 3 ones give (3 + 0.5) / 10 = 0.35, and the leading 7
    // gives (7 - 1 + 0.5) / 9 ≈ 0.722.
    std::vector<double> reals;
    for (const int number : {multiplier_value, multiplicand_value}) {
        for (int rest = number; rest > 0; rest /= 10) {
            const int digit = rest % 10;
            // Only the leading digit has rest below 10, so only it uses the 1..9 or 2..9 range. A
            // 0 inside a number, as in 105, still takes the 0..9 branch.
            if (rest < 10) {
                const bool one_digit_multiplier = number == multiplier_value && number < 10;
                const int n = one_digit_multiplier ? 8 : 9;
                const int m = one_digit_multiplier ? 2 : 1;
                reals.push_back((digit - m + 0.5) / n);
            } else {
                reals.push_back((digit + 0.5) / 10);
            }
        }
    }
    return reals;
}

void start_with(Screen& screen, int kind, int multiplicand_value, int multiplier_value)
{
    // The script must be in place before the round starts, because starting the round draws the
    // first problem.
    screen.random.script(reals_for(multiplicand_value, multiplier_value));
    screen.drill.open_screen();
    screen.drill.start_column_round(kind_at(kind));
    // Comparing the drawn problem with the wanted one makes a wrong script fail here rather than
    // as a puzzling judging result later.
    QCOMPARE(multiplicand(screen.drill.problem()), multiplicand_value);
    QCOMPARE(multiplier(screen.drill.problem()), multiplier_value);
}

// Writes "cell=digit" pairs, separated by blanks, each by a click on the cell and a keypad digit.
void write_cells(ColumnMultiplicationDrill& drill, const std::string& writes)
{
    // Pairs are split on whitespace, so an empty string writes nothing, which is how rows leave
    // every cell blank.
    std::istringstream pairs(writes);
    std::string pair;
    while (pairs >> pair) {
        const auto equals = pair.find('=');
        // std::stoi throws on a pair without digits before or after '=', so a malformed row aborts
        // the test.
        const int cell = std::stoi(pair.substr(0, equals));
        const int digit = std::stoi(pair.substr(equals + 1));
        // The click must be accepted, and the digit must land in the clicked cell. Otherwise the
        // named pair is reported.
        QVERIFY2(drill.click_cell(cell), pair.c_str());
        QCOMPARE(drill.press_digit(digit), std::optional<int>(cell));
    }
}

// Writes the product into the final row, rightmost cell first, one digit for each cell it needs.
void write_product(ColumnMultiplicationDrill& drill, long long product)
{
    const std::vector<int>& row = drill.kind_rules().final_row;
    // The final row is listed left to right, so walking it in reverse starts at the ones. The loop
    // stops once the product runs out, leaving leading cells blank: 36 fills only the last two
    // cells. A product of 0 writes nothing.
    for (auto cell = row.rbegin(); cell != row.rend() && product > 0; ++cell, product /= 10) {
        QVERIFY(drill.click_cell(*cell));
        drill.press_digit(static_cast<int>(product % 10));
    }
}

long long product_of(const ColumnMultiplicationDrill& drill)
{
    // Widening before multiplying keeps the product in long long, matching the answer helpers.
    return static_cast<long long>(multiplicand(drill.problem())) * multiplier(drill.problem());
}

std::string places_text(const ColumnMultiplicationDrill& drill)
{
    // Every place is listed, hidden ones as empty fields, so 73 × 6 reads "6,,,3,7,". The
    // multiplier's ones come first and the multiplicand's ones to hundreds follow in places 3 to
    // 5.
    std::string text;
    for (int place = 0; place < digit_place::count; ++place) {
        text += (place > 0 ? "," : "") + drill.digit_place_text(place);
    }
    return text;
}

std::string shown_places(const ColumnMultiplicationDrill& drill)
{
    // Only shown places are listed, by index, so two-digit by one-digit reads "0,3,4".
    std::string text;
    for (int place = 0; place < digit_place::count; ++place) {
        if (drill.shows_place(place)) {
            text += (text.empty() ? "" : ",") + std::to_string(place);
        }
    }
    return text;
}

std::vector<int> open_cells(const ColumnMultiplicationDrill& drill)
{
    std::vector<int> cells;
    // Cells are probed by index up to answer_cell_count, so the result is in ascending order and
    // compares directly with the expected lists.
    for (int i = 0; i < answer_cell_count; ++i) {
        if (drill.answer_cells().is_open(i)) {
            cells.push_back(i);
        }
    }
    return cells;
}

bool all_cells_empty(const ColumnMultiplicationDrill& drill)
{
    for (int i = 0; i < answer_cell_count; ++i) {
        if (!drill.answer_cells().text(i).empty()) {
            return false;
        }
    }
    return true;
}

} // namespace

using Cells = std::vector<int>;
// QTest::addColumn and QFETCH need these types registered with Qt's metatype system.
Q_DECLARE_METATYPE(Cells)
Q_DECLARE_METATYPE(Line2Reach)

class TestColumnMultiplicationModel : public QObject {
    Q_OBJECT
private slots:
    // Each _data slot feeds the test slot of the same name without the suffix, once per row.
    void draws_in_order_and_range_data();
    void draws_in_order_and_range();
    void choosing_a_kind_shows_only_that_kind_data();
    void choosing_a_kind_shows_only_that_kind();
    void writing_order_and_resting_cell_data();
    void writing_order_and_resting_cell();
    void two_digits_between_ticks_land_in_one_cell();
    void an_empty_writing_cell_blinks_until_its_digit_comes();
    void a_click_makes_an_open_cell_the_writing_cell();
    void a_cell_left_by_a_click_keeps_its_frame_until_the_next_problem();
    void only_the_final_row_is_judged_data();
    void only_the_final_row_is_judged();
    void a_digit_past_the_last_open_cell_is_not_read_data();
    void a_digit_past_the_last_open_cell_is_not_read();
    void the_gate_is_shut_during_the_feedback_while_keys_and_cells_act();
    void a_round_ends_after_ten_checks_data();
    void a_round_ends_after_ten_checks();
    void back_to_choice_starts_clean_data();
    void back_to_choice_starts_clean();
    void the_screen_opens_on_the_choice_panel_seeded_once();
    void the_rules_row_refuses_nothing_but_a_second_check();
};

void TestColumnMultiplicationModel::draws_in_order_and_range_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<double>>("reals");
    QTest::addColumn<std::string>("places");
    QTest::addColumn<int>("multiplicand");
    QTest::addColumn<int>("multiplier");
    // 0 marks a row that checks no extreme of the kind's ranges.
    QTest::addColumn<int>("extreme"); // -1: the lowest of the kind's ranges, 1: the highest

    // Just below 1, so each draw lands on the top digit of its range: 9 in every place.
    const double top = 0.99999;
    QTest::newRow("２けた×１けた, lowest draws")
        << 0 << QList<double>{0, 0, 0} << std::string("2,,,0,1,") << 10 << 2 << -1;
    QTest::newRow("２けた×１けた, highest draws")
        << 0 << QList<double>{top, top, top} << std::string("9,,,9,9,") << 99 << 9 << 1;
    // The reals are taken as multiplier, multiplicand ones, multiplicand tens. 0.5 × 8 + 2 = 6,
    // 0.3 × 10 = 3, and 0.7 × 9 + 1 = 7.3, which gives 7.
    QTest::newRow("２けた×１けた, multiplier then ones then tens: 73 × 6")
        << 0 << QList<double>{0.5, 0.3, 0.7} << std::string("6,,,3,7,") << 73 << 6 << 0;
    QTest::newRow("３けた×１けた, lowest draws")
        << 1 << QList<double>{0, 0, 0, 0} << std::string("2,,,0,0,1") << 100 << 2 << -1;
    QTest::newRow("３けた×１けた, highest draws")
        << 1 << QList<double>{top, top, top, top} << std::string("9,,,9,9,9") << 999 << 9 << 1;
    QTest::newRow("３けた×１けた, 273 × 6")
        << 1 << QList<double>{0.5, 0.3, 0.7, 0.2} << std::string("6,,,3,7,2") << 273 << 6 << 0;
    // With all zeros both leading digits fall to 1 and the ones to 0, giving 10 × 10.
    QTest::newRow("２けた×２けた, lowest draws")
        << 2 << QList<double>{0, 0, 0, 0} << std::string("0,1,,0,1,") << 10 << 10 << -1;
    QTest::newRow("２けた×２けた, highest draws")
        << 2 << QList<double>{top, top, top, top} << std::string("9,9,,9,9,") << 99 << 99 << 1;
    // 0.0 gives a 0 in the multiplier's ones. 0.25 × 9 + 1 = 3.25 gives its leading 3. 0.75 gives
    // the multiplicand's 7 ones, and 0.35 × 9 + 1 = 4.15 gives its leading 4.
    QTest::newRow("２けた×２けた, 47 × 30 with a 0 in the multiplier's ones")
        << 2 << QList<double>{0.0, 0.25, 0.75, 0.35} << std::string("0,3,,7,4,") << 47 << 30 << 0;
    QTest::newRow("３けた×２けた, lowest draws")
        << 3 << QList<double>{0, 0, 0, 0, 0} << std::string("0,1,,0,0,1") << 100 << 10 << -1;
    QTest::newRow("３けた×２けた, highest draws")
        << 3 << QList<double>{top, top, top, top, top} << std::string("9,9,,9,9,9") << 999 << 99 << 1;
    // 0.0 and 0.15 give the multiplier 20. The next reals give 5, then a 0 tens, then a leading 1
    // from the 1..9 range, making 105.
    QTest::newRow("３けた×２けた, 105 × 20 with zeros inside")
        << 3 << QList<double>{0.0, 0.15, 0.5, 0.0, 0.0} << std::string("0,2,,5,0,1") << 105 << 20 << 0;
}

void TestColumnMultiplicationModel::draws_in_order_and_range()
{
    QFETCH(int, kind);
    QFETCH(QList<double>, reals);
    QFETCH(std::string, places);
    QFETCH(int, multiplicand);
    QFETCH(int, multiplier);
    QFETCH(int, extreme);
    Screen screen;
    screen.random.script({reals.begin(), reals.end()});
    screen.drill.open_screen();
    screen.drill.start_column_round(kind_at(kind));

    QCOMPARE(places_text(screen.drill), places);
    QCOMPARE(::multiplicand(screen.drill.problem()), multiplicand);
    QCOMPARE(::multiplier(screen.drill.problem()), multiplier);
    // No real left over and no draw past the script means the kind draws exactly one real per
    // digit.
    QCOMPARE(screen.random.left(), std::size_t(0));
    QCOMPARE(screen.random.unscripted(), 0);
    const ColumnKindRules& rules = column_kind_rules(kind_at(kind));
    // The extreme rows tie the lowest and highest draws to the kind's declared minimum and
    // maximum.
    if (extreme < 0) {
        QCOMPARE(multiplicand, rules.multiplicand_min);
        QCOMPARE(multiplier, rules.multiplier_min);
    } else if (extreme > 0) {
        QCOMPARE(multiplicand, rules.multiplicand_max);
        QCOMPARE(multiplier, rules.multiplier_max);
    }
}

void TestColumnMultiplicationModel::choosing_a_kind_shows_only_that_kind_data()
{
    QTest::addColumn<int>("earlier_kind"); // -1: the first choice of the visit
    QTest::addColumn<int>("kind");
    QTest::addColumn<std::string>("caption");
    QTest::addColumn<std::string>("places");
    QTest::addColumn<Cells>("open");
    QTest::addColumn<Line2Reach>("line2");
    QTest::addColumn<bool>("prompts");

    // The two-digit by two-digit kind opens a first partial row at 0..2, a second at 8..10 and the
    // sum row at 14..17.
    const Cells two_by_two{0, 1, 2, 8, 9, 10, 14, 15, 16, 17};
    const Cells three_by_two{0, 1, 2, 3, 8, 9, 10, 11, 14, 15, 16, 17, 18};
    QTest::newRow("２けた×１けた") << -1 << 0 << std::string("２けた×１けた") << std::string("0,3,4") << Cells{0, 1, 2}
                                   << Line2Reach::hidden << true;
    QTest::newRow("３けた×１けた") << -1 << 1 << std::string("３けた×１けた") << std::string("0,3,4,5")
                                   << Cells{0, 1, 2, 3} << Line2Reach::hidden << true;
    QTest::newRow("２けた×２けた") << -1 << 2 << std::string("２けた×２けた") << std::string("0,1,3,4") << two_by_two
                                   << Line2Reach::thousands << false;
    QTest::newRow("３けた×２けた") << -1 << 3 << std::string("３けた×２けた") << std::string("0,1,3,4,5")
                                   << three_by_two << Line2Reach::ten_thousands << false;
    QTest::newRow("２けた×１けた after ３けた×２けた") << 3 << 0 << std::string("２けた×１けた") << std::string("0,3,4")
                                                       << Cells{0, 1, 2} << Line2Reach::hidden << true;
    // Coming from a shorter kind, the longer kind still gets its full rule: a five-place sum row
    // reaching ten thousands.
    QTest::newRow("３けた×２けた after ２けた×２けた: the longer rule")
        << 2 << 3 << std::string("３けた×２けた") << std::string("0,1,3,4,5") << three_by_two
        << Line2Reach::ten_thousands << false;
    QTest::newRow("２けた×２けた after ３けた×１けた")
        << 1 << 2 << std::string("２けた×２けた") << std::string("0,1,3,4") << two_by_two << Line2Reach::thousands
        << false;
}

void TestColumnMultiplicationModel::choosing_a_kind_shows_only_that_kind()
{
    QFETCH(int, earlier_kind);
    QFETCH(int, kind);
    QFETCH(std::string, caption);
    QFETCH(std::string, places);
    QFETCH(Cells, open);
    QFETCH(Line2Reach, line2);
    QFETCH(bool, prompts);
    Screen screen;
    // Draws near 1 keep every digit non-zero, so a place is never shown empty just because it
    // holds nothing.
    screen.random.script({0.99, 0.99, 0.99, 0.99, 0.99});
    screen.drill.open_screen();
    if (earlier_kind >= 0) {
        screen.drill.start_column_round(kind_at(earlier_kind));
        // Writing into cells of the earlier round lets all_cells_empty show that going back and
        // choosing again leaves nothing behind.
        write_cells(screen.drill, "0=5 2=7");
        screen.drill.back_to_choice();
    }
    screen.drill.start_column_round(kind_at(kind));

    QCOMPARE(screen.drill.kind_rules().caption, caption);
    QCOMPARE(shown_places(screen.drill), places);
    QCOMPARE(open_cells(screen.drill), open);
    QCOMPARE(screen.drill.kind_rules().line2, line2);
    QCOMPARE(screen.drill.kind_rules().shows_prompts, prompts);
    QVERIFY(all_cells_empty(screen.drill));
    // A place's text is empty exactly when it is hidden, so hidden places never keep digits from
    // an earlier kind.
    for (int place = 0; place < digit_place::count; ++place) {
        QCOMPARE(screen.drill.digit_place_text(place).empty(), !screen.drill.shows_place(place));
    }
}

void TestColumnMultiplicationModel::writing_order_and_resting_cell_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Cells>("order");
    QTest::addColumn<int>("resting");
    // The resting cell is the first one past the last open cell: 4 after cells 0..2.
    QTest::newRow("２けた×１けた") << 0 << Cells{0, 1, 2} << 4;
    QTest::newRow("３けた×１けた") << 1 << Cells{0, 1, 2, 3} << 5;
    QTest::newRow("２けた×２けた: first row, second row from the tens, the sum")
        << 2 << Cells{0, 1, 2, 8, 9, 10, 14, 15, 16, 17} << 19;
    QTest::newRow("３けた×２けた") << 3 << Cells{0, 1, 2, 3, 8, 9, 10, 11, 14, 15, 16, 17, 18} << 20;
}

void TestColumnMultiplicationModel::writing_order_and_resting_cell()
{
    QFETCH(int, kind);
    QFETCH(Cells, order);
    QFETCH(int, resting);
    Screen screen;
    screen.drill.open_screen();
    screen.drill.start_column_round(kind_at(kind));

    Cells written;
    // The cap of 30 ends the loop if the writing cell never leaves the open cells, instead of
    // hanging the test.
    while (screen.drill.answer_cells().is_open(screen.drill.writing_cell()) && written.size() < 30) {
        written.push_back(screen.drill.writing_cell());
        screen.drill.press_digit(1);
        // The tick reports the cell it acted on, which is the one just written before the move to
        // the next.
        QCOMPARE(screen.drill.column_tick(), std::optional<int>(written.back()));
    }
    QCOMPARE(written, order);
    QCOMPARE(screen.drill.writing_cell(), resting);

    // At rest nothing visible blinks, and a digit goes into the hidden resting cell and stays there.
    screen.drill.column_tick();
    QCOMPARE(screen.drill.writing_cell(), resting);
    QCOMPARE(screen.drill.press_digit(4), std::optional<int>(resting));
    screen.drill.column_tick();
    QCOMPARE(screen.drill.writing_cell(), resting);
    QVERIFY(!screen.drill.answer_cells().is_open(resting));
}

void TestColumnMultiplicationModel::two_digits_between_ticks_land_in_one_cell()
{
    Screen screen;
    screen.drill.open_screen();
    screen.drill.start_column_round(ColumnKind::two_by_two);
    QCOMPARE(screen.drill.press_digit(4), std::optional<int>(0));
    // A second press before the tick overwrites the first in the same cell. Only the tick moves
    // writing on.
    QCOMPARE(screen.drill.press_digit(7), std::optional<int>(0));
    QCOMPARE(screen.drill.answer_cells().text(0), std::string("7"));
    QCOMPARE(screen.drill.writing_cell(), 0);

    screen.drill.column_tick();
    QCOMPARE(screen.drill.writing_cell(), 1);
    QCOMPARE(screen.drill.answer_cells().text(1), std::string());
    // Cell 1 is still empty, so this tick blinks it instead of moving past it.
    screen.drill.column_tick();
    QCOMPARE(screen.drill.writing_cell(), 1);
}

void TestColumnMultiplicationModel::an_empty_writing_cell_blinks_until_its_digit_comes()
{
    Screen screen;
    screen.drill.open_screen();
    screen.drill.start_column_round(ColumnKind::two_by_one);
    const WritingGrid& cells = screen.drill.answer_cells();

    QVector<bool> frames;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(screen.drill.column_tick(), std::optional<int>(0));
        frames.push_back(cells.frame(0));
    }
    // Ticks on an empty writing cell toggle its frame, starting with off.
    QCOMPARE(frames, (QVector<bool>{false, true, false}));
    QCOMPARE(screen.drill.writing_cell(), 0);

    screen.drill.press_digit(8);
    QCOMPARE(screen.drill.writing_cell(), 0);
    // Once the digit is in, the tick leaves that cell's frame on and moves to the next cell.
    QCOMPARE(screen.drill.column_tick(), std::optional<int>(0));
    QVERIFY(cells.frame(0));
    QCOMPARE(screen.drill.writing_cell(), 1);
    // The blink starts over on the next cell: its frame goes off first.
    QCOMPARE(screen.drill.column_tick(), std::optional<int>(1));
    QVERIFY(!cells.frame(1));
}

void TestColumnMultiplicationModel::a_click_makes_an_open_cell_the_writing_cell()
{
    Screen screen;
    screen.drill.open_screen();
    screen.drill.start_column_round(ColumnKind::three_by_one);
    // Digits 1 to 4 fill cells 0 to 3, so writing comes to rest on cell 5.
    for (int i = 0; i < 4; ++i) {
        screen.drill.press_digit(i + 1);
        screen.drill.column_tick();
    }
    QCOMPARE(screen.drill.writing_cell(), 5);

    // Cell 4 is hidden in the three-digit by one-digit layout and cell 8 is not used by it, so
    // neither click is accepted and writing stays at rest.
    QVERIFY(!screen.drill.click_cell(4));
    QVERIFY(!screen.drill.click_cell(8));
    QCOMPARE(screen.drill.writing_cell(), 5);

    QVERIFY(screen.drill.click_cell(1));
    QCOMPARE(screen.drill.writing_cell(), 1);
    // A click empties the clicked cell, here removing the 2 written earlier.
    QCOMPARE(screen.drill.answer_cells().text(1), std::string());
    QCOMPARE(screen.drill.press_digit(9), std::optional<int>(1));
    screen.drill.column_tick();
    // The order goes on from the clicked cell, over cells that already hold their digit.
    QCOMPARE(screen.drill.writing_cell(), 2);
    QCOMPARE(screen.drill.answer_cells().text(2), std::string("3"));
    screen.drill.column_tick();
    QCOMPARE(screen.drill.writing_cell(), 3);
}

void TestColumnMultiplicationModel::a_cell_left_by_a_click_keeps_its_frame_until_the_next_problem()
{
    Screen screen;
    start_with(screen, 0, 12, 3);
    // The first tick turns cell 0's frame off. The click moves writing away before the next tick
    // could turn it on again.
    screen.drill.column_tick();
    QVERIFY(!screen.drill.answer_cells().frame(0));
    QVERIFY(screen.drill.click_cell(2));
    screen.drill.column_tick();
    QVERIFY(!screen.drill.answer_cells().frame(0));

    screen.drill.check_column_answer();
    QCOMPARE(screen.drill.after_pause(), AfterPause::next_problem);
    // Going to the next problem restores every frame, including cell 0, which the click left off,
    // and returns writing to cell 0.
    QVERIFY(screen.drill.answer_cells().frame(0));
    QVERIFY(screen.drill.answer_cells().frame(2));
    QCOMPARE(screen.drill.writing_cell(), 0);
}

void TestColumnMultiplicationModel::only_the_final_row_is_judged_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("multiplicand");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<std::string>("writes");
    QTest::addColumn<bool>("correct");

    QTest::newRow("12 × 3 as 6 and 3 in cells 0 and 1") << 0 << 12 << 3 << std::string("0=6 1=3") << true;
    // Order of writing does not matter, and a leading 0 is accepted because 036 reads as 36.
    QTest::newRow("12 × 3 as 0, 3, 6 in cells 2, 1, 0") << 0 << 12 << 3 << std::string("2=0 1=3 0=6") << true;
    QTest::newRow("12 × 3 with its digits swapped") << 0 << 12 << 3 << std::string("0=3 1=6") << false;
    QTest::newRow("12 × 3 with only the ones written") << 0 << 12 << 3 << std::string("0=6") << false;
    QTest::newRow("12 × 3 with nothing written") << 0 << 12 << 3 << std::string() << false;
    QTest::newRow("99 × 9 is 891") << 0 << 99 << 9 << std::string("0=1 1=9 2=8") << true;
    // 101 × 5 = 505. The empty tens cell reads as 0, so leaving it blank still matches.
    QTest::newRow("101 × 5 with the tens left empty") << 1 << 101 << 5 << std::string("0=5 2=5") << true;
    QTest::newRow("999 × 9 is 8991 across four cells") << 1 << 999 << 9 << std::string("0=1 1=9 2=9 3=8") << true;
    // 12 × 13 = 156 goes in sum cells 14..16. The partial rows at 0..2 and 8..10 are not read at
    // all.
    QTest::newRow("12 × 13 with the partial products left empty and the sum right")
        << 2 << 12 << 13 << std::string("14=6 15=5 16=1") << true;
    QTest::newRow("12 × 13 with wrong partial products and the sum right")
        << 2 << 12 << 13 << std::string("0=9 1=9 8=9 14=6 15=5 16=1") << true;
    QTest::newRow("12 × 13 with the right partial products and a wrong sum")
        << 2 << 12 << 13 << std::string("0=6 1=3 8=2 9=1 14=6 15=4 16=1") << false;
    // A right product written in the first partial row is still wrong, because that row is not
    // judged.
    QTest::newRow("12 × 13 with the product in the first row only")
        << 2 << 12 << 13 << std::string("0=6 1=5 2=1") << false;
    QTest::newRow("12 × 13 with nothing written") << 2 << 12 << 13 << std::string() << false;
    QTest::newRow("47 × 30 is 1410") << 2 << 47 << 30 << std::string("14=0 15=1 16=4 17=1") << true;
    QTest::newRow("999 × 99 is 98901 across five cells")
        << 3 << 999 << 99 << std::string("14=1 15=0 16=9 17=8 18=9") << true;
    // 105 × 20 = 2100. The 0 in the leading fifth cell reads as nothing.
    QTest::newRow("105 × 20 with a 0 in the leading cell")
        << 3 << 105 << 20 << std::string("14=0 15=0 16=1 17=2 18=0") << true;
    QTest::newRow("105 × 20 answered 210") << 3 << 105 << 20 << std::string("14=0 15=1 16=2") << false;
}

void TestColumnMultiplicationModel::only_the_final_row_is_judged()
{
    QFETCH(int, kind);
    QFETCH(int, multiplicand);
    QFETCH(int, multiplier);
    QFETCH(std::string, writes);
    QFETCH(bool, correct);
    Screen screen;
    // start_with opens the screen, which resets the leftover 7 in correct_count, so a right answer
    // leaves exactly 1.
    start_with(screen, kind, multiplicand, multiplier);
    write_cells(screen.drill, writes);

    QCOMPARE(screen.drill.check_column_answer(), correct ? CheckOutcome::correct : CheckOutcome::wrong);
    QCOMPARE(int(screen.correct_count), correct ? 1 : 0);
    // The score text is ten points per right answer.
    QCOMPARE(screen.drill.score_text(), std::string(correct ? "10" : "0"));
    QCOMPARE(screen.drill.mark(), std::string(correct ? "○" : "×"));
    QCOMPARE(screen.drill.stage(), ColumnStage::feedback);
}

void TestColumnMultiplicationModel::a_digit_past_the_last_open_cell_is_not_read_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("multiplicand");
    QTest::addColumn<int>("multiplier");
    QTest::newRow("12 × 3 and a digit in resting cell 4") << 0 << 12 << 3;
    QTest::newRow("105 × 20 and a digit in resting cell 20") << 3 << 105 << 20;
}

void TestColumnMultiplicationModel::a_digit_past_the_last_open_cell_is_not_read()
{
    QFETCH(int, kind);
    QFETCH(int, multiplicand);
    QFETCH(int, multiplier);
    Screen screen;
    start_with(screen, kind, multiplicand, multiplier);
    const std::vector<int>& final_row = screen.drill.kind_rules().final_row;
    // The product is padded with zeros to the final row's length: 36 becomes "036" for three
    // cells, and 2100 becomes "02100" for five.
    const std::string product = std::to_string(multiplicand * multiplier);
    const std::string padded = std::string(final_row.size() - product.size(), '0') + product;
    while (screen.drill.answer_cells().is_open(screen.drill.writing_cell())) {
        const auto at = std::find(final_row.begin(), final_row.end(), screen.drill.writing_cell());
        // final_row lists cells left to right, so the padded digit at the same index belongs in
        // that cell. Cells outside the final row get 0, which is never judged.
        const char digit = at == final_row.end() ? '0' : padded[static_cast<std::size_t>(at - final_row.begin())];
        screen.drill.press_digit(digit - '0');
        screen.drill.column_tick();
    }
    const int resting = screen.drill.writing_cell();
    QCOMPARE(screen.drill.press_digit(9), std::optional<int>(resting));
    QCOMPARE(screen.drill.answer_cells().text(resting), std::string("9"));
    // The 9 sits in the resting cell, yet the answer is still right, so the resting cell is never
    // read as part of the product.
    QCOMPARE(screen.drill.check_column_answer(), CheckOutcome::correct);
}

void TestColumnMultiplicationModel::the_gate_is_shut_during_the_feedback_while_keys_and_cells_act()
{
    Screen screen;
    start_with(screen, 0, 12, 3);
    write_cells(screen.drill, "0=6 1=3");
    QCOMPARE(screen.drill.check_column_answer(), CheckOutcome::correct);
    // The gate stays shut at 1 through the feedback, while the problem number has already moved on
    // to 2.
    QCOMPARE(int(screen.gate), 1);
    QVERIFY(screen.drill.is_busy());
    QCOMPARE(screen.drill.problem_number(), 2);
    // The screen's frame refuses a second check while the gate is shut.
    QCOMPARE(int(screen.correct_count), 1);
    QCOMPARE(screen.drill.score_text(), std::string("10"));
    QCOMPARE(screen.drill.mark(), std::string("○"));

    // Cells and keys keep working during the feedback: the click empties cell 1, the digit goes
    // in, and the tick moves on to cell 2.
    QVERIFY(screen.drill.click_cell(1));
    QCOMPARE(screen.drill.answer_cells().text(1), std::string());
    QCOMPARE(screen.drill.press_digit(5), std::optional<int>(1));
    QCOMPARE(screen.drill.column_tick(), std::optional<int>(1));
    QCOMPARE(screen.drill.writing_cell(), 2);
    QVERIFY(screen.drill.is_busy());

    const int draws = screen.random.draws();
    // The pause draws the next problem, three reals for a two-digit by one-digit problem. It
    // reopens the gate to gate_ready, clears the cells and mark, and starts writing again from
    // cell 0.
    QCOMPARE(screen.drill.after_pause(), AfterPause::next_problem);
    QCOMPARE(int(screen.gate), int(column_multiplication_rules().gate_ready));
    QCOMPARE(int(screen.gate), 0);
    QCOMPARE(screen.random.draws(), draws + 3);
    QVERIFY(all_cells_empty(screen.drill));
    QCOMPARE(screen.drill.mark(), std::string());
    QCOMPARE(screen.drill.problem_number(), 2);
    QCOMPARE(screen.drill.writing_cell(), 0);
    QCOMPARE(screen.drill.stage(), ColumnStage::solving);
    // A second after_pause finds nothing pending and draws no further reals.
    QCOMPARE(screen.drill.after_pause(), AfterPause::nothing_pending);
    QCOMPARE(screen.random.draws(), draws + 3);
}

void TestColumnMultiplicationModel::a_round_ends_after_ten_checks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("right_answers");
    QTest::addColumn<int>("draws_per_problem");
    QTest::newRow("２けた×１けた, all right") << 0 << 10 << 3;
    QTest::newRow("３けた×２けた, all wrong") << 3 << 0 << 5;
    QTest::newRow("２けた×２けた, seven right") << 2 << 7 << 4;
}

void TestColumnMultiplicationModel::a_round_ends_after_ten_checks()
{
    QFETCH(int, kind);
    QFETCH(int, right_answers);
    QFETCH(int, draws_per_problem);
    Screen screen;
    std::vector<double> reals;
    // The 60 reals cycle through varied values, more than the 50 that ten five-digit problems
    // need.
    for (int i = 0; i < 60; ++i) {
        reals.push_back((i * 37 % 100) / 100.0);
    }
    screen.random.script(reals);
    screen.drill.open_screen();
    screen.drill.start_column_round(kind_at(kind));
    QCOMPARE(screen.drill.score_text(), std::string("0"));

    for (int i = 1; i <= 10; ++i) {
        QCOMPARE(screen.drill.problem_number(), i);
        const bool right = i <= right_answers;
        // A wrong answer writes the product plus one, so every check is judged rather than blank.
        write_product(screen.drill, product_of(screen.drill) + (right ? 0 : 1));
        QCOMPARE(screen.drill.check_column_answer(), right ? CheckOutcome::correct : CheckOutcome::wrong);
        QCOMPARE(screen.drill.problem_number(), i + 1);
        QCOMPARE(screen.drill.mark(), std::string(right ? "○" : "×"));
        // The score stops rising after the last right answer. With seven right, the eighth check
        // still shows 70.
        QCOMPARE(screen.drill.score_text(), std::to_string(std::min(i, right_answers) * 10));
        // Only the tenth check's pause ends the round. The earlier nine each draw the next
        // problem.
        QCOMPARE(screen.drill.after_pause(), i < 10 ? AfterPause::next_problem : AfterPause::round_ended);
    }
    QCOMPARE(screen.drill.stage(), ColumnStage::finished);
    QCOMPARE(int(screen.correct_count), right_answers);
    QCOMPARE(int(screen.gate), 0);
    // The first problem is drawn at the start and nine more by the pauses, so each kind draws ten
    // problems' worth of reals: 3, 5 or 4 per problem.
    QCOMPARE(screen.random.draws(), 10 * draws_per_problem);
    // Once the round has finished, further checks are ignored and the count does not change.
    QCOMPARE(screen.drill.check_column_answer(), CheckOutcome::ignored);
    QCOMPARE(int(screen.correct_count), right_answers);
}

void TestColumnMultiplicationModel::back_to_choice_starts_clean_data()
{
    QTest::addColumn<bool>("during_feedback");
    QTest::addColumn<int>("problems_done");
    QTest::newRow("while writing the fourth problem") << false << 3;
    QTest::newRow("during the feedback of the fourth problem") << true << 3;
    QTest::newRow("during the feedback of the tenth problem") << true << 9;
}

void TestColumnMultiplicationModel::back_to_choice_starts_clean()
{
    QFETCH(bool, during_feedback);
    QFETCH(int, problems_done);
    Screen screen;
    screen.drill.open_screen();
    screen.drill.start_column_round(ColumnKind::three_by_one);
    // Each cycle answers right, checks and runs the pause, so the fourth or tenth problem is
    // showing afterwards.
    for (int i = 0; i < problems_done; ++i) {
        write_product(screen.drill, product_of(screen.drill));
        screen.drill.check_column_answer();
        screen.drill.after_pause();
    }
    write_product(screen.drill, product_of(screen.drill));
    if (during_feedback) {
        QCOMPARE(screen.drill.check_column_answer(), CheckOutcome::correct);
    }

    // Going back resets the count, problem number, score, gate, mark and cells, even in the middle
    // of a feedback.
    screen.drill.back_to_choice();
    QCOMPARE(screen.drill.stage(), ColumnStage::choosing);
    QCOMPARE(int(screen.correct_count), 0);
    QCOMPARE(screen.drill.problem_number(), 1);
    QCOMPARE(screen.drill.score_text(), std::string("0"));
    QCOMPARE(int(screen.gate), 0);
    QCOMPARE(screen.drill.mark(), std::string());
    QVERIFY(all_cells_empty(screen.drill));
    const int draws = screen.random.draws();
    // The feedback's pending pause is dropped: it neither draws a problem nor leaves the choice
    // stage.
    QCOMPARE(screen.drill.after_pause(), AfterPause::nothing_pending);
    QCOMPARE(screen.drill.stage(), ColumnStage::choosing);
    QCOMPARE(screen.random.draws(), draws);

    screen.drill.start_column_round(ColumnKind::two_by_two);
    QCOMPARE(screen.drill.problem_number(), 1);
    QCOMPARE(screen.drill.score_text(), std::string("0"));
    write_product(screen.drill, product_of(screen.drill));
    QCOMPARE(screen.drill.check_column_answer(), CheckOutcome::correct);
    QCOMPARE(int(screen.correct_count), 1);
    QCOMPARE(screen.drill.after_pause(), AfterPause::next_problem);
    QCOMPARE(screen.drill.problem_number(), 2);
}

void TestColumnMultiplicationModel::the_screen_opens_on_the_choice_panel_seeded_once()
{
    Screen screen;
    screen.drill.open_screen();
    // Reseeding happens once, before any draw was made.
    QCOMPARE(screen.random.reseed_marks(), std::vector<int>{0});
    QCOMPARE(screen.drill.stage(), ColumnStage::choosing);
    QCOMPARE(int(screen.correct_count), 0);
    QCOMPARE(int(screen.gate), 0);
    QCOMPARE(screen.drill.problem_number(), 1);
    QCOMPARE(screen.drill.score_text(), std::string("0"));

    // The choice panel covers the keypad and the problem: nothing there can act before a choice.
    QCOMPARE(screen.drill.check_column_answer(), CheckOutcome::ignored);
    QCOMPARE(screen.drill.press_digit(3), std::optional<int>());
    QVERIFY(!screen.drill.click_cell(0));
    QCOMPARE(screen.drill.column_tick(), std::optional<int>());
    QCOMPARE(int(screen.correct_count), 0);
    QCOMPARE(screen.random.draws(), 0);

    screen.drill.start_column_round(ColumnKind::two_by_one);
    // Ten checks of blank answers, each followed by its pause, run the round to its end.
    for (int i = 0; i < 10; ++i) {
        screen.drill.check_column_answer();
        screen.drill.after_pause();
    }
    screen.drill.back_to_choice();
    screen.drill.start_column_round(ColumnKind::three_by_two);
    // Starting a second round after going back does not seed again.
    QCOMPARE(screen.random.reseeds(), 1);
}

void TestColumnMultiplicationModel::the_rules_row_refuses_nothing_but_a_second_check()
{
    // The shared check sequence and key routing read these; keys (and cells, which are never
    // refused) must keep working during the feedback, and an empty answer must be judged rather
    // than refused.
    const DrillRules& rules = column_multiplication_rules();
    // The drill expects its gate to open at 0.
    QCOMPARE(int(rules.gate_ready), 0);
    QVERIFY(!rules.refused_while_busy.keys);
    QVERIFY(!rules.has_keyboard);
    // The guard accepts an empty answer and an eight-digit one, so length never stops a check.
    QVERIFY(!rules.guard.trips(""));
    QVERIFY(!rules.guard.trips("12345678"));
    // The rules' score text shows ten points per right answer: 3 reads "30".
    QCOMPARE(rules.score_text(3), std::string("30"));
    QVERIFY(rules.restart.has_value());
    QCOMPARE(rules.restart->name, std::string("mnukakezan"));
}

QTEST_APPLESS_MAIN(TestColumnMultiplicationModel)
#include "test_column_multiplication_model.moc"
