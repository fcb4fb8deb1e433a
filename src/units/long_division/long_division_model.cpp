/*
 * The long-division drill's model. It keeps the phase, the chosen mode, the current problem and a
 * sheet of two writing grids, quotient and work; the keypad writes into whichever grid the current
 * side names. open reseeds and goes to the choice. start_long_division_round sets a mode and deals
 * the first problem. On the pupil's side check_long_division leads to judge; on the computer's
 * side it is run_step, pressed step by step. Once the feedback has been shown, after_pause clears
 * the sheet and either deals the next problem or ends the round.
 */
#include "long_division_model.h"

#include "drill/answer_reading.h"

// Built once on first call and shared by reference; its guard refuses an empty answer in the
// pupil's check.
const DrillRules& long_division_rules()
{
    static const DrillRules rules{
        .screen = "frm3warh",
        .units = {4, 5},
        .gate_ready = 0,
        .refused_while_busy = {.keys = true, .keyboard = false},
        .guard = {.refuses_empty = true,
                  .refused_from_characters = 0,
                  .message = "答えを書いてね",
                  .title = "答えがないよ",
                  .empties_answer = false},
        .has_keyboard = false,
        .score_suffix = "\u3000てん",
        .wrong_mark = "まちがい",
        .menu = {"えらぶ", "mnufile"},
        .restart = MenuItem{"わり算をする", "mnuwarizan"},
        .leave = {"ちがう学習をする", "mnutigau"},
        .end = {"おわる", "mnuend"},
        .caption_word = "わり算のひっ算\u3000",
        .own_title = "わり算のひっ算",
    };
    return rules;
}

// Used by run_step on the quotient cell a step button depends on, so a step cannot be taken before
// that digit is written.
const AnswerGuard& long_division_step_guard()
{
    static const AnswerGuard guard{
        .refuses_empty = true,
        .refused_from_characters = 0,
        .message = "答えがないよ",
        .title = "やりなおし",
        .empties_answer = false,
    };
    return guard;
}

// The first end is the bracket's, then the four product rules in the order Line3..Line6. Mode 7
// puts every product rule at the dividend rule; kinds above 2 get a default RuleEnds.
RuleEnds rule_ends_of(LongDivisionMode mode)
{
    using enum RuleEnd;
    if (mode == 7) {
        return {laid_out, {dividend_rule, dividend_rule, dividend_rule, dividend_rule}};
    }
    switch (kind_of(mode)) {
    case 0:
        return {column_2, {column_2, laid_out, laid_out, laid_out}};
    case 1:
        return {column_2, {column_2, column_2, laid_out, laid_out}};
    case 2:
        return {column_3, {column_3, column_3, column_3, laid_out}};
    default:
        return {};
    }
}

namespace {

// Whether a guard refuses the text of a quotient cell, which it empties where it says so.
bool refused_by(const AnswerGuard& guard, WritingGrid& cells, int cell)
{
    // The text is taken out, handed to the guard, which may change it, and written back, so the
    // cell shows whatever the guard leaves.
    std::string text = cells.text(cell);
    const bool refused = guard.refuses(text);
    cells.set_text(cell, std::move(text));
    return refused;
}

// On the pupil's side the remainder is read from the last row of the full working, or from two
// rows higher, where the last difference stands when the working is two rows shorter.
std::vector<int> remainder_cells(int kind)
{
    // Kind 0 has only one candidate cell; kinds 3 and above share the default pair.
    switch (kind) {
    case 0:
        return {4};
    case 1:
        return {4, 9};
    case 2:
        return {10, 15};
    default:
        return {16, 19};
    }
}

} // namespace

LongDivisionDrill::LongDivisionDrill(RandomSource& random, DrillRound& round) : m_random(random), m_round(round)
{
    // Starts with every cell shown, before any mode is chosen.
    m_sheet.show_everything();
}

void LongDivisionDrill::open()
{
    // Reseeded only here, so rounds started again from the choice go on with the same sequence.
    m_random.reseed();
    back_to_choice();
}

void LongDivisionDrill::back_to_choice()
{
    m_round.start();
    m_phase = LongDivisionPhase::choosing;
    m_mode.reset();
    m_feedback.clear();
    m_sheet.show_everything();
    m_sheet.quotient.clear_texts();
    m_sheet.work.clear_texts();
    // Writing starts again on quotient cell 0, and the step button is reset to 0.
    switch_side(WritingSide::quotient, 0);
    m_step_button = 0;
}

