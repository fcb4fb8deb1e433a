#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What every drill round shares, in plain C++: the gate, the round of ten and its score, and the
// reading of answer texts. The gate and the count live in the shared state (the score screen reads
// the count after the drill screen has gone), so these classes work on slots handed to them.

enum class Verdict { correct, wrong };

// The flag that refuses input while a check is pending. Each screen fixes which value means
// ready; the other one means busy.
class InputGate {
public:
    InputGate(std::int16_t& slot, std::int16_t ready_value);
    void open() { m_slot = m_ready; }
    void close() { m_slot = static_cast<std::int16_t>(m_ready == 0 ? 1 : 0); }
    bool is_ready() const { return m_slot == m_ready; }
    bool is_busy() const { return !is_ready(); }

private:
    std::int16_t& m_slot;
    std::int16_t m_ready;
};

// Ten problems, each judged once; 10 points a right answer.
class DrillRound {
public:
    static constexpr int length = 10;

    DrillRound(std::int16_t& correct_count, InputGate& gate);

    // Problem 1, no points, the gate open.
    void start();
    // A check was accepted: the gate closes and a right answer counts.
    void begin_check(Verdict verdict);
    // The pause after a check is over: the next problem number, the gate open. False when that was
    // the last problem of the round.
    bool end_check();

    int problem_number() const { return m_problem_number; }
    int correct_count() const { return m_correct_count; }
    int score() const { return m_correct_count * 10; }
    bool is_busy() const { return m_gate.is_busy(); }
    bool has_ended() const { return m_problem_number > length; }

private:
    std::int16_t& m_correct_count;
    InputGate& m_gate;
    int m_problem_number = 1;
};

// The number of characters (code points) of a UTF-8 text: answer guards count characters.
std::size_t character_count(const std::string& utf8);

// The number spelled by the leading decimal digits of a text; reading stops at the first character
// that is not a digit, and the empty text is 0. Large values saturate rather than overflow.
long long leading_number(const std::string& text);
