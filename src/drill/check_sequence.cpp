/*
 * Carries a judged check's outcome to the next problem or the score screen: run plays the sound
 * and shows the verdict, then hands after_pause to the owned CheckPause. Once the screen's
 * after_pause step reports no more problems, the round ends through the closing step or end_round.
 * Every pause goes through that one CheckPause, so starting one replaces any continuation still
 * pending.
 */
#include "check_sequence.h"

CheckSequence::CheckSequence(DrillContext& context, DrillRules rules)
    : m_context(context), m_rules(std::move(rules)), m_pause(context.clock)
{
}

void CheckSequence::run(CheckOutcome outcome, const AnswerGuard& guard)
{
    switch (outcome) {
    case CheckOutcome::refused_guard:
        m_context.messages.ok(QString::fromStdString(guard.message), QString::fromStdString(guard.title));
        if (m_steps.after_guard) {
            m_steps.after_guard();
        }
        return;
    case CheckOutcome::ignored:
        return;
    case CheckOutcome::correct:
    case CheckOutcome::wrong:
        break;
    }
    play_feedback(outcome == CheckOutcome::correct);
    if (m_steps.show_verdict) {
        m_steps.show_verdict(outcome);
    }
    // The continuation captures this; the pause is a member, so it cannot fire after the sequence
    // is gone.
    m_pause.start(m_rules.pause_ms, [this] { after_pause(); });
}

void CheckSequence::play_feedback(bool correct)
{
    if (m_context.state.sound_off == 0) {
        m_context.sound.play(QString::fromLatin1(correct ? correct_sound : wrong_sound));
    }
}

void CheckSequence::after_pause()
{
    // Without an after_pause step, the round ends after the first judged check.
    const bool more = m_steps.after_pause ? m_steps.after_pause() : false;
    if (more) {
        return;
    }
    if (m_steps.closing_step) {
        m_steps.closing_step();
    } else {
        end_round();
    }
}

void CheckSequence::end_round()
{
    m_pause.cancel();
    m_context.show_score();
}

void CheckSequence::end_round_after_closing_pause()
{
    m_pause.start(m_rules.closing_pause_ms, [this] { end_round(); });
}

void CheckSequence::cancel()
{
    m_pause.cancel();
}
