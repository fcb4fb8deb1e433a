/*
 * Tests the large-numbers drill model: splitting and checking question files, the messages for
 * unusable files, the shuffle, building answers with on-screen keys, keyboard and undo, the exact
 * answer check, a full ten-question round, the result-picture blink and restarting. The helpers
 * build a valid file from the mode's own key texts and bundle scripted random draws with the two
 * counters that DrillRound and LargeNumbersDrill share. act() replays pupil actions from a script.
 * Each drill test calls prepare_round before choose_mode, then presses keys, calls
 * check_number_answer and moves on with after_pause.
 */
#include "large_numbers_model.h"
#include "model_support.h"

#include <QTest>

#include <set>
#include <sstream>

namespace {

using Lines = std::vector<std::string>;

// Pair k reads "Q<k>"; its answer is built of the mode's keys and differs from every other pair's.
Lines pair_lines(NumberMode mode)
{
    // Answers are built only from these texts, so every generated answer passes the mode's answer
    // check.
    const std::vector<std::string>& keys = key_texts(mode);
    Lines lines;
    // The tests take question_pairs as twenty: forty lines make a full file, and thirty-nine are
    // too short.
    for (std::size_t k = 0; k < question_pairs; ++k) {
        lines.push_back("Q" + std::to_string(k));
        // With n keys, pair k and pair k+n would share the same three keys; the extra keys[0] on
        // pairs from n on makes those answers four keys long, so they stay apart.
        lines.push_back(keys[k % keys.size()] + keys[k % keys.size()] + keys[(k + 1) % keys.size()] +
                        (k >= keys.size() ? keys[0] : std::string()));
    }
    return lines;
}

std::string file_text(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        // Every line ends in CR LF, the first line-end form the splitting test accepts.
        text += line + "\r\n";
    }
    return text;
}

QuestionFileText good_file(NumberMode mode)
{
    // A complete, readable file that choose_mode accepts for the given mode.
    return {.exists = true, .clean = true, .text = file_text(pair_lines(mode))};
}

// Draws that are not scripted come as 0.
struct Drill {
    // Draws are consumed by the shuffle inside choose_mode; reseeds and draws are counted so the
    // tests can see whether a shuffle ran.
    ScriptedDraws random;
    // Starts at 99 so the tests can see prepare_round reset it to 0.
    std::int16_t correct_count = 99;
    // Starts shut (0) so the tests can see prepare_round open it (1).
    std::int16_t gate = 0;
    // Members are built in declaration order, so correct_count and gate exist before round uses
    // them, and random and round exist before drill.
    DrillRound round{correct_count, gate, large_numbers_rules().gate_ready};
    LargeNumbersDrill drill{random, round};
};

// Opens the screen and chooses the mode with every draw 0: the slots are then 1, 2, ..., 19, 0, so
// the round asks pair 19 first and then pairs 0 to 8.
void open_with_mode(Drill& d, NumberMode mode)
{
    // prepare_round must run before choose_mode; keys pressed before a mode is chosen are ignored.
    d.drill.prepare_round();
    QCOMPARE(d.drill.choose_mode(mode, good_file(mode)).state, QuestionFileState::loaded);
}

int asked_pair(int question)
{
    // Slot q holds pair q-1 and slot 0 holds pair 19, so question 3 asks pair 2 and question 0
    // asks pair 19.
    return question == 0 ? 19 : question - 1;
}

// A script of pupil actions, separated by blanks: a key text presses that on-screen key, "なおす" and
// "１つなおす" are the two correcting keys, "kb3" types the keyboard's 3 and "BS" the keyboard's BS.
void act(LargeNumbersDrill& drill, const std::string& script)
{
    // Words split on ASCII blanks; the full-width keys themselves contain no ASCII blank.
    std::istringstream words(script);
    std::string word;
    while (words >> word) {
        if (word == "なおす") {
            drill.clear_answer();
        } else if (word == "１つなおす") {
            drill.undo_key();
        } else if (word == "BS") {
            drill.type_backspace();
        } else if (word.rfind("kb", 0) == 0) {
            // word[2] - '0' turns the one ASCII digit after "kb" into its value, so "kb7" types 7.
            drill.type_digit(word[2] - '0');
        } else {
            // Anything else, including half-width "3" or a key of the other mode, goes to
            // press_key, and its outcome is discarded here.
            drill.press_key(word);
        }
    }
}

// Builds the answer of the question on show with the on-screen keys, or that answer with one key
// more, which makes it wrong.
void answer_question(Drill& d, bool right)
{
    // The fallback only matters when no mode is set; every caller chooses a mode first.
    const NumberMode mode = d.drill.mode().value_or(NumberMode::writing);
    // The expected answer is read from the shuffled set at the current index, so it follows
    // whatever slot order the draws gave.
    const std::string& expected = d.drill.question_set().answers[static_cast<std::size_t>(d.drill.question_index())];
    // Adding keys[0] makes the answer one key too long, which the exact check rejects.
    const std::string answer = right ? expected : expected + key_texts(mode)[0];
    // Every key text is one three-byte character.
    for (std::size_t at = 0; at < answer.size(); at += 3) {
        // Each key must be accepted, so a key that does not belong to the mode fails the test
        // here.
        QCOMPARE(d.drill.press_key(answer.substr(at, 3)), KeyOutcome::taken);
    }
}

} // namespace

