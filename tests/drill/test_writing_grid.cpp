/*
 * Tests WritingGrid, a row of cells where only the cells marked open take digits, and the writing
 * cell moves under an advance rule: advance_up_to(limit) or advance_wrapping(). The writing_order
 * helper plays a writer who, at each step, writes a digit, expects tick to report filled, and only
 * then calls advance; it logs each cell it writes into. Each test then checks where the writing
 * comes to rest and what write, tick and advance do there. Other tests cover the blink of an empty
 * writing cell, clicks that move the writing cell, and texts longer than one character.
 */
#include "drill/writing_grid.h"
#include "model_support.h"

#include <QTest>

#include <vector>

namespace {

// Starts from a grid of size cells and opens only those listed.
WritingGrid grid_with_open(int size, const std::vector<int>& open, WritingGrid::Advance advance)
{
    WritingGrid grid(size, std::move(advance));
    for (int i : open) {
        grid.set_open(i, true);
    }
    return grid;
}

// Writes a digit into every cell the writing reaches, one tick each, and lists the cells in order.
std::vector<int> writing_order(WritingGrid& grid, int steps)
{
    std::vector<int> order;
    for (int i = 0; i < steps; ++i) {
        // The walk ends where the writing cell is outside the grid or closed; that is the cell
        // where the writing rests.
        if (!grid.contains(grid.writing_cell()) || !grid.is_open(grid.writing_cell())) {
            break;
        }
        order.push_back(grid.writing_cell());
        grid.write("1");
        // Advancing without a filled tick is never tried, because the writer only moves on after
        // the digit has been taken.
        if (grid.tick() != WritingGrid::Tick::filled) {
            order.push_back(-1); // shows in the comparison of the order
            break;
        }
        grid.advance();
    }
    return order;
}

// Both ends are included: range(8, 10) gives 8, 9 and 10.
std::vector<int> range(int from, int to)
{
    std::vector<int> cells;
    for (int i = from; i <= to; ++i) {
        cells.push_back(i);
    }
    return cells;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

} // namespace

using Cells = std::vector<int>;
// Registering the vector type lets the data rows use Cells as a column type.
Q_DECLARE_METATYPE(Cells)

class TestWritingGrid : public QObject {
    Q_OBJECT
private slots:
    void orders_up_to_a_limit_data()
    {
        QTest::addColumn<Cells>("open");
        QTest::addColumn<int>("limit");
        QTest::addColumn<Cells>("order");
        QTest::addColumn<int>("resting");
        // With limit 4, open {0, 1, 2} leaves the writing at 4 after cell 2, while open {0, 1, 2,
        // 3} leaves it at 5 after cell 3.
        QTest::newRow("two digits by one") << Cells{0, 1, 2} << 4 << Cells{0, 1, 2} << 4;
        QTest::newRow("three digits by one") << Cells{0, 1, 2, 3} << 4 << Cells{0, 1, 2, 3} << 5;
        // Limit 19: the walk skips closed cells 3 to 7 and 11 to 13, and rests at 19 after cell
        // 17, or at 20 when cell 18 is open too.
        QTest::newRow("two digits by two")
            << join({range(0, 2), range(8, 10), range(14, 17)}) << 19 << Cells{0, 1, 2, 8, 9, 10, 14, 15, 16, 17} << 19;
        QTest::newRow("three digits by two") << join({range(0, 3), range(8, 11), range(14, 18)}) << 19
                                             << Cells{0, 1, 2, 3, 8, 9, 10, 11, 14, 15, 16, 17, 18} << 20;
    }

    void orders_up_to_a_limit()
    {
        QFETCH(Cells, open);
        QFETCH(int, limit);
        QFETCH(Cells, order);
        QFETCH(int, resting);
        WritingGrid grid = grid_with_open(28, open, advance_up_to(limit));
        // Forty steps is more than the number of open cells in any row, so the walk ends only by
        // coming to rest.
        QCOMPARE(writing_order(grid, 40), order);
        QCOMPARE(grid.writing_cell(), resting);
        // Resting on a closed cell inside the grid: a digit goes there, where no one sees it, and the
        // writing stays put.
        grid.write("7");
        QCOMPARE(grid.text(resting), std::string("7"));
        QCOMPARE(grid.tick(), WritingGrid::Tick::filled);
        grid.advance();
        // On a closed cell inside the grid, tick still reports filled, but advance does not move
        // the writing.
        QCOMPARE(grid.writing_cell(), resting);
    }

