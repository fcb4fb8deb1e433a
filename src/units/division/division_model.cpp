/*
 * Draws and checks the problems of a division drill together with a hidden three-digit number the
 * pupil must find. A problem is built from a divisor and a quotient drawn from the usable range,
 * and an answer is right when its leading number equals the quotient. Each check uncovers one
 * progress mark; the hidden number's digits are written into marks at three distinct slots. When
 * the round's checks end, after_pause hides the answer and shows the number question;
 * check_hidden_number then either opens the gate or restarts the round with a new problem and a
 * new hidden number.
 */
#include "division_model.h"

#include "drill/answer_reading.h"

#include <algorithm>

namespace {

// The answer guard refuses three characters, so no quotient may need more than two.
constexpr std::int32_t highest_answerable = 99;

// Text of a single decimal digit: 4 gives "4". Callers pass only 0 to 9, checked by is_digit or
// drawn in that range.
std::string digit_text(int digit)
{
    return std::string(1, static_cast<char>('0' + digit));
}

bool is_digit(int digit)
{
    return digit >= 0 && digit <= 9;
}

} // namespace

DivisorRange usable_divisor_range(DivisorRange range)
{
    // An empty, reversed or too large range gives a default DivisorRange: {2, 9} is kept, {0, 5},
    // {6, 3} and {2, 120} are not.
    if (range.min < 1 || range.min > range.max || range.max > highest_answerable) {
        return DivisorRange{};
    }
    return range;
}

const DrillRules& division_rules()
{
    // Built once, on the first call, and shared by every later call. Answers of three or more
    // characters are refused, which the limit of 99 relies on.
    static const DrillRules rules{
        .screen = "frmkeisan",
        .units = {2},
        .gate_ready = 0,
        .refused_while_busy = {.keys = true, .keyboard = true},
        .guard = {.refuses_empty = true,
                  .refused_from_characters = 3,
                  .message = "こたえをなおして",
                  .title = "ちがうよ",
                  .empties_answer = true},
        .has_keyboard = true,
        .score_suffix = "てん ",
        .wrong_mark = "×",
        .menu = {"えらぶ", "mnufile"},
        .restart = MenuItem{"もういちど", "mnuitido"},
        .leave = {"ちがうもんだい", "mnutigau"},
        .end = {"おわり", "mnuend"},
        .caption_word = "わり算　",
        .own_title = "わり算",
    };
    return rules;
}

DivisionProblem draw_division_problem(RandomSource& random, DivisorRange range)
{
    const DivisorRange usable = usable_divisor_range(range);
    // Divisor and quotient are each drawn from the same range of n values. With {2, 9}, n = 8, and
    // a divisor of 7 with a quotient of 6 gives a dividend of 42.
    const int n = usable.max - usable.min + 1;
    DivisionProblem problem;
    problem.divisor = static_cast<std::int16_t>(draw_whole(random, n, usable.min));
    problem.quotient = static_cast<std::int16_t>(draw_whole(random, n, usable.min));
    problem.dividend = static_cast<std::int16_t>(problem.divisor * problem.quotient);
    return problem;
}

Verdict division_verdict(const DivisionProblem& problem, const std::string& answer)
{
    return leading_number(answer) == problem.quotient ? Verdict::correct : Verdict::wrong;
}

HiddenNumber draw_hidden_number(RandomSource& random)
{
    HiddenNumber hidden;
    auto& [a, b, c] = hidden.hidden_slots;
    a = draw_whole(random, 10, 0);
    b = draw_whole(random, 10, 0);
    c = draw_whole(random, 10, 0);
    // Only b and c are redrawn, and a is kept, until all three slots differ.
    while (a == b || b == c || a == c) {
        b = draw_whole(random, 10, 0);
        c = draw_whole(random, 10, 0);
    }
    random.reseed();
    for (int& digit : hidden.digits) {
        // Each digit is drawn with 9 values from 1, so no digit is 0 and the number always has
        // three digits.
        digit = draw_whole(random, 9, 1);
    }

    // The digits are read in the order of their slots: slots {7, 2, 5} with digits {4, 8, 3} give
    // the order 1, 2, 0 and the number 834.
    std::array<int, 3> order{0, 1, 2};
    std::sort(order.begin(), order.end(),
              [&](int x, int y) { return hidden.hidden_slots[x] < hidden.hidden_slots[y]; });
    int number = 0;
    for (const int i : order) {
        number = number * 10 + hidden.digits[i];
    }
    hidden.number = static_cast<std::int16_t>(number);
    return hidden;
}

Verdict hidden_number_verdict(std::int16_t hidden_number, const std::string& number_text)
{
    // Text longer than three characters is wrong even when its leading number matches.
    if (character_count(number_text) > 3) {
        return Verdict::wrong;
    }
    return leading_number(number_text) == hidden_number ? Verdict::correct : Verdict::wrong;
}

DivisionDrill::DivisionDrill(RandomSource& random, DrillRound& round, std::int32_t divisor_min,
                             std::int32_t divisor_max)
    : m_random(random), m_range{divisor_min, divisor_max}, m_round(round)
{
}