void LongDivisionDrill::start_long_division_round(LongDivisionMode mode)
{
    m_round.start();
    m_mode = mode;
    m_feedback.clear();
    m_sheet.quotient.clear_texts();
    m_sheet.work.clear_texts();
    apply_layout(m_sheet, mode_layout(mode));
    // run_step accepts only the button whose number equals m_step_button, so the computer's side
    // begins at step 1.
    m_step_button = computer_computes(mode) ? 1 : 0;
    new_long_division_problem();
}

void LongDivisionDrill::new_long_division_problem()
{
    // Needs a mode already set; callers reach this only from a round start or after_pause.
    const LongDivisionMode mode = *m_mode;
    // Work-cell frames are turned back on for each new problem before any layout hides some of
    // them.
    m_sheet.work.set_all_frames(true);
    m_problem = make_long_division_problem(m_random, kind_of(mode));
    if (computer_computes(mode)) {
        start_layout();
    } else {
        // Mode 0 starts on quotient cell 1; every other pupil mode starts on cell 0.
        switch_side(WritingSide::quotient, mode == 0 ? 1 : 0);
    }
    m_phase = LongDivisionPhase::solving;
}

void LongDivisionDrill::start_layout()
{
    // The free function is named explicitly because this member has the same name.
    const StartLayout layout = ::start_layout(*m_mode, m_problem);
    apply_layout(m_sheet, layout.cells);
    switch_side(WritingSide::quotient, layout.writing_cell);
    m_step_button = layout.step_button;
}

void LongDivisionDrill::end_layout()
{
    // Puts back the mode's full layout and step 1, ready for start_layout on the next problem.
    apply_layout(m_sheet, mode_layout(*m_mode));
    m_step_button = 1;
}

WritingGrid& LongDivisionDrill::writing_grid()
{
    return m_side == WritingSide::quotient ? m_sheet.quotient : m_sheet.work;
}

void LongDivisionDrill::switch_side(WritingSide side, int cell)
{
    m_side = side;
    writing_grid().set_writing_cell(cell);
}

int LongDivisionDrill::writing_cell() const
{
    return m_side == WritingSide::quotient ? m_sheet.quotient.writing_cell() : m_sheet.work.writing_cell();
}

void LongDivisionDrill::press_digit(int digit)
{
    // Any other value is ignored, so nothing is written for it.
    if (digit >= 0 && digit <= 9) {
        writing_grid().write(std::string(1, static_cast<char>('0' + digit)));
    }
}

bool LongDivisionDrill::click_quotient_cell(int index)
{
    // A refused click leaves the writing side as it was.
    if (!m_sheet.quotient.click(index)) {
        return false;
    }
    m_side = WritingSide::quotient;
    return true;
}

bool LongDivisionDrill::click_work_cell(int index)
{
    if (!m_sheet.work.click(index)) {
        return false;
    }
    m_side = WritingSide::work;
    return true;
}

void LongDivisionDrill::advance_writing_cell()
{
    // Only the work grid advances here; quotient cells move by the tick or by steps.
    if (m_side == WritingSide::work) {
        m_sheet.work.advance();
    }
}

void LongDivisionDrill::long_division_tick()
{
    // One blink phase serves both sides: it carries over when the writing changes side.
    WritingGrid& grid = writing_grid();
    grid.set_blink_phase(m_blink_phase);
    const WritingGrid::Tick tick = grid.tick();
    m_blink_phase = grid.blink_phase();
    // Only a filled cell moves the writing on; other ticks just blink.
    if (tick != WritingGrid::Tick::filled) {
        return;
    }
    if (m_side == WritingSide::work) {
        grid.advance();
    } else if (m_mode && !computer_computes(*m_mode)) {
        // After each quotient digit the pupil goes on with the working from its first cell. On the
        // computer's side the filled cell waits for the step.
        switch_side(WritingSide::work, 0);
    }
}

CheckOutcome LongDivisionDrill::check_long_division()
{
    // Ignored outside solving and on the computer's side, where run_step judges instead.
    if (m_phase != LongDivisionPhase::solving || !m_mode || computer_computes(*m_mode)) {
        return CheckOutcome::ignored;
    }
    const int kind = kind_of(*m_mode);
    const WritingGrid& quotient = m_sheet.quotient;
    const AnswerGuard& guard = long_division_rules().guard;
    // Only kinds 0 and 1 are guarded, each on one quotient cell; for other kinds an empty quotient
    // goes straight to judging.
    if ((kind == 0 && refused_by(guard, m_sheet.quotient, 1)) ||
        (kind == 1 && refused_by(guard, m_sheet.quotient, 0))) {
        return CheckOutcome::refused_guard;
    }
    const long long answer = joined_value(quotient, mode_layout(*m_mode).quotient_open);
    bool remainder_found = false;
    // An empty remainder cell reads 0, so a remainder of 0 need not be written; the rest of the
    // working is not read at all.
    for (const int cell : remainder_cells(kind)) {
        // Any one matching cell is enough: with kind 1 and a remainder of 3, a 3 in cell 4 or in
        // cell 9 passes.
        remainder_found = remainder_found || text_value(m_sheet.work.text(cell)) == expected_remainder();
    }
    const bool right = answer == expected_quotient() && remainder_found;
    return judge(right ? Verdict::correct : Verdict::wrong);
}

