/*
 * Frames a drill screen. The constructor builds the central picture, the reading, the menu and the
 * key routing, and the window's event filter then prepares sound on the first show, stops
 * everything on close and rescales the menus on resize. Input reaches the screen through press,
 * check and route_key, each of which asks accepts first, so a busy round refuses it with a beep as
 * the rules row says. Layout runs the screen's function and, where elements spill past an edge,
 * searches for the largest scale that fits. Timers, tickers and pauses made here stop together in
 * stop.
 */
#include "drill_frame.h"

#include "caption.h"
#include "ui/accessibility.h"
#include "ui/input_methods.h"
#include "ui/key_preview.h"
#include "ui/look.h"
#include "ui/menu_shortcuts.h"
#include "ui/screen_window.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <cmath>

// m_round and m_checks read m_context and m_rules, which are declared above them and so are built
// first; reordering the members would hand them unbuilt objects.
DrillFrame::DrillFrame(ui::Screen* window, DrillContext context, DrillRules rules)
    : QObject(window), m_window(window), m_context(std::move(context)), m_rules(std::move(rules)),
      m_round(m_context.state.correct_count, m_context.state.input_gate, m_rules.gate_ready),
      m_checks(m_context, m_rules)
{
    setObjectName(QStringLiteral("drill_frame"));
    window->setObjectName(QString::fromStdString(m_rules.screen));
    m_central = new ui::Picture(window, QStringLiteral("central"));
    window->setCentralWidget(m_central);
    // Every change of the inner area's size lays the screen out again.
    connect(m_central, &ui::Picture::resized, this, [this] { lay_out(); });
    // Made first, the reading lies under every element of the screen and comes first for Tab: the
    // window gives it the focus, unless a page of choices covers it, whose first choice then has it.
    m_reading = new ui::Reading(m_central, QStringLiteral("reading"));
    add_menu();
    // route_key's answer decides whether a key goes on to the element with the focus; true keeps
    // it from that element.
    new ui::KeyPreview(window, [this](QKeyEvent* event) { return route_key(event); });
    ui::disable_input_methods(window);
    window->declare_border(ui::Border::fixed);
    ui::let_menu_shortcuts_win(window);
    // The frame watches the window for its first Show, its Close and each Resize; see eventFilter.
    window->installEventFilter(this);
    window->setWindowTitle(drill_caption(m_context.state, m_rules));
}

DrillFrame::~DrillFrame()
{
    stop();
}

void DrillFrame::add_menu()
{
    m_menu = m_window->menuBar()->addMenu(QString::fromStdString(m_rules.menu.text));
    m_menu->setObjectName(QString::fromStdString(m_rules.menu.name));
    auto item = [this](const MenuItem& spec) {
        return ui::add_item(m_menu, QString::fromStdString(spec.text), QString::fromStdString(spec.name));
    };
    // The restart item exists only where the rules row has one; m_restart is looked up when the
    // item fires, so set_restart may come after the menu is built.
    if (m_rules.restart) {
        m_restart_item = item(*m_rules.restart);
        connect(m_restart_item, &QAction::triggered, this, [this] {
            if (m_restart) {
                m_restart();
            }
        });
    }
    m_leave_item = item(m_rules.leave);
    m_end_item = item(m_rules.end);
    // Everything of this screen stops before the hand-over, so no timer or pause of it fires once
    // the title screen shows.
    connect(m_leave_item, &QAction::triggered, this, [this] {
        stop();
        m_context.show_title();
    });
    connect(m_end_item, &QAction::triggered, this, [this] {
        stop();
        m_context.end_program();
    });
}

void DrillFrame::set_layout(std::function<void(QSize area)> layout)
{
    // The menus are scaled first: scale_menus settles the menu bar's height at once, so the inner
    // area already has its final size when lay_out reads it.
    scale_menus();
    m_layout = std::move(layout);
    lay_out();
}

namespace {

// What the fit counts: every element that shows or may show; a holder of pictures never does.
bool counts_for_fit(const QObject* child)
{
    // Top-level windows parented here and holders of pictures are left out, so only placed
    // elements limit the fit.
    const auto* widget = qobject_cast<const QWidget*>(child);
    return widget != nullptr && !widget->isWindow() && !ui::is_holder(widget);
}

} // namespace

