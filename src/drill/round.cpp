#include "round.h"

#include <limits>

InputGate::InputGate(std::int16_t& slot, std::int16_t ready_value) : m_slot(slot), m_ready(ready_value) {}

DrillRound::DrillRound(std::int16_t& correct_count, InputGate& gate) : m_correct_count(correct_count), m_gate(gate) {}

void DrillRound::start()
{
    m_correct_count = 0;
    m_problem_number = 1;
    m_gate.open();
}

void DrillRound::begin_check(Verdict verdict)
{
    m_gate.close();
    if (verdict == Verdict::correct) {
        ++m_correct_count;
    }
}

bool DrillRound::end_check()
{
    ++m_problem_number;
    m_gate.open();
    return !has_ended();
}

std::size_t character_count(const std::string& utf8)
{
    std::size_t count = 0;
    for (const char c : utf8) {
        // Continuation bytes (10xxxxxx) do not start a character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

long long leading_number(const std::string& text)
{
    constexpr long long limit = std::numeric_limits<long long>::max() / 10 - 9;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        if (value > limit) {
            return std::numeric_limits<long long>::max();
        }
        value = value * 10 + (c - '0');
    }
    return value;
}
