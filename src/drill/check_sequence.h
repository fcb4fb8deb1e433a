#pragma once

#include "check_pause.h"
#include "drill_context.h"
#include "drill_rules.h"
#include "round.h"

#include <functional>

// The sequence every drill screen runs for a check that ends a problem, written once. The model
// judges; this shows what its outcome asks for:
//   refused_busy  the beep;
//   refused_guard the guard's message box; then the screen shows the answer as the model left it;
//   ignored       nothing at all;
//   correct/wrong the feedback sound (only while sounds are on) and the screen's verdict at once,
//                 then the pause; after it the model's second half, and either the next problem or
//                 the end of the round: the screen's closing step, if it has one, or the score screen.
// The pause belongs to this object, which belongs to the screen's frame: a restart cancels it, and
// leaving, ending or closing the screen cancels it without the screen having to remember.
class CheckSequence {
public:
    struct Steps {
        // The mark, the score text, an animation: what the screen shows of a judged check.
        std::function<void(CheckOutcome)> show_verdict;
        // After the guard's message: the emptied answer, anything hidden for the check.
        std::function<void()> after_guard;
        // The pause is over: the model's second half and what it shows. True while the round goes
        // on, false once its last problem has been judged.
        std::function<bool()> after_pause;
        // The round has ended: the closing step, which ends with end_round() or finish_after().
        // Without one the score screen comes at once.
        std::function<void()> closing_step;
    };

    static inline const char* correct_sound = "seikai.wav";
    static inline const char* wrong_sound = "matigai.wav";

    CheckSequence(DrillContext& context, const DrillRules& rules);
    CheckSequence(const CheckSequence&) = delete;
    CheckSequence& operator=(const CheckSequence&) = delete;

    void set_steps(Steps steps) { m_steps = std::move(steps); }

    // The gate: true, after the beep, while a check is pending. Screens that must act before the
    // model judges (hide the notebook, say) ask this first.
    bool refuses_while_busy();
    // Shows an outcome; a refused_guard shows the rules row's guard.
    void run(CheckOutcome outcome);
    // The same with a guard of the screen's own (a second kind of check).
    void run(CheckOutcome outcome, const AnswerGuard& guard);
    // The right or wrong sound, only while sounds are on.
    void play_feedback(bool correct);

    // The closing step is over: the score screen now, or after a pause that is cancelled like the
    // check's own.
    void end_round();
    void finish_after(int milliseconds);

    void cancel();
    bool is_pending() const { return m_pause.is_pending(); }

private:
    void after_pause();

    DrillContext& m_context;
    const DrillRules& m_rules;
    Steps m_steps;
    CheckPause m_pause;
};