// Each slot named with _data fills a QTest table, and its partner runs once per row, reading the
// columns with QFETCH.
class TestLargeNumbersModel : public QObject {
    Q_OBJECT
private slots:
    void lines_of_a_question_file_data();
    void lines_of_a_question_file();
    void question_files_that_cannot_be_used_data();
    void question_files_that_cannot_be_used();
    void files_that_were_not_read_are_said_for_what_they_are_data();
    void files_that_were_not_read_are_said_for_what_they_are();
    void a_file_that_cannot_be_used_leaves_the_mode_choice();
    void the_shuffle_data();
    void the_shuffle();
    void choosing_a_mode_deals_the_pairs_and_shows_the_first_question();
    void building_the_answer_data();
    void building_the_answer();
    void the_check_is_exact_data();
    void the_check_is_exact();
    void an_empty_answer_is_ignored_without_a_beep();
    void while_the_feedback_shows_the_gate_is_shut_and_the_keyboard_writes();
    void a_round_asks_ten_pairs_and_closes_data();
    void a_round_asks_ten_pairs_and_closes();
    void each_question_starts_with_an_empty_answer_and_history();
    void keys_before_a_mode_is_chosen_are_ignored();
    void the_result_picture_blinks_three_times_data();
    void the_result_picture_blinks_three_times();
    void the_screen_can_start_again_in_any_state();
};

void TestLargeNumbersModel::lines_of_a_question_file_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<Lines>("lines");

    // CR LF, LF alone and CR alone each end a line; a line end after the last line adds no empty
    // line.
    QTest::newRow("CR LF after every line") << std::string("三万\r\n３００００\r\n") << Lines{"三万", "３００００"};
    QTest::newRow("last line without its line end") << std::string("三万\r\n３００００") << Lines{"三万", "３００００"};
    QTest::newRow("saved with LF only") << std::string("三万\n３００００\n") << Lines{"三万", "３００００"};
    QTest::newRow("saved with CR only") << std::string("三万\r３００００\r") << Lines{"三万", "３００００"};
    // An empty line between lines is kept as an empty string, unlike a trailing line end.
    QTest::newRow("an empty line inside is a line") << std::string("三万\r\n\r\n十\r\n") << Lines{"三万", "", "十"};
    QTest::newRow("blanks stay part of the line") << std::string(" 三万　\r\n") << Lines{" 三万　"};
    QTest::newRow("the empty text has no lines") << std::string() << Lines{};
    // Everything from the end-of-file mark on is dropped, including the line end that follows it.
    QTest::newRow("the end-of-file mark ends the text")
        << std::string("三万\r\n３００００\r\n\x1a\r\ngarbage\r\n") << Lines{"三万", "３００００"};
}

void TestLargeNumbersModel::lines_of_a_question_file()
{
    QFETCH(std::string, text);
    QFETCH(Lines, lines);
    // split_question_lines is compared directly against the expected list, so the order and count
    // of lines both matter.
    QCOMPARE(split_question_lines(text), lines);
}