CheckOutcome LongDivisionDrill::run_step(int n)
{
    // Only the current step's button counts, so steps run in order from 1 to last_step.
    if (m_phase != LongDivisionPhase::solving || !m_mode || !computer_computes(*m_mode) || n != m_step_button) {
        return CheckOutcome::ignored;
    }
    const LongDivisionMode mode = *m_mode;
    if (refused_by(long_division_step_guard(), m_sheet.quotient, step_quotient_cell(mode, n))) {
        return CheckOutcome::refused_guard;
    }
    write_step(mode, n, m_problem, m_sheet);
    // Before the last step no verdict is given: the next button becomes active and writing moves
    // to quotient cell n.
    if (n < last_step(mode)) {
        m_step_button = n + 1;
        switch_side(WritingSide::quotient, n);
        return CheckOutcome::ignored;
    }
    const StepReading reading = last_step_reading(mode, m_problem);
    // On this side exactly one remainder cell is read, as last_step_reading names it.
    const bool right = joined_value(m_sheet.quotient, reading.quotient_cells) == expected_quotient() &&
                       text_value(m_sheet.work.text(reading.remainder_cell)) == expected_remainder();
    return judge(right ? Verdict::correct : Verdict::wrong);
}

CheckOutcome LongDivisionDrill::judge(Verdict verdict)
{
    // The verdict goes to the round first, so the score text below already counts this answer.
    m_round.begin_check(verdict);
    m_phase = LongDivisionPhase::feedback;
    const DrillRules& rules = long_division_rules();
    if (verdict == Verdict::correct) {
        m_feedback = {{"せいかい", feedback_colour::red},
                      {rules.score_text(m_round.correct_count()), feedback_colour::green}};
    } else {
        // A wrong answer shows the expected figures, for example quotient 12 and remainder 3 as
        // "答え 12" and "あまり 3".
        m_feedback = {{rules.wrong_mark, feedback_colour::red},
                      {"答え " + std::to_string(expected_quotient()), feedback_colour::blue},
                      {"あまり " + std::to_string(expected_remainder()), feedback_colour::blue}};
    }
    return outcome_of(verdict);
}

bool LongDivisionDrill::after_pause()
{
    if (m_phase != LongDivisionPhase::feedback) {
        // Outside feedback nothing changes; the result is false only once the round has finished.
        return m_phase != LongDivisionPhase::finished;
    }
    // The round says whether another problem follows.
    const bool more = m_round.end_check();
    m_feedback.clear();
    m_sheet.quotient.clear_texts();
    m_sheet.work.clear_texts();
    // The computer's side layout is reset here, before new_long_division_problem applies the start
    // layout again.
    if (computer_computes(*m_mode)) {
        end_layout();
    }
    if (!more) {
        m_phase = LongDivisionPhase::finished;
        return false;
    }
    new_long_division_problem();
    return true;
}

std::string LongDivisionDrill::place_text(int place) const
{
    const bool on_page = m_phase == LongDivisionPhase::solving || m_phase == LongDivisionPhase::feedback;
    // Valid places run from 1 to one more than the problem's digit count, so with 3 digits they
    // are 1 to 4; problem_places is indexed by the place itself.
    if (!on_page || place < 1 || place > 1 + m_problem.digit_count()) {
        return {};
    }
    return std::to_string(m_problem.problem_places[static_cast<std::size_t>(place)]);
}

bool LongDivisionDrill::place_shown(int place) const
{
    // At most five places exist; all five show while choosing.
    if (place < 1 || place > 5) {
        return false;
    }
    if (m_phase == LongDivisionPhase::choosing || !m_mode) {
        return true;
    }
    return place <= 1 + dividend_digit_count(kind_of(*m_mode));
}

RuleEnds LongDivisionDrill::rule_ends() const
{
    // No rules are drawn during the choice.
    if (m_phase == LongDivisionPhase::choosing || !m_mode) {
        return {};
    }
    return rule_ends_of(*m_mode);
}

bool LongDivisionDrill::check_button_shown() const
{
    // Follows only the mode, not the phase: the check button stays visible during feedback too.
    return m_mode && !computer_computes(*m_mode);
}
