#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace bench {

// Milliseconds of CLOCK_MONOTONIC: the one clock every figure of the benchmark is read from.
double monotonic_ms();

// An X server of the benchmark's own, started on a free display and stopped with this object.
class OwnXvfb {
public:
    // Empty when no Xvfb can be started (none installed, or it does not come up).
    static std::unique_ptr<OwnXvfb> start(int width, int height);
    ~OwnXvfb();
    OwnXvfb(const OwnXvfb&) = delete;
    OwnXvfb& operator=(const OwnXvfb&) = delete;

    const std::string& display() const { return m_display; }

private:
    OwnXvfb(pid_t pid, std::string display) : m_pid(pid), m_display(std::move(display)) {}
    pid_t m_pid;
    std::string m_display;
};

// Watches an X display from outside the programs it measures. Every window created on it gets a
// damage record, so the probe sees the moment a window's contents reach the display: a frame is a
// drawing that covers the whole window, be it a new window's first or a window showing a new screen
// in place of the one before. Keys are typed through the XTEST extension, as a keyboard would. With
// no window manager on the display, the probe is the one that gives a window the keyboard focus,
// after its first frame, as a window manager gives it to a window it maps: the typed keys then reach
// the program as they would on a pupil's desktop.
class DisplayProbe {
public:
    // Empty, with the reason in `why`, when the display or one of its two extensions is missing.
    static std::unique_ptr<DisplayProbe> connect(const std::string& display, std::string* why);
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    // Presses and releases the key of an X keysym; returns when the press left for the server.
    double press(std::uint32_t keysym);
    // The time the first frame drawn at or after `since` reached the display, in any window, waiting
    // at most `timeout_ms`. Windows smaller than 200 x 200 (menus, tool tips, helper windows) are
    // not screens and do not count.
    std::optional<double> wait_frame(double since, double timeout_ms);
    // The time of the first drawing of any size at or after `since` in a screen-sized window (a
    // typed digit redrawing its box, say), waiting at most `timeout_ms`.
    std::optional<double> wait_drawing(double since, double timeout_ms);
    // Reads the display's events for `ms` (a pupil's pause between two inputs).
    void idle(double ms);

private:
    struct Window {
        std::uint32_t damage = 0;
        std::vector<double> frames;
        std::vector<double> drawings;
        bool focused = false;
    };

    DisplayProbe(xcb_connection_t* connection, std::uint32_t root, std::uint8_t damage_event);
    void pump(double until);
    void handle(void* event);
    std::uint8_t keycode(std::uint32_t keysym);
    std::optional<double> wait_for(double since, double timeout_ms, std::vector<double> Window::*times);

    xcb_connection_t* m_connection;
    std::uint32_t m_root;
    std::uint8_t m_damage_event;
    std::map<std::uint32_t, Window> m_windows;
    std::map<std::uint32_t, std::uint8_t> m_keycodes;
};

// A program started for one measurement, ended (and waited for) with this object.
class Child {
public:
    // `environment` entries replace or add to the benchmark's own environment.
    Child(const std::string& path, const std::vector<std::string>& arguments,
          const std::map<std::string, std::string>& environment);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool running() const { return m_pid > 0; }
    double started_at() const { return m_started_at; }
    // The peak and the current resident memory, in KiB, from /proc.
    long peak_kib() const;
    long resident_kib() const;
    // Processor time used so far, user and system, in milliseconds.
    double cpu_ms() const;

private:
    long status_field(const char* name) const;
    pid_t m_pid = -1;
    double m_started_at = 0;
};

} // namespace bench
