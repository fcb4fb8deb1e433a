#pragma once

#include "base/random_source.h"
#include "drill/writing_grid.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The page of a long division in the column form: the problem, the quotient cells over the
// dividend, the twenty work cells under it and the subtraction rules between the rows.

// A row of the choice panel: the kind 0..3 on the pupil's side (modes 0..3) or on the computer's
// side (modes 4..7, the kind + 4).
using LongDivisionMode = int;

constexpr int long_division_kind_count = 4;
constexpr int long_division_mode_count = 8;

inline int kind_of(LongDivisionMode mode)
{
    return mode % long_division_kind_count;
}

inline bool computer_computes(LongDivisionMode mode)
{
    return mode >= long_division_kind_count;
}

// The caption of the kind's row on both sides of the choice panel.
const std::string& long_division_kind_caption(int kind);

// How many dividend digits a kind uses: 2, 2, 3 and 4.
int dividend_digit_count(int kind);

struct LongDivisionProblem {
    int kind = 0;
    // Indexed as the digit labels are: place 1 the divisor (2..9), places 2..5 the dividend digits
    // D1..D4 from the highest place down (D1 never 0). Place 0 is the labels' model and stays 0.
    std::array<std::int16_t, 6> problem_places{};

    int divisor() const { return problem_places[1]; }
    // D1..D4 for n = 1..4.
    int digit(int n) const { return problem_places[static_cast<std::size_t>(n + 1)]; }
    int digit_count() const { return dividend_digit_count(kind); }
    // The number the used digits spell.
    int dividend() const;
};

// One draw per number, in this order: the divisor, then D1, D2 and, by kind, D3 and D4. D1 is below
// the divisor in kind 0 and at least the divisor in kind 1, so those quotients have one and two
// digits.
LongDivisionProblem make_long_division_problem(RandomSource& random, int kind);

std::int16_t expected_quotient(const LongDivisionProblem& problem);
std::int16_t expected_remainder(const LongDivisionProblem& problem);

constexpr int quotient_cell_count = 4;
constexpr int work_cell_count = 20;

// The rules under the product rows carry the number of the row above them.
constexpr std::array<int, 4> product_rules{1, 3, 5, 7};

// The texts of the cells joined left to right, read as a number: an empty cell among them adds
// nothing, so cells holding "", "1" and "2" read 12, and so do "1", "" and "2".
long long joined_value(const WritingGrid& cells, const std::vector<int>& indices);

struct LongDivisionSheet {
    // Quotient cell j stands over dividend column j; only the keypad writes into these.
    WritingGrid quotient{quotient_cell_count, {}};
    // Rows 1..8 of the working; the writing moves on over the open cells and wraps round.
    WritingGrid work{work_cell_count, advance_wrapping()};
    std::array<bool, product_rules.size()> rules{};

    bool rule_shown(int rule) const;
    void set_rule_shown(int rule, bool shown);
    // T(i, j): the texts of work cells i and j joined and read, closed cells included.
    long long work_pair(int left, int right) const { return joined_value(work, {left, right}); }
    void set_work_number(int cell, long long value) { work.set_text(cell, std::to_string(value)); }
    void show_everything();
};

// Which cells are open and which rules shown; everything not listed is closed or hidden.
struct LongDivisionLayout {
    std::vector<int> quotient_open;
    std::vector<int> work_open;
    std::vector<int> rules_shown;
};

void apply_layout(LongDivisionSheet& sheet, const LongDivisionLayout& layout);

// The cells and rules a mode opens when it is chosen.
const LongDivisionLayout& mode_layout(LongDivisionMode mode);
