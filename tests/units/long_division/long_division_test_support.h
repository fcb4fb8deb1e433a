/*
 * Drives a LongDivisionDrill model directly, with no screen. A Drill bundles the scripted random
 * source, the round's counters and the drill built on them. start scripts the draws, opens the
 * drill and starts a row, and checks that the scripted problem came out. The write helpers turn
 * short cell texts into clicks and digits, and the text helpers read the model back into the same
 * kind of text. The read helpers only query the drill.
 */
#pragma once

#include "long_division_model.h"
#include "model_support.h"

#include <QTest>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// A fresh drill on a scripted random source, and the cells written and read as short texts such as
// "0:1 1:5 4:2" (work cell 0 holds 1, ...) or "0 1 4" (the open cells), so that a failing row
// shows the whole working.

struct Drill {
    ScriptedDraws random;
    // The round is built from these two counters and the gate rule, and the drill from the random
    // source and the round, so this member order is what makes each exist before it is used.
    std::int16_t correct_count = 99;
    std::int16_t gate = 1;
    DrillRound round{correct_count, gate, long_division_rules().gate_ready};
    LongDivisionDrill drill{random, round};
};

// The reals that make make_long_division_problem draw `dividend` ÷ `divisor` in `kind`: the middle
// of each number's slice of [0, 1).
inline std::vector<double> reals_for(int kind, int dividend, int divisor)
{
    const std::string digits = std::to_string(dividend);
    const auto middle = [](int index, int n) { return (index + 0.5) / n; };
    // The first real picks the divisor among eight slices starting at 2: divisor 3 is slice 1, so
    // (1 + 0.5) / 8 = 0.1875.
    std::vector<double> reals{middle(divisor - 2, 8)};
    const int first = digits[0] - '0';
    // Kind 0 counts the first digit among divisor - 1 slices starting at 1, kind 1 among 10 -
    // divisor slices starting at the divisor, any other kind among nine. For 61 ÷ 3 in kind 1 this
    // gives middle(6 - 3, 7) = 0.5; for 17 ÷ 3 in kind 0, middle(0, 2) = 0.25.
    if (kind == 0) {
        reals.push_back(middle(first - 1, divisor - 1));
    } else if (kind == 1) {
        reals.push_back(middle(first - divisor, 10 - divisor));
    } else {
        reals.push_back(middle(first - 1, 9));
    }
    // Every later digit has ten equal slices, so a 4 is drawn by 0.45 and a 0 by 0.05.
    for (std::size_t i = 1; i < digits.size(); ++i) {
        reals.push_back(middle(digits[i] - '0', 10));
    }
    return reals;
}

inline void script_problem(Drill& d, LongDivisionMode mode, int dividend, int divisor)
{
    d.random.script(reals_for(kind_of(mode), dividend, divisor));
}

// The window opens and the row of `mode` is chosen, with dividend ÷ divisor as the first problem.
inline void start(Drill& d, LongDivisionMode mode, int dividend, int divisor)
{
    // The script must be in place before the round starts, since that draws the first problem; the
    // comparisons catch a script that no longer matches how the model draws.
    script_problem(d, mode, dividend, divisor);
    d.drill.open();
    d.drill.start_long_division_round(mode);
    QCOMPARE(d.drill.problem().dividend(), dividend);
    QCOMPARE(d.drill.problem().divisor(), divisor);
}

inline std::vector<std::pair<int, std::string>> parse_cells(const std::string& cells)
{
    std::vector<std::pair<int, std::string>> parsed;
    std::istringstream words(cells);
    std::string word;
    while (words >> word) {
        // A word without a colon, such as one from an open-cell list, gets npos here; npos + 1
        // wraps to 0, so the whole word becomes both the index and the text.
        const auto colon = word.find(':');
        parsed.emplace_back(std::stoi(word.substr(0, colon)), word.substr(colon + 1));
    }
    return parsed;
}

