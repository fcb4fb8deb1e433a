/*
 * Wraps a clock timer. Each timeout counts a step, stops the timer once a positive limit is
 * reached and then calls on_tick, so the final tick's callback already sees is_running() as false.
 */
#include "ticker.h"

#include "ui/services.h"

Ticker::Ticker(ui::Clock& clock, int interval_ms, std::function<void()> on_tick)
    : m_timer(clock.make_timer()), m_on_tick(std::move(on_tick)), m_interval(interval_ms)
{
    m_timer->set_callback([this] {
        ++m_steps;
        if (m_limit > 0 && m_steps >= m_limit) {
            m_timer->stop();
        }
        if (m_on_tick) {
            m_on_tick();
        }
    });
}

Ticker::~Ticker() = default;

void Ticker::start(int steps)
{
    m_steps = 0;
    m_limit = steps;
    m_timer->start(m_interval);
}

void Ticker::stop()
{
    m_timer->stop();
}

bool Ticker::is_running() const
{
    return m_timer->is_active();
}

void Ticker::set_interval(int interval_ms)
{
    m_interval = interval_ms;
    // Only an active timer is restarted, so the new interval applies at once without starting a
    // stopped ticker.
    if (m_timer->is_active()) {
        m_timer->start(interval_ms);
    }
}
