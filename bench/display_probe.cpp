/*
 * Runs the measured side of a benchmark on an X display. OwnXvfb starts an Xvfb server and learns
 * its display number through a pipe. DisplayProbe watches the root window for new top-level
 * windows and gives each one a DAMAGE object. pump passes each event to handle, which appends the
 * times of drawings and full-window frames to that window's record. wait_for scans those records
 * and calls pump in short slices until a time is found or the deadline passes. Child spawns a
 * program with a merged environment and reads its memory and processor time from /proc, and every
 * time comes from monotonic_ms.
 */
#include "display_probe.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

extern char** environ;

namespace bench {

double monotonic_ms()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and nanoseconds become one millisecond figure: tv_sec 2 and tv_nsec 500000000 give
    // 2500.0.
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

namespace {

// The C view of a list of words, for exec: pointers into `words`, ended by a null pointer.
std::vector<char*> c_list(std::vector<std::string>& words)
{
    // The pointers stay valid only while `words` is alive and unchanged, so callers keep both
    // vectors until the spawn returns.
    std::vector<char*> list;
    for (auto& word : words) {
        list.push_back(word.data());
    }
    // exec-style calls find the end of argv and envp at this null pointer.
    list.push_back(nullptr);
    return list;
}

// Output the measured programs print (warnings of a display without sound, say) goes nowhere, so
// that the benchmark's own lines stay readable.
void silence(posix_spawn_file_actions_t* actions)
{
    posix_spawn_file_actions_addopen(actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
}

void stop(pid_t pid)
{
    // A pid of -1 means the program never started, and kill with 0 or a negative pid would signal
    // a process group or every process it may signal.
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    int status = 0;
    // Allows about 2 s for a clean exit, in 200 polls of 10 ms each, before forcing it with
    // SIGKILL.
    for (int waited = 0; waited < 200; ++waited) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return;
        }
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

} // namespace

std::unique_ptr<OwnXvfb> OwnXvfb::start(int width, int height)
{
    int channel[2];
    if (pipe(channel) != 0) {
        return nullptr;
    }
    // Xvfb picks a free display by itself and writes its number into this descriptor, which is
    // named by -displayfd.
    const std::string fd = std::to_string(channel[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> words = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv = c_list(words);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The server only writes, so its copy of the read end is closed.
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    silence(&actions);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end so that, if the server exits, the read end reports end of
    // file instead of waiting.
    close(channel[1]);
    if (failed != 0) {
        close(channel[0]);
        return nullptr;
    }
    // The server writes its display number once it takes connections.
    std::string number;
    pollfd ready{channel[0], POLLIN, 0};
    const double deadline = monotonic_ms() + 10000;
    // The 100 ms poll timeout lets the 10 s deadline be checked again, and a poll error ends the
    // loop.
    while (monotonic_ms() < deadline && poll(&ready, 1, 100) >= 0) {
        // POLLHUP is taken too, so a server that died makes read return 0 and the loop break.
        if ((ready.revents & (POLLIN | POLLHUP)) == 0) {
            continue;
        }
        char c = 0;
        // Reads one byte at a time up to the newline: "99\n" gives "99" and the display ":99".
        if (read(channel[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(channel[0]);
    // No digits arrived before end of file or the deadline, so the half-started server is stopped.
    if (number.empty()) {
        stop(pid);
        return nullptr;
    }
    return std::unique_ptr<OwnXvfb>(new OwnXvfb(pid, ":" + number));
}

OwnXvfb::~OwnXvfb()
{
    stop(m_pid);
}

std::unique_ptr<DisplayProbe> DisplayProbe::connect(const std::string& display, std::string* why)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    // xcb_connect returns a connection object even when it fails, and that object still has to be
    // freed with xcb_disconnect.
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        *why = "cannot connect to display " + display;
        return nullptr;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection, &xcb_test_id);
    if (damage == nullptr || damage->present == 0 || test == nullptr || test->present == 0) {
        xcb_disconnect(connection);
        *why = "the display has no DAMAGE or no XTEST extension";
        return nullptr;
    }
    // The DAMAGE protocol needs a version query before any other request; the reply is not used
    // and is freed at once.
    free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // Substructure notification on the root delivers CreateNotify and DestroyNotify for its child
    // windows, which handle relies on.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    // The pointer rests in the middle of the display, over whatever full-screen window is shown.
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen->root,
                        static_cast<std::int16_t>(screen->width_in_pixels / 2),
                        static_cast<std::int16_t>(screen->height_in_pixels / 2), 0);
    xcb_flush(connection);
    // DAMAGE events have no fixed code: the code is the extension's first event plus
    // XCB_DAMAGE_NOTIFY.
    return std::unique_ptr<DisplayProbe>(
        new DisplayProbe(connection, screen->root, static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY)));
}

DisplayProbe::DisplayProbe(xcb_connection_t* connection, std::uint32_t root, std::uint8_t damage_event)
    : m_connection(connection), m_root(root), m_damage_event(damage_event)
{
}

DisplayProbe::~DisplayProbe()
{
    xcb_disconnect(m_connection);
}

std::uint8_t DisplayProbe::keycode(std::uint32_t keysym)
{
    // Keysyms with no key are also cached, as code 0, so the keyboard map is fetched at most once
    // per keysym.
    if (auto found = m_keycodes.find(keysym); found != m_keycodes.end()) {
        return found->second;
    }
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    // Covers every keycode, for example 8 to 255, which gives 248.
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count), nullptr);
    std::uint8_t code = 0;
    if (mapping != nullptr) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping);
        for (int i = 0; i < count && code == 0; ++i) {
            // Only the first, unshifted keysym of each keycode is compared, and the first matching
            // keycode wins because the loop stops once code is set.
            if (syms[i * mapping->keysyms_per_keycode] == keysym) {
                code = static_cast<std::uint8_t>(setup->min_keycode + i);
            }
        }
        free(mapping);
    }
    m_keycodes[keysym] = code;
    return code;
}

