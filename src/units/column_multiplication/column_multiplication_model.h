#pragma once

#include "base/random_source.h"
#include "drill/drill_rules.h"
#include "drill/round.h"
#include "drill/writing_grid.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Column multiplication: a two- or three-digit number times a one- or two-digit number, written
// digit by digit into one-digit answer cells from the ones place leftwards. With a two-digit
// multiplier the pupil writes both partial products and their sum; only the sum is judged.

// The pupil's choice on the choice panel, in the order of the panel's buttons.
enum class ColumnKind : std::int16_t {
    two_by_one,   // "２けた×１けた"
    three_by_one, // "３けた×１けた"
    two_by_two,   // "２けた×２けた"
    three_by_two, // "３けた×２けた"
};

inline constexpr std::array<ColumnKind, 4> column_kinds{ColumnKind::two_by_one, ColumnKind::three_by_one,
                                                        ColumnKind::two_by_two, ColumnKind::three_by_two};

// The six digit places of a problem, numbered as the screen's digit labels: the multiplier's row
// below, the multiplicand's above, each from the ones place leftwards.
namespace digit_place {
inline constexpr int multiplier_ones = 0;
inline constexpr int multiplier_tens = 1;
inline constexpr int multiplier_hundreds = 2;
inline constexpr int multiplicand_ones = 3;
inline constexpr int multiplicand_tens = 4;
inline constexpr int multiplicand_hundreds = 5;
inline constexpr int count = 6;
} // namespace digit_place

// The answer cells: cell 7 x row + column, rows from the top, columns from the ones place leftwards.
inline constexpr int answer_columns = 7;
inline constexpr int answer_cell_count = 28;

// One digit drawn as floor(r x n) + m into a digit place.
struct PlaceDraw {
    int place = 0;
    int n = 10;
    int m = 0;
};

// How far the rule under the partial products reaches to the left. It starts a quarter unit left
// of the answer column of that place, so it spans the widest row of the kind.
enum class Line2Reach {
    hidden,
    thousands,     // column 3: 3.5u
    ten_thousands, // column 4: 2u + q
};

// Everything that differs between the four kinds, as one row of data each.
struct ColumnKindRules {
    std::string caption;
    int multiplicand_min = 0;
    int multiplicand_max = 0;
    int multiplier_min = 0;
    int multiplier_max = 0;
    // The digits in the order they are drawn; the places not drawn stay empty and are not shown.
    std::vector<PlaceDraw> draws;
    // Every other cell is closed (hidden) for the whole round.
    std::vector<int> open_cells;
    // The cells of the judged row, leftmost first.
    std::vector<int> final_row;
    // The writing never moves on from a cell at or past this one.
    int cell_limit = 0;
    Line2Reach line2 = Line2Reach::hidden;
    // The two prompts lie where rows 2 and 3 of the cells lie, so only kinds without a sum row show them.
    bool shows_prompts = true;

    bool shows_place(int place) const;
};

const ColumnKindRules& column_kind_rules(ColumnKind kind);

// The round's rules on this screen: the gate value 0 means ready, only the check is refused while
// its feedback runs, there is no answer guard and no keyboard, the running score is a bare number.
const DrillRules& column_multiplication_rules();

// The mark shown after a right answer; the wrong mark is the rules row's.
inline const std::string column_right_mark = "○";

struct ColumnProblem {
    // Each place holds one digit or nothing; the leading digit of each number is never 0.
    std::array<std::optional<int>, digit_place::count> digit_places;
};

// Empties every place, then draws the kind's digits in its order, one real each.
ColumnProblem make_column_problem(ColumnKind kind, RandomSource& random);
// The numbers read from their places, an empty place read as 0.
int multiplicand(const ColumnProblem& problem);
int multiplier(const ColumnProblem& problem);
// The digit of a place as the screen shows it; empty for an empty place.
std::string digit_place_text(const ColumnProblem& problem, int place);

