#pragma once

#include "base/random_source.h"
#include "drill/drill_rules.h"
#include "drill/round.h"
#include "long_division_sheet.h"
#include "long_division_steps.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Long division by a one-digit divisor in the column form, on two sides: the pupil computes (the
// quotient and, as wished, the working; the check reads the quotient and the remainder) or the
// computer computes (the pupil writes one quotient digit a step and the computer writes the rows).

// The round's rules on this screen: the gate value 0 means ready; while a check is pending the
// keypad digits and the check and step buttons are refused with the beep, cell clicks and
// "すすめる" never. There is no keyboard.
const DrillRules& long_division_rules();

// The message of a step pressed while the quotient cell it works with is empty; the cells are kept.
const AnswerGuard& long_division_step_guard();

// Colour words &H00BBGGRR of the feedback lines.
namespace feedback_colour {
constexpr std::uint32_t red = 0x000000FF;
constexpr std::uint32_t green = 0x00008000;
constexpr std::uint32_t blue = 0x00FF0000;
} // namespace feedback_colour

struct FeedbackLine {
    std::string text;
    std::uint32_t colour = 0;

    bool operator==(const FeedbackLine&) const = default;
};

// Where the right end of a rule lies; the screen turns it into pixels.
enum class RuleEnd {
    laid_out,      // where the first layout put it
    column_2,      // at the left edge of dividend column 2
    column_3,      // at the left edge of dividend column 3
    dividend_rule, // at the right end of the rule over the dividend as first laid out
};

struct RuleEnds {
    RuleEnd over_dividend = RuleEnd::laid_out;
    // Rules 1, 3, 5 and 7 in this order.
    std::array<RuleEnd, product_rules.size()> under_products{RuleEnd::laid_out, RuleEnd::laid_out, RuleEnd::laid_out,
                                                             RuleEnd::laid_out};

    bool operator==(const RuleEnds&) const = default;
};

// The lengths of the rules while a mode is chosen: they stop where the mode's dividend and working
// end.
RuleEnds rule_ends_of(LongDivisionMode mode);

// The choice panel covers everything while choosing; the character picture shows while solving,
// the feedback panel in its place during the pause after a judged problem; finished means the
// round is over and the score screen takes over.
enum class LongDivisionPhase { choosing, solving, feedback, finished };

enum class WritingSide { quotient, work };

// One round of the unit as the screen drives it, on the round its screen's frame owns.
class LongDivisionDrill {
public:
    LongDivisionDrill(RandomSource& random, DrillRound& round);

    // The window opens: the random source is seeded, then as back_to_choice().
    void open();
    // "わり算をする", at any time: the choice panel, problem 1 and no points, every cell, place and
    // rule shown with the rules as first laid out, all texts empty, the writing on quotient cell 0.
    void back_to_choice();
    // A row of the choice panel: the mode's cells and rules, then its first problem.
    void start_long_division_round(LongDivisionMode mode);

    // Keypad digit d: replaces the writing cell's text; dropped silently while the writing rests
    // past the last work cell. The screen's frame refuses the keypad while a check is pending.
    void press_digit(int digit);
    // An open cell becomes the writing cell and is emptied; false for a closed one. Never refused.
    bool click_quotient_cell(int index);
    bool click_work_cell(int index);
    // "すすめる": on to the next open work cell; nothing while the writing is on the quotient side.
    void advance_writing_cell();
    // Every 200 ms: the writing cell blinks while it is empty; once it holds a digit the writing
    // moves on (one cell a tick).
    void long_division_tick();

    // "たしかめ" on the pupil's side. refused_guard: kinds 0 and 1 with the quotient's first cell
    // empty (the rules' guard message; nothing changes). ignored: not a pupil-side problem.
    CheckOutcome check_long_division();
    // Step button n on the computer's side. refused_guard: the step's quotient cell is empty (the
    // step guard's message; nothing changes). ignored: a step that is not the last wrote its rows,
    // or n is not the step shown. correct or wrong: the last step judged.
    CheckOutcome run_step(int n);
    // The pause after a judged problem is over: the texts are emptied and the next problem drawn.
    // False when the round has ended instead (the score screen follows).
    bool after_pause();

    LongDivisionPhase phase() const { return m_phase; }
    std::optional<LongDivisionMode> mode() const { return m_mode; }
    const LongDivisionProblem& problem() const { return m_problem; }
    int expected_quotient() const { return ::expected_quotient(m_problem); }
    int expected_remainder() const { return ::expected_remainder(m_problem); }

    const GridCell& quotient_cell(int index) const { return m_sheet.quotient.cell(index); }
    const GridCell& work_cell(int index) const { return m_sheet.work.cell(index); }
    // Digit label `place` (0..5): the divisor at 1, D1..D4 at 2..5; place 0 is never shown.
    std::string place_text(int place) const;
    bool place_shown(int place) const;
    // Rules 1, 3, 5 and 7 under the product rows; the bracket and the rule over the dividend are
    // always shown.
    bool rule_shown(int rule) const { return m_sheet.rule_shown(rule); }
    RuleEnds rule_ends() const;

    WritingSide writing_side() const { return m_side; }
    // A quotient cell on the quotient side; a work cell on the work side, where 20 means the
    // writing rests past the last cell and nothing blinks.
    int writing_cell() const;
    int blink_phase() const { return m_blink_phase; }

    // "たしかめ" is offered on the pupil's side only.
    bool check_button_shown() const;
    // The one step button offered on the computer's side (1..4); 0 for none.
    int step_button() const { return m_step_button; }

    // Empty except during the pause after a judged problem; line by line from the panel's top.
    const std::vector<FeedbackLine>& feedback() const { return m_feedback; }

    // The number shown in the problem label: it moves on when the pause ends.
    int problem_number() const { return m_round.problem_number(); }
    int correct_count() const { return m_round.correct_count(); }
    bool is_busy() const { return m_round.is_busy(); }
    bool has_ended() const { return m_round.has_ended(); }

private:
    WritingGrid& writing_grid();
    void switch_side(WritingSide side, int cell);
    void new_long_division_problem();
    void start_layout();
    void end_layout();
    CheckOutcome judge(Verdict verdict);

    RandomSource& m_random;
    DrillRound& m_round;
    LongDivisionPhase m_phase = LongDivisionPhase::choosing;
    std::optional<LongDivisionMode> m_mode;
    LongDivisionProblem m_problem;
    LongDivisionSheet m_sheet;
    WritingSide m_side = WritingSide::quotient;
    int m_blink_phase = 0;
    int m_step_button = 0;
    std::vector<FeedbackLine> m_feedback;
};
