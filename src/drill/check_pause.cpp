#include "check_pause.h"

#include "ui/services.h"

CheckPause::CheckPause(ui::Clock& clock) : m_timer(clock.make_single_shot())
{
    m_timer->set_callback([this] {
        // The continuation may start the next pause, so it is moved out before it runs.
        auto after = std::move(m_after);
        m_after = nullptr;
        if (after) {
            after();
        }
    });
}

CheckPause::~CheckPause() = default;

void CheckPause::start(int milliseconds, std::function<void()> after)
{
    m_after = std::move(after);
    m_timer->start(milliseconds);
}

void CheckPause::cancel()
{
    m_timer->stop();
    m_after = nullptr;
}

bool CheckPause::is_pending() const
{
    return m_timer->is_active();
}