void TestLargeNumbersModel::question_files_that_cannot_be_used_data()
{
    QTest::addColumn<NumberMode>("mode");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("clean");
    QTest::addColumn<std::string>("text");
    QTest::addColumn<QuestionFileState>("state");
    QTest::addColumn<int>("line");

    const auto with = [](NumberMode mode, int index, const std::string& line) {
        Lines lines = pair_lines(mode);
        lines[static_cast<std::size_t>(index)] = line;
        return file_text(lines);
    };
    // Keeps the first count lines; 39 lines is one short of a full file.
    const auto first = [](NumberMode mode, std::size_t count) {
        Lines lines = pair_lines(mode);
        lines.resize(count);
        return file_text(lines);
    };
    const NumberMode reading = NumberMode::reading;
    const NumberMode writing = NumberMode::writing;
    const std::string reading_text = file_text(pair_lines(reading));
    const std::string writing_text = file_text(pair_lines(writing));
    Lines shifted = pair_lines(writing);
    shifted.erase(shifted.begin() + 1);
    shifted.push_back("１");
    const std::string without_first_answer = file_text(shifted);

    QTest::newRow("twenty good reading pairs")
        << reading << true << true << reading_text << QuestionFileState::loaded << 0;
    QTest::newRow("twenty good writing pairs")
        << writing << true << true << writing_text << QuestionFileState::loaded << 0;
    // writing_text already ends in CR LF, so an empty line and a notes line follow the fortieth;
    // neither is checked.
    QTest::newRow("lines after the fortieth are never read")
        << writing << true << true << writing_text + "\r\nnotes\r\n"
        << QuestionFileState::loaded << 0;
    QTest::newRow("no file") << reading << false << true << std::string() << QuestionFileState::missing << 0;
    // A byte code page 932 does not define reads as U+FFFD.
    const std::string bad_byte = "\xEF\xBF\xBD";
    QTest::newRow("a byte that is not code page 932 in a question")
        << reading << true << false << with(reading, 6, "三万" + bad_byte) << QuestionFileState::unreadable << 0;
    // With clean false the file is still loaded when the replaced byte lies beyond the fortieth
    // line, so where the byte sits decides it.
    QTest::newRow("a byte that is not code page 932 after the fortieth line")
        << writing << true << false << writing_text + "\r\nnotes " + bad_byte + "\r\n"
        << QuestionFileState::loaded << 0;
    // too_short gives the count of lines found: 0 for the empty file and 39 for the row below.
    QTest::newRow("an empty file") << reading << true << true << std::string() << QuestionFileState::too_short << 0;
    QTest::newRow("39 lines") << writing << true << true << first(writing, 39) << QuestionFileState::too_short << 39;
    QTest::newRow("an empty question line")
        << reading << true << true << with(reading, 6, "") << QuestionFileState::bad_question << 7;
    QTest::newRow("an empty answer line")
        << writing << true << true << with(writing, 39, "") << QuestionFileState::bad_answer << 40;
    QTest::newRow("a half-width digit in a writing answer")
        << writing << true << true << with(writing, 1, "３0０") << QuestionFileState::bad_answer << 2;
    QTest::newRow("a blank after a reading answer")
        << reading << true << true << with(reading, 3, "三万　") << QuestionFileState::bad_answer << 4;
    QTest::newRow("a digit in a reading answer")
        << reading << true << true << with(reading, 5, "三万５") << QuestionFileState::bad_answer << 6;
    QTest::newRow("億 is not a reading key")
        << reading << true << true << with(reading, 9, "一億") << QuestionFileState::bad_answer << 10;
    QTest::newRow("a kanji answer in the writing file")
        << writing << true << true << with(writing, 11, "三万") << QuestionFileState::bad_answer << 12;
    QTest::newRow("a blank line between pairs")
        << writing << true << true << "Q\r\n１\r\n\r\n" + first(writing, 37) << QuestionFileState::bad_question << 3;
    QTest::newRow("an answer line left out shifts every pair")
        << writing << true << true << without_first_answer << QuestionFileState::bad_answer << 2;
}

void TestLargeNumbersModel::question_files_that_cannot_be_used()
{
    QFETCH(NumberMode, mode);
    QFETCH(bool, exists);
    QFETCH(bool, clean);
    QFETCH(std::string, text);
    QFETCH(QuestionFileState, state);
    QFETCH(int, line);
    // Only exists, clean and text are set, so not_read keeps its default value.
    const QuestionFileText file{.exists = exists, .clean = clean, .text = text};
    const QuestionFileCheck check = check_question_file(file, mode);
    QCOMPARE(check.state, state);
    QCOMPARE(check.line, line);

    const QuestionFileMessage message = question_file_message(mode, check);
    // A loaded file gives no prompt; every other state gives the message checked below.
    if (state == QuestionFileState::loaded) {
        QCOMPARE(message.prompt, std::string());
        return;
    }
    // Each failure prompt names the mode's file and holds at least one CR line break.
    QVERIFY(message.prompt.find(question_file_name(mode)) != std::string::npos);
    QVERIFY(message.prompt.find("\r") != std::string::npos);
    QCOMPARE(message.title, std::string("もんだいがよめないよ"));
    if (line > 0) {
        QVERIFY(message.prompt.find(std::to_string(line) + "ぎょう") != std::string::npos);
    }
}

void TestLargeNumbersModel::files_that_were_not_read_are_said_for_what_they_are_data()
{
    QTest::addColumn<QuestionFileState>("not_read");
    QTest::addColumn<std::string>("says");
    // Each state expects its own phrase in the prompt; the file's text is never looked at for
    // these.
    QTest::newRow("a link") << QuestionFileState::link << std::string("リンク");
    QTest::newRow("a folder, a pipe or a device")
        << QuestionFileState::not_a_file << std::string("ふつうのファイルではありません");
    QTest::newRow("too large") << QuestionFileState::too_large << std::string("大きすぎて");
    QTest::newRow("no permission") << QuestionFileState::no_permission << std::string("きょかがありません");
    QTest::newRow("a failed read") << QuestionFileState::cannot_read << std::string("がよめません。");
}

