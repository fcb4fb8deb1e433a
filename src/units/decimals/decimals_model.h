#pragma once

#include "base/random_source.h"
#include "drill/drill_rules.h"
#include "drill/round.h"

#include <cstdint>
#include <string>

// Addition and subtraction of numbers with one decimal place. The pupil answers in the row form,
// written left to right behind the problem, or in the column form, written from the right as a
// column sum is. All arithmetic is on whole tenths; a value v is shown as v / 10.

enum class DecimalOp { plus, minus };

struct DecimalProblem {
    DecimalOp op = DecimalOp::plus;
    std::int16_t first_tenths = 10;  // 10..99
    std::int16_t second_tenths = 10; // 10..99; for minus below the first, but for 1 － 1
    int expected_tenths = 20;        // 0..198
};

// The round's rules on this screen: the gate value 0 means ready, only the check is refused while
// one is pending, and no answer is refused (an empty one reads 0).
const DrillRules& decimals_rules();

// The problem of the two operands, with its expected result.
DecimalProblem decimal_problem(DecimalOp op, int first_tenths, int second_tenths);

// Three draws in this order: the operation floor(2r) (0 minus, 1 plus), the first operand
// floor(90r) + 10, then the second: 10 + floor((first - 10) r) for minus, so no difference is
// negative, and floor(90r) + 10 for plus.
DecimalProblem make_decimal_problem(RandomSource& random);

// "＋" or "－", full width.
std::string sign_text(DecimalOp op);
// The row form writes the shortest way: 30 tenths read 3, 47 tenths read 4.7.
std::string row_text(int tenths);
// The column form always writes one decimal, so the points stand in one column: 30 tenths read 3.0.
std::string column_text(int tenths);

// Right when answer_value(answer) x 10 equals the expected tenths exactly; for every answer with at
// most one decimal the product is exact, so "8.3", "8.30" and "08.3" are one answer, and the empty
// answer reads 0.
Verdict judge_decimal_answer(const DecimalProblem& problem, const std::string& answer);

// The picture the feedback shows: the two frames of the animation, or the mark of the verdict.
enum class FeedbackPicture { frame_0, frame_1, mark };

enum class FeedbackTick {
    ignored, // no animation is running: nothing changes
    shown,   // the next picture is showing
    stopped, // the last frame stays: the ticks stop and the mark is held for the hold time
};

// The feedback after a check, ticked every interval_ms: frame 0, frame 1, the mark, three times
// over; the tenth tick stops the ticks, and after the hold the picture hides. It knows nothing of
// clocks: the screen runs the ticks and the hold and forwards them.
class FeedbackAnimation {
public:
    static constexpr int interval_ms = 100;
    static constexpr int hold_ms = 1000;
    static constexpr int frame_ticks = 9;

    enum class Phase { idle, running, holding };

    // The picture shows (frame 0 until the first tick) and the ticks start.
    void start(Verdict verdict);
    FeedbackTick tick();
    // The hold is over: the picture hides and returns to frame 0. False when nothing was held.
    bool end_hold();
    // Back to idle from any phase, hidden.
    void reset();

    Phase phase() const { return m_phase; }
    bool is_visible() const { return m_phase != Phase::idle; }
    FeedbackPicture picture() const { return m_picture; }
    // ○ for a right answer, × for a wrong one: what the mark picture holds.
    Verdict mark() const { return m_mark; }
    int feedback_tick() const { return m_tick; }
    int feedback_frame() const { return m_frame; }

private:
    Phase m_phase = Phase::idle;
    FeedbackPicture m_picture = FeedbackPicture::frame_0;
    Verdict m_mark = Verdict::correct;
    int m_tick = 0;  // 0..9
    int m_frame = 0; // 0..2
};

// One round of the unit as the screen drives it, on the round its screen's frame owns.
//
// A check has two pauses that end apart: the check's own pause, after which the round moves on
// (after_pause), and the feedback, whose ticks and hold end in after_feedback_hold. The gate opens
// only once both are over, so however the two land, no problem is judged twice.
//
// The column form always shows the problem being answered: opened while a check is pending it
// shows the problem just judged, and when the next problem comes it is filled again with it.
class DecimalsDrill {
public:
    DecimalsDrill(RandomSource& random, DrillRound& round);

    // Problem 1, no points, the running score and both answers empty, the column form closed, no
    // feedback, the gate open; no problem yet, so the operand texts are empty.
    void prepare_round();
    // prepare_round() and the first problem. Taken in any state: whatever was pending is dropped.
    void start_round();

    // A key "0".."9" or ".": appended to the row answer, or put in front of the column answer while
    // the column form is open. Never refused while a check is pending; what is written then goes
    // when the next problem comes. False for any other character.
    bool press_key(char key);
    // なおす and BS: the whole answer of the form that is shown.
    void clear_answer();
    // ひっ算の形にする and the notebook: the sign and operands are copied into the column form in
    // its format; the column answer stays as it is. Opening it again only copies again.
    void open_column_form();

    // The check of the row answer, which the screen's frame refuses while a check is pending. An
    // accepted check closes the gate, counts a right answer, updates the running score and starts
    // the feedback.
    CheckOutcome check_decimal_answer();
    // Before the check from the column form (its button, and ENTER while it is open): its answer
    // becomes the row answer, the form closes and its answer empties, even where the check is then
    // refused. With the column form closed nothing changes.
    void move_column_answer();

    // The check's pause is over: the next problem number, and the next problem with the row answer
    // emptied. True when a new problem came; false when the round has ended.
    bool after_pause();
    // Timer1.
    FeedbackTick tick();
    // The feedback's hold is over: the picture hides.
    void after_feedback_hold();

    bool has_problem() const { return m_has_problem; }
    const DecimalProblem& problem() const { return m_problem; }
    // The row form's problem: "＋" and empty operands before the first problem.
    std::string sign() const;
    std::string first_row_text() const;
    std::string second_row_text() const;
    const std::string& row_answer() const { return m_row_answer; }

    bool is_column_open() const { return m_column_open; }
    // What the column form shows, copied when it opened or when the next problem came.
    const std::string& column_sign() const { return m_column_sign; }
    const std::string& column_first_text() const { return m_column_first; }
    const std::string& column_second_text() const { return m_column_second; }
    const std::string& column_answer() const { return m_column_answer; }

    int problem_number() const { return m_round.problem_number(); }
    int correct_count() const { return m_round.correct_count(); }
    // Empty until the first right answer, then 10 x the count; a wrong answer leaves it.
    const std::string& score_text() const { return m_score_text; }
    const FeedbackAnimation& feedback() const { return m_feedback; }
    bool is_busy() const { return m_round.is_busy(); }
    bool has_ended() const { return m_round.has_ended(); }

private:
    void next_problem();
    void copy_into_column_form();
    // Opens the gate once the check's pause and the feedback are both over; never after the end.
    void open_gate_when_settled();

    RandomSource& m_random;
    DrillRound& m_round;
    DecimalProblem m_problem;
    bool m_has_problem = false;
    bool m_pause_pending = false;
    std::string m_row_answer;
    bool m_column_open = false;
    std::string m_column_sign;
    std::string m_column_first;
    std::string m_column_second;
    std::string m_column_answer;
    std::string m_score_text;
    FeedbackAnimation m_feedback;
};