void DivisionDrill::prepare_round()
{
    m_round.start();
    m_check_pending = false;
    m_succeeded = false;
    m_has_problem = false;
    m_answer_text.clear();
    // The division answer starts in view; after_pause hides it when the number question is shown.
    m_answer_shown = true;
    m_score_text.clear();
    m_number_question_shown = false;
    m_number_text.clear();
    // The marks are cleared before place_hidden_number, since clearing them afterwards would erase
    // the hidden digits it writes.
    reset_marks();
    m_random.reseed();
    place_hidden_number();
}

void DivisionDrill::make_division_problem()
{
    m_problem = draw_division_problem(m_random, m_range);
    m_has_problem = true;
    m_answer_text.clear();
}

void DivisionDrill::add_to_number_text(int digit)
{
    if (!m_succeeded && m_number_question_shown && is_digit(digit)) {
        // Digits are added only while the number question is shown; set_number_text has no such
        // test.
        m_number_text += digit_text(digit);
    }
}

void DivisionDrill::type_digit(int digit)
{
    if (!m_succeeded && is_digit(digit)) {
        m_answer_text += digit_text(digit);
    }
}

void DivisionDrill::type_backspace()
{
    if (!m_succeeded) {
        // Backspace clears the whole answer, not only its last digit.
        m_answer_text.clear();
    }
}

void DivisionDrill::clear_answer()
{
    if (m_succeeded) {
        return;
    }
    if (m_number_question_shown) {
        m_number_text.clear();
    }
    m_answer_text.clear();
}

CheckOutcome DivisionDrill::check_division_answer()
{
    // No check runs after the hidden number has been found, after the round has ended, or before a
    // first problem exists.
    if (m_succeeded || m_round.has_ended() || !m_has_problem) {
        return CheckOutcome::ignored;
    }
    const DrillRules& rules = division_rules();
    if (rules.guard.refuses(m_answer_text)) {
        return CheckOutcome::refused_guard;
    }
    const Verdict verdict = division_verdict(m_problem, m_answer_text);
    m_round.begin_check(verdict);
    m_check_pending = true;
    // The next mark in order is uncovered; a wrong answer overwrites its text with ×, replacing a
    // hidden digit placed there.
    ProgressMark& mark = m_marks[static_cast<std::size_t>(answered_count())];
    mark.shown = true;
    if (verdict == Verdict::correct) {
        m_score_text = rules.score_text(m_round.correct_count());
    } else {
        mark.text = rules.wrong_mark;
    }
    return outcome_of(verdict);
}

bool DivisionDrill::after_pause()
{
    if (m_check_pending) {
        m_check_pending = false;
        // Does nothing unless a check is waiting. When end_check reports the round goes on, a new
        // problem is drawn; otherwise the answer is hidden and the number question shown.
        if (m_round.end_check()) {
            make_division_problem();
        } else {
            m_answer_shown = false;
            m_number_question_shown = true;
        }
    }
    return !m_round.has_ended();
}

void DivisionDrill::set_number_text(const std::string& text)
{
    if (!m_succeeded) {
        m_number_text = text;
    }
}

CheckOutcome DivisionDrill::check_hidden_number()
{
    if (m_succeeded || !m_number_question_shown) {
        return CheckOutcome::ignored;
    }
    // A right number ends the drill: later checks and typing are ignored and the round's gate
    // opens. A wrong one starts a whole new round.
    if (hidden_number_verdict(m_hidden.number, m_number_text) == Verdict::correct) {
        m_succeeded = true;
        m_check_pending = false;
        m_round.open_gate();
        return CheckOutcome::correct;
    }
    m_number_question_shown = false;
    restart_division_round();
    return CheckOutcome::wrong;
}

void DivisionDrill::restart_division_round()
{
    // A new round starts with the problem in full view: the number box goes with the old round.
    m_number_question_shown = false;
    // The marks are cleared before place_hidden_number writes the new hidden digits into them.
    m_round.start();
    m_check_pending = false;
    m_succeeded = false;
    reset_marks();
    m_answer_shown = true;
    make_division_problem();
    place_hidden_number();
    m_score_text.clear();
    m_number_text.clear();
}

std::string DivisionDrill::dividend_text() const
{
    // Empty until a first problem has been drawn.
    return m_has_problem ? std::to_string(m_problem.dividend) : std::string();
}

std::string DivisionDrill::divisor_text() const
{
    return m_has_problem ? std::to_string(m_problem.divisor) : std::string();
}

void DivisionDrill::reset_marks()
{
    m_marks.fill(ProgressMark{});
}

void DivisionDrill::place_hidden_number()
{
    m_hidden = draw_hidden_number(m_random);
    for (std::size_t i = 0; i < m_hidden.hidden_slots.size(); ++i) {
        // Digit i is written into the mark at its slot, so with slots {7, 2, 5}, mark 7 shows
        // digit 0, mark 2 digit 1 and mark 5 digit 2.
        m_marks[static_cast<std::size_t>(m_hidden.hidden_slots[i])].text = digit_text(m_hidden.digits[i]);
    }
}
