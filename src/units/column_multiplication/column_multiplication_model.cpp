/*
 * Models the column-multiplication screen: one data row per kind says which digit places are
 * drawn, which answer cells open, which cells form the judged row and how far the writing may go.
 * make_column_problem fills the digit places from that row, and judge_column_answer compares the
 * product with the number the final row spells. ColumnMultiplicationDrill holds the stage
 * (choosing, solving, feedback, finished) over a WritingGrid and a DrillRound it shares with the
 * screen. check_column_answer must run before after_pause: the first sets the feedback stage, and
 * the second acts only in it.
 */
#include "column_multiplication_model.h"

#include "drill/answer_reading.h"

#include <algorithm>

namespace {

// Reads the places from hundreds down to ones, so the places 5, 4, 3 holding 3, 4, 7 give ((0 x 10
// + 3) x 10 + 4) x 10 + 7 = 347; ones_place is 0 or 3, so the indices stay below
// digit_place::count.
int number_from_places(const ColumnProblem& problem, int ones_place)
{
    int value = 0;
    for (int place = ones_place + 2; place >= ones_place; --place) {
        value = value * 10 + problem.digit_places[static_cast<std::size_t>(place)].value_or(0);
    }
    return value;
}

// Row 0 holds the product, or the first partial product; row 1 the second partial product, one
// column further left; row 2 the sum. The widths fit the largest results: 99 x 9 has three digits,
// 999 x 9 four, 99 x 99 four and 999 x 99 five. Only a two-digit multiplier's ones digit may be 0.
const std::array<ColumnKindRules, 4>& kind_table()
{
    using namespace digit_place;
    // Indexed by ColumnKind's value, so the rows must keep the enum's order. A draw {place, 9, 1}
    // gives 1 to 9, keeping leading digits non-zero, and {multiplier_ones, 8, 2} gives 2 to 9. In
    // "２けた×２けた", cells 0 to 2 take the first partial product, cells 8 to 10 the second (row 1 one
    // column further left), and cells 14 to 17 the sum, read leftmost first as 17, 16, 15, 14.
    static const std::array<ColumnKindRules, 4> table{{
        {.caption = "２けた×１けた",
         .multiplicand_min = 10,
         .multiplicand_max = 99,
         .multiplier_min = 2,
         .multiplier_max = 9,
         .draws = {{multiplier_ones, 8, 2}, {multiplicand_ones, 10, 0}, {multiplicand_tens, 9, 1}},
         .open_cells = {0, 1, 2},
         .final_row = {2, 1, 0},
         .cell_limit = 4,
         .line2 = Line2Reach::hidden,
         .shows_prompts = true},
        {.caption = "３けた×１けた",
         .multiplicand_min = 100,
         .multiplicand_max = 999,
         .multiplier_min = 2,
         .multiplier_max = 9,
         .draws = {{multiplier_ones, 8, 2},
                   {multiplicand_ones, 10, 0},
                   {multiplicand_tens, 10, 0},
                   {multiplicand_hundreds, 9, 1}},
         .open_cells = {0, 1, 2, 3},
         .final_row = {3, 2, 1, 0},
         .cell_limit = 4,
         .line2 = Line2Reach::hidden,
         .shows_prompts = true},
        {.caption = "２けた×２けた",
         .multiplicand_min = 10,
         .multiplicand_max = 99,
         .multiplier_min = 10,
         .multiplier_max = 99,
         .draws =
             {{multiplier_ones, 10, 0}, {multiplier_tens, 9, 1}, {multiplicand_ones, 10, 0}, {multiplicand_tens, 9, 1}},
         .open_cells = {0, 1, 2, 8, 9, 10, 14, 15, 16, 17},
         .final_row = {17, 16, 15, 14},
         .cell_limit = 19,
         .line2 = Line2Reach::thousands,
         .shows_prompts = false},
        {.caption = "３けた×２けた",
         .multiplicand_min = 100,
         .multiplicand_max = 999,
         .multiplier_min = 10,
         .multiplier_max = 99,
         .draws = {{multiplier_ones, 10, 0},
                   {multiplier_tens, 9, 1},
                   {multiplicand_ones, 10, 0},
                   {multiplicand_tens, 10, 0},
                   {multiplicand_hundreds, 9, 1}},
         .open_cells = {0, 1, 2, 3, 8, 9, 10, 11, 14, 15, 16, 17, 18},
         .final_row = {18, 17, 16, 15, 14},
         .cell_limit = 19,
         .line2 = Line2Reach::ten_thousands,
         .shows_prompts = false},
    }};
    return table;
}

} // namespace

