/*
 * Provides services driven by the tests: a clock whose time moves only by hold() or advance(),
 * with timers that register with it; random draws from a script and then a fixed cycle; message
 * boxes, beeps, sounds and a program folder that record what they were asked. TestRig copies the
 * data files into a temporary folder. It builds these services, keeps a raw pointer to each before
 * handing them to a new App, and on destruction deletes the screens before the App.
 */
#include "test_services.h"

#include "program.h"
#include "ui/screen_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <limits>

// Each timer registers with its clock on construction and removes itself on destruction. If the
// clock dies first it calls detach(), and the timer then no longer touches the clock.
class VirtualTimer final : public ui::Timer {
public:
    explicit VirtualTimer(VirtualClock& clock) : m_clock(&clock) { clock.m_timers.push_back(this); }
    ~VirtualTimer() override
    {
        if (m_clock != nullptr) {
            std::erase(m_clock->m_timers, this);
        }
    }
    void start(int interval_ms) override
    {
        // The interval is clamped to at least 1 ms, so a repeating timer's due time always moves
        // forward and advance() ends. For example, start(0) at time 50 falls due at 51.
        m_interval = std::max(1, interval_ms);
        m_due = m_clock != nullptr ? m_clock->m_now + m_interval : 0;
        // The start sequence number breaks ties between timers due at the same time: the earlier
        // start runs first.
        m_order = m_clock != nullptr ? ++m_clock->m_sequence : 0;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool is_active() const override { return m_active; }
    int interval() const override { return m_interval; }
    void set_single_shot(bool single) override { m_single = single; }
    bool is_single_shot() const override { return m_single; }

    void detach() { m_clock = nullptr; }
    void run()
    {
        // A single-shot timer is switched off before firing, so a handler may start it again.
        if (m_single) {
            m_active = false;
        } else {
            // A repeating timer's next due time counts from its old due time, not from now. A late
            // run therefore does not shift later ones. It also takes a fresh sequence number
            // behind timers started meanwhile.
            m_due += m_interval;
            m_order = ++m_clock->m_sequence;
        }
        fire();
    }

    std::int64_t due() const { return m_due; }
    std::uint64_t order() const { return m_order; }

private:
    VirtualClock* m_clock;
    int m_interval = 0;
    std::int64_t m_due = 0;
    std::uint64_t m_order = 0;
    bool m_active = false;
    bool m_single = false;
};

// The clock does not own its timers. It only cuts their link back to it.
VirtualClock::~VirtualClock()
{
    for (auto* timer : m_timers) {
        timer->detach();
    }
}

std::unique_ptr<ui::Timer> VirtualClock::make_timer()
{
    return std::make_unique<VirtualTimer>(*this);
}

void VirtualClock::hold(int ms)
{
    // Time moves without running anything. Timers that fell due meanwhile run at the next
    // advance().
    m_now += ms;
    if (real_holds) {
        QThread::msleep(static_cast<unsigned long>(ms));
    }
}

void VirtualClock::advance(std::int64_t ms)
{
    // Each pass runs the one active timer that is due earliest, no later than the target, with
    // ties going to the earlier start. Passes repeat, so timers that handlers start or reschedule
    // within the window also run.
    const std::int64_t target = m_now + ms;
    for (;;) {
        VirtualTimer* next = nullptr;
        for (auto* timer : m_timers) {
            if (!timer->is_active() || timer->due() > target) {
                continue;
            }
            if (next == nullptr || timer->due() < next->due() ||
                (timer->due() == next->due() && timer->order() < next->order())) {
                next = timer;
            }
        }
        if (next == nullptr) {
            break;
        }
        // Now is set to the timer's due time before it fires, so a handler sees its own time. For
        // example, a 100 ms repeating timer under advance(250) from 0 runs at 100 and 200, and now
        // ends at 250.
        m_now = next->due();
        next->run();
    }
    m_now = target;
}

int VirtualClock::active_timers() const
{
    return static_cast<int>(std::count_if(m_timers.begin(), m_timers.end(), [](auto* t) { return t->is_active(); }));
}

double ScriptedRandom::next()
{
    ++m_draws;
    if (!m_values.empty()) {
        const double value = m_values.front();
        m_values.pop_front();
        return value;
    }
    // Once the script runs out, draws come from this fixed list, starting over after the eleventh.
    // Every run therefore sees the same numbers.
    static const double cycle[] = {0.1, 0.5, 0.9, 0.3, 0.7, 0.2, 0.6, 0.4, 0.8, 0.05, 0.95};
    const double value = cycle[m_cycle % std::size(cycle)];
    ++m_cycle;
    return value;
}

void RecordingMessageBoxes::ok(const QString& prompt, const QString& title)
{
    // The box is recorded before while_open runs, so the hook finds it as the last entry of shown.
    shown.push_back({false, prompt, title});
    if (while_open) {
        while_open(shown.back());
    }
}

bool RecordingMessageBoxes::yes_no(const QString& prompt, const QString& title)
{
    shown.push_back({true, prompt, title});
    if (while_open) {
        while_open(shown.back());
    }
    // Every question gets the same answer: answer_yes as it stands when the question comes.
    return answer_yes;
}

bool FolderDouble::enter()
{
    // The count rises even when changing the folder fails.
    ++entered;
    return QDir::setCurrent(m_path);
}

TestRig::TestRig()
{
    // The program folder holds what the build puts next to the executable.
    const QDir data(QStringLiteral(HAROKAZU_DATA_DIR));
    // Only .wav and .txt files are copied, and the build's CMakeLists.txt is left out.
    for (const QString& name : data.entryList({QStringLiteral("*.wav"), QStringLiteral("*.txt")}, QDir::Files)) {
        if (name == QStringLiteral("CMakeLists.txt")) {
            continue;
        }
        QFile::copy(data.filePath(name), QDir(m_folder.path()).filePath(name));
    }

    ui::Services services;
    // Each service's raw pointer is taken before ownership moves into the services and then into
    // the App. The pointers stay valid only while m_app lives.
    auto clock_double = std::make_unique<VirtualClock>();
    clock = clock_double.get();
    services.clock = std::move(clock_double);
    auto random_double = std::make_unique<ScriptedRandom>();
    random = random_double.get();
    services.random = std::move(random_double);
    auto messages_double = std::make_unique<RecordingMessageBoxes>();
    messages = messages_double.get();
    services.messages = std::move(messages_double);
    auto beeper_double = std::make_unique<CountingBeeper>();
    beeper = beeper_double.get();
    services.beeper = std::move(beeper_double);
    auto sound_double = std::make_unique<RecordingSound>();
    sound = sound_double.get();
    services.sound = std::move(sound_double);
    services.settings = std::make_unique<ui::SettingsFile>(settings_path());
    auto folder_double = std::make_unique<FolderDouble>(m_folder.path());
    folder = folder_double.get();
    services.folder = std::move(folder_double);
    services.end_process = [this] { ++ended; };
    m_app = std::make_unique<App>(std::move(services));
}

TestRig::~TestRig()
{
    // Screens go before the services they use: the App's own with its window, and any a test made
    // outside an App before that. An App's window is its App's to delete.
    QList<QPointer<QWidget>> windows;
    // Only parentless windows that are not a ui::ScreenWindow are collected. QPointer turns an
    // entry into null if deleting an earlier window already took it, and deleting null does
    // nothing.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->parentWidget() == nullptr && qobject_cast<ui::ScreenWindow*>(window) == nullptr) {
            windows.append(window);
        }
    }
    for (const auto& window : windows) {
        delete window.data();
    }
    // Deferred deletes run before the App goes, so screens closed by hand-overs are gone while
    // their services still exist.
    settle();
    m_app.reset();
    // The working folder moves out of the temporary folders, which enter() may have made current,
    // before the members' destructors remove them.
    QDir::setCurrent(QDir::tempPath());
}

