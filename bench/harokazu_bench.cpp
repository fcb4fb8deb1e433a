// Measures what a pupil waits for, next to the least a full-screen window can cost.
//
// Under an X server of its own (Xvfb at 1024 x 768, when one is installed) it starts the program and
// a plain reference window (harokazu_reference: one label on a full-screen window) alternately, and
// watches the display from outside: the time from process start to the first frame that reaches
// the display, and the time from a key press to the first frame of the next screen. Keys are typed
// as a keyboard types them. The hand-overs to the score screen and back to the title screen, which
// a pupil reaches by ten answers or a menu, come in the benchmark by F12 and F11, which only the
// benchmark's copy of the program understands. It reads the peak memory at the title, a session of
// rounds (peak memory and memory after the third and the last round), and the processor time each
// drill screen uses while nobody touches it.
//
// Without Xvfb it falls back to the offscreen platform, where nothing reaches a display, and says so.
// Figures are reported, never asserted.
//
// Usage: harokazu_bench [--runs N] [--rounds N] [--idle SECONDS] [--offscreen]
//        (defaults: 7 runs per row of the title list, 20 rounds, 30 s idle)
#include "display_probe.h"
#include "program.h"
#include "shell/app.h"
#include "shell/frmhyosi.h"
#include "ui/look.h"
#include "ui/production_services.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QProcess>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using bench::monotonic_ms;

// The rows of the title screen's list; each opens its unit's drill screen.
constexpr int unit_rows = 8;
// One row of each drill screen (rows 1 and 7, and rows 4 and 5, open the same screen).
constexpr int screen_rows[] = {0, 1, 2, 3, 4, 6};

constexpr std::uint32_t key_return = 0xff0d;
constexpr std::uint32_t key_down = 0xff54;
constexpr std::uint32_t key_f11 = 0xffc8;
constexpr std::uint32_t key_f12 = 0xffc9;
constexpr std::uint32_t key_1 = 0x31;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : (n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// The benchmark's copy of the program: the program itself, plus F12 (to the score screen, as the
// last answer of a round leads there) and F11 (to the title screen, as the score screen's button).
class BenchKeys final : public QObject {
public:
    explicit BenchKeys(App& app) : m_app(app) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F12) {
            m_app.show_score();
            return true;
        }
        if (key == Qt::Key_F11) {
            m_app.show_title();
            return true;
        }
        return false;
    }

private:
    App& m_app;
};

