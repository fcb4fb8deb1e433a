#pragma once

#include "frm3kakeh.h"
#include "test_services.h"

#include <QTest>

// How the tests answer the column multiplication screen: digit by digit into its cells, as a pupil
// does.

inline void press(frm3kakeh* screen, int digit)
{
    tap(screen->lbl1[static_cast<std::size_t>(digit)]);
}

inline void click_cell(frm3kakeh* screen, int index)
{
    tap(screen->lblkotae[static_cast<std::size_t>(index)]);
}

// Writes the right product into the judged row, from its ones place leftwards, one digit a tick.
inline void write_product(frm3kakeh* screen, TestRig& rig)
{
    const ColumnProblem& problem = screen->model().problem();
    long long product = static_cast<long long>(multiplicand(problem)) * multiplier(problem);
    const int ones = screen->model().kind_rules().final_row.back();
    if (screen->model().writing_cell() != ones) {
        click_cell(screen, ones);
    }
    for (; product > 0; product /= 10) {
        press(screen, static_cast<int>(product % 10));
        rig.clock->advance(200);
    }
}

// The right product, or nothing, which reads 0 and is wrong, and the check.
inline void answer(frm3kakeh* screen, TestRig& rig, bool right)
{
    if (right) {
        write_product(screen, rig);
    }
    tap(screen->lbltasikame);
}
