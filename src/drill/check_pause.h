#pragma once

#include <functional>
#include <memory>

namespace ui {
class Clock;
class Timer;
} // namespace ui

// The pause after a judged problem. Nothing sleeps: the rest of the check is scheduled on the clock
// and belongs to the screen that owns this object, so a restart or the screen closing cancels it
// and nothing of the old check runs later.
class CheckPause {
public:
    explicit CheckPause(ui::Clock& clock);
    ~CheckPause();

    void start(int milliseconds, std::function<void()> after);
    void cancel();
    bool is_pending() const;

private:
    std::unique_ptr<ui::Timer> m_timer;
    std::function<void()> m_after;
};