// The pupil's way of writing: a click on the cell, then a keypad digit.
inline void write_work(Drill& d, const std::string& cells)
{
    for (const auto& [cell, text] : parse_cells(cells)) {
        // On failure QVERIFY returns from this helper only, not from the calling test, so later
        // cells are skipped while the test itself goes on.
        QVERIFY(d.drill.click_work_cell(cell));
        d.drill.press_digit(std::stoi(text));
    }
}

inline void write_quotient(Drill& d, const std::string& cells)
{
    for (const auto& [cell, text] : parse_cells(cells)) {
        QVERIFY(d.drill.click_quotient_cell(cell));
        d.drill.press_digit(std::stoi(text));
    }
}

inline std::string work_texts(const LongDivisionDrill& drill)
{
    std::string texts;
    for (int i = 0; i < work_cell_count; ++i) {
        // Empty cells are left out, so the text lists only written cells, as "0:1 1:5 4:2", and an
        // untouched page gives the empty string.
        if (!drill.work_cell(i).text.empty()) {
            texts += (texts.empty() ? "" : " ") + std::to_string(i) + ":" + drill.work_cell(i).text;
        }
    }
    return texts;
}

inline std::string quotient_texts(const LongDivisionDrill& drill)
{
    std::string texts;
    for (int j = 0; j < quotient_cell_count; ++j) {
        if (!drill.quotient_cell(j).text.empty()) {
            texts += (texts.empty() ? "" : " ") + std::to_string(j) + ":" + drill.quotient_cell(j).text;
        }
    }
    return texts;
}

template <typename Shown>
std::string listed(int count, Shown shown)
{
    // The indices from 0 to count - 1 for which shown is true, space-separated; when none is, the
    // result is empty.
    std::string list;
    for (int i = 0; i < count; ++i) {
        if (shown(i)) {
            list += (list.empty() ? "" : " ") + std::to_string(i);
        }
    }
    return list;
}

inline std::string open_work(const LongDivisionDrill& drill)
{
    return listed(work_cell_count, [&](int i) { return drill.work_cell(i).open; });
}

inline std::string open_quotient(const LongDivisionDrill& drill)
{
    return listed(quotient_cell_count, [&](int j) { return drill.quotient_cell(j).open; });
}

inline std::string shown_rules(const LongDivisionDrill& drill)
{
    std::string list;
    // The list holds rule numbers taken from product_rules, in that array's order, not positions.
    for (const int rule : product_rules) {
        if (drill.rule_shown(rule)) {
            list += (list.empty() ? "" : " ") + std::to_string(rule);
        }
    }
    return list;
}

inline std::string shown_places(const LongDivisionDrill& drill)
{
    // Six places, the same count as the screen's lblmon cells.
    return listed(6, [&](int place) { return drill.place_shown(place); });
}

inline std::string place_texts(const LongDivisionDrill& drill)
{
    std::string texts;
    for (int place = 0; place < 6; ++place) {
        // An empty place is written as "_" so that every place keeps its position in the text and
        // a shifted digit shows.
        texts += (place == 0 ? "" : " ") + (drill.place_text(place).empty() ? "_" : drill.place_text(place));
    }
    return texts;
}

inline std::string end_name(RuleEnd end)
{
    switch (end) {
    case RuleEnd::laid_out:
        return "laid_out";
    case RuleEnd::column_2:
        return "column_2";
    case RuleEnd::column_3:
        return "column_3";
    case RuleEnd::dividend_rule:
        return "dividend_rule";
    }
    // Reached only by a value outside the four named ends.
    return "?";
}

// "over | rule 1, rule 3, rule 5, rule 7".
inline std::string ends_text(const RuleEnds& ends)
{
    std::string text = end_name(ends.over_dividend) + " |";
    for (const RuleEnd end : ends.under_products) {
        text += " " + end_name(end);
    }
    return text;
}

inline std::string feedback_text(const LongDivisionDrill& drill)
{
    std::string text;
    for (const FeedbackLine& line : drill.feedback()) {
        char colour[16];
        // Eight upper-case hex digits plus the terminator fit in the sixteen bytes; lines are
        // joined with " / ".
        std::snprintf(colour, sizeof colour, "%08X", line.colour);
        text += (text.empty() ? "" : " / ") + line.text + " #" + colour;
    }
    return text;
}
