#pragma once

#include <cstdint>

// What every drill round shares, in plain C++: the outcome of a check, the gate and the round of
// ten with its score. The gate flag and the count live in the shared state (the score screen reads
// the count after the drill screen has gone), so the round works on slots handed to it.

enum class Verdict { correct, wrong };

// What a check asked of a model came to; the screen's check sequence shows it. A check asked for
// while the gate is shut never reaches the model: the screen's frame refuses it with the beep.
enum class CheckOutcome {
    refused_guard, // the answer guard's message; the problem is not counted
    ignored,       // nothing at all happens, not even the beep
    correct,
    wrong,
};

inline CheckOutcome outcome_of(Verdict verdict)
{
    return verdict == Verdict::correct ? CheckOutcome::correct : CheckOutcome::wrong;
}

// Ten problems, each judged once; 10 points a right answer. The round owns the gate: one flag that
// is shut while a check is pending, whose ready value each screen fixes; the screen's frame asks it
// before it lets input through. It holds references into the shared state and so can be neither
// copied nor moved.
class DrillRound {
public:
    static constexpr int length = 10;

    DrillRound(std::int16_t& correct_count, std::int16_t& gate, std::int16_t gate_ready);
    DrillRound(const DrillRound&) = delete;
    DrillRound& operator=(const DrillRound&) = delete;
    DrillRound(DrillRound&&) = delete;
    DrillRound& operator=(DrillRound&&) = delete;

    // Problem 1, no points, the gate open.
    void start();

    void open_gate() { m_gate = m_ready; }
    void close_gate() { m_gate = static_cast<std::int16_t>(m_ready == 0 ? 1 : 0); }
    bool is_ready() const { return m_gate == m_ready; }
    bool is_busy() const { return !is_ready(); }

    // A check was accepted: the gate closes and a right answer counts.
    void begin_check(Verdict verdict);
    // The next problem number. False when the problem just judged was the last of the round.
    bool advance();
    // The pause after a check is over: advance() and the gate open again.
    bool end_check();

    int problem_number() const { return m_problem_number; }
    int correct_count() const { return m_correct_count; }
    int score() const { return m_correct_count * 10; }
    bool has_ended() const { return m_problem_number > length; }

private:
    std::int16_t& m_correct_count;
    std::int16_t& m_gate;
    std::int16_t m_ready;
    int m_problem_number = 1;
};
