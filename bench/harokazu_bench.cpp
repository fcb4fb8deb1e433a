// Measures what a pupil feels: the time from process start to the title screen shown, the
// hand-over from the title screen to the drill screen of every row of its list, the hand-over
// drill -> score, and the peak memory. Each run starts one row in a fresh process, so every
// hand-over is measured as a pupil meets it, the first in the program's life; the figures printed
// are medians over the runs. Nothing is asserted.
//
// Usage: harokazu_bench [runs]      (default 15; uses the offscreen platform unless a display is set)
#include "program.h"
#include "shell/app.h"
#include "shell/frmhyosi.h"
#include "ui/look.h"
#include "ui/production_services.h"

#include <QApplication>
#include <QListWidget>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

namespace {

double monotonic_ms()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One run, in a process of its own. `spawned_at` is when the parent started this process; `row`
// is the row of the title screen's list it starts.
int child(int argc, char* argv[], double spawned_at, int row)
{
    QApplication application(argc, argv);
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

// The rows of the title screen's list; each opens its unit's drill screen.
constexpr int unit_rows = 8;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : (n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc >= 4 && std::string(argv[1]) == "--child") {
        return child(1, argv, std::stod(argv[2]), std::atoi(argv[3]));
    }
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
    QCoreApplication application(argc, argv);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("DISPLAY")) && !environment.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    std::map<std::string, std::vector<double>> figures;
    std::map<int, std::vector<double>> hand_overs;
    for (int run = 0; run < runs * unit_rows; ++run) {
        const int row = run % unit_rows;
        QProcess process;
        process.setProcessEnvironment(environment);
        const double spawned_at = monotonic_ms();
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--child"), QString::number(spawned_at, 'f', 3), QString::number(row)});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            std::fprintf(stderr, "run %d failed: %s\n", run, process.readAllStandardError().constData());
            return 1;
        }
        const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
        for (const QByteArray& line : lines) {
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
    std::printf("  start-up to title screen shown  %8.1f ms\n", median(figures["startup_ms"]));
    for (const auto& [row, times] : hand_overs) {
        std::printf("  title -> drill hand-over, row %d %8.1f ms\n", row, median(times));
    }
    std::printf("  drill -> score hand-over (row 0) %8.1f ms\n", median(figures["drill_to_score_ms"]));
    std::printf("  peak memory                     %8.1f MiB\n", median(figures["peak_rss_kib"]) / 1024.0);
    return 0;
}