double DisplayProbe::press(std::uint32_t keysym)
{
    const std::uint8_t code = keycode(keysym);
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // The time is taken before the flush that actually sends both fake events.
    const double sent = monotonic_ms();
    xcb_flush(m_connection);
    return sent;
}

void DisplayProbe::handle(void* raw)
{
    auto* event = static_cast<xcb_generic_event_t*>(raw);
    const double now = monotonic_ms();
    // The top bit marks events sent with SendEvent, and masking it treats them like real ones.
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
        auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
        Window& window = m_windows[created->window];
        // A window id used again after a destroy gets a fresh, empty record.
        window = Window{};
        window.damage = xcb_generate_id(m_connection);
        // At this report level every drawing sends its own rectangle, so single draws can be
        // timed.
        xcb_damage_create(m_connection, window.damage, created->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(m_connection);
    } else if (type == XCB_DESTROY_NOTIFY) {
        m_windows.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
    } else if (type == m_damage_event) {
        auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
        auto found = m_windows.find(damage->drawable);
        if (found == m_windows.end()) {
            return;
        }
        // Products are taken as long to avoid overflow, and integers keep the 90% test below
        // exact.
        const long whole = static_cast<long>(damage->geometry.width) * damage->geometry.height;
        const long drawn = static_cast<long>(damage->area.width) * damage->area.height;
        if (damage->geometry.width < 200 || damage->geometry.height < 200) {
            return;
        }
        Window& window = found->second;
        window.drawings.push_back(now);
        // A frame covers at least 90% of the window: for 1024 x 768 (786432), a 1024 x 700 area
        // (716800) counts because 7168000 >= 7077888.
        if (drawn * 10 >= whole * 9) {
            window.frames.push_back(now);
            // Focus is given once per window, on its first frame, and it falls back to the pointer
            // root.
            if (!window.focused) {
                window.focused = true;
                xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, damage->drawable, XCB_CURRENT_TIME);
                xcb_flush(m_connection);
            }
        }
    }
}