// A place counts as shown only if some draw of the kind fills it; an undrawn place stays empty.
bool ColumnKindRules::shows_place(int place) const
{
    return std::any_of(draws.begin(), draws.end(), [place](const PlaceDraw& draw) { return draw.place == place; });
}

const ColumnKindRules& column_kind_rules(ColumnKind kind)
{
    // at() throws rather than reading past the four rows for a kind outside the enum.
    return kind_table().at(static_cast<std::size_t>(kind));
}

const DrillRules& column_multiplication_rules()
{
    static const DrillRules rules{
        .screen = "frm3kakeh",
        .units = {1, 7},
        .gate_ready = 0,
        .refused_while_busy = {.keys = false, .keyboard = false},
        .guard = {},
        .has_keyboard = false,
        .score_suffix = "",
        .wrong_mark = "×",
        .menu = {"えらぶ", "mnufile"},
        .restart = MenuItem{"かけ算をする", "mnukakezan"},
        .leave = {"ちがう学習をする", "mnutigau"},
        .end = {"おわりにする", "mnuend"},
        .caption_word = "かけ算のひっ算　",
        .own_title = "かけ算のひっ算",
    };
    return rules;
}

ColumnProblem make_column_problem(ColumnKind kind, RandomSource& random)
{
    ColumnProblem problem;
    for (const PlaceDraw& draw : column_kind_rules(kind).draws) {
        // The places start empty, so only the kind's drawn places end up holding digits.
        problem.digit_places[static_cast<std::size_t>(draw.place)] = draw_whole(random, draw.n, draw.m);
    }
    return problem;
}

int multiplicand(const ColumnProblem& problem)
{
    return number_from_places(problem, digit_place::multiplicand_ones);
}

int multiplier(const ColumnProblem& problem)
{
    return number_from_places(problem, digit_place::multiplier_ones);
}

std::string digit_place_text(const ColumnProblem& problem, int place)
{
    const auto& digit = problem.digit_places.at(static_cast<std::size_t>(place));
    return digit ? std::to_string(*digit) : std::string();
}

long long column_answer(const WritingGrid& cells, const std::vector<int>& final_row)
{
    long long value = 0;
    // For final_row {2, 1, 0} with the cells "", "4" and "2", the loop gives 0, then 4, then 42.
    for (const int cell : final_row) {
        // A cell holds one digit at most, so each cell is one decimal place.
        value = value * 10 + leading_number(cells.text(cell)) % 10;
    }
    return value;
}

Verdict judge_column_answer(const ColumnProblem& problem, ColumnKind kind, const WritingGrid& cells)
{
    const long long product = static_cast<long long>(multiplicand(problem)) * multiplier(problem);
    return column_answer(cells, column_kind_rules(kind).final_row) == product ? Verdict::correct : Verdict::wrong;
}

// Until a kind is chosen, the grid is sized by the first kind's writing limit.
ColumnMultiplicationDrill::ColumnMultiplicationDrill(RandomSource& random, DrillRound& round)
    : m_random(random), m_round(round),
      m_cells(answer_cell_count, advance_up_to(column_kind_rules(ColumnKind::two_by_one).cell_limit))
{
}