    void orders_that_wrap_data()
    {
        QTest::addColumn<Cells>("open");
        QTest::addColumn<Cells>("order");
        // With the wrapping rule the writing visits the open cells in ascending order and rests at
        // 20, just past the last cell.
        QTest::newRow("mode 0") << Cells{0, 1, 4} << Cells{0, 1, 4};
        QTest::newRow("mode 1") << Cells{0, 3, 4, 6, 7, 9} << Cells{0, 3, 4, 6, 7, 9};
        QTest::newRow("mode 2") << Cells{0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15}
                                << Cells{0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15};
    }

    void orders_that_wrap()
    {
        QFETCH(Cells, open);
        QFETCH(Cells, order);
        WritingGrid grid = grid_with_open(20, open, advance_wrapping());
        QCOMPARE(writing_order(grid, 40), order);
        QCOMPARE(grid.writing_cell(), 20);
        // Resting past the end: nothing blinks, digits are dropped, and moving on starts at cell 1.
        QCOMPARE(grid.tick(), WritingGrid::Tick::resting);
        grid.write("3");
        for (int i = 0; i < 20; ++i) {
            // The "3" written while resting is dropped: open cells still hold the "1" from the
            // walk, and closed cells stay empty.
            QCOMPARE(grid.text(i), grid.is_open(i) ? std::string("1") : std::string());
        }
        grid.advance();
        // Advancing from the rest goes to the first open cell from index 1 on; every row opens
        // cell 0, so mode 0 goes to 1 and mode 1 to 3.
        QCOMPARE(grid.writing_cell(), open.front() >= 1 ? open.front() : open[1]);
    }

    void a_full_grid_goes_round_and_round()
    {
        WritingGrid grid = grid_with_open(20, range(0, 19), advance_wrapping());
        // With every cell open, advancing from the last cell wraps straight to 0 instead of
        // resting at 20.
        grid.set_writing_cell(19);
        grid.advance();
        QCOMPARE(grid.writing_cell(), 0);
    }

    void an_empty_writing_cell_blinks_off_then_on()
    {
        WritingGrid grid = grid_with_open(4, {0, 1}, advance_up_to(4));
        // An empty writing cell starts with its frame shown, and each tick toggles it.
        QVERIFY(grid.frame(0));
        QCOMPARE(grid.tick(), WritingGrid::Tick::blinked);
        QVERIFY(!grid.frame(0));
        QCOMPARE(grid.tick(), WritingGrid::Tick::blinked);
        QVERIFY(grid.frame(0));
        QCOMPARE(grid.tick(), WritingGrid::Tick::blinked);
        QVERIFY(!grid.frame(0));
        // A digit shows its frame at the next tick and puts the phase back to 0.
        grid.write("5");
        QCOMPARE(grid.tick(), WritingGrid::Tick::filled);
        QVERIFY(grid.frame(0));
        QCOMPARE(grid.blink_phase(), 0);
    }

    void two_digits_between_ticks_land_in_one_cell()
    {
        WritingGrid grid = grid_with_open(4, {0, 1, 2}, advance_up_to(4));
        // The second digit replaces the first; the writing cell moves only on tick and advance.
        grid.write("3");
        grid.write("8");
        QCOMPARE(grid.text(0), std::string("8"));
        QCOMPARE(grid.writing_cell(), 0);
        QCOMPARE(grid.tick(), WritingGrid::Tick::filled);
        grid.advance();
        QCOMPARE(grid.writing_cell(), 1);
    }

    void a_click_makes_an_open_cell_the_writing_cell_and_empties_it()
    {
        WritingGrid grid = grid_with_open(4, {0, 1, 2}, advance_up_to(4));
        grid.set_text(1, "6");
        // Cell 4 is one past the end of the grid, so the click starts from a resting position.
        grid.set_writing_cell(4);
        QVERIFY(grid.click(1));
        QCOMPARE(grid.writing_cell(), 1);
        QCOMPARE(grid.text(1), std::string());
        // A click on a closed cell or outside the grid returns false and leaves the writing cell
        // where it was.
        QVERIFY(!grid.click(3)); // closed
        QVERIFY(!grid.click(9)); // outside
        QCOMPARE(grid.writing_cell(), 1);
    }

    void a_text_longer_than_one_character_blinks()
    {
        // The computer may write a two-digit or negative number into a cell; it never counts as one
        // written digit.
        WritingGrid grid = grid_with_open(20, {0, 1}, advance_wrapping());
        grid.set_text(0, "-5");
        // "-5" has two characters, so tick treats the cell as unfilled: it blinks, and the writing
        // stays on cell 0.
        QCOMPARE(grid.tick(), WritingGrid::Tick::blinked);
        QCOMPARE(grid.writing_cell(), 0);
    }
};

QTEST_APPLESS_MAIN(TestWritingGrid)
#include "test_writing_grid.moc"