// Only bytes that are not code page 932 ask for the file to be saved again in it.
void TestLargeNumbersModel::files_that_were_not_read_are_said_for_what_they_are()
{
    QFETCH(QuestionFileState, not_read);
    QFETCH(std::string, says);
    // The file exists but was not read, so text stays empty and not_read carries the reason.
    const QuestionFileText file{.exists = true, .clean = false, .text = {}, .not_read = not_read};
    const QuestionFileCheck check = check_question_file(file, NumberMode::writing);
    QCOMPARE(check, (QuestionFileCheck{not_read, 0}));
    const QuestionFileMessage message = question_file_message(NumberMode::writing, check);
    // kaki3nen.txt is the file name the message uses for writing mode.
    QVERIFY(message.prompt.find("kaki3nen.txt") != std::string::npos);
    QVERIFY(message.prompt.find(says) != std::string::npos);
    QVERIFY(message.prompt.find("シフトJIS") == std::string::npos);
    QVERIFY(message.prompt.find("せんせいにしらせてね。") != std::string::npos);
    QCOMPARE(message.title, std::string("もんだいがよめないよ"));
}

void TestLargeNumbersModel::a_file_that_cannot_be_used_leaves_the_mode_choice()
{
    Drill d;
    d.drill.prepare_round();
    Lines short_lines = pair_lines(NumberMode::reading);
    short_lines.pop_back();
    const QuestionFileText file{.exists = true, .clean = true, .text = file_text(short_lines)};
    QCOMPARE(d.drill.choose_mode(NumberMode::reading, file), (QuestionFileCheck{QuestionFileState::too_short, 39}));
    QCOMPARE(d.drill.mode(), std::optional<NumberMode>());
    QCOMPARE(d.drill.problem_number(), 0);
    QCOMPARE(d.drill.question_text(), std::string());
    // No reseed and no draw: a rejected file never reaches the shuffle.
    QCOMPARE(d.random.reseeds(), 0);
    QCOMPARE(d.random.draws(), 0);
    // Keys typed while no mode is set leave the answer empty, so the check has nothing to judge.
    d.drill.type_digit(3);
    QCOMPARE(d.drill.check_number_answer(), CheckOutcome::ignored);

    // The other mode can still be chosen.
    QCOMPARE(d.drill.choose_mode(NumberMode::writing, good_file(NumberMode::writing)).state, QuestionFileState::loaded);
    QCOMPARE(d.drill.mode(), std::optional<NumberMode>(NumberMode::writing));
    QCOMPARE(d.drill.problem_number(), 1);
}