void DisplayProbe::pump(double until)
{
    const int fd = xcb_get_file_descriptor(m_connection);
    while (true) {
        // Events already queued by xcb are handled first, so none wait behind the poll below.
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            handle(event);
            free(event);
        }
        const double left = until - monotonic_ms();
        if (left <= 0 || xcb_connection_has_error(m_connection) != 0) {
            return;
        }
        pollfd ready{fd, POLLIN, 0};
        // The +1 stops a remainder below 1 ms from truncating to a zero timeout that would spin.
        poll(&ready, 1, static_cast<int>(left) + 1);
        // A timeout means nothing arrived before `until`, so the caller gets control back.
        if (ready.revents == 0) {
            return;
        }
    }
}

std::optional<double> DisplayProbe::wait_for(double since, double timeout_ms, std::vector<double> Window::*times)
{
    const double deadline = monotonic_ms() + timeout_ms;
    while (true) {
        std::optional<double> first;
        for (const auto& [id, window] : m_windows) {
            const std::vector<double>& seen = window.*times;
            // lower_bound needs each list in ascending order, which holds because times are only
            // appended from the monotonic clock.
            const auto found = std::lower_bound(seen.begin(), seen.end(), since);
            if (found != seen.end() && (!first || *found < *first)) {
                first = *found;
            }
        }
        if (first) {
            return first;
        }
        // The deadline is checked after the scan, so a time already recorded is returned even when
        // the timeout is 0.
        if (monotonic_ms() >= deadline) {
            return std::nullopt;
        }
        // Short slices: a frame is noticed within a millisecond of its event.
        pump(std::min(deadline, monotonic_ms() + 1));
    }
}

std::optional<double> DisplayProbe::wait_frame(double since, double timeout_ms)
{
    return wait_for(since, timeout_ms, &Window::frames);
}

std::optional<double> DisplayProbe::wait_drawing(double since, double timeout_ms)
{
    return wait_for(since, timeout_ms, &Window::drawings);
}

void DisplayProbe::idle(double ms)
{
    const double until = monotonic_ms() + ms;
    // pump can return early, for example on a broken connection, so it is called again until the
    // time has passed.
    while (monotonic_ms() < until) {
        pump(until);
    }
}

Child::Child(const std::string& path, const std::vector<std::string>& arguments,
             const std::map<std::string, std::string>& environment)
{
    std::vector<std::string> words = {path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = c_list(words);
    std::vector<std::string> entries;
    // Copies the inherited entries whose names are not overridden.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        if (environment.count(name) == 0) {
            entries.push_back(text);
        }
    }
    for (const auto& [name, value] : environment) {
        // A name given with an empty value ends up absent from the child's environment.
        if (!value.empty()) {
            entries.push_back(name + "=" + value);
        }
    }
    std::vector<char*> envp = c_list(entries);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    silence(&actions);
    // Taken before the spawn, so start-up figures include the cost of creating the process.
    m_started_at = monotonic_ms();
    pid_t pid = -1;
    // posix_spawn does no PATH search, so `path` must name the file. On failure m_pid stays -1 and
    // running() is false.
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        m_pid = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
}

Child::~Child()
{
    stop(m_pid);
}

long Child::status_field(const char* name) const
{
    std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
    std::string line;
    const std::string wanted = std::string(name) + ":";
    while (std::getline(status, line)) {
        // Prefix test. atol skips the spaces and stops at " kB": "VmHWM:   12345 kB" gives 12345,
        // and a missing file or field gives 0.
        if (line.rfind(wanted, 0) == 0) {
            return std::atol(line.c_str() + wanted.size());
        }
    }
    return 0;
}

long Child::peak_kib() const
{
    return status_field("VmHWM");
}

long Child::resident_kib() const
{
    return status_field("VmRSS");
}

double Child::cpu_ms() const
{
    std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which may itself hold spaces and parentheses.
    const std::size_t after = text.rfind(')');
    if (after == std::string::npos) {
        return 0;
    }
    // Skipping ") " leaves field 3, the state, first.
    std::istringstream fields(text.substr(after + 2));
    std::string field;
    double ticks = 0;
    // state is field 3; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14 || index == 15) {
            ticks += std::atof(field.c_str());
        }
    }
    // Clock ticks become milliseconds: 250 ticks at 100 per second give 2500 ms.
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace bench
