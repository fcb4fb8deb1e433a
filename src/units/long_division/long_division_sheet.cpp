/*
 * Draws a long-division problem into its place array and derives the dividend, quotient and
 * remainder from those places. It also opens or closes the quotient cells, work cells and product
 * rules that a mode's layout lists. Rules are numbered 1, 3, 5 and 7 but stored as four flags,
 * mapped through their position in product_rules. A layout is applied by first closing or hiding
 * everything and then opening only the listed cells and rules, so nothing from an earlier layout
 * survives.
 */
#include "long_division_sheet.h"

#include "drill/answer_reading.h"

#include <algorithm>

const std::string& long_division_kind_caption(int kind)
{
    // Before the parenthesis: two spaces, an ideographic space and a space.
    static const std::array<std::string, long_division_kind_count> captions{
        "２けた÷１けた  \u3000 （答え\u3000１けた）",
        "２けた÷１けた  \u3000 （答え\u3000２けた）",
        "３けた÷１けた",
        "４けた÷１けた",
    };
    // at() throws std::out_of_range for a kind outside 0..3 rather than reading past the table.
    return captions.at(static_cast<std::size_t>(kind));
}

int dividend_digit_count(int kind)
{
    // Kinds 0 and 1 both use two digits; kind 2 gives 3 and kind 3 gives 4.
    return kind <= 1 ? 2 : kind + 1;
}

int LongDivisionProblem::dividend() const
{
    int value = 0;
    // Digits fold in from the highest place: D1=7, D2=2, D3=5 gives 7, then 72, then 725.
    for (int n = 1; n <= digit_count(); ++n) {
        value = value * 10 + digit(n);
    }
    return value;
}

LongDivisionProblem make_long_division_problem(RandomSource& random, int kind)
{
    LongDivisionProblem problem;
    problem.kind = kind;
    auto& places = problem.problem_places;
    // The divisor is drawn first because the range of D1 in kinds 0 and 1 depends on it.
    const int divisor = draw_whole(random, 8, 2);
    places[1] = static_cast<std::int16_t>(divisor);
    switch (kind) {
    case 0:
        // Kind 0 keeps D1 below the divisor so the quotient has one digit; kind 1 keeps it at or
        // above the divisor so it has two.
        places[2] = static_cast<std::int16_t>(draw_whole(random, divisor - 1, 1));
        break;
    case 1:
        places[2] = static_cast<std::int16_t>(draw_whole(random, 10 - divisor, divisor));
        break;
    default:
        places[2] = static_cast<std::int16_t>(draw_whole(random, 9, 1));
        break;
    }
    // Digit n goes to place n + 1, so kinds 0 and 1 draw only D2 here and the unused places stay
    // 0.
    for (int n = 2; n <= problem.digit_count(); ++n) {
        places[static_cast<std::size_t>(n + 1)] = static_cast<std::int16_t>(draw_whole(random, 10, 0));
    }
    return problem;
}

std::int16_t expected_quotient(const LongDivisionProblem& problem)
{
    return static_cast<std::int16_t>(problem.dividend() / problem.divisor());
}

std::int16_t expected_remainder(const LongDivisionProblem& problem)
{
    return static_cast<std::int16_t>(problem.dividend() % problem.divisor());
}

long long joined_value(const WritingGrid& cells, const std::vector<int>& indices)
{
    std::string joined;
    for (const int index : indices) {
        joined += cells.text(index);
    }
    return text_value(joined);
}

namespace {

std::size_t rule_slot(int rule)
{
    // A number not in product_rules makes find return end, giving slot 4, one past the last flag.
    const auto found = std::find(product_rules.begin(), product_rules.end(), rule);
    return static_cast<std::size_t>(found - product_rules.begin());
}

} // namespace

bool LongDivisionSheet::rule_shown(int rule) const
{
    const std::size_t slot = rule_slot(rule);
    // An unknown rule, such as the bracket, reads as not shown instead of indexing past the array;
    // set_rule_shown uses at() and throws for it.
    return slot < rules.size() && rules[slot];
}

void LongDivisionSheet::set_rule_shown(int rule, bool shown)
{
    rules.at(rule_slot(rule)) = shown;
}

void LongDivisionSheet::show_everything()
{
    for (int j = 0; j < quotient_cell_count; ++j) {
        quotient.set_open(j, true);
    }
    for (int i = 0; i < work_cell_count; ++i) {
        work.set_open(i, true);
    }
    rules.fill(true);
}

void apply_layout(LongDivisionSheet& sheet, const LongDivisionLayout& layout)
{
    // Closing everything before opening the listed cells leaves anything unlisted closed, whatever
    // an earlier layout opened.
    sheet.quotient.close_all();
    for (const int j : layout.quotient_open) {
        sheet.quotient.set_open(j, true);
    }
    sheet.work.close_all();
    for (const int i : layout.work_open) {
        sheet.work.set_open(i, true);
    }
    sheet.rules.fill(false);
    for (const int rule : layout.rules_shown) {
        sheet.set_rule_shown(rule, true);
    }
}

const LongDivisionLayout& mode_layout(LongDivisionMode mode)
{
    static const std::array<LongDivisionLayout, long_division_kind_count> pupil{{
        {{1}, {0, 1, 4}, {1}},
        {{0, 1}, {0, 3, 4, 6, 7, 9}, {1, 3}},
        {{0, 1, 2}, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15}, {1, 3, 5}},
        {{0, 1, 2, 3}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, {1, 3, 5, 7}},
    }};
    // The computer's side differs only in kind 3: it leaves out work cell 2, the third column of the
    // first product row, which no step writes.
    static const LongDivisionLayout computer_kind_3{
        {0, 1, 2, 3}, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, {1, 3, 5, 7}};
    // Mode 7 is kind 3 on the computer's side; modes 4..6 fall through to the pupil layout of
    // their kind, because kind_of takes the mode modulo 4.
    if (mode == 7) {
        return computer_kind_3;
    }
    return pupil.at(static_cast<std::size_t>(kind_of(mode)));
}