// The number the cells of `final_row` spell, leftmost first; an empty cell reads as 0 wherever it
// lies, so empty leading cells, a leading 0 and gaps between digits all read as a pupil means them.
long long column_answer(const WritingGrid& cells, const std::vector<int>& final_row);
// Only the final row counts: partial products may be empty or wrong.
Verdict judge_column_answer(const ColumnProblem& problem, ColumnKind kind, const WritingGrid& cells);

// Where the screen is: the choice panel, a problem being written, the feedback after a check, or
// the round over (the score screen takes over).
enum class ColumnStage { choosing, solving, feedback, finished };

// What the end of the feedback came to.
enum class AfterPause {
    next_problem,    // the cells are empty, the mark gone, the new problem and its number to show
    round_ended,     // the tenth problem was judged: the score screen follows
    nothing_pending, // no feedback was running (the pupil went back to the choice): nothing changed
};

// One visit to the screen as it drives it, on the round its screen's frame owns. Keypad digits, cell
// clicks and ticks work in the feedback as well; only the check is refused there.
class ColumnMultiplicationDrill {
public:
    ColumnMultiplicationDrill(RandomSource& random, DrillRound& round);

    // The screen opens on the choice panel: no points, problem 1, the gate ready, and the random
    // source seeded from the clock, the only seeding of the visit.
    void open_screen();

    // A choice on the choice panel, accepted in any stage: the kind's cells open (all others
    // closed, all empty, all framed), no points, problem 1, and the first problem. The screen starts
    // its blink timer and wipes the freehand drawing, as for every new problem.
    void start_column_round(ColumnKind kind);
    // The menu's way back to the choice panel, at any time: empty cells, no points, problem 1, the
    // gate ready. A pending feedback ends here and counts no further.
    void back_to_choice();

    // A keypad digit replaces the text of the writing cell (a hidden one once the writing rests past
    // the last open cell); the writing moves at the next tick. Returns the cell written, or nothing
    // on the choice panel and after the round.
    std::optional<int> press_digit(int digit);
    // A click on an open cell makes it the writing cell and empties it; the screen then (re)starts
    // its blink timer. False for a closed cell, on the choice panel and after the round.
    bool click_cell(int index);
    // One blink of the writing cell, every 200 ms; a cell holding its digit is framed and the
    // writing moves on. Returns the cell whose frame was set, if any.
    std::optional<int> column_tick();

    // The first half of the check. Judges the final row, counts a right answer, and moves the
    // problem number on to the next problem already; the gate stays busy until after_pause().
    CheckOutcome check_column_answer();
    // The second half, after the pause: the gate ready again, then the next problem or the end.
    AfterPause after_pause();

    ColumnStage stage() const { return m_stage; }
    ColumnKind kind() const { return m_kind; }
    const ColumnKindRules& kind_rules() const { return column_kind_rules(m_kind); }
    const ColumnProblem& problem() const { return m_problem; }
    std::string digit_place_text(int place) const { return ::digit_place_text(m_problem, place); }
    bool shows_place(int place) const { return kind_rules().shows_place(place); }
    const WritingGrid& answer_cells() const { return m_cells; }
    int writing_cell() const { return m_cells.writing_cell(); }
    // During the feedback this already counts the next problem; the screen shows it with that problem.
    int problem_number() const { return m_round.problem_number(); }
    int correct_count() const { return m_round.correct_count(); }
    // The running score, a bare number: "0" at the start, changed only by a right answer.
    std::string score_text() const;
    // "○" or "×" from a check until the next problem (or the choice panel), empty otherwise.
    const std::string& mark() const { return m_mark; }
    bool is_busy() const { return m_round.is_busy(); }

private:
    void new_column_problem();

    RandomSource& m_random;
    DrillRound& m_round;
    ColumnStage m_stage = ColumnStage::choosing;
    ColumnKind m_kind = ColumnKind::two_by_one;
    ColumnProblem m_problem;
    WritingGrid m_cells;
    std::string m_mark;
};