int program(char* argv0)
{
    char* argv[] = {argv0, nullptr};
    int argc = 1;
    return run_program(argc, argv, [](App& app) { qApp->installEventFilter(new BenchKeys(app)); });
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One offscreen run, in a process of its own; `spawned_at` is when the parent started it.
int offscreen_child(char* argv0, double spawned_at, int row)
{
    int argc = 1;
    char* argv[] = {argv0, nullptr};
    QApplication application(argc, argv);
    ui::install_program_style();
    ui::install_font_faces();
    App app(ui::make_production_services());
    install_screens(app);
    app.start_up();
    app.current_screen()->repaint();
    settle();
    const double title_shown = monotonic_ms();

    auto* title = qobject_cast<frmhyosi*>(app.current_screen());
    title->List1->setCurrentRow(row);
    settle();
    const double before_drill = monotonic_ms();
    title->cmdok->click();
    app.current_screen()->repaint();
    settle();
    const double drill_shown = monotonic_ms();

    const double before_score = monotonic_ms();
    app.show_score();
    app.current_screen()->repaint();
    settle();
    const double score_shown = monotonic_ms();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("startup_ms %.3f\n", title_shown - spawned_at);
    std::printf("title_to_drill_ms %.3f\n", drill_shown - before_drill);
    std::printf("drill_to_score_ms %.3f\n", score_shown - before_score);
    std::printf("peak_rss_kib %ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    return 0;
}

int offscreen(const std::string& self, int runs)
{
    std::printf("no Xvfb: offscreen figures, where nothing reaches a display (not what a pupil waits for)\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::map<std::string, std::vector<double>> figures;
    std::map<int, std::vector<double>> hand_overs;
    for (int run = 0; run < runs * unit_rows; ++run) {
        const int row = run % unit_rows;
        QProcess process;
        process.setProcessEnvironment(environment);
        const double spawned_at = monotonic_ms();
        process.start(QString::fromStdString(self),
                      {QStringLiteral("--offscreen-child"), QString::number(spawned_at, 'f', 3), QString::number(row)});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            std::fprintf(stderr, "run %d failed: %s\n", run, process.readAllStandardError().constData());
            return 1;
        }
        for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split(' ');
            if (parts.size() != 2) {
                continue;
            }
            if (parts[0] == "title_to_drill_ms") {
                hand_overs[row].push_back(parts[1].toDouble());
            } else if (parts[0] != "drill_to_score_ms" || row == 0) {
                figures[parts[0].toStdString()].push_back(parts[1].toDouble());
            }
        }
    }
    std::printf("medians over %d runs per row\n", runs);
    std::printf("  start-up to title screen shown     %8.1f ms\n", median(figures["startup_ms"]));
    for (const auto& [row, times] : hand_overs) {
        std::printf("  title -> drill hand-over, row %d    %8.1f ms\n", row, median(times));
    }
    std::printf("  drill -> score hand-over (row 0)   %8.1f ms\n", median(figures["drill_to_score_ms"]));
    std::printf("  peak memory                        %8.1f MiB\n", median(figures["peak_rss_kib"]) / 1024.0);
    return 0;
}

struct Options {
    int runs = 7;
    int rounds = 20;
    int idle_seconds = 30;
    bool offscreen = false;
};

class XvfbBench {
public:
    XvfbBench(bench::DisplayProbe& probe, const std::string& display, std::string self, std::string reference)
        : m_probe(probe), m_self(std::move(self)),
          m_reference(std::move(reference)), m_environment{{"DISPLAY", display},
                                                           {"QT_QPA_PLATFORM", "xcb"},
                                                           {"WAYLAND_DISPLAY", ""}}
    {
    }

    int run(const Options& options)
    {
        std::map<std::string, std::vector<double>> times;
        std::vector<double> title_peaks;
        for (int run = 0; run < options.runs * unit_rows; ++run) {
            const int row = run % unit_rows;
            if (!reference_run(times) || !program_run(row, times, title_peaks)) {
                return 1;
            }
        }
        std::printf("medians over %d runs per row of the title list\n", options.runs);
        std::printf("first frame on the display, from process start\n");
        const double floor_start = median(times["reference start"]);
        line("reference window (one label, full screen)", floor_start, 0);
        line("title screen", median(times["title start"]), floor_start);
        std::printf("hand-overs, from the key press to the next screen's first frame\n");
        const double floor_hand = median(times["reference hand-over"]);
        line("reference window to a second one", floor_hand, 0);
        for (int row = 0; row < unit_rows; ++row) {
            line("title -> drill, row " + std::to_string(row), median(times["drill " + std::to_string(row)]),
                 floor_hand);
        }
        line("drill -> score (F12)", median(times["score"]), floor_hand);
        line("score -> title (F11)", median(times["title again"]), floor_hand);
        std::printf("memory\n");
        std::printf("  %-44s %8.1f MiB\n", "peak at the title (0.7 s after its frame)", median(title_peaks) / 1024.0);
        if (!session(options.rounds) || !idle_screens(options.idle_seconds)) {
            return 1;
        }
        return 0;
    }

private:
    static void line(const std::string& what, double ms, double floor)
    {
        if (floor > 0) {
            std::printf("  %-44s %8.1f ms  %5.2f x reference\n", what.c_str(), ms, ms / floor);
        } else {
            std::printf("  %-44s %8.1f ms\n", what.c_str(), ms);
        }
    }

    bool failed(const char* what)
    {
        std::fprintf(stderr, "no frame: %s\n", what);
        return false;
    }

    // Presses `key` and waits for the next screen's first frame; false when none comes.
    bool hand_over(std::uint32_t key, std::vector<double>& into)
    {
        const double pressed = m_probe.press(key);
        const auto frame = m_probe.wait_frame(pressed, 10000);
        if (!frame) {
            return false;
        }
        into.push_back(*frame - pressed);
        return true;
    }

    bool first_frame(const bench::Child& child, std::vector<double>& into)
    {
        const auto frame = m_probe.wait_frame(child.started_at(), 20000);
        if (!child.running() || !frame) {
            return false;
        }
        into.push_back(*frame - child.started_at());
        return true;
    }

    void choose_row(int row)
    {
        for (int step = 0; step < row; ++step) {
            m_probe.press(key_down);
            m_probe.idle(50);
        }
        m_probe.idle(250);
    }

    bool reference_run(std::map<std::string, std::vector<double>>& times)
    {
        bench::Child reference(m_reference, {}, m_environment);
        if (!first_frame(reference, times["reference start"])) {
            return failed("reference window");
        }
        m_probe.idle(300);
        return hand_over(key_return, times["reference hand-over"]) || failed("reference hand-over");
    }

    bool program_run(int row, std::map<std::string, std::vector<double>>& times, std::vector<double>& title_peaks)
    {
        bench::Child program(m_self, {"--program"}, m_environment);
        if (!first_frame(program, times["title start"])) {
            return failed("title screen");
        }
        m_probe.idle(700);
        title_peaks.push_back(static_cast<double>(program.peak_kib()));
        choose_row(row);
        if (!hand_over(key_return, times["drill " + std::to_string(row)])) {
            return failed("drill screen");
        }
        m_probe.idle(300);
        if (!hand_over(key_f12, times["score"])) {
            return failed("score screen");
        }
        m_probe.idle(300);
        return hand_over(key_f11, times["title again"]) || failed("title screen again");
    }

    // A session: every round opens the next row's drill screen, answers on the two screens whose
    // answer box takes a typed digit at once (a sound and its pause), and goes by the score screen
    // back to the title screen.
    bool session(int rounds)
    {
        bench::Child program(m_self, {"--program"}, m_environment);
        std::vector<double> ignored;
        if (!first_frame(program, ignored)) {
            return failed("session title screen");
        }
        m_probe.idle(700);
        long after_third = 0;
        int answers = 0;
        int arrived = 0;
        for (int round = 0; round < rounds; ++round) {
            const int row = round % unit_rows;
            choose_row(row);
            if (!hand_over(key_return, ignored)) {
                return failed("session drill screen");
            }
            m_probe.idle(500);
            if (row == 0 || row == 2) {
                // The typed digit shows in the answer box: a drawing on the display says it arrived.
                const double typed = m_probe.press(key_1);
                ++answers;
                if (m_probe.wait_drawing(typed, 1000)) {
                    ++arrived;
                }
                m_probe.idle(100);
                m_probe.press(key_return);
                m_probe.idle(2500);
            }
            if (!hand_over(key_f12, ignored)) {
                return failed("session score screen");
            }
            m_probe.idle(300);
            if (!hand_over(key_f11, ignored)) {
                return failed("session title screen");
            }
            m_probe.idle(300);
            if (round == 2) {
                after_third = program.resident_kib();
            }
        }
        std::printf("  %-44s %5d of %d\n", "typed answers that reached the drill screen", arrived, answers);
        std::printf("  %-44s %8.1f MiB\n", ("peak over a session of " + std::to_string(rounds) + " rounds").c_str(),
                    static_cast<double>(program.peak_kib()) / 1024.0);
        std::printf("  %-44s %8.1f MiB\n", "resident after round 3", static_cast<double>(after_third) / 1024.0);
        std::printf("  %-44s %8.1f MiB\n", ("resident after round " + std::to_string(rounds)).c_str(),
                    static_cast<double>(program.resident_kib()) / 1024.0);
        return true;
    }

    bool idle_screens(int seconds)
    {
        std::printf("processor time while nobody touches a drill screen, over %d s\n", seconds);
        for (const int row : screen_rows) {
            bench::Child program(m_self, {"--program"}, m_environment);
            std::vector<double> ignored;
            if (!first_frame(program, ignored)) {
                return failed("idle title screen");
            }
            m_probe.idle(700);
            choose_row(row);
            if (!hand_over(key_return, ignored)) {
                return failed("idle drill screen");
            }
            m_probe.idle(1000);
            const double before = program.cpu_ms();
            m_probe.idle(seconds * 1000.0);
            std::printf("  %-44s %8.0f ms\n", ("drill screen of row " + std::to_string(row)).c_str(),
                        program.cpu_ms() - before);
        }
        return true;
    }

    bench::DisplayProbe& m_probe;
    std::string m_self;
    std::string m_reference;
    std::map<std::string, std::string> m_environment;
};

std::string own_path()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc >= 2 && std::strcmp(argv[1], "--program") == 0) {
        return program(argv[0]);
    }
    if (argc >= 4 && std::strcmp(argv[1], "--offscreen-child") == 0) {
        return offscreen_child(argv[0], std::stod(argv[2]), std::atoi(argv[3]));
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const int value = i + 1 < argc ? std::max(1, std::atoi(argv[i + 1])) : 1;
        if (word == "--runs") {
            options.runs = value;
            ++i;
        } else if (word == "--rounds") {
            options.rounds = value;
            ++i;
        } else if (word == "--idle") {
            options.idle_seconds = value;
            ++i;
        } else if (word == "--offscreen") {
            options.offscreen = true;
        }
    }
    const std::string self = own_path();
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    if (!options.offscreen) {
        constexpr int width = 1024;
        constexpr int height = 768;
        if (auto xvfb = bench::OwnXvfb::start(width, height)) {
            std::string why;
            auto probe = bench::DisplayProbe::connect(xvfb->display(), &why);
            if (!probe) {
                std::fprintf(stderr, "%s\n", why.c_str());
                return 1;
            }
            std::printf("under Xvfb at %dx%d (display %s), no window manager\n", width, height,
                        xvfb->display().c_str());
            std::fflush(stdout);
            return XvfbBench(*probe, xvfb->display(), self, folder + "harokazu_reference").run(options);
        }
    }
    QCoreApplication application(argc, argv);
    return offscreen(self, options.runs);
}
