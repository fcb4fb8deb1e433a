/*
 * Drives the computer's side of the long division. start_layout opens the cells for a problem and
 * chooses the first quotient cell and step button. Each call to write_step reads the quotient
 * digit the pupil typed, multiplies it by the divisor and writes the product, the difference and
 * the digit brought down into fixed work cells. Short quotients use the same pattern shifted one
 * column to the right. last_step_reading names the cells that the final step judges, and these
 * match where that step writes its difference.
 */
#include "long_division_steps.h"

#include "drill/answer_reading.h"

bool short_quotient(const LongDivisionProblem& problem)
{
    // For example, 3 into 2xx gives a short quotient: it begins over column 1 because 2 < 3.
    return problem.digit(1) < problem.divisor();
}

StartLayout start_layout(LongDivisionMode mode, const LongDivisionProblem& problem)
{
    // Mode 4 (kind 0) always starts on quotient cell 1 and mode 5 (kind 1) on cell 0, each with
    // step 1.
    if (mode == 4) {
        return {mode_layout(mode), 1, 1};
    }
    if (mode == 5) {
        return {mode_layout(mode), 0, 1};
    }
    // Step n reads quotient cell n - 1, so a short quotient in modes 6 and 7 starts on cell 1 with
    // step button 2.
    if (short_quotient(problem)) {
        if (mode == 6) {
            return {{{1, 2}, {0, 1, 4, 5, 7, 8, 10}, {1, 3}}, 1, 2};
        }
        return {{{1, 2, 3}, {0, 1, 4, 5, 7, 8, 10, 11, 13, 14, 16}, {1, 3, 5}}, 1, 2};
    }
    // When the divisor goes into D1 exactly, the first difference is 0: row 2 holds only the digit
    // brought down and the second product has one digit, so the leading cells of rows 2 and 3 close.
    const bool exact_first = problem.digit(1) % problem.divisor() == 0;
    StartLayout layout;
    if (mode == 6) {
        layout = {{{0, 1, 2}, {0, 3, 4, 6, 7, 9, 10, 12, 13, 15}, {1, 3, 5}}, 0, 1};
    } else {
        layout = {{{0, 1, 2, 3}, {0, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16, 17, 18, 19}, {1, 3, 5, 7}}, 0, 1};
    }
    // For example, D1=8 with divisor 4: 8 - 8 = 0, so cells 3 and 6 close.
    if (exact_first) {
        std::erase_if(layout.cells.work_open, [](int cell) { return cell == 3 || cell == 6; });
    }
    return layout;
}

int last_step(LongDivisionMode mode)
{
    // Modes 4..7 give last steps 1..4.
    return mode - 3;
}

int step_quotient_cell(LongDivisionMode mode, int step)
{
    // Mode 4's single quotient digit sits in cell 1; in every other mode step n reads cell n - 1.
    return mode == 4 ? 1 : step - 1;
}

void put_product(WritingGrid& work, int tens, int ones, long long product)
{
    // A product of 27 puts "2" in the tens cell and "7" in the ones cell. A product of 6 puts "6"
    // in both cells, then closes the tens cell, which keeps its text for later reads.
    const std::string text = std::to_string(product);
    work.set_text(tens, text.substr(0, 1));
    work.set_text(ones, text.substr(text.size() - 1));
    if (product < 10) {
        work.set_open(tens, false);
    }
}

namespace {

void close_pair_when_zero(LongDivisionSheet& sheet, int difference, int below)
{
    // Only a difference reading 0 closes anything; it then closes the difference cell and the cell
    // passed as below.
    if (text_value(sheet.work.text(difference)) == 0) {
        sheet.work.set_open(difference, false);
        sheet.work.set_open(below, false);
    }
}

// The first step of a long quotient: the whole product in the first cell of row 1, the first
// difference and the digit brought down in row 2.
void write_first_long_step(LongDivisionSheet& sheet, const LongDivisionProblem& problem, long long product)
{
    WritingGrid& work = sheet.work;
    // For example, D1=7, divisor 3 and digit 2: product 6 goes in cell 0, 7 - 6 = 1 goes in cell
    // 3, and D2 goes in cell 4.
    work.set_text(0, std::to_string(product));
    sheet.set_work_number(3, problem.digit(1) - text_value(work.text(0)));
    sheet.set_work_number(4, problem.digit(2));
}

} // namespace

