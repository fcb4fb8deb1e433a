/*
 * Applies an answer guard: trips() tests for an empty answer and for the character limit, and
 * refuses() also clears the answer when the guard empties refused answers.
 */
#include "drill_rules.h"

#include "answer_reading.h"

bool AnswerGuard::trips(const std::string& answer) const
{
    if (refuses_empty && answer.empty()) {
        return true;
    }
    return refused_from_characters > 0 && character_count(answer) >= refused_from_characters;
}

bool AnswerGuard::refuses(std::string& answer) const
{
    if (!trips(answer)) {
        return false;
    }
    if (empties_answer) {
        answer.clear();
    }
    return true;
}
