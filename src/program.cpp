/*
 * Reads the command line and takes one of two paths. With an export option, a console-only
 * application gathers the class grade books from the records folder, writes them as CSV, reports
 * on stdout and stderr, and returns 0, 1 or 2. Otherwise it builds the full program with the
 * chosen records folder and runs the event loop; with check-start the run ends after the first
 * frame and returns whether the title screen was current.
 */
#include "program.h"

#include "records/grade_export.h"
#include "records/records_folder.h"
#include "records/records_screens.h"
#include "shell/app.h"
#include "shell/title_screen.h"
#include "ui/first_paint.h"
#include "ui/look.h"
#include "ui/picture_pixels.h"
#include "ui/production_services.h"
#include "units/unit_screens.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// Filled by read_options; wrong holds a message only when an option's value is missing at the end
// of the line.
struct ProgramOptions {
    QString records_folder;
    QString export_csv;
    bool export_requested = false;
    bool check_start = false;
    QString wrong;
};

// The program's own options; Qt's (such as -platform) are left to QApplication.
ProgramOptions read_options(int argc, char* argv[])
{
    ProgramOptions options;
    // Matches one option and returns its value from name=value or from the next argument, moving i
    // past that argument. An argument that only starts with the name, such as --records-folderX,
    // gives nullopt.
    const auto value = [&](int& i, const char* name) -> std::optional<QString> {
        const std::size_t length = std::strlen(name);
        if (std::strncmp(argv[i], name, length) != 0) {
            return std::nullopt;
        }
        if (argv[i][length] == '=') {
            return QFile::decodeName(argv[i] + length + 1);
        }
        if (argv[i][length] != '\0') {
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            options.wrong =
                QStringLiteral("%1 のあとにファイルかフォルダーを書いてください。").arg(QString::fromUtf8(name));
            // An empty value still counts as a match, so a trailing --export-csv sets
            // export_requested with no file; export_class then prints wrong and returns 2.
            return QString();
        }
        return QFile::decodeName(argv[++i]);
    };
    // Any argument that none of the three tests matches is skipped without a message.
    for (int i = 1; i < argc; ++i) {
        if (const auto folder = value(i, "--records-folder")) {
            options.records_folder = *folder;
        } else if (const auto file = value(i, "--export-csv")) {
            options.export_csv = *file;
            options.export_requested = true;
        } else if (std::strcmp(argv[i], "--check-start") == 0) {
            options.check_start = true;
        }
    }
    return options;
}

void say(std::FILE* stream, const QString& text)
{
    // The flush makes each line appear at once, also when the stream is piped.
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

RecordsFolder records_folder(const ProgramOptions& options)
{
    const RecordsFolder folder =
        choose_records_folder(production_records_facts(QCoreApplication::applicationDirPath(), options.records_folder));
    // Only the user's own data folder is made where it is missing: a school's folder that is not
    // there is a share that is not mounted, and records written under it would stay on this machine.
    if (folder.place == RecordsPlace::user_data) {
        QDir().mkpath(folder.path);
    }
    return folder;
}

int export_class(int argc, char* argv[], const ProgramOptions& options)
{
    // A console application suffices because the export opens no window, and it provides the
    // application directory that records_folder reads.
    QCoreApplication application(argc, argv);
    if (options.export_csv.isEmpty()) {
        say(stderr, options.wrong);
        return 2;
    }
    const QString folder = records_folder(options).path;
    const GradeExport books = read_class_books(folder);
    for (const QString& file : books.unreadable) {
        say(stderr, QStringLiteral("%1 を読めないので、その成績は入っていません。").arg(file));
    }
    if (!write_export_file(options.export_csv, grade_csv(books.books))) {
        say(stderr, QStringLiteral("%1 に書きこめませんでした。").arg(options.export_csv));
        return 1;
    }
    std::size_t rows = 0;
    for (const GradeBook& book : books.books) {
        rows += book.rows.size();
    }
    say(stdout, QStringLiteral("%1 の成績 %2 行を %3 に書き出しました。")
                    .arg(QDir::toNativeSeparators(folder))
                    .arg(rows)
                    .arg(options.export_csv));
    // A file written while some books were unreadable still exits with 1.
    return books.unreadable.isEmpty() ? 0 : 1;
}

} // namespace

void install_screens(App& app)
{
    install_title_screen(app);
    install_records_screens(app);
    install_unit_screens(app);
}

int run_program(int argc, char* argv[], const std::function<void(App&)>& started)
{
    const ProgramOptions options = read_options(argc, argv);
    if (options.export_requested) {
        return export_class(argc, argv, options);
    }
    // The font system is read on the side while the application connects to the display.
    ui::FontSystemWarmUp fonts;
    QApplication application(argc, argv);
    fonts.wait();
    ui::install_japanese_translations();
    ui::install_program_style();
    QApplication::setWindowIcon(ui::window_icon());
    ui::install_font_faces();

    App app(ui::make_production_services(records_folder(options).path));
    install_screens(app);
    app.start_up();
    // started runs after start_up and before the event loop, so a caller can reach the live App.
    if (started) {
        started(app);
    }
    int status = 0;
    if (options.check_start) {
        // A start that reaches the title screen's first frame and ends; for checking an installed copy.
        status = 1;
        ui::after_next_frame(app.window(), [&app, &status] {
            // status turns 0 only if the screen current at that first frame is the title screen.
            if (app.current_screen() != nullptr && app.current_screen()->objectName() == QStringLiteral("frmhyosi")) {
                status = 0;
                say(stdout, QStringLiteral("title screen shown"));
            }
            app.end_program();
        });
        // After 30 seconds the run ends even if no frame was drawn, and status stays 1.
        QTimer::singleShot(30000, &application, [&app] { app.end_program(); });
    }
    const int result = QApplication::exec();
    return options.check_start ? status : result;
}
