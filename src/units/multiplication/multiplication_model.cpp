/*
 * Builds and judges the multiplication problems and runs one round on a DrillRound it shares with
 * the screen's frame. start_round draws a problem, digits build the answer as text, check_answer
 * judges it and starts the round's check, and after_pause puts the score back and draws the next
 * problem unless the round has ended.
 */
#include "multiplication_model.h"

#include "drill/answer_reading.h"

const DrillRules& multiplication_rules()
{
    // A function-local static, so the row is built once and every caller gets the same object.
    static const DrillRules rules{
        .screen = "frm3kake",
        .units = {0},
        .gate_ready = 1,
        .refused_while_busy = {.keys = true, .keyboard = false},
        .guard = {.refuses_empty = true,
                  .refused_from_characters = 7,
                  .message = "こたえをなおして",
                  .title = "ちがうよ",
                  .empties_answer = true},
        .has_keyboard = true,
        .score_suffix = "てん",
        .wrong_mark = "×",
        .menu = {"えらぶ", "mnufile"},
        .restart = MenuItem{" もういちど", "mnuitido"},
        .leave = {"ちがうもんだい", "mnutigau"},
        .end = {"おわり", "mnuend"},
        .caption_word = "かけ算　",
        .own_title = "かけ算",
    };
    return rules;
}

MultiplicationProblem make_multiplication_problem(RandomSource& random)
{
    MultiplicationProblem problem;
    // The three draws come from one RandomSource in this fixed order (kind, then a, then b), so
    // reordering them changes which problems a given source yields.
    problem.kind = static_cast<std::int16_t>(draw_whole(random, 3, 0));
    problem.a = static_cast<std::int16_t>(draw_whole(random, 9, 1));
    problem.b = static_cast<std::int16_t>(draw_whole(random, 8, 2));
    return problem;
}

int left_factor(const MultiplicationProblem& problem)
{
    // Worked numbers with a=3, b=4: kind 0 gives 30 × 4 = 120, kind 1 gives 3 × 40 = 120, kind 2
    // gives 300 × 4 = 1200.
    switch (problem.kind) {
    case 0:
        return problem.a * 10;
    case 2:
        return problem.a * 100;
    default:
        return problem.a;
    }
}

int right_factor(const MultiplicationProblem& problem)
{
    return problem.kind == 1 ? problem.b * 10 : problem.b;
}

int multiplication_answer(const MultiplicationProblem& problem)
{
    return left_factor(problem) * right_factor(problem);
}

Verdict check_multiplication_answer(const MultiplicationProblem& problem, const std::string& answer)
{
    return leading_number(answer) == multiplication_answer(problem) ? Verdict::correct : Verdict::wrong;
}

MultiplicationDrill::MultiplicationDrill(RandomSource& random, DrillRound& round) : m_random(random), m_round(round) {}

void MultiplicationDrill::prepare_round()
{
    // Leaves m_problem as it was; only start_round and after_pause draw a new one.
    m_round.start();
    m_score_text.clear();
    m_answer.clear();
}

void MultiplicationDrill::start_round()
{
    prepare_round();
    next_problem();
}

void MultiplicationDrill::next_problem()
{
    m_problem = make_multiplication_problem(m_random);
    m_answer.clear();
}

void MultiplicationDrill::type_digit(int digit)
{
    // Digits outside 0 to 9 are dropped without effect.
    if (digit >= 0 && digit <= 9) {
        m_answer += static_cast<char>('0' + digit);
    }
}

void MultiplicationDrill::clear_answer()
{
    m_answer.clear();
}

CheckOutcome MultiplicationDrill::check_answer()
{
    const DrillRules& rules = multiplication_rules();
    // A refused answer returns before begin_check, so the round, its count and the score text stay
    // as they were.
    if (rules.guard.refuses(m_answer)) {
        return CheckOutcome::refused_guard;
    }
    const Verdict verdict = check_multiplication_answer(m_problem, m_answer);
    m_round.begin_check(verdict);
    // Read after begin_check, so the points text shows the count as begin_check leaves it.
    m_score_text = verdict == Verdict::correct ? points_text() : rules.wrong_mark;
    return outcome_of(verdict);
}

bool MultiplicationDrill::after_pause()
{
    // The score replaces the wrong mark even when the round has ended.
    m_score_text = points_text();
    if (!m_round.end_check()) {
        return false;
    }
    next_problem();
    return true;
}

std::string MultiplicationDrill::left_text() const
{
    return std::to_string(left_factor(m_problem));
}

std::string MultiplicationDrill::right_text() const
{
    return std::to_string(right_factor(m_problem));
}

std::string MultiplicationDrill::points_text() const
{
    return multiplication_rules().score_text(m_round.correct_count());
}
