#pragma once

#include "model_support.h"
#include "pupil_input.h"
#include "shell/app.h"
#include "ui/services.h"
#include "ui/settings_file.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Test doubles of the services, and a rig that builds a fresh App on them for every test.

class VirtualTimer;

// Time that passes only when a test says so. advance() runs every timer that falls due, in order
// of due time (and of starting, for equal times), as the real clock would.
class VirtualClock final : public ui::Clock {
public:
    ~VirtualClock() override;
    std::unique_ptr<ui::Timer> make_timer() override;
    std::int64_t now_ms() const override { return m_now; }
    QDate today() const override { return date; }
    // Time moves on; timers that fall due run at the next advance(), as a held program runs them late.
    void hold(int ms) override;
    // Whether hold() also waits that long: for processes that wait on one another for real.
    bool real_holds = false;
    QDate date{2001, 12, 25};
    void advance(std::int64_t ms);
    int active_timers() const;

private:
    friend class VirtualTimer;
    std::vector<VirtualTimer*> m_timers;
    std::int64_t m_now = 0;
    std::uint64_t m_sequence = 0;
};

// Plays back the reals a test scripts; once they run out, a fixed cycle that is the same every run.
class ScriptedRandom final : public RandomSource {
public:
    void script(std::vector<double> values) { m_values.assign(values.begin(), values.end()); }
    void reseed() override { ++m_seeds; }
    double next() override;
    int seeds() const { return m_seeds; }
    int draws() const { return m_draws; }

private:
    std::deque<double> m_values;
    int m_seeds = 0;
    int m_draws = 0;
    int m_cycle = 0;
};

class RecordingMessageBoxes final : public ui::MessageBoxes {
public:
    struct Shown {
        bool question;
        QString prompt;
        QString title;
    };
    void ok(const QString& prompt, const QString& title) override;
    bool yes_no(const QString& prompt, const QString& title) override;

    std::vector<Shown> shown;
    bool answer_yes = false;
    // Runs while a box "is open", before it is answered.
    std::function<void(const Shown&)> while_open;
};

class CountingBeeper final : public ui::Beeper {
public:
    void beep() override { ++count; }
    int count = 0;
};

class RecordingSound final : public ui::SoundPlayer {
public:
    void play(const QString& file_name) override { played << file_name; }
    void get_ready() override { ++readied; }
    QStringList played;
    int readied = 0;
};

class FolderDouble final : public ui::ProgramFolder {
public:
    explicit FolderDouble(QString path) : m_path(std::move(path)) {}
    QString path() const override { return m_path; }
    bool enter() override;
    QString records_path() const override { return m_records.isEmpty() ? m_path : m_records; }
    // Another records folder than the program folder.
    void set_records(QString path) { m_records = std::move(path); }
    int entered = 0;

private:
    QString m_path;
    QString m_records;
};

// A fresh App on test doubles, in a temporary program folder holding copies of the data files.
class TestRig {
public:
    TestRig();
    ~TestRig();

    App& app() { return *m_app; }
    AppState& state() { return m_app->state(); }
    QString folder_path() const { return m_folder.path(); }
    QString settings_path() const;

    // All screens of the program, as the real start-up installs them.
    void install_screens();
    // Destroys the App as the end of main() does, screens still open.
    void end_app() { m_app.reset(); }

    VirtualClock* clock = nullptr;
    ScriptedRandom* random = nullptr;
    RecordingMessageBoxes* messages = nullptr;
    CountingBeeper* beeper = nullptr;
    RecordingSound* sound = nullptr;
    FolderDouble* folder = nullptr;
    int ended = 0;

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_config;
    std::unique_ptr<App> m_app;
};

// Deletes the screens that hand-overs have closed.
void settle();

template <typename T>
T* current(App& app)
{
    return qobject_cast<T*>(app.current_screen());
}

// Opens the drill screen of a row of the title list through the hand-over, as starting it does.
template <typename T>
T* open_drill(TestRig& rig, int unit)
{
    rig.app().show_drill(unit);
    auto* screen = current<T>(rig.app());
    QTEST_ASSERT(screen != nullptr);
    return screen;
}

// Gives a drill screen an inner area (below its menu bar) of `inner`.
void resize_inner(QMainWindow* screen, QSize inner);

template <typename T = QWidget>
T* element(QWidget* screen, const QString& name)
{
    return screen->findChild<T*>(name);
}

// The screens and dialogs on the display, in windows of their own or inside the program's window;
// menus and tool tips apart.
int shown_screens();

// Sends a key press (and release) to where the keyboard would deliver it: the window's focus
// element, or the window itself.
void press_key(QWidget* window, Qt::Key key, const QString& text = {});

// Clicks a screen's digit keys `lbl1` (key i types i) for the digits of `digits`, as a pupil does.
template <typename Screen>
void click_digits(Screen* screen, const QString& digits)
{
    for (const QChar c : digits) {
        tap(screen->lbl1[static_cast<std::size_t>(c.digitValue())]);
    }
}
