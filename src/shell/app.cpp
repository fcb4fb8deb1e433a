#include "app.h"

#include "settings.h"
#include "ui/first_paint.h"
#include "ui/look.h"
#include "ui/text_file.h"

#include <QDir>

#include <QPointer>

#include <utility>

App::App(ui::Services services) : m_services(std::move(services)), m_window(std::make_unique<ui::ScreenWindow>()) {}

App::~App() = default;

void App::set_drill_screen(int unit_index, ScreenFactory factory)
{
    if (unit_index >= 0 && unit_index < unit_count) {
        m_drills[static_cast<std::size_t>(unit_index)] = std::move(factory);
    }
}

void App::enter_program_folder()
{
    // A folder that cannot be made current leaves the current one: files are then looked for there.
    m_services.folder->enter();
}

QString App::records_file(const QString& name) const
{
    return QDir(records_folder()).filePath(name);
}

void App::start_up()
{
    enter_program_folder();
    const bool settings_read = load_settings(m_state, *m_services.settings);
    show_title();
    if (!settings_read) {
        m_services.messages->ok(settings_unreadable_text(*m_services.settings), settings_title);
    }
    // Said at once, not at the end of the first round that could not be kept.
    if (m_state.seiseki_siyou != 0 && !ui::folder_writable(records_folder())) {
        m_services.messages->ok(records_folder_unwritable_text(records_folder()), settings_title);
    }
}

void App::show_title()
{
    if (m_title) {
        hand_over(m_title);
    }
}

bool App::has_drill(int unit_index) const
{
    return unit_index >= 0 && unit_index < unit_count && m_drills[static_cast<std::size_t>(unit_index)];
}

bool App::show_drill(int unit_index)
{
    if (!has_drill(unit_index)) {
        return false;
    }
    hand_over(m_drills[static_cast<std::size_t>(unit_index)]);
    return true;
}

void App::show_score()
{
    if (m_score) {
        hand_over(m_score);
    }
}

void App::open_roster(QWidget* over)
{
    if (m_roster) {
        m_roster(*this, over);
    }
}

void App::open_grade_book(QWidget* over)
{
    if (m_grade_book) {
        m_grade_book(*this, over);
    }
}

void App::end_program()
{
    if (m_ended) {
        return;
    }
    m_ended = true;
    if (m_services.end_process) {
        m_services.end_process();
    }
}

void App::hand_over(const ScreenFactory& make)
{
    if (!m_window) {
        return;
    }
    QWidget* next = make(*this, m_window.get());
    if (next == nullptr) {
        return;
    }
    const QPointer<QWidget> old = m_current;
    next->setAttribute(Qt::WA_DeleteOnClose);
    m_current = next;
    m_window->present(next);
    if (old && old != next) {
        // The old screen leaves the display at once, but taking it apart waits until the new one
        // has drawn its first frame: the pupil need not wait for that.
        old->setAttribute(Qt::WA_DeleteOnClose, false);
        if (old->close()) {
            retire(old);
            // Its elements had the focus, which closing it moved on to whichever came next.
            m_window->focus_screen();
        } else {
            old->setAttribute(Qt::WA_DeleteOnClose);
        }
    }
}

void App::retire(QWidget* screen)
{
    // The first screen waiting sets the watch; others join it.
    if (m_retired.isEmpty()) {
        ui::after_next_frame(&m_frame_watch, [this] { delete_retired(); });
    }
    m_retired.append(screen);
}

void App::delete_retired()
{
    // Later rather than now: a screen may still be inside its own handler, under a dialog's loop.
    for (const auto& screen : std::exchange(m_retired, {})) {
        if (screen) {
            screen->deleteLater();
        }
    }
}
