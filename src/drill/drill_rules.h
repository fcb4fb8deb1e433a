#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What differs between the drill screens in the rules every round follows, as one row of data per
// screen. The check sequence, the gate and the frame read their behaviour from here, so no screen
// carries a copy of them.

// A refused check that shows a message instead of costing the problem.
struct AnswerGuard {
    bool refuses_empty = false;
    // Answers of this many characters or more are refused; 0 sets no limit.
    std::size_t refused_from_characters = 0;
    std::string message;
    std::string title;
    // Whether the refused answer is emptied (it is kept where the pupil corrects cells by hand).
    bool empties_answer = false;

    // Whether the plain answer text trips this guard; characters are counted, not bytes.
    bool trips(const std::string& answer) const;
    // The same for the answer a check reads, which is emptied when the guard trips where it says so.
    bool refuses(std::string& answer) const;
};

// Which input a busy screen refuses with the beep. The check itself is refused on every screen;
// clicks on answer cells never are.
struct BusyRefusals {
    bool keys = false;     // on-screen digit keys and the keys that empty the answer
    bool keyboard = false; // every key of the keyboard
};

struct MenuItem {
    std::string text;
    std::string name; // the element's object name
};

struct DrillRules {
    std::string screen;     // the screen's class and object name
    std::vector<int> units; // the title screen's rows that open it
    // The value of the shared gate flag that means ready; the other value means busy.
    std::int16_t gate_ready = 0;
    BusyRefusals refused_while_busy;
    AnswerGuard guard;
    bool has_keyboard = false;
    // The running score after a right answer: 10 x the count followed by this.
    std::string score_suffix;
    std::string wrong_mark;
    // The verdict in words for a screen reader, followed by the running score.
    std::string said_right = "せいかい";
    std::string said_wrong = "ちがうよ";
    // The menu "えらぶ": restart (where the screen has one), leave, end, in this order.
    MenuItem menu;
    std::optional<MenuItem> restart;
    MenuItem leave;
    MenuItem end;
    // The caption while the grade record book is in use starts with the caption word; otherwise the
    // screen shows its own title.
    std::string caption_word;
    std::string own_title;
    int pause_ms = 2000;
    // Between the closing step of a screen that has one and the score screen.
    int closing_pause_ms = 1000;

    std::string score_text(int correct_count) const { return std::to_string(correct_count * 10) + score_suffix; }
};
