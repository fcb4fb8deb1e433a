/*
 * Keeps the large-numbers drill's rules and logic apart from any widget. It validates and splits
 * the question file the screen read, shuffles its twenty pairs into slots, and runs one visit
 * through LargeNumbersDrill. A visit runs prepare_round first, then choose_mode, which takes
 * effect only once the file passes check_question_file. Key presses then build the answer with a
 * two-entry undo history. check_number_answer puts the feedback into both fields and starts the
 * blink, and after_pause brings the next question or the closing texts. tick drives the blink, and
 * the DrillRound reference holds the count, score and busy state shared with the screen's frame.
 */
#include "large_numbers_model.h"

#include <algorithm>
#include <utility>

namespace {

// These texts replace the question and answer fields: the first two after a check, the last two
// once the round has ended.
const std::string right_text = "せいかいだよ";
const std::string wrong_text = "まちがいだよ";
const std::string closing_text = "これでおわりだよ";
const std::string closing_suffix = "てんでした";

// The characters of a UTF-8 text, one string each. A continuation byte (10xxxxxx) never starts one.
std::vector<std::string> characters_of(const std::string& text)
{
    std::vector<std::string> characters;
    for (const char c : text) {
        // The first byte always opens a character, even a stray continuation byte. A three-byte
        // kanji gives one entry: its lead byte opens the string and its two 10xxxxxx bytes join
        // it.
        if (characters.empty() || (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            characters.emplace_back();
        }
        characters.back() += c;
    }
    return characters;
}

// An empty text passes, because all_of holds on no characters, so check_question_lines rejects an
// empty answer on its own.
bool made_of_keys(const std::string& text, NumberMode mode)
{
    const std::vector<std::string> characters = characters_of(text);
    return std::all_of(characters.begin(), characters.end(),
                       [mode](const std::string& character) { return is_key_text(mode, character); });
}

} // namespace

// Built on the first call and shared after that; check_number_answer takes the score text and the
// wrong mark from it.
const DrillRules& large_numbers_rules()
{
    static const DrillRules rules{
        .screen = "frmookii",
        .units = {3},
        .gate_ready = 1,
        .refused_while_busy = {.keys = true, .keyboard = false},
        .guard = {},
        .has_keyboard = true,
        .score_suffix = "てん",
        .wrong_mark = "つぎはがんばろう",
        .menu = {"えらぶ", "mnufile"},
        .restart = std::nullopt,
        .leave = {"ちがうもんだいをする", "mnutigau"},
        .end = {"おわり", "mnuend"},
        .caption_word = "大きい数　",
        .own_title = "大きい数",
    };
    return rules;
}

const std::vector<std::string>& key_texts(NumberMode mode)
{
    static const std::vector<std::string> kanji{"一", "二", "三", "四", "五", "六", "七",
                                                "八", "九", "十", "百", "千", "万"};
    // full_width_digit indexes this list by value, so ０ must stay at index 0 and ９ at index 9.
    static const std::vector<std::string> digits{"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    // Any mode other than reading gets the digits.
    return mode == NumberMode::reading ? kanji : digits;
}

bool is_key_text(NumberMode mode, const std::string& text)
{
    const std::vector<std::string>& keys = key_texts(mode);
    return std::find(keys.begin(), keys.end(), text) != keys.end();
}

std::string full_width_digit(int digit)
{
    // The bounds are checked before the ten-entry list is indexed.
    if (digit < 0 || digit > 9) {
        return {};
    }
    return key_texts(NumberMode::writing)[static_cast<std::size_t>(digit)];
}

std::string question_file_name(NumberMode mode)
{
    return mode == NumberMode::reading ? "yomi3nen.txt" : "kaki3nen.txt";
}

std::vector<std::string> split_question_lines(const std::string& text)
{
    std::vector<std::string> lines;
    // find gives npos when there is no U+001A, and min turns that into the text's size; when there
    // is one, everything from it on is dropped.
    const std::size_t end = std::min(text.find('\x1a'), text.size());
    std::size_t start = 0;
    // For example, a CR LF b CR c LF yields a, b and c: the CR LF pair counts as one end, and the
    // final LF leaves start equal to end, so no empty last line is added. Two ends in a row, as in
    // a LF LF b, keep an empty line between them.
    while (start < end) {
        std::size_t stop = start;
        while (stop < end && text[stop] != '\r' && text[stop] != '\n') {
            ++stop;
        }
        lines.push_back(text.substr(start, stop - start));
        // A CR is taken as a pair only when an LF follows it before the end, so LF then CR counts
        // as two line ends.
        if (stop < end && text[stop] == '\r' && stop + 1 < end && text[stop + 1] == '\n') {
            ++stop;
        }
        start = stop + 1;
    }
    return lines;
}

QuestionFileCheck check_question_lines(const std::vector<std::string>& lines, NumberMode mode)
{
    if (lines.size() < static_cast<std::size_t>(question_lines)) {
        return {QuestionFileState::too_short, static_cast<int>(lines.size())};
    }
    for (int k = 0; k < question_pairs; ++k) {
        const std::string& question = lines[static_cast<std::size_t>(2 * k)];
        const std::string& answer = lines[static_cast<std::size_t>(2 * k + 1)];
        if (question.empty()) {
            return {QuestionFileState::bad_question, 2 * k + 1};
        }
        // The empty answer is never judged, so an empty answer line could never be met either.
        if (answer.empty() || !made_of_keys(answer, mode)) {
            return {QuestionFileState::bad_answer, 2 * k + 2};
        }
    }
    return {};
}

namespace {

// What a byte that code page 932 does not define is read as (U+FFFD, in UTF-8).
constexpr const char* undecoded_character = "\xEF\xBF\xBD";

} // namespace

QuestionFileCheck check_question_file(const QuestionFileText& file, NumberMode mode)
{
    // The tests run in this order: missing, a reason the file was not read, undecodable bytes,
    // then the line checks. The first that fails is the one reported.
    if (!file.exists) {
        return {QuestionFileState::missing, 0};
    }
    if (file.not_read != QuestionFileState::loaded) {
        return {file.not_read, 0};
    }
    const std::vector<std::string> lines = split_question_lines(file.text);
    if (!file.clean) {
        // Only the lines a round reads must decode: what follows them may hold anything.
        const std::size_t read = std::min(lines.size(), static_cast<std::size_t>(question_lines));
        for (std::size_t i = 0; i < read; ++i) {
            if (lines[i].find(undecoded_character) != std::string::npos) {
                return {QuestionFileState::unreadable, 0};
            }
        }
    }
    return check_question_lines(lines, mode);
}

QuestionFileMessage question_file_message(NumberMode mode, const QuestionFileCheck& check)
{
    // Only too_short, bad_question and bad_answer put the line number into their text; the other
    // states carry 0 and leave it out.
    const std::string file = "もんだいのファイル「" + question_file_name(mode) + "」";
    const std::string line = std::to_string(check.line);
    const std::string tell = "\rせんせいにしらせてね。";
    std::string what;
    switch (check.state) {
    case QuestionFileState::loaded:
        // A usable file gives an empty prompt and an empty title.
        return {};
    case QuestionFileState::missing:
        what = file + "がありません。";
        break;
    case QuestionFileState::link:
        what = file + "は、ほかのばしょへのリンクなので、よみません。";
        break;
    case QuestionFileState::not_a_file:
        what = file + "は、ふつうのファイルではありません。";
        break;
    case QuestionFileState::too_large:
        what = file + "は、大きすぎてよめません。";
        break;
    case QuestionFileState::no_permission:
        what = file + "を、よむきょかがありません。";
        break;
    case QuestionFileState::cannot_read:
        what = file + "がよめません。";
        break;
    case QuestionFileState::unreadable:
        what = file + "がよめません。シフトJISでほぞんしてください。";
        break;
    case QuestionFileState::too_short:
        what = file + "は40ぎょうひつようですが、" + line + "ぎょうしかありません。";
        break;
    case QuestionFileState::bad_question:
        what = file + "の" + line + "ぎょうめのもんだいがからです。";
        break;
    case QuestionFileState::bad_answer:
        what = file + "の" + line + "ぎょうめのこたえは、キーでは書けません。";
        break;
    }
    // Every failing state ends with the same request to tell the teacher, placed after a CR line
    // break.
    return {what + tell, "もんだいがよめないよ"};
}

std::array<std::int16_t, question_pairs> shuffled_slots(RandomSource& random)
{
    // The source is reseeded before the first draw each time the pairs are dealt.
    random.reseed();
    std::array<std::int16_t, question_pairs> slot_order{};
    // Starts from the order 0 to 19 before any swap.
    for (int i = 0; i < question_pairs; ++i) {
        slot_order[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    }
    // Worked case: at i = 19, j falls in 0 to 17, so slot 18 is never 19's partner. At i = 2 and
    // at i = 1 the partner is always 0.
    for (int i = question_pairs - 1; i >= 1; --i) {
        const int j = draw_whole(random, i - 1, 0);
        std::swap(slot_order[static_cast<std::size_t>(i)], slot_order[static_cast<std::size_t>(j)]);
    }
    return slot_order;
}

QuestionSet deal_questions(const std::vector<std::string>& lines,
                           const std::array<std::int16_t, question_pairs>& slot_order)
{
    QuestionSet set;
    // Swaps keep slot_order a permutation of 0 to 19, so each slot is written exactly once and
    // none stays empty.
    for (std::size_t k = 0; k < slot_order.size(); ++k) {
        const auto slot = static_cast<std::size_t>(slot_order[k]);
        set.questions[slot] = lines[2 * k];
        set.answers[slot] = lines[2 * k + 1];
    }
    return set;
}

Verdict number_answer_verdict(const std::string& expected, const std::string& answer)
{
    // A byte comparison: a half-width 1 against an expected full-width １ is wrong.
    return answer == expected ? Verdict::correct : Verdict::wrong;
}

LargeNumbersDrill::LargeNumbersDrill(RandomSource& random, DrillRound& round) : m_random(random), m_round(round) {}

void LargeNumbersDrill::prepare_round()
{
    // The shared round is reset first, then every field of the visit, ending with the blink so no
    // picture from an earlier round stays on.
    m_round.start();
    m_mode.reset();
    m_set = {};
    m_question_index = 0;
    m_question_text.clear();
    m_answer.clear();
    m_undo_history = {};
    m_undo_slot = 0;
    m_result_picture = ResultPicture::none;
    stop_blink();
}

QuestionFileCheck LargeNumbersDrill::choose_mode(NumberMode mode, const QuestionFileText& file)
{
    // Once a mode is chosen, this call does nothing and reports loaded.
    if (m_mode) {
        return {};
    }
    // Validation runs before the shuffle, so a refused file leaves the random source untouched.
    const QuestionFileCheck check = check_question_file(file, mode);
    if (check.state != QuestionFileState::loaded) {
        return check;
    }
    const auto slot_order = shuffled_slots(m_random);
    // The text is split again here; the check already guaranteed the 40 lines deal_questions
    // needs.
    m_set = deal_questions(split_question_lines(file.text), slot_order);
    m_mode = mode;
    // m_question_index is still 0 from prepare_round, so slot 0 is shown first.
    show_question();
    return check;
}

void LargeNumbersDrill::show_question()
{
    // Each new question starts with an empty answer and an empty undo history.
    m_question_text = m_set.questions[static_cast<std::size_t>(m_question_index)];
    m_answer.clear();
    m_undo_history = {};
}

KeyOutcome LargeNumbersDrill::press_key(const std::string& text)
{
    if (!m_mode || !is_key_text(*m_mode, text)) {
        return KeyOutcome::ignored;
    }
    m_answer += text;
    // The entry the slot then points to holds the answer as it was before this key.
    m_undo_history[static_cast<std::size_t>(m_undo_slot)] = m_answer;
    // Trace: from empty at slot 0, 一 stores 一 in entry 0 and moves to slot 1, whose entry is still
    // empty. 二 then stores 一二 in entry 1 and moves to slot 0, whose entry 一 is the answer before
    // 二.
    m_undo_slot = (m_undo_slot + 1) % 2;
    return KeyOutcome::taken;
}

KeyOutcome LargeNumbersDrill::clear_answer()
{
    if (!m_mode) {
        return KeyOutcome::ignored;
    }
    m_answer.clear();
    // The history is emptied too, so an undo right after clearing gives the empty answer.
    m_undo_history = {};
    return KeyOutcome::taken;
}

KeyOutcome LargeNumbersDrill::undo_key()
{
    if (!m_mode) {
        return KeyOutcome::ignored;
    }
    const auto slot = static_cast<std::size_t>(m_undo_slot);
    // Continuing the trace, undo sets 一 and copies it into entry 1, so a second undo still gives
    // 一.
    m_answer = m_undo_history[slot];
    // Only one step goes back: both entries now hold the same text.
    m_undo_history[1 - slot] = m_undo_history[slot];
    return KeyOutcome::taken;
}

void LargeNumbersDrill::type_digit(int digit)
{
    if (m_mode) {
        // Out-of-range digits add nothing, since full_width_digit returns an empty string. The
        // undo history is not updated, so a later undo uses only what the on-screen keys recorded.
        m_answer += full_width_digit(digit);
    }
}

void LargeNumbersDrill::type_backspace()
{
    if (m_mode) {
        // BS clears the whole answer, not one character, and leaves the undo history as it was.
        m_answer.clear();
    }
}

CheckOutcome LargeNumbersDrill::check_number_answer()
{
    // An empty answer returns before begin_check, so neither the round nor the question index
    // moves.
    if (!m_mode || m_answer.empty()) {
        return CheckOutcome::ignored;
    }
    // The answer is judged against the current index, which is incremented only at the end of this
    // method.
    const Verdict verdict = number_answer_verdict(m_set.answers[static_cast<std::size_t>(m_question_index)], m_answer);
    m_round.begin_check(verdict);
    const DrillRules& rules = large_numbers_rules();
    if (verdict == Verdict::correct) {
        m_question_text = right_text;
        // The answer field now shows the score text for the new correct count.
        m_answer = rules.score_text(m_round.correct_count());
        m_result_picture = ResultPicture::right;
    } else {
        m_question_text = wrong_text;
        m_answer = rules.wrong_mark;
        m_result_picture = ResultPicture::wrong;
    }
    // The blink restarts at step 0, so the first tick shows the picture.
    m_blinking = true;
    m_blink_step = 0;
    // This counts judged questions; show_question in after_pause then reads the next slot.
    ++m_question_index;
    return outcome_of(verdict);
}

bool LargeNumbersDrill::after_pause()
{
    // Only a pending check moves the round on; a stray call changes nothing.
    if (!m_mode || !is_busy() || has_ended()) {
        // A stray call returns true while a mode is chosen and the round goes on, and false before
        // a mode is chosen or after the end.
        return m_mode.has_value() && !has_ended();
    }
    // The blink ends within the pause; should its ticks run late, the next question still comes
    // without the picture.
    stop_blink();
    // advance decides whether another question remains. When none does, the closing texts replace
    // the feedback: a score of 7 shows 7てんでした.
    if (!m_round.advance()) {
        m_question_text = closing_text;
        m_answer = std::to_string(m_round.score()) + closing_suffix;
        return false;
    }
    show_question();
    // The gate reopens only once the next question has been set up.
    m_round.open_gate();
    return true;
}

void LargeNumbersDrill::tick()
{
    if (!m_blinking) {
        return;
    }
    // Steps 0, 2 and 4 show the picture and 1, 3 and 5 hide it. At 200 ms per tick the six ticks
    // take 1.2 s and leave the picture hidden.
    m_picture_visible = m_blink_step % 2 == 0;
    if (m_blink_step == 5) {
        m_blinking = false;
        m_blink_step = 0;
    } else {
        ++m_blink_step;
    }
}

void LargeNumbersDrill::stop_blink()
{
    // Unlike the blink's own end in tick, this hides the picture at whatever step it had reached.
    m_blinking = false;
    m_blink_step = 0;
    m_picture_visible = false;
}

int LargeNumbersDrill::problem_number() const
{
    if (!m_mode) {
        return 0;
    }
    // Clamped so the number shown never goes past the round's length.
    return std::min(m_round.problem_number(), DrillRound::length);
}
