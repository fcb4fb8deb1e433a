/*
 * Implements decimal problems held in whole tenths, their row and column texts and their
 * judgement. It also holds the feedback animation's state machine and DecimalsDrill, which ties
 * these to a DrillRound. A round goes start_round, then next_problem, and keys fill the row or
 * column answer. check_decimal_answer hands the verdict to begin_check and starts the feedback.
 * after_pause and after_feedback_hold each end one of the two pauses, and open_gate_when_settled
 * opens the gate only after both.
 */
#include "decimals_model.h"

#include "drill/answer_reading.h"

#include <cstdlib>

const DrillRules& decimals_rules()
{
    static const DrillRules rules{
        .screen = "frmsyos1",
        .units = {6},
        .gate_ready = 0,
        .refused_while_busy = {.keys = false, .keyboard = false},
        .guard = {},
        .has_keyboard = true,
        .score_suffix = "",
        // The × picture of the feedback is named by it; the running score keeps its text.
        .wrong_mark = "×",
        .menu = {"えらぶ", "mnufile"},
        .restart = std::nullopt,
        .leave = {"ちがう学習をする", "mnutigau"},
        .end = {"おわる", "mnuend"},
        .caption_word = "小数のたし算とひき算　",
        .own_title = "３年　小数のたし算とひき算",
    };
    return rules;
}

DecimalProblem decimal_problem(DecimalOp op, int first_tenths, int second_tenths)
{
    DecimalProblem problem;
    problem.op = op;
    problem.first_tenths = static_cast<std::int16_t>(first_tenths);
    problem.second_tenths = static_cast<std::int16_t>(second_tenths);
    // For 4.7 and 3.6, plus expects 83 and minus expects 11.
    problem.expected_tenths = op == DecimalOp::plus ? first_tenths + second_tenths : first_tenths - second_tenths;
    return problem;
}

DecimalProblem make_decimal_problem(RandomSource& random)
{
    // A first draw of 0 picks minus, otherwise plus.
    const DecimalOp op = draw_whole(random, 2, 0) == 0 ? DecimalOp::minus : DecimalOp::plus;
    const int first = draw_whole(random, 90, 10);
    // For 1 － 1 the range is empty and the draw gives 10: the only problem with the result 0.
    const int second = op == DecimalOp::minus ? draw_whole(random, first - 10, 10) : draw_whole(random, 90, 10);
    return decimal_problem(op, first, second);
}

std::string sign_text(DecimalOp op)
{
    return op == DecimalOp::plus ? "＋" : "－";
}

std::string row_text(int tenths)
{
    // The sign is kept apart so the whole and tenth parts come from the magnitude: −5 tenths reads
    // "-0.5", and 83 reads "8.3".
    const std::string sign = tenths < 0 ? "-" : "";
    const int magnitude = std::abs(tenths);
    std::string text = sign + std::to_string(magnitude / 10);
    if (magnitude % 10 != 0) {
        text += "." + std::to_string(magnitude % 10);
    }
    return text;
}