void ColumnMultiplicationDrill::open_screen()
{
    // The only reseed of the visit; later rounds go on from the same sequence.
    m_random.reseed();
    back_to_choice();
}

void ColumnMultiplicationDrill::start_column_round(ColumnKind kind)
{
    m_kind = kind;
    const ColumnKindRules& rules = kind_rules();
    // A fresh grid leaves every cell closed, so the loop below opens only the chosen kind's cells.
    m_cells = WritingGrid(answer_cell_count, advance_up_to(rules.cell_limit));
    for (const int cell : rules.open_cells) {
        m_cells.set_open(cell, true);
    }
    // Resets the points and the problem number before the first problem is drawn.
    m_round.start();
    new_column_problem();
}

void ColumnMultiplicationDrill::back_to_choice()
{
    // The kind and the open cells are kept; only the texts are emptied.
    m_cells.clear_texts();
    m_round.start();
    m_mark.clear();
    m_stage = ColumnStage::choosing;
}

void ColumnMultiplicationDrill::new_column_problem()
{
    m_problem = make_column_problem(m_kind, m_random);
    m_cells.clear_texts();
    // A cell left by a click keeps the frame it had; a new problem shows every cell framed again.
    m_cells.set_all_frames(true);
    m_cells.set_writing_cell(0);
    m_mark.clear();
    m_stage = ColumnStage::solving;
}

std::optional<int> ColumnMultiplicationDrill::press_digit(int digit)
{
    // The stage checks keep digits out of the choice panel and the finished round, and the range
    // check keeps every write to a single digit.
    if (m_stage == ColumnStage::choosing || m_stage == ColumnStage::finished || digit < 0 || digit > 9) {
        return std::nullopt;
    }
    m_cells.write(std::to_string(digit));
    return m_cells.writing_cell();
}

bool ColumnMultiplicationDrill::click_cell(int index)
{
    if (m_stage == ColumnStage::choosing || m_stage == ColumnStage::finished) {
        return false;
    }
    return m_cells.click(index);
}

std::optional<int> ColumnMultiplicationDrill::column_tick()
{
    if (m_stage == ColumnStage::choosing || m_stage == ColumnStage::finished) {
        return std::nullopt;
    }
    const int cell = m_cells.writing_cell();
    switch (m_cells.tick()) {
    case WritingGrid::Tick::resting:
        return std::nullopt;
    case WritingGrid::Tick::filled:
        // A filled cell moves the writing on, and the cell it left is still reported so that the
        // screen can redraw its frame.
        m_cells.advance();
        return cell;
    case WritingGrid::Tick::blinked:
        return cell;
    }
    return std::nullopt;
}

CheckOutcome ColumnMultiplicationDrill::check_column_answer()
{
    if (m_stage == ColumnStage::choosing || m_stage == ColumnStage::finished) {
        return CheckOutcome::ignored;
    }
    const Verdict verdict = judge_column_answer(m_problem, m_kind, m_cells);
    // The verdict is counted and the problem number moved on at once, so problem_number already
    // shows the next problem during the feedback.
    m_round.begin_check(verdict);
    m_round.advance();
    m_mark = verdict == Verdict::correct ? column_right_mark : column_multiplication_rules().wrong_mark;
    m_stage = ColumnStage::feedback;
    return outcome_of(verdict);
}

AfterPause ColumnMultiplicationDrill::after_pause()
{
    if (m_stage != ColumnStage::feedback) {
        return AfterPause::nothing_pending;
    }
    // The gate is reopened before the end test, so it is ready again even when the round ends
    // here.
    m_round.open_gate();
    if (m_round.has_ended()) {
        m_stage = ColumnStage::finished;
        return AfterPause::round_ended;
    }
    new_column_problem();
    return AfterPause::next_problem;
}

std::string ColumnMultiplicationDrill::score_text() const
{
    // The score text comes from the rules row, which gives this screen a bare number with no
    // suffix.
    return column_multiplication_rules().score_text(m_round.correct_count());
}