void TestLargeNumbersModel::the_shuffle_data()
{
    using Slots = std::vector<int>;
    QTest::addColumn<double>("draw");
    QTest::addColumn<Slots>("slot_order");

    // Each row fixes all nineteen draws to one value; in none of the three rows does a pair keep
    // its own slot.
    QTest::newRow("every draw 0: each pair moves one slot on")
        << 0.0 << Slots{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0};
    QTest::newRow("every draw near 1: j = i - 2, never i - 1")
        << 0.9999 << Slots{19, 18, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    QTest::newRow("every draw one half") << 0.5
                                         << Slots{15, 11, 0, 19, 1, 13, 2, 17, 3, 10, 4, 12, 5, 14, 6, 16, 7, 18, 8, 9};
}

void TestLargeNumbersModel::the_shuffle()
{
    using Slots = std::vector<int>;
    QFETCH(double, draw);
    QFETCH(Slots, slot_order);
    ScriptedDraws random;
    // Nineteen draws deal twenty slots, one draw fewer than there are pairs.
    random.script(std::vector<double>(19, draw));
    const auto dealt = shuffled_slots(random);
    QCOMPARE(Slots(dealt.begin(), dealt.end()), slot_order);
    QCOMPARE(random.draws(), 19);
    // unscripted stays 0, so the shuffle used no draw beyond the nineteen scripted.
    QCOMPARE(random.unscripted(), 0);
    // Seeded again from the clock before the first draw.
    QCOMPARE(random.reseed_marks(), std::vector<int>{0});
}

void TestLargeNumbersModel::choosing_a_mode_deals_the_pairs_and_shows_the_first_question()
{
    Drill d;
    d.drill.prepare_round();
    // prepare_round opened the gate and reset the count, from the 0 and 99 that Drill set.
    QCOMPARE(int(d.gate), 1);
    QCOMPARE(int(d.correct_count), 0);
    d.random.script(std::vector<double>(19, 0.5));
    const Lines lines = pair_lines(NumberMode::writing);
    QCOMPARE(d.drill.choose_mode(NumberMode::writing, good_file(NumberMode::writing)).state, QuestionFileState::loaded);
    QCOMPARE(d.random.reseed_marks(), std::vector<int>{0});
    QCOMPARE(d.random.draws(), 19);

    // Pair k lands in the slot the shuffle gave it: with every draw one half, pair 2 goes to slot 0.
    const std::vector<int> slot_order{15, 11, 0, 19, 1, 13, 2, 17, 3, 10, 4, 12, 5, 14, 6, 16, 7, 18, 8, 9};
    const QuestionSet& set = d.drill.question_set();
    for (std::size_t k = 0; k < slot_order.size(); ++k) {
        QCOMPARE(set.questions[static_cast<std::size_t>(slot_order[k])], lines[2 * k]);
        QCOMPARE(set.answers[static_cast<std::size_t>(slot_order[k])], lines[2 * k + 1]);
    }
    // Pair 2 went to slot 0, so its question is shown first.
    QCOMPARE(d.drill.question_text(), std::string("Q2"));
    QCOMPARE(d.drill.problem_number(), 1);
    QCOMPARE(d.drill.question_index(), 0);
    // A new question starts with an empty answer.
    QCOMPARE(d.drill.answer(), std::string());

    // The mode is chosen once a round.
    QCOMPARE(d.drill.choose_mode(NumberMode::reading, good_file(NumberMode::reading)).state, QuestionFileState::loaded);
    QCOMPARE(d.drill.mode(), std::optional<NumberMode>(NumberMode::writing));
    QCOMPARE(d.random.reseeds(), 1);
    QCOMPARE(d.drill.question_text(), std::string("Q2"));
}

void TestLargeNumbersModel::building_the_answer_data()
{
    QTest::addColumn<NumberMode>("mode");
    QTest::addColumn<std::string>("script");
    QTest::addColumn<std::string>("answer");

    const NumberMode reading = NumberMode::reading;
    const NumberMode writing = NumberMode::writing;
    QTest::newRow("三 千 五 build 三千五") << reading << std::string("三 千 五") << std::string("三千五");
    QTest::newRow("１つなおす after 三 千 五 reads 三千")
        << reading << std::string("三 千 五 １つなおす") << std::string("三千");
    // The undo history holds one step, so a second undo cannot go back further.
    QTest::newRow("a second １つなおす still reads 三千")
        << reading << std::string("三 千 五 １つなおす １つなおす") << std::string("三千");
    QTest::newRow("１つなおす after one key is empty") << reading << std::string("三 １つなおす") << std::string();
    // A key pressed after an undo becomes the new last step, and undoing it returns to 三千.
    QTest::newRow("１つなおす, a key, １つなおす goes back to the undone answer")
        << reading << std::string("三 千 五 １つなおす 六 １つなおす") << std::string("三千");
    QTest::newRow("なおす empties the whole answer") << reading << std::string("三 千 五 なおす") << std::string();
    QTest::newRow("１つなおす after なおす is empty")
        << reading << std::string("三 千 五 なおす １つなおす") << std::string();
    // なおす makes the empty answer the undo point, so undoing 八 leaves it empty rather than 三千.
    QTest::newRow("keys after なおす start afresh")
        << reading << std::string("三 千 なおす 八 １つなおす") << std::string();
    QTest::newRow("BS empties the whole answer") << writing << std::string("３ ０ ５ BS") << std::string();
    // BS records no step of its own, so undo restores the answer before the last on-screen key: ３０
    // from ３０５.
    QTest::newRow("１つなおす after BS gives the answer before the last key")
        << writing << std::string("３ ０ ５ BS １つなおす") << std::string("３０");
    // Keyboard digits record no step, so undo goes back past both sevens to the answer before ０.
    QTest::newRow("keyboard digits leave the undo history alone")
        << writing << std::string("３ ０ kb7 kb7 １つなおす") << std::string("３");
    // Keyboard digits are added as full-width digits even in reading mode.
    QTest::newRow("keyboard digits are full-width in reading mode")
        << reading << std::string("三 kb4 kb0") << std::string("三４０");
    // Full-width digit keys, 億, 兆 and the half-width 3 are all refused in reading mode.
    QTest::newRow("digit keys are not reading keys") << reading << std::string("三 ４ 億 兆 3") << std::string("三");
    QTest::newRow("kanji keys are not writing keys") << writing << std::string("１ 万 ２") << std::string("１２");
    QTest::newRow("every writing key") << writing << std::string("０ １ ２ ３ ４ ５ ６ ７ ８ ９")
                                       << std::string("０１２３４５６７８９");
    QTest::newRow("every reading key") << reading << std::string("一 二 三 四 五 六 七 八 九 十 百 千 万")
                                       << std::string("一二三四五六七八九十百千万");
}

void TestLargeNumbersModel::building_the_answer()
{
    QFETCH(NumberMode, mode);
    QFETCH(std::string, script);
    QFETCH(std::string, answer);
    Drill d;
    open_with_mode(d, mode);
    act(d.drill, script);
    QCOMPARE(d.drill.answer(), answer);
    // Building an answer never shuts the gate; only a check does.
    QVERIFY(!d.drill.is_busy());
}

void TestLargeNumbersModel::the_check_is_exact_data()
{
    QTest::addColumn<NumberMode>("mode");
    QTest::addColumn<std::string>("expected");
    QTest::addColumn<std::string>("script");
    QTest::addColumn<bool>("right");

    const NumberMode reading = NumberMode::reading;
    const NumberMode writing = NumberMode::writing;
    QTest::newRow("三百五万六十 as read")
        << reading << std::string("三百五万六十") << std::string("三 百 五 万 六 十") << true;
    QTest::newRow("a reading one key short")
        << reading << std::string("三百五万六十") << std::string("三 百 五 万 六") << false;
    QTest::newRow("a reading one key long")
        << reading << std::string("三百五万六十") << std::string("三 百 五 万 六 十 一") << false;
    // The check compares whole texts, so 一千万 does not match 千万 although both mean the same number.
    QTest::newRow("一千万 is not 千万") << reading << std::string("千万") << std::string("一 千 万") << false;
    QTest::newRow("3050060 in full-width digits")
        << writing << std::string("３０５００６０") << std::string("３ ０ ５ ０ ０ ６ ０") << true;
    QTest::newRow("typed on the keyboard")
        << writing << std::string("３０５００６０") << std::string("kb3 kb0 kb5 kb0 kb0 kb6 kb0") << true;
    // A leading ０ is an extra character, so the exact comparison fails.
    QTest::newRow("a leading zero makes it wrong")
        << writing << std::string("３０５００６０") << std::string("０ ３ ０ ５ ０ ０ ６ ０") << false;
    QTest::newRow("a zero too few") << writing << std::string("３０５００６０") << std::string("３ ０ ５ ０ ６ ０")
                                    << false;
    // Keyboard digits add full-width digits, never kanji, so a reading answer cannot be typed this
    // way.
    QTest::newRow("keyboard digits in reading mode are wrong")
        << reading << std::string("三百五万六十") << std::string("kb3 kb0 kb5 kb0 kb0 kb6 kb0") << false;
}

void TestLargeNumbersModel::the_check_is_exact()
{
    QFETCH(NumberMode, mode);
    QFETCH(std::string, expected);
    QFETCH(std::string, script);
    QFETCH(bool, right);
    Lines lines = pair_lines(mode);
    // Pair 19's answer line is index 39 (2 * 19 + 1).
    lines[2 * 19 + 1] = expected; // pair 19 is asked first
    Drill d;
    d.drill.prepare_round();
    const QuestionFileText file{.exists = true, .clean = true, .text = file_text(lines)};
    QCOMPARE(d.drill.choose_mode(mode, file).state, QuestionFileState::loaded);
    act(d.drill, script);
    QCOMPARE(d.drill.check_number_answer(), right ? CheckOutcome::correct : CheckOutcome::wrong);
    // A right answer adds one to the count, which prepare_round set to 0.
    QCOMPARE(int(d.correct_count), right ? 1 : 0);
    QCOMPARE(d.drill.question_text(), std::string(right ? "せいかいだよ" : "まちがいだよ"));
    // The right answer is never shown.
    QCOMPARE(d.drill.answer(), std::string(right ? "10てん" : "つぎはがんばろう"));
    // The result picture is chosen at the check, and the blink starts at once.
    QCOMPARE(d.drill.result_picture(), right ? ResultPicture::right : ResultPicture::wrong);
    QVERIFY(d.drill.is_blinking());
    // The index moves on at the check, while problem_number waits for after_pause.
    QCOMPARE(d.drill.question_index(), 1);
    QCOMPARE(d.drill.problem_number(), 1);
    // The check shuts the gate until after_pause opens it again.
    QCOMPARE(int(d.gate), 0);
}

void TestLargeNumbersModel::an_empty_answer_is_ignored_without_a_beep()
{
    Drill d;
    open_with_mode(d, NumberMode::reading);
    // An empty answer is ignored: nothing is counted or changed and no picture is chosen.
    QCOMPARE(d.drill.check_number_answer(), CheckOutcome::ignored);
    // After なおす the answer is empty again, so it is ignored the same way.
    act(d.drill, "三 なおす");
    QCOMPARE(d.drill.check_number_answer(), CheckOutcome::ignored);
    QCOMPARE(int(d.gate), 1);
    QCOMPARE(int(d.correct_count), 0);
    QCOMPARE(d.drill.question_index(), 0);
    QCOMPARE(d.drill.question_text(), std::string("Q19"));
    QCOMPARE(d.drill.result_picture(), ResultPicture::none);
    QVERIFY(!d.drill.is_blinking());
}

void TestLargeNumbersModel::while_the_feedback_shows_the_gate_is_shut_and_the_keyboard_writes()
{
    Drill d;
    open_with_mode(d, NumberMode::writing);
    answer_question(d, true);
    QCOMPARE(d.drill.check_number_answer(), CheckOutcome::correct);
    // A right answer on the first question shows the score so far: one right gives 10てん.
    QCOMPARE(d.drill.answer(), std::string("10てん"));

    // The screen's frame refuses the keys and the check while the gate is shut.
    QVERIFY(d.drill.is_busy());
    QCOMPARE(int(d.correct_count), 1);
    QCOMPARE(d.drill.question_index(), 1);

    // Keyboard digits still reach the answer text during feedback and are added after the score:
    // 10てん５.
    d.drill.type_digit(5);
    QCOMPARE(d.drill.answer(), std::string("10てん５"));
    // BS clears the whole text, score included.
    d.drill.type_backspace();
    QCOMPARE(d.drill.answer(), std::string());
    d.drill.type_digit(2);

    // after_pause clears the answer, shows slot 1's question (pair 0, so Q0), counts the second
    // problem and reopens the gate.
    QVERIFY(d.drill.after_pause());
    QCOMPARE(d.drill.answer(), std::string());
    QCOMPARE(d.drill.question_text(), std::string("Q0"));
    QCOMPARE(d.drill.problem_number(), 2);
    QCOMPARE(int(d.gate), 1);
}

void TestLargeNumbersModel::a_round_asks_ten_pairs_and_closes_data()
{
    QTest::addColumn<NumberMode>("mode");
    QTest::addColumn<int>("right_answers");
    QTest::addColumn<std::string>("closing");

    // The closing text gives ten points for each right answer: seven right gives 70てんでした.
    QTest::newRow("reading, all right") << NumberMode::reading << 10 << std::string("100てんでした");
    QTest::newRow("writing, all wrong") << NumberMode::writing << 0 << std::string("0てんでした");
    QTest::newRow("reading, seven right") << NumberMode::reading << 7 << std::string("70てんでした");
}

void TestLargeNumbersModel::a_round_asks_ten_pairs_and_closes()
{
    QFETCH(NumberMode, mode);
    QFETCH(int, right_answers);
    QFETCH(std::string, closing);
    Drill d;
    open_with_mode(d, mode);
    const Lines lines = pair_lines(mode);
    std::set<std::string> asked;
    for (int question = 0; question < 10; ++question) {
        // Right answers come first, so after question q with all earlier answers right, the score
        // shown is (q+1)*10.
        const bool right = question < right_answers;
        const auto pair = static_cast<std::size_t>(asked_pair(question));
        QCOMPARE(d.drill.question_index(), question);
        QCOMPARE(d.drill.problem_number(), question + 1);
        // asked_pair maps each question to the pair its slot holds, so the shown text is that
        // pair's question line.
        QCOMPARE(d.drill.question_text(), lines[2 * pair]);
        asked.insert(d.drill.question_text());
        answer_question(d, right);
        QCOMPARE(d.drill.check_number_answer(), right ? CheckOutcome::correct : CheckOutcome::wrong);
        QCOMPARE(d.drill.answer(),
                 right ? std::to_string((question + 1) * 10) + "てん" : std::string("つぎはがんばろう"));
        // after_pause moves on after the first nine questions and returns false after the tenth,
        // which closes the round.
        QCOMPARE(d.drill.after_pause(), question < 9);
    }
    // Ten different questions were asked; none repeats.
    QCOMPARE(asked.size(), std::size_t(10));
    QVERIFY(d.drill.has_ended());
    QCOMPARE(d.drill.question_index(), 10);
    // problem_number stays at 10 after the round closes, while question_index has reached 10.
    QCOMPARE(d.drill.problem_number(), 10);
    QCOMPARE(d.drill.question_text(), std::string("これでおわりだよ"));
    QCOMPARE(d.drill.answer(), closing);
    QCOMPARE(int(d.correct_count), right_answers);
    // The closing texts show with the gate shut: the screen's frame lets nothing more be judged.
    QCOMPARE(int(d.gate), 0);
    // after_pause after the close returns false and changes neither the count nor the index.
    QVERIFY(!d.drill.after_pause());
    QCOMPARE(int(d.correct_count), right_answers);
    QCOMPARE(d.drill.question_index(), 10);
}

void TestLargeNumbersModel::each_question_starts_with_an_empty_answer_and_history()
{
    Drill d;
    open_with_mode(d, NumberMode::reading);
    act(d.drill, "三 千");
    // Every answer that pair_lines builds is at least three keys long, so the two-key 三千 is wrong.
    QCOMPARE(d.drill.check_number_answer(), CheckOutcome::wrong);
    QVERIFY(d.drill.after_pause());
    QCOMPARE(d.drill.answer(), std::string());
    // One key into the new question: one step back is the empty answer, not the old question's.
    act(d.drill, "五 １つなおす");
    QCOMPARE(d.drill.answer(), std::string());
    // A second undo also stays empty.
    act(d.drill, "１つなおす");
    QCOMPARE(d.drill.answer(), std::string());
}

void TestLargeNumbersModel::keys_before_a_mode_is_chosen_are_ignored()
{
    Drill d;
    d.drill.prepare_round();
    // A keyboard digit before a mode is chosen does not reach the answer.
    d.drill.type_digit(3);
    QCOMPARE(d.drill.answer(), std::string());
    QCOMPARE(d.drill.press_key("三"), KeyOutcome::ignored);
    QCOMPARE(d.drill.clear_answer(), KeyOutcome::ignored);
    QCOMPARE(d.drill.undo_key(), KeyOutcome::ignored);
    QCOMPARE(d.drill.check_number_answer(), CheckOutcome::ignored);
    // after_pause with no mode reports false and leaves the question on 0.
    QVERIFY(!d.drill.after_pause());
    QCOMPARE(d.drill.problem_number(), 0);
    QCOMPARE(d.drill.question_index(), 0);
    // The gate stays open, so the model itself, not the gate, refuses these keys.
    QCOMPARE(int(d.gate), 1);
    QCOMPARE(d.drill.answer(), std::string());

    // Once the mode is chosen the first question is the one judged first.
    QCOMPARE(d.drill.choose_mode(NumberMode::writing, good_file(NumberMode::writing)).state, QuestionFileState::loaded);
    QCOMPARE(d.drill.problem_number(), 1);
    QCOMPARE(d.drill.answer(), std::string());
}

void TestLargeNumbersModel::the_result_picture_blinks_three_times_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<ResultPicture>("picture");
    QTest::newRow("a right answer") << true << ResultPicture::right;
    QTest::newRow("a wrong answer") << false << ResultPicture::wrong;
}