std::string column_text(int tenths)
{
    const std::string sign = tenths < 0 ? "-" : "";
    const int magnitude = std::abs(tenths);
    // 5 tenths reads "0.5" and 30 reads "3.0".
    return sign + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

Verdict judge_decimal_answer(const DecimalProblem& problem, const std::string& answer)
{
    // An exact equality of doubles; an answer with more decimals that does not hit the tenths
    // exactly is wrong.
    return answer_value(answer) * 10.0 == static_cast<double>(problem.expected_tenths) ? Verdict::correct
                                                                                       : Verdict::wrong;
}

void FeedbackAnimation::start(Verdict verdict)
{
    m_mark = verdict;
    m_phase = Phase::running;
    m_tick = 0;
    m_frame = 0;
}

FeedbackTick FeedbackAnimation::tick()
{
    if (m_phase != Phase::running) {
        return FeedbackTick::ignored;
    }
    // Ticks 1 to 9 show frame 0, frame 1 and the mark three times over. At tick 10, m_tick is 9,
    // so the phase turns to holding and m_picture stays on the mark.
    if (m_tick >= frame_ticks) {
        m_phase = Phase::holding;
        return FeedbackTick::stopped;
    }
    constexpr FeedbackPicture pictures[] = {FeedbackPicture::frame_0, FeedbackPicture::frame_1, FeedbackPicture::mark};
    m_picture = pictures[m_frame];
    ++m_tick;
    m_frame = (m_frame + 1) % 3;
    return FeedbackTick::shown;
}

bool FeedbackAnimation::end_hold()
{
    // Only a held feedback ends here, so a hold ending after a reset or a new start changes
    // nothing.
    if (m_phase != Phase::holding) {
        return false;
    }
    reset();
    return true;
}

void FeedbackAnimation::reset()
{
    m_phase = Phase::idle;
    m_picture = FeedbackPicture::frame_0;
    m_tick = 0;
    m_frame = 0;
}

DecimalsDrill::DecimalsDrill(RandomSource& random, DrillRound& round) : m_random(random), m_round(round) {}

void DecimalsDrill::prepare_round()
{
    m_round.start();
    m_has_problem = false;
    // The pending pause is dropped with the old round, so a late after_pause cannot advance the
    // new one.
    m_pause_pending = false;
    m_row_answer.clear();
    m_column_open = false;
    m_column_sign.clear();
    m_column_first.clear();
    m_column_second.clear();
    m_column_answer.clear();
    m_score_text.clear();
    m_feedback.reset();
}

void DecimalsDrill::start_round()
{
    prepare_round();
    next_problem();
}

void DecimalsDrill::next_problem()
{
    m_problem = make_decimal_problem(m_random);
    m_has_problem = true;
    m_row_answer.clear();
    // With the column form open, its texts follow the new problem at once.
    if (m_column_open) {
        // Whatever was written in it belonged to the problem just judged.
        m_column_answer.clear();
        copy_into_column_form();
    }
}

bool DecimalsDrill::press_key(char key)
{
    if ((key < '0' || key > '9') && key != '.') {
        return false;
    }
    if (m_column_open) {
        // Inserting in front writes the column answer from the right: keys 3 then 8 give "83".
        m_column_answer.insert(m_column_answer.begin(), key);
    } else {
        m_row_answer.push_back(key);
    }
    return true;
}

void DecimalsDrill::clear_answer()
{
    if (m_column_open) {
        m_column_answer.clear();
    } else {
        m_row_answer.clear();
    }
}

void DecimalsDrill::open_column_form()
{
    m_column_open = true;
    copy_into_column_form();
}

void DecimalsDrill::copy_into_column_form()
{
    m_column_sign = sign();
    m_column_first = m_has_problem ? column_text(m_problem.first_tenths) : std::string();
    m_column_second = m_has_problem ? column_text(m_problem.second_tenths) : std::string();
}

CheckOutcome DecimalsDrill::check_decimal_answer()
{
    // A check is ignored without a problem or after the round's end.
    if (!m_has_problem || has_ended()) {
        return CheckOutcome::ignored;
    }
    const Verdict verdict = judge_decimal_answer(m_problem, m_row_answer);
    m_round.begin_check(verdict);
    if (verdict == Verdict::correct) {
        m_score_text = decimals_rules().score_text(m_round.correct_count());
    }
    // Marks that after_pause must still advance the round for this check.
    m_pause_pending = true;
    m_feedback.start(verdict);
    return outcome_of(verdict);
}

void DecimalsDrill::move_column_answer()
{
    // Outside an open form, a problem and a live round, the row answer is left as it is.
    if (m_column_open && m_has_problem && !has_ended()) {
        m_row_answer = m_column_answer;
        m_column_open = false;
        m_column_answer.clear();
    }
}

bool DecimalsDrill::after_pause()
{
    // With no pending pause it only reports whether the round goes on, and advances nothing.
    if (!m_pause_pending) {
        return !has_ended();
    }
    m_pause_pending = false;
    const bool more = m_round.advance();
    if (more) {
        next_problem();
    }
    // The gate opens here only if the feedback is already idle; otherwise after_feedback_hold
    // opens it.
    open_gate_when_settled();
    return more;
}

FeedbackTick DecimalsDrill::tick()
{
    return m_feedback.tick();
}

void DecimalsDrill::after_feedback_hold()
{
    // The gate is tried only when a hold really ended.
    if (m_feedback.end_hold()) {
        open_gate_when_settled();
    }
}

void DecimalsDrill::open_gate_when_settled()
{
    // All three conditions are needed, so whichever pause ends last opens the gate, and never
    // after the end.
    if (!m_pause_pending && m_feedback.phase() == FeedbackAnimation::Phase::idle && !has_ended()) {
        m_round.open_gate();
    }
}

std::string DecimalsDrill::sign() const
{
    // Before the first problem the sign reads as plus.
    return sign_text(m_has_problem ? m_problem.op : DecimalOp::plus);
}

std::string DecimalsDrill::first_row_text() const
{
    return m_has_problem ? row_text(m_problem.first_tenths) : std::string();
}

std::string DecimalsDrill::second_row_text() const
{
    return m_has_problem ? row_text(m_problem.second_tenths) : std::string();
}
