#pragma once

#include "long_division_sheet.h"

#include <vector>

// The computer's side of the long division (modes 4..7): the pupil writes one quotient digit at a
// time and presses the one step button shown; the step writes the product of that digit and the
// divisor, the difference and the digit brought down, worked out from the digit as written. A wrong
// digit gives a wrong working; only the last step judges.

// D1 is below the divisor: the quotient begins over column 1 and has one digit fewer than the
// dividend. Always so in mode 4, never in mode 5.
bool short_quotient(const LongDivisionProblem& problem);

struct StartLayout {
    LongDivisionLayout cells;
    int writing_cell = 0; // a quotient cell
    int step_button = 1;
};

// How a problem on the computer's side starts: its open cells and rules, the quotient cell that
// blinks first and the step button that acts first (2 where the quotient is short in modes 6, 7).
StartLayout start_layout(LongDivisionMode mode, const LongDivisionProblem& problem);

// The step that judges the problem: 1 in mode 4 up to 4 in mode 7.
int last_step(LongDivisionMode mode);

// The quotient cell whose digit the step works with and which must not be empty.
int step_quotient_cell(LongDivisionMode mode, int step);

// The tens cell takes the first character of the product and the ones cell the last; a one-digit
// product stands in the ones cell alone, its tens cell closed. A product of two digits leaves the
// tens cell open or closed as it was.
void put_product(WritingGrid& work, int tens, int ones, long long product);

// The writes of one step, in their order, reading the cells as they are at this moment (a closed
// cell's text counts; a cell the pupil overwrote counts as overwritten).
void write_step(LongDivisionMode mode, int step, const LongDivisionProblem& problem, LongDivisionSheet& sheet);

// What the last step judges: the quotient cells read together, and the one cell read as the
// remainder.
struct StepReading {
    std::vector<int> quotient_cells;
    int remainder_cell = 0;
};

StepReading last_step_reading(LongDivisionMode mode, const LongDivisionProblem& problem);