void TestLargeNumbersModel::the_result_picture_blinks_three_times()
{
    QFETCH(bool, right);
    QFETCH(ResultPicture, picture);
    Drill d;
    open_with_mode(d, NumberMode::writing);
    // A tick with no result picture set shows nothing.
    d.drill.tick();
    QVERIFY(!d.drill.result_picture_visible());
    answer_question(d, right);
    d.drill.check_number_answer();
    QCOMPARE(d.drill.result_picture(), picture);
    // After the check the picture is chosen but hidden until the first tick.
    QVERIFY(!d.drill.result_picture_visible());
    QVERIFY(d.drill.is_blinking());

    // Ticks at 200, 400, ... 1200 ms: shown, hidden, shown, hidden, shown, hidden; then it stops.
    const std::vector<bool> shown{true, false, true, false, true, false};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        QVERIFY(d.drill.is_blinking());
        // blink_step counts the ticks taken so far in the current blink.
        QCOMPARE(d.drill.blink_step(), int(i));
        d.drill.tick();
        QCOMPARE(d.drill.result_picture_visible(), bool(shown[i]));
    }
    QVERIFY(!d.drill.is_blinking());
    // After six ticks the blink stops, blink_step goes back to 0, and later ticks leave the
    // picture hidden.
    QCOMPARE(d.drill.blink_step(), 0);
    d.drill.tick();
    QVERIFY(!d.drill.result_picture_visible());

    // A blink cut short by the next question leaves the picture hidden.
    QVERIFY(d.drill.after_pause());
    answer_question(d, right);
    d.drill.check_number_answer();
    // One tick shows the new picture; after_pause then hides it and stops the blink.
    d.drill.tick();
    QVERIFY(d.drill.result_picture_visible());
    QVERIFY(d.drill.after_pause());
    QVERIFY(!d.drill.result_picture_visible());
    QVERIFY(!d.drill.is_blinking());
}