// False as soon as one counted element reaches outside the inner area; with an inner area of 800 x
// 600, an element at x 700 and 120 wide ends at column 819 and fails.
bool DrillFrame::fits(QSize inner) const
{
    const QRect room(QPoint(0, 0), inner);
    for (QObject* child : m_central->children()) {
        // The reading is skipped: it is always sized to the whole inner area.
        if (child != m_reading && counts_for_fit(child) && !room.contains(static_cast<QWidget*>(child)->geometry())) {
            return false;
        }
    }
    return true;
}

QRect DrillFrame::used_area() const
{
    // Starts empty, so the first union is just that element's rectangle.
    QRect used;
    for (QObject* child : m_central->children()) {
        if (child != m_reading && counts_for_fit(child)) {
            used |= static_cast<QWidget*>(child)->geometry();
        }
    }
    return used;
}

void DrillFrame::scale_menus()
{
    // The menus are the only way to leave, to the notebook and to the help: their text grows with
    // the display like the screen's own, from the window's height, which the menu bar's own height
    // does not change.
    const QFont font = ui::make_font(ui::pgothic, ui::scaled_points(menu_font_factor, m_window->height()));
    QMenuBar* bar = m_window->menuBar();
    // An unchanged font returns at once, so a resize that keeps the window's height does not
    // relayout the window.
    if (bar->font() == font) {
        return;
    }
    bar->setFont(font);
    for (QMenu* menu : bar->findChildren<QMenu*>()) {
        menu->setFont(font);
    }
    // The window has laid out its bar for the old font: the bar takes its new height, and the inner
    // area what is left, at once rather than at the next turn of the event loop.
    if (QLayout* layout = m_window->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

void DrillFrame::lay_out()
{
    const QSize inner = m_central->size();
    // Nothing to do before set_layout, or while the inner area has no size yet.
    if (!m_layout || inner.width() < 1 || inner.height() < 1) {
        return;
    }
    // The reading is sized to the whole inner area before the screen's layout runs.
    m_reading->setGeometry(QRect(QPoint(0, 0), inner));
    QSize area = inner;
    m_layout(area);
    // Past the right edge the height is taken smaller, past the bottom the width: the largest value
    // that fits, found from an estimate in proportion to how far the edge is crossed, then halving
    // between the largest value known to fit and the smallest known not to.
    for (int pass = 0; pass < 2 && !fits(inner); ++pass) {
        const QRect used = used_area();
        const bool across = used.right() >= inner.width();
        const double ratio =
            across ? double(inner.width()) / (used.right() + 1) : double(inner.height()) / (used.bottom() + 1);
        auto value = [&area, across] { return across ? area.height() : area.width(); };
        auto try_value = [this, &area, across, inner](int v) {
            across ? area.setHeight(v) : area.setWidth(v);
            m_layout(area);
            return fits(inner);
        };
        int failing = value();
        // The estimate is held at least one below the failing value, so the search moves even when
        // the ratio rounds to 1, and never below 1.
        int fitting = std::max(1, std::min(failing - 1, int(std::floor(failing * ratio))));
        while (!try_value(fitting) && fitting > 1) {
            failing = fitting;
            // While the estimate fails, it steps down by the same proportion of the last failing
            // value: 500 failing tries 417 next.
            fitting = std::max(1, fitting - std::max(1, (failing - int(std::floor(failing * ratio)))));
        }
        // Tracks whether the last m_layout call used the value kept in fitting.
        bool last_fits = true;
        // Halving between a fitting and a failing value: 500 fits and 600 fails tries 550, then
        // 525 or 575, until the two are 1 apart.
        while (failing - fitting > 1) {
            const int middle = (fitting + failing) / 2;
            if (try_value(middle)) {
                fitting = middle;
                last_fits = true;
            } else {
                failing = middle;
                last_fits = false;
            }
        }
        if (!last_fits) {
            // The last try failed, so the layout is run once more at the value that fits, leaving
            // the elements placed by it.
            try_value(fitting);
        }
    }
    // The area the elements were last laid out in, reported by scale_area.
    m_area = area;
}

bool DrillFrame::accepts(Input input)
{
    // While no check is pending every input passes.
    if (!m_round.is_busy()) {
        return true;
    }
    const BusyRefusals& refused = m_rules.refused_while_busy;
    // A check is always refused while busy; on-screen keys and the keyboard only where the rules
    // row says so.
    const bool refuse = input == Input::check || (input == Input::key && refused.keys) ||
                        (input == Input::keyboard && refused.keyboard);
    if (refuse) {
        m_context.beeper.beep();
    }
    return !refuse;
}

void DrillFrame::press(const std::function<void()>& key)
{
    if (!accepts(Input::key)) {
        return;
    }
    key();
    if (m_keys.show_answer) {
        m_keys.show_answer();
    }
    // Announced after show_answer has run, so the speech matches what the screen shows.
    announce_answer();
}

void DrillFrame::check(const std::function<CheckOutcome()>& judge)
{
    check(judge, m_rules.guard);
}

void DrillFrame::check(const std::function<CheckOutcome()>& judge, const AnswerGuard& guard)
{
    if (accepts(Input::check)) {
        // judge runs only once the gate has let the check through, so a refused check leaves the
        // model untouched.
        const CheckOutcome outcome = judge();
        m_checks.run(outcome, guard);
        if (outcome == CheckOutcome::correct || outcome == CheckOutcome::wrong) {
            // Only judged outcomes are said; a refused or ignored check says nothing. The score it
            // reads is the one judge left.
            announce_verdict(outcome);
        }
    }
}

QString DrillFrame::about() const
{
    const QString problem = m_speech.problem ? m_speech.problem() : QString();
    const QString answer = m_speech.answer ? m_speech.answer() : QString();
    // With an empty answer the problem is said alone, without a trailing gap.
    return answer.isEmpty() ? problem : problem + QStringLiteral("　") + answer;
}

void DrillFrame::announce(const QString& text)
{
    // The reading's description is refreshed before it speaks, so both agree.
    m_reading->set_about(about());
    m_reading->say(text);
    QWidget* focus = m_window->focusWidget();
    if (focus != nullptr && focus != m_reading && ui::is_pressable(focus)) {
        // Also told to a focused pressable element, because a screen reader may follow that
        // element instead of the reading.
        ui::tell(focus, text);
    }
}

void DrillFrame::announce_problem()
{
    const QString problem = m_speech.problem ? m_speech.problem() : QString();
    QWidget* focus = m_window->focusWidget();
    const bool lost = focus == nullptr || !ui::is_shown(focus) || focus == m_window;
    // The focus moves to the reading for the first problem of a round or when the focus is lost,
    // unless the reading is hidden or already has it.
    if ((lost || m_round.problem_number() <= 1) && ui::is_shown(m_reading) && focus != m_reading) {
        // Named before it takes the focus, so that the focus brings the problem with it.
        m_reading->set_about(about());
        m_reading->say(problem);
        m_reading->setFocus(Qt::OtherFocusReason);
        return;
    }
    announce(problem);
}

void DrillFrame::announce_answer()
{
    if (!m_speech.answer) {
        return;
    }
    const QString answer = m_speech.answer();
    // An empty answer gets its own wording rather than the prefix alone.
    announce(answer.isEmpty() ? QStringLiteral("こたえ　なし") : QStringLiteral("こたえ　") + answer);
}

void DrillFrame::announce_verdict(CheckOutcome outcome)
{
    if (m_speech.verdict) {
        const QString said = m_speech.verdict(outcome);
        // A screen's own verdict wins; an empty one falls back to the rules row's words with the
        // running score.
        if (!said.isEmpty()) {
            announce(said);
            return;
        }
    }
    const std::string& words = outcome == CheckOutcome::correct ? m_rules.said_right : m_rules.said_wrong;
    announce(QString::fromStdString(words) + QStringLiteral("　") + ui::spoken(QString::number(m_round.score())) +
             QStringLiteral("てん"));
}

void DrillFrame::move_focus(bool forward)
{
    // Without a focus the walk starts from the window.
    QWidget* start = m_window->focusWidget();
    if (start == nullptr) {
        start = m_window;
    }
    QWidget* widget = start;
    // Walks the focus chain in the given direction, skipping the window itself, widgets of other
    // windows, those without Tab focus, disabled and hidden ones; a full circle back to start
    // leaves the focus where it was.
    do {
        widget = forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
        if (widget != m_window && ui::belongs_to(m_window, widget) && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isEnabled() && ui::is_shown(widget)) {
            widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (widget != start);
}

bool DrillFrame::navigate(QKeyEvent* event)
{
    QWidget* focus = m_window->focusWidget();
    // Inside a text box the arrow keys move the cursor and are left to it.
    const bool in_box = qobject_cast<QLineEdit*>(focus) != nullptr;
    const bool plain = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    switch (event->key()) {
    case Qt::Key_Tab:
        move_focus(!(event->modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_Backtab:
        move_focus(false);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // Arrows with Ctrl, Alt or Meta are not navigation and go on.
        if (in_box || !plain) {
            return false;
        }
        move_focus(event->key() == Qt::Key_Right || event->key() == Qt::Key_Down);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Where the screen takes the keyboard, ENTER is its check wherever the focus is.
        if (m_rules.has_keyboard) {
            return false;
        }
        // On a screen without a keyboard, ENTER presses the focused element just as SPACE does.
        [[fallthrough]];
    case Qt::Key_Space:
        if (focus != nullptr && plain && ui::is_pressable(focus) && ui::is_shown(focus) && focus->isEnabled()) {
            // A held key presses once; its repeats are still taken, so they do nothing.
            if (!event->isAutoRepeat()) {
                ui::press(focus);
            }
            return true;
        }
        // A SPACE with nothing to press is taken, except in a text box, where it is typed.
        return event->key() == Qt::Key_Space && !in_box;
    default:
        return false;
    }
}

std::optional<DrillFrame::Key> DrillFrame::key_of(const QKeyEvent* event) const
{
    // A digit is tested first; the point counts only where the screen hands in what it does.
    if (ui::digit_of_key(event) >= 0) {
        return Key::digit;
    }
    if (m_keys.point && ui::key_text(event) == QStringLiteral(".")) {
        return Key::point;
    }
    if (event->key() == Qt::Key_Backspace) {
        return Key::clear;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        return Key::check;
    }
    return std::nullopt;
}

bool DrillFrame::route_key(QKeyEvent* event)
{
    // Moving between and pressing the elements a pupil sees works on every screen, with or without
    // a keyboard of its own; what a key pressed this way does passes the gate as its click would.
    if (navigate(event)) {
        return true;
    }
    // Without a keyboard of its own, or while the gate refuses it, the key is taken and does
    // nothing; a refused one beeps.
    if (!m_rules.has_keyboard || !accepts(Input::keyboard)) {
        return true;
    }
    const std::optional<Key> key = key_of(event);
    // Keys the frame does not route are taken as well.
    if (!key) {
        return true;
    }
    const auto run = [](const std::function<void()>& action) {
        if (action) {
            action();
        }
    };
    switch (*key) {
    case Key::digit:
        if (m_keys.digit) {
            m_keys.digit(ui::digit_of_key(event));
        }
        run(m_keys.show_answer);
        announce_answer();
        break;
    case Key::point:
        run(m_keys.point);
        run(m_keys.show_answer);
        announce_answer();
        break;
    case Key::clear:
        run(m_keys.clear);
        run(m_keys.show_answer);
        announce_answer();
        break;
    case Key::check:
        // A check does not show the answer anew: the check sequence shows its verdict instead.
        run(m_keys.check);
        break;
    }
    // The key is taken unless the screen's passes_on lets it on to the element with the focus.
    return !(m_keys.passes_on && m_keys.passes_on(*key));
}

ui::Timer& DrillFrame::make_timer(std::function<void()> callback)
{
    // Each timer lives on the heap, so the returned reference stays valid as the vector grows.
    m_timers.push_back(m_context.clock.make_timer());
    m_timers.back()->set_callback(std::move(callback));
    return *m_timers.back();
}

Ticker& DrillFrame::make_ticker(int interval_ms, std::function<void()> on_tick)
{
    m_tickers.push_back(std::make_unique<Ticker>(m_context.clock, interval_ms, std::move(on_tick)));
    return *m_tickers.back();
}

CheckPause& DrillFrame::make_pause()
{
    m_pauses.push_back(std::make_unique<CheckPause>(m_context.clock));
    return *m_pauses.back();
}

void DrillFrame::stop()
{
    // Reached from the destructor, the window closing and both menu hand-overs.
    m_checks.cancel();
    for (auto& timer : m_timers) {
        timer->stop();
    }
    for (auto& ticker : m_tickers) {
        ticker->stop();
    }
    for (auto& pause : m_pauses) {
        pause->cancel();
    }
}

bool DrillFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            // Only the first Show counts: sound is made ready, then the screen's activation runs
            // once.
            if (!m_shown) {
                m_shown = true;
                m_context.sound.get_ready();
                if (m_activate) {
                    m_activate();
                }
            }
            break;
        case QEvent::Close:
            stop();
            break;
        case QEvent::Resize:
            // A resize changes the window's height, from which the menu font is derived; the inner
            // area's own resize lays the screen out.
            scale_menus();
            break;
        default:
            break;
        }
    }
    // Events pass on to the window after these steps; the filter never consumes any.
    return QObject::eventFilter(watched, event);
}
