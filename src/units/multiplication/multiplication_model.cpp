#include "multiplication_model.h"

#include <cmath>

namespace {

std::int16_t draw_whole(const UniformDraw& draw, int n, int m)
{
    return static_cast<std::int16_t>(static_cast<int>(std::floor(draw() * n)) + m);
}

} // namespace

MultiplicationProblem make_multiplication_problem(const UniformDraw& draw)
{
    MultiplicationProblem problem;
    problem.kind = draw_whole(draw, 3, 0);
    problem.a = draw_whole(draw, 9, 1);
    problem.b = draw_whole(draw, 8, 2);
    return problem;
}

int left_factor(const MultiplicationProblem& problem)
{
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

MultiplicationDrill::MultiplicationDrill(UniformDraw draw, std::int16_t& correct_count, std::int16_t& input_gate)
    : m_draw(std::move(draw)), m_gate(input_gate, gate_ready), m_round(correct_count, m_gate)
{
}

void MultiplicationDrill::prepare_round()
{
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
    m_problem = make_multiplication_problem(m_draw);
    m_answer.clear();
}

bool MultiplicationDrill::press_digit(int digit)
{
    if (is_busy()) {
        return false;
    }
    type_digit(digit);
    return true;
}

bool MultiplicationDrill::clear_answer()
{
    if (is_busy()) {
        return false;
    }
    m_answer.clear();
    return true;
}

void MultiplicationDrill::type_digit(int digit)
{
    if (digit >= 0 && digit <= 9) {
        m_answer += static_cast<char>('0' + digit);
    }
}

void MultiplicationDrill::type_backspace()
{
    m_answer.clear();
}

CheckOutcome MultiplicationDrill::check_answer()
{
    if (is_busy()) {
        return CheckOutcome::refused_busy;
    }
    if (m_answer.empty() || character_count(m_answer) >= guard_length) {
        m_answer.clear();
        return CheckOutcome::refused_guard;
    }
    const Verdict verdict = check_multiplication_answer(m_problem, m_answer);
    m_round.begin_check(verdict);
    m_score_text = verdict == Verdict::correct ? points_text() : std::string("×");
    return verdict == Verdict::correct ? CheckOutcome::correct : CheckOutcome::wrong;
}

bool MultiplicationDrill::after_pause()
{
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
    return std::to_string(m_round.score()) + "てん";
}