void TestLargeNumbersModel::the_screen_can_start_again_in_any_state()
{
    Drill d;
    open_with_mode(d, NumberMode::reading);
    answer_question(d, true);
    QCOMPARE(d.drill.check_number_answer(), CheckOutcome::correct);
    // The tick shows the picture, so the restart must also hide a visible picture.
    d.drill.tick();
    // prepare_round can be called mid-round and puts back the state of a fresh screen, mode
    // included.
    d.drill.prepare_round();
    QCOMPARE(d.drill.mode(), std::optional<NumberMode>());
    QCOMPARE(int(d.correct_count), 0);
    QCOMPARE(int(d.gate), 1);
    QCOMPARE(d.drill.problem_number(), 0);
    QCOMPARE(d.drill.question_index(), 0);
    QCOMPARE(d.drill.question_text(), std::string());
    QCOMPARE(d.drill.answer(), std::string());
    QCOMPARE(d.drill.result_picture(), ResultPicture::none);
    QVERIFY(!d.drill.result_picture_visible());
    QVERIFY(!d.drill.is_blinking());
    QVERIFY(!d.drill.after_pause());

    // A new visit reshuffles.
    QCOMPARE(d.drill.choose_mode(NumberMode::writing, good_file(NumberMode::writing)).state, QuestionFileState::loaded);
    // Two reseeds: one for each mode choice that dealt a round.
    QCOMPARE(d.random.reseeds(), 2);
    QCOMPARE(d.drill.problem_number(), 1);
    // The undo history starts empty in the new round, so undoing the first key leaves an empty
    // answer.
    act(d.drill, "３ １つなおす");
    QCOMPARE(d.drill.answer(), std::string());
}

// QTEST_APPLESS_MAIN runs the slots with no application object.
QTEST_APPLESS_MAIN(TestLargeNumbersModel)
#include "test_large_numbers_model.moc"
