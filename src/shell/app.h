#pragma once

#include "app_state.h"
#include "ui/screen_window.h"
#include "ui/services.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

// The one object at the top: owns AppState, the services and the program's one full-screen window,
// and performs every hand-over between screens. Exactly one screen shows at a time, inside that
// window; the one that opens another is closed right after the new one is shown, and deleted once
// the new one is on the display. Screens are made, inside the window, by factories that the program
// installs at start-up, so this file knows no screen but by its role.
class App {
public:
    using ScreenFactory = std::function<QWidget*(App&, QWidget* window)>;
    using DialogOpener = std::function<void(App&, QWidget* over)>;

    explicit App(ui::Services services);
    // The screens, and the dialogs open over them, are the window's: they go with it, before the
    // services they use.
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    AppState& state() { return m_state; }
    const AppState& state() const { return m_state; }
    ui::Services& services() { return m_services; }
    ui::Clock& clock() { return *m_services.clock; }
    RandomSource& random() { return *m_services.random; }
    ui::MessageBoxes& messages() { return *m_services.messages; }
    ui::Beeper& beeper() { return *m_services.beeper; }
    ui::SoundPlayer& sound() { return *m_services.sound; }
    ui::SettingsStore& settings() { return *m_services.settings; }
    ui::ProgramFolder& folder() { return *m_services.folder; }

    void set_title_screen(ScreenFactory factory) { m_title = std::move(factory); }
    void set_score_screen(ScreenFactory factory) { m_score = std::move(factory); }
    void set_drill_screen(int unit_index, ScreenFactory factory);
    void set_roster(DialogOpener opener) { m_roster = std::move(opener); }
    void set_grade_book(DialogOpener opener) { m_grade_book = std::move(opener); }

    // The program folder made current, the setting read, the title screen shown.
    void start_up();
    void enter_program_folder();
    // A file of the roster or the grade book, in the records folder.
    QString records_file(const QString& name) const;
    QString records_folder() const { return m_services.folder->records_path(); }

    void show_title();
    bool has_drill(int unit_index) const;
    // Shows the drill screen of a unit; false (and nothing changes) when the unit has none.
    bool show_drill(int unit_index);
    void show_score();
    void open_roster(QWidget* over);
    void open_grade_book(QWidget* over);

    // Ends the program at once, whatever screens are open.
    void end_program();
    bool has_ended() const { return m_ended; }

    QWidget* current_screen() const { return m_current; }
    // The full-screen window the screens show in; it is on the display from the first screen on.
    ui::ScreenWindow* window() const { return m_window.get(); }

private:
    void hand_over(const ScreenFactory& make);
    // Screens closed by a hand-over are deleted after the next screen's first frame.
    void retire(QWidget* screen);
    void delete_retired();

    AppState m_state;
    ui::Services m_services;
    ScreenFactory m_title;
    ScreenFactory m_score;
    std::array<ScreenFactory, unit_count> m_drills;
    DialogOpener m_roster;
    DialogOpener m_grade_book;
    QPointer<QWidget> m_current;
    QList<QPointer<QWidget>> m_retired;
    QObject m_frame_watch;
    bool m_ended = false;
    // Last, so that it is the first to go.
    std::unique_ptr<ui::ScreenWindow> m_window;
};
