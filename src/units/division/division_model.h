#pragma once

#include "base/random_source.h"
#include "drill/drill_rules.h"
#include "drill/round.h"

#include <array>
#include <cstdint>
#include <string>

// Division facts that undo the multiplication table: dividend ÷ divisor = quotient, divisor and
// quotient one digit each. Three of the round's ten progress marks hide the digits of a three-digit
// number; a digit is seen only where its problem was answered right, and after the tenth problem
// only that number, typed back, leads to the score screen.

struct DivisionProblem {
    std::int16_t divisor = 1;
    std::int16_t quotient = 1; // the expected answer
    std::int16_t dividend = 1; // divisor x quotient
};

// The divisors and quotients a round draws from, both ends included.
struct DivisorRange {
    std::int32_t min = 1;
    std::int32_t max = 9;
};

// A range whose lowest value is below 1 (which would ask for 0 ÷ 0), whose ends are crossed, or
// whose quotients would need more characters than the answer guard lets through gives 1 to 9, the
// range of this unit.
DivisorRange usable_divisor_range(DivisorRange range);

// The round's rules on this screen: the gate value 0 means ready, keys and the whole keyboard are
// refused while a check is pending, and answers that are empty or three characters or more are refused
// with a message.
const DrillRules& division_rules();

// Two draws over the usable range, in this order: divisor = floor(n x r) + min, then quotient the
// same way with a new r, n being the range's size.
DivisionProblem draw_division_problem(RandomSource& random, DivisorRange range);
// The answer read as a whole number (05 is 5) and compared with the quotient.
Verdict division_verdict(const DivisionProblem& problem, const std::string& answer);

struct HiddenNumber {
    std::array<int, 3> hidden_slots{}; // the marks a, b and c in drawing order: three different indexes 0 to 9
    std::array<int, 3> digits{};       // the digit of each slot, 1 to 9; digits may repeat
    std::int16_t number = 0;           // the digits read by their slots from the lowest index up: 111 to 999
};

// Slots a, b, c, each floor(10 x r); while two of them are equal, b and c are drawn again (a is
// kept). Then the source is seeded again from the clock, and the three digits floor(9 x r) + 1 are
// drawn for a, b and c in this order.
HiddenNumber draw_hidden_number(RandomSource& random);

// Only the hidden number written with its three digits is right. Reading stops at the first
// character that is not a digit and the empty text reads 0; a text of more than three characters,
// which only the keypad can make, is never right, even where leading zeros would read as the number.
Verdict hidden_number_verdict(std::int16_t hidden_number, const std::string& number_text);

struct ProgressMark {
    std::string text = "○";
    bool shown = false;
};

// One round of the unit as the screen drives it, on the round its screen's frame owns; the divisor
// range is the shared state's when the screen opens.
//
// A check is split in two: check_division_answer() judges and leaves the mark, the score text and
// the verdict readable; after the feedback pause the screen calls after_pause(). The screen owns
// that pause, and cancels it at a restart and at the success of the number question: the model
// drops the pending check itself at both, so a late after_pause() changes nothing.
class DivisionDrill {
public:
    DivisionDrill(RandomSource& random, DrillRound& round, std::int32_t divisor_min, std::int32_t divisor_max);

    // The screen opens: the source is seeded from the clock, no problem answered, no points, the
    // gate open, every mark hidden, and the hidden number drawn into three marks. No problem yet.
    void prepare_round();
    // A new problem, the answer emptied: the screen makes the first one when it becomes active.
    void make_division_problem();

    // An on-screen digit key goes into the number question's text while it is shown, even while a
    // check is pending; then, unless the screen's frame refuses the key, into the answer.
    void add_to_number_text(int digit);
    // A digit of the keypad or the keyboard into the answer. The keyboard's digits and BS act on the
    // answer only (the number question's text box takes them itself).
    void type_digit(int digit);
    void type_backspace();
    // なおす: empties the answer and, while it is shown, the number question's text.
    void clear_answer();

    // たしかめ and ENTER. Ignored once ten problems are answered, and after the number question
    // has succeeded.
    CheckOutcome check_division_answer();
    // The feedback pause is over: the gate opens and the round moves on. True when a new problem
    // is up; false when ten problems are answered and the number question is shown. Without a
    // pending check it changes nothing and says which of the two is showing.
    bool after_pause();

    // What the number question's text box holds as the pupil types and deletes in it.
    void set_number_text(const std::string& text);
    // The number question's OK. Correct: the round is won, a pending check is dropped, and from now
    // on every input is swallowed; the score screen follows the closing pause. Wrong: the number
    // question is hidden and the round starts again. Ignored while the number question is not
    // shown, and after success.
    CheckOutcome check_hidden_number();

    // The restart item, in any state: a fresh round with a new problem and a new hidden number.
    // A shown number question stays shown; its OK then compares with the new hidden number.
    void restart_division_round();

    bool has_problem() const { return m_has_problem; }
    const DivisionProblem& problem() const { return m_problem; }
    // Empty until the first problem is made.
    std::string dividend_text() const;
    std::string divisor_text() const;
    const std::string& answer_text() const { return m_answer_text; }
    bool answer_shown() const { return m_answer_shown; }
    // Empty at the start of a round; set at each right answer only: N followed by "てん ".
    const std::string& score_text() const { return m_score_text; }
    const std::array<ProgressMark, DrillRound::length>& progress_marks() const { return m_marks; }
    int answered_count() const { return m_round.problem_number() - 1; }
    int correct_count() const { return m_round.correct_count(); }
    bool is_busy() const { return m_round.is_busy(); }

    bool number_question_shown() const { return m_number_question_shown; }
    const std::string& number_text() const { return m_number_text; }
    const HiddenNumber& hidden() const { return m_hidden; }
    std::int16_t hidden_number() const { return m_hidden.number; }
    bool has_succeeded() const { return m_succeeded; }

private:
    void place_hidden_number();
    void reset_marks();

    RandomSource& m_random;
    DivisorRange m_range;
    DrillRound& m_round;
    DivisionProblem m_problem;
    bool m_has_problem = false;
    std::string m_answer_text;
    bool m_answer_shown = true;
    std::string m_score_text;
    std::array<ProgressMark, DrillRound::length> m_marks;
    HiddenNumber m_hidden;
    bool m_check_pending = false;
    bool m_number_question_shown = false;
    std::string m_number_text;
    bool m_succeeded = false;
};
