#pragma once

#include "base/random_source.h"
#include "drill/drill_rules.h"
#include "drill/round.h"

#include <cstdint>
#include <string>

// Multiplication facts with tens and hundreds: a one-digit factor times ten or a hundred, times
// another one-digit factor, answered in one step.

struct MultiplicationProblem {
    // 0: the first factor times 10; 1: the second factor times 10; 2: the first factor times 100.
    std::int16_t kind = 0;
    std::int16_t a = 1; // 1 to 9
    std::int16_t b = 2; // 2 to 9
};

// The round's rules on this screen: the gate value 1 means ready, keys are refused while a check is
// pending (the keyboard's digits and BS are not), and answers that are empty or seven characters
// long are refused with a message.
const DrillRules& multiplication_rules();

// Three draws in this order: kind = floor(r x 3), a = floor(r x 9) + 1, b = floor(r x 8) + 2.
MultiplicationProblem make_multiplication_problem(RandomSource& random);
int left_factor(const MultiplicationProblem& problem);
int right_factor(const MultiplicationProblem& problem);
int multiplication_answer(const MultiplicationProblem& problem);
// The answer read as a decimal number (leading zeros do not matter) and compared with the product.
Verdict check_multiplication_answer(const MultiplicationProblem& problem, const std::string& answer);

// One round of the unit as the screen drives it, on the round its screen's frame owns.
class MultiplicationDrill {
public:
    MultiplicationDrill(RandomSource& random, DrillRound& round);

    // Problem 1, no points, score text empty, the gate open; no problem yet.
    void prepare_round();
    // prepare_round() and a new problem: the start of a round and the restart.
    void start_round();

    // Digits and emptying, from the keys or the keyboard; the screen's frame refuses the keys while a
    // check is pending, by the rules row.
    void type_digit(int digit);
    void clear_answer();

    CheckOutcome check_answer();
    // The pause is over: the score replaces the mark, the next problem number, the gate open. True
    // when a new problem was drawn; false when the round has ended.
    bool after_pause();

    const MultiplicationProblem& problem() const { return m_problem; }
    std::string left_text() const;
    std::string right_text() const;
    const std::string& answer() const { return m_answer; }
    // Empty at the start of a round, "×" after a wrong answer until the pause ends, else N + "てん".
    const std::string& score_text() const { return m_score_text; }
    int problem_number() const { return m_round.problem_number(); }
    int correct_count() const { return m_round.correct_count(); }
    bool is_busy() const { return m_round.is_busy(); }
    bool has_ended() const { return m_round.has_ended(); }

private:
    void next_problem();
    std::string points_text() const;

    RandomSource& m_random;
    DrillRound& m_round;
    MultiplicationProblem m_problem;
    std::string m_answer;
    std::string m_score_text;
};
