#pragma once

#include "base/random_source.h"
#include "drill/drill_rules.h"
#include "drill/round.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reading and writing large numbers: the question shows a number in digits and the pupil writes its
// reading in kanji, or the question shows a reading and the pupil writes the digits. The questions
// come from two files of twenty pairs; a round asks ten of them in a shuffled order.

enum class NumberMode : std::int16_t { reading = 0, writing = 1 };

inline constexpr int question_pairs = 20;
inline constexpr int question_lines = 2 * question_pairs;

// The round's rules on this screen: the gate value 1 means ready, on-screen keys are refused while a
// check is pending (the keyboard's digits and BS never are), and there is no answer guard: an empty
// answer is simply ignored. After the last feedback's pause the closing texts show for the rules'
// closing pause before the score screen.
const DrillRules& large_numbers_rules();

// The result picture's blink: one tick every 200 ms while it runs.
inline constexpr int blink_interval_ms = 200;

// The keys of a mode, each one full-width character: "０" to "９" for writing, and for reading the
// thirteen kanji 一 二 三 四 五 六 七 八 九 十 百 千 万.
const std::vector<std::string>& key_texts(NumberMode mode);
bool is_key_text(NumberMode mode, const std::string& text);
// "０" to "９" for 0 to 9; empty for anything else.
std::string full_width_digit(int digit);

// "yomi3nen.txt" for reading, "kaki3nen.txt" for writing.
std::string question_file_name(NumberMode mode);

// The lines of a question file's text, line ends removed. A line ends at CR LF, or at a lone CR or
// LF, as other systems save text; a last line without its line end still counts. The end-of-file
// character (U+001A) that older editors wrote ends the text.
std::vector<std::string> split_question_lines(const std::string& text);

enum class QuestionFileState {
    loaded,
    missing,
    // What stands at the path was not read at all: a link (never followed), a folder, a pipe or a
    // device, a file beyond any question file's size, one that may not be read, or a failed read.
    link,
    not_a_file,
    too_large,
    no_permission,
    cannot_read,
    unreadable,   // bytes that are not code page 932
    too_short,    // fewer than 40 lines; `line` is how many there are
    bad_question, // an empty question line, which would show nothing; `line` names it
    bad_answer,   // an answer line the mode's keys cannot build, so no pupil could be right
};

// What the screen read from a question file, decoded to UTF-8.
struct QuestionFileText {
    bool exists = false;
    // False when the file could not be read whole or held bytes that are not code page 932, which
    // read as U+FFFD; the file is refused only where one stands in the lines a round reads.
    bool clean = true;
    std::string text;
    // For a file that exists but was not read at all, why (one of link to cannot_read); `loaded`
    // when its bytes were read.
    QuestionFileState not_read = QuestionFileState::loaded;
};

struct QuestionFileCheck {
    QuestionFileState state = QuestionFileState::loaded;
    // The line the state is about, counted from 1 as an editor counts; 0 where no line is meant.
    int line = 0;

    bool operator==(const QuestionFileCheck&) const = default;
};

// Whether the first 40 lines make twenty pairs a round can ask: every question shows something and
// every answer is made of the mode's key texts only. Further lines are never read.
QuestionFileCheck check_question_lines(const std::vector<std::string>& lines, NumberMode mode);
QuestionFileCheck check_question_file(const QuestionFileText& file, NumberMode mode);

// What the screen shows, in a message box, when a question file cannot be used, before it hands
// back to the title screen. Line breaks in the prompt are carriage returns.
struct QuestionFileMessage {
    std::string prompt;
    std::string title;
};
QuestionFileMessage question_file_message(NumberMode mode, const QuestionFileCheck& check);

struct QuestionSet {
    std::array<std::string, question_pairs> questions;
    std::array<std::string, question_pairs> answers;
};