QString TestRig::settings_path() const
{
    return QDir(m_config.path()).filePath(QStringLiteral("hanotera.ini"));
}

void TestRig::install_screens()
{
    ::install_screens(*m_app);
}

void settle()
{
    // Twice: a screen left by a hand-over is taken apart only after the next one has painted.
    for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // A last flush catches deletions posted during the final processEvents().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int shown_screens()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden windows, child windows and types other than plain windows and dialogs, such as
        // menus and tool tips, are not counted.
        if (!window->isVisible() || window->parentWidget() != nullptr ||
            (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog)) {
            continue;
        }
        // The program's window counts the screens shown inside it.
        if (qobject_cast<ui::ScreenWindow*>(window) != nullptr) {
            // Each visible direct child of the program's window counts as one screen shown inside
            // it.
            for (QWidget* screen : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                count += screen->isVisible() ? 1 : 0;
            }
        } else {
            ++count;
        }
    }
    return count;
}

void press_key(QWidget* window, Qt::Key key, const QString& text)
{
    // Without a focus widget, the key goes to the window itself.
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    if (text.isEmpty()) {
        QTest::keyClick(target, key, Qt::NoModifier);
        return;
    }
    // With text, the press and release are built here so the event carries that text. keyClick is
    // used only when no text is given.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void resize_inner(QMainWindow* screen, QSize inner)
{
    // The menu bar's text grows with the window: a few steps find the window whose bar leaves the
    // inner area wanted.
    for (int step = 0; step < 4; ++step) {
        // The bar's height hint is read again on each step, since it changes after a resize. After
        // 4 steps the window stays as last sized, even if the area is still off.
        screen->resize(inner.width(), inner.height() + screen->menuBar()->sizeHint().height());
        if (screen->centralWidget() == nullptr || screen->centralWidget()->size() == inner) {
            return;
        }
    }
}