void write_step(LongDivisionMode mode, int step, const LongDivisionProblem& problem, LongDivisionSheet& sheet)
{
    WritingGrid& work = sheet.work;
    const long long product = problem.divisor() * text_value(sheet.quotient.text(step_quotient_cell(mode, step)));
    // For example, D1=4 and D2=7 give 47.
    const long long top_two = 10 * problem.digit(1) + problem.digit(2);

    if (mode == 4) {
        // For example, 47 with divisor 6 and digit 7: product 42 puts "4" and "2" in cells 0 and
        // 1, and 47 - 42 = 5 goes in cell 4.
        put_product(work, 0, 1, product);
        sheet.set_work_number(4, top_two - product);
        return;
    }
    if (mode == 5) {
        if (step == 1) {
            write_first_long_step(sheet, problem, product);
            // The test compares the difference's text as written, not its value.
            if (work.text(3) == "0") {
                work.set_open(3, false);
                work.set_open(6, false);
                // The second quotient digit must then be 0: its product and difference rows stay
                // away, and the remainder stands in row 2.
                if (problem.digit(2) < problem.divisor()) {
                    work.set_open(7, false);
                    work.set_open(9, false);
                    sheet.set_rule_shown(3, false);
                }
            }
        } else {
            put_product(work, 6, 7, product);
            // Cells 3 and 4 are read as one number: difference 1 with the digit 5 brought down
            // gives 15.
            sheet.set_work_number(9, sheet.work_pair(3, 4) - product);
        }
        return;
    }

    // Modes 6 and 7 differ only in whether D4 is brought down and in the fourth step.
    const bool four_digits = mode == 7;
    const bool is_short = short_quotient(problem);
    switch (step) {
    case 1:
        write_first_long_step(sheet, problem, product);
        break;
    case 2:
        if (is_short) {
            put_product(work, 0, 1, product);
            sheet.set_work_number(4, top_two - product);
            sheet.set_work_number(5, problem.digit(3));
            // A zero remainder after the two-digit start closes the difference cell and cell 7.
            close_pair_when_zero(sheet, 4, 7);
        } else {
            put_product(work, 6, 7, product);
            sheet.set_work_number(9, sheet.work_pair(3, 4) - product);
            close_pair_when_zero(sheet, 9, 12);
            sheet.set_work_number(10, problem.digit(3));
        }
        break;
    case 3:
        if (is_short) {
            put_product(work, 7, 8, product);
            sheet.set_work_number(10, sheet.work_pair(4, 5) - product);
            if (four_digits) {
                sheet.set_work_number(11, problem.digit(4));
                close_pair_when_zero(sheet, 10, 13);
            }
        } else {
            // Read again: the pupil may have overwritten the difference since step 2.
            close_pair_when_zero(sheet, 9, 12);
            put_product(work, 12, 13, product);
            sheet.set_work_number(15, sheet.work_pair(9, 10) - product);
            if (four_digits) {
                sheet.set_work_number(16, problem.digit(4));
                close_pair_when_zero(sheet, 15, 17);
            }
        }
        break;
    default:
        // Only mode 7 reaches step 4.
        if (is_short) {
            put_product(work, 13, 14, product);
            sheet.set_work_number(16, sheet.work_pair(10, 11) - product);
        } else {
            put_product(work, 17, 18, product);
            sheet.set_work_number(19, sheet.work_pair(15, 16) - product);
        }
        break;
    }
}

StepReading last_step_reading(LongDivisionMode mode, const LongDivisionProblem& problem)
{
    // Each remainder cell is the cell where that mode's last write_step puts its final difference,
    // for example cell 15 for a long quotient in mode 6.
    switch (mode) {
    case 4:
        return {{1}, 4};
    case 5:
        return {{0, 1}, 9};
    case 6:
        return short_quotient(problem) ? StepReading{{1, 2}, 10} : StepReading{{0, 1, 2}, 15};
    default:
        return short_quotient(problem) ? StepReading{{1, 2, 3}, 16} : StepReading{{0, 1, 2, 3}, 19};
    }
}
