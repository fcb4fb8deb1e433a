#pragma once

#include "check_pause.h"
#include "check_sequence.h"
#include "drill_context.h"
#include "drill_rules.h"
#include "round.h"
#include "ticker.h"

#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;

namespace ui {
class Picture;
class Reading;
class Screen;
class Timer;
} // namespace ui

// What every drill screen is framed by, composed into the screen rather than inherited: the
// window's full-screen placement and caption, its inner area laid out by the screen's own function
// (made to fit any display), the menu "えらぶ", the keyboard routed by the screen's rules, input
// methods off, the first showing, and every timer, ticker and pause of the screen, all of which stop
// when the screen closes, leaves or ends the program. The frame also owns the round, whose gate it
// is the one place to refuse input by, with the beep, and the check sequence.
class DrillFrame final : public QObject {
    Q_OBJECT
public:
    // The menus' font factor: the size of the smaller key captions, the largest at which every
    // screen's menu bar still fits across a 4:3 display.
    static constexpr double menu_font_factor = 20;

    // The keyboard's keys the frame routes; every other key is taken and does nothing.
    enum class Key { digit, point, clear, check };

    // What the keys do on a screen. The keyboard's digits, point (only where the screen hands in
    // what it does), BS and ENTER, on a screen whose rules give it a keyboard; after them, and after
    // every on-screen key the frame lets through, the screen shows its answer anew.
    struct Keys {
        std::function<void(int digit)> digit;
        std::function<void()> point;
        std::function<void()> clear;
        std::function<void()> check;
        std::function<void()> show_answer;
        // Whether a routed key reaches the element with the focus as well (a text box of the
        // screen's own typing it too). Without it the frame takes every key.
        std::function<bool(Key key)> passes_on;
    };

    // The rules row is kept as a copy: nothing the caller hands in can go out of life under it.
    DrillFrame(ui::Screen* window, DrillContext context, DrillRules rules);
    ~DrillFrame() override;

    const DrillRules& rules() const { return m_rules; }
    DrillContext& context() { return m_context; }
    // The round of the screen, on the shared state's slots; the screen's model drives it.
    DrillRound& round() { return m_round; }
    CheckSequence& checks() { return m_checks; }
    // The inner area below the menu bar, on which the screen places its elements.
    ui::Picture* central() const { return m_central; }

    // The screen's layout, run on every change of the inner area's size. It lays everything out in
    // `area`, whose height is the scale height of the tables: the inner area's own size wherever
    // the tables fit it; where they would reach past the right edge the height is taken smaller,
    // and where they would reach past the bottom the width, until everything fits.
    void set_layout(std::function<void(QSize area)> layout);
    void lay_out();
    QSize scale_area() const { return m_area; }

    void set_restart(std::function<void()> restart) { m_restart = std::move(restart); }
    void set_keys(Keys keys) { m_keys = std::move(keys); }
    // What a screen reader is told of the screen, in words a Japanese speech engine reads right: the
    // problem on show and the answer as typed (empty while nothing is typed); after a check the
    // verdict, in the rules row's words with the running score unless the screen says it its own way.
    struct Speech {
        std::function<QString()> problem;
        std::function<QString()> answer;
        std::function<QString(CheckOutcome)> verdict;
    };
    void set_speech(Speech speech) { m_speech = std::move(speech); }
    // A new problem shows: it is said. The first of a round, or one that shows while nothing the
    // pupil can see has the focus, brings the focus to the reading.
    void announce_problem();
    // Says `text` through the reading, and to the element the keyboard is on, whichever a screen
    // reader follows.
    void announce(const QString& text);
    // The element a screen reader follows on the screen; it lies under everything else.
    ui::Reading* reading() const { return m_reading; }

    // Runs once, when the window is first shown.
    void on_first_show(std::function<void()> activate) { m_activate = std::move(activate); }

    bool is_busy() const { return m_round.is_busy(); }
    // An on-screen key or なおす: `key` runs, and the screen shows its answer, unless the rules
    // refuse keys while a check is pending, which beeps.
    void press(const std::function<void()>& key);
    // A check that ends a problem, refused with the beep while a check is pending on every screen;
    // otherwise `judge` (the model's first half) runs and the check sequence shows its outcome, with
    // the rules row's guard or the one handed in.
    void check(const std::function<CheckOutcome()>& judge);
    void check(const std::function<CheckOutcome()>& judge, const AnswerGuard& guard);

    // Timers of the screen; all stop when the screen closes.
    ui::Timer& make_timer(std::function<void()> callback);
    Ticker& make_ticker(int interval_ms, std::function<void()> on_tick);
    CheckPause& make_pause();
    // Stops every timer, ticker and pause, and the pending check.
    void stop();

    QMenu* menu() const { return m_menu; }
    QAction* restart_item() const { return m_restart_item; }
    QAction* leave_item() const { return m_leave_item; }
    QAction* end_item() const { return m_end_item; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Input { key, keyboard, check };

    // False, after the beep, where the rules refuse this kind of input while a check is pending.
    bool accepts(Input input);
    void add_menu();
    bool route_key(QKeyEvent* event);
    std::optional<Key> key_of(const QKeyEvent* event) const;
    bool navigate(QKeyEvent* event);
    void move_focus(bool forward);
    void announce_answer();
    void announce_verdict(CheckOutcome outcome);
    QString about() const;
    bool fits(QSize inner) const;
    QRect used_area() const;
    void scale_menus();

    ui::Screen* m_window;
    DrillContext m_context;
    const DrillRules m_rules;
    DrillRound m_round;
    CheckSequence m_checks;
    ui::Picture* m_central = nullptr;
    ui::Reading* m_reading = nullptr;
    Speech m_speech;
    std::function<void(QSize)> m_layout;
    QSize m_area;
    std::function<void()> m_restart;
    Keys m_keys;
    std::function<void()> m_activate;
    bool m_shown = false;
    std::vector<std::unique_ptr<ui::Timer>> m_timers;
    std::vector<std::unique_ptr<Ticker>> m_tickers;
    std::vector<std::unique_ptr<CheckPause>> m_pauses;
    QMenu* m_menu = nullptr;
    QAction* m_restart_item = nullptr;
    QAction* m_leave_item = nullptr;
    QAction* m_end_item = nullptr;
};
