/*
 * Drives a round through references into shared state: start resets the count and the problem
 * number, begin_check closes the gate and counts a right answer, and end_check advances and
 * reopens the gate even when the round has ended.
 */
#include "round.h"

DrillRound::DrillRound(std::int16_t& correct_count, std::int16_t& gate, std::int16_t gate_ready)
    : m_correct_count(correct_count), m_gate(gate), m_ready(gate_ready)
{
}

void DrillRound::start()
{
    m_correct_count = 0;
    m_problem_number = 1;
    open_gate();
}

void DrillRound::begin_check(Verdict verdict)
{
    close_gate();
    if (verdict == Verdict::correct) {
        ++m_correct_count;
    }
}

bool DrillRound::advance()
{
    ++m_problem_number;
    return !has_ended();
}

bool DrillRound::end_check()
{
    const bool more = advance();
    open_gate();
    return more;
}
