#pragma once

#include <functional>
#include <memory>

namespace ui {
class Clock;
class Timer;
} // namespace ui

// A repeating timer of the clock that counts its steps: the cell blink, the animations. It can stop
// itself after a given number of steps. Made by a screen's frame, which stops it when the screen
// closes.
class Ticker {
public:
    Ticker(ui::Clock& clock, int interval_ms, std::function<void()> on_tick);
    ~Ticker();
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    // Starts (or starts again) from step 0; steps == 0 ticks until stopped.
    void start(int steps = 0);
    void stop();
    bool is_running() const;
    void set_interval(int interval_ms);
    int interval() const { return m_interval; }
    // Steps since the last start.
    int steps() const { return m_steps; }

private:
    std::unique_ptr<ui::Timer> m_timer;
    std::function<void()> m_on_tick;
    int m_interval;
    int m_steps = 0;
    int m_limit = 0;
};
