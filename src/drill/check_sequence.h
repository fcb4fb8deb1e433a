#pragma once

#include "check_pause.h"
#include "drill_context.h"
#include "drill_rules.h"
#include "round.h"

#include <functional>

// The sequence every drill screen runs for a check that ends a problem, written once. The model
// judges; this shows what its outcome asks for:
//   refused_guard the guard's message box; then the screen shows the answer as the model left it;
//   ignored       nothing at all;
//   correct/wrong the feedback sound (only while sounds are on) and the screen's verdict at once,
//                 then the pause; after it the model's second half, and either the next problem or
//                 the end of the round: the screen's closing step, if it has one, or the score screen.
// A check reaches it only through the screen's frame, which refuses it while the gate is shut.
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
        // The round has ended: the closing step, which ends with end_round() or
        // end_round_after_closing_pause(). Without one the score screen comes at once.
        std::function<void()> closing_step;
    };

    static inline const char* correct_sound = "seikai.wav";
    static inline const char* wrong_sound = "matigai.wav";

    // The rules row is kept as a copy: nothing the caller hands in can go out of life under it.
    CheckSequence(DrillContext& context, DrillRules rules);
    CheckSequence(const CheckSequence&) = delete;
    CheckSequence& operator=(const CheckSequence&) = delete;

    void set_steps(Steps steps) { m_steps = std::move(steps); }

    // The right or wrong sound, only while sounds are on.
    void play_feedback(bool correct);

    // The closing step is over: the score screen now, or after the rules row's closing pause, which
    // is cancelled like the check's own.
    void end_round();
    void end_round_after_closing_pause();

    void cancel();
    bool is_pending() const { return m_pause.is_pending(); }

private:
    friend class DrillFrame;

    // Shows an outcome, with the rules row's guard or one of the screen's own (a second kind of
    // check). Only the frame runs it, once the gate has let the check through.
    void run(CheckOutcome outcome, const AnswerGuard& guard);
    void after_pause();

    DrillContext& m_context;
    const DrillRules m_rules;
    Steps m_steps;
    CheckPause m_pause;
};