// The order the pairs are dealt into: the generator is seeded again first, then for i from 19 down
// to 1 one draw j = floor(r x (i - 1)) and slots i and j swap. The factor i - 1 keeps j below i - 1
// for i >= 2 and makes it 0 for i = 1.
std::array<std::int16_t, question_pairs> shuffled_slots(RandomSource& random);

// Pair k (lines 2k and 2k + 1) goes to slot slot_order[k]. The lines must number at least 40.
QuestionSet deal_questions(const std::vector<std::string>& lines,
                           const std::array<std::int16_t, question_pairs>& slot_order);

// Exact: the same characters in the same order, nothing trimmed or normalised.
Verdict number_answer_verdict(const std::string& expected, const std::string& answer);

// The blinking picture after a check: none before the first check of a round.
enum class ResultPicture { none, right, wrong };

// What an action of the pupil came to: taken, or ignored without a sound (no mode is chosen yet, or
// the text is not one of the mode's keys). While a check is pending the screen's frame refuses the
// on-screen keys before they come here.
enum class KeyOutcome { taken, ignored };

// One visit to the screen as the screen drives it: the mode choice, then ten questions, on the round
// its screen's frame owns.
class LargeNumbersDrill {
public:
    LargeNumbersDrill(RandomSource& random, DrillRound& round);

    // The screen as it opens: no mode, no questions, no points, the gate open. Accepted in any state,
    // a pending check included.
    void prepare_round();

    // Loads the set from the file the screen read for this mode and shows the first question. When
    // the file cannot be used nothing changes, not even the random source, and the mode choice stays.
    // A mode is chosen once a round; a second choice changes nothing.
    QuestionFileCheck choose_mode(NumberMode mode, const QuestionFileText& file);

    // On-screen keys: one of the mode's key texts, なおす and １つなおす.
    KeyOutcome press_key(const std::string& text);
    KeyOutcome clear_answer();
    KeyOutcome undo_key();
    // The keyboard's digits (as full-width digits, in either mode) and BS are never refused while a
    // check is pending: they act on whatever the answer field then shows. Before a mode is chosen
    // they are dropped.
    void type_digit(int digit);
    void type_backspace();

    // たしかめ and ENTER. Ignored without a sound before a mode is chosen and on an empty answer.
    CheckOutcome check_number_answer();
    // The 2-second pause is over. True with the next question on show; false when the round has ended
    // and the closing texts are on show, after which the screen waits the closing pause and shows
    // the score screen.
    bool after_pause();

    // One tick of the result picture's blink, forwarded while is_blinking(): shown on even steps,
    // hidden on odd ones; after step 5 the blink stops and the step is 0 again.
    void tick();

    std::optional<NumberMode> mode() const { return m_mode; }
    const QuestionSet& question_set() const { return m_set; }
    // The question field: the question, or the feedback and closing texts.
    const std::string& question_text() const { return m_question_text; }
    // The answer field: the answer being built, or the score and closing texts.
    const std::string& answer() const { return m_answer; }
    // The number shown beside the question: 0 before a mode is chosen, then 1 to 10.
    int problem_number() const;
    // Questions judged so far this round, 0 to 10.
    int question_index() const { return m_question_index; }
    int correct_count() const { return m_round.correct_count(); }
    bool is_busy() const { return m_round.is_busy(); }
    bool has_ended() const { return m_round.has_ended(); }

    ResultPicture result_picture() const { return m_result_picture; }
    bool result_picture_visible() const { return m_picture_visible; }
    bool is_blinking() const { return m_blinking; }
    int blink_step() const { return m_blink_step; }

private:
    void show_question();
    void stop_blink();

    RandomSource& m_random;
    DrillRound& m_round;
    std::optional<NumberMode> m_mode;
    QuestionSet m_set;
    int m_question_index = 0;
    std::string m_question_text;
    std::string m_answer;
    std::array<std::string, 2> m_undo_history;
    int m_undo_slot = 0;
    ResultPicture m_result_picture = ResultPicture::none;
    bool m_picture_visible = false;
    bool m_blinking = false;
    int m_blink_step = 0;
};
