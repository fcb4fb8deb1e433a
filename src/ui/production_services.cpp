#include "production_services.h"

#include "look.h"
#include "settings_file.h"
#include "sound_player.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <random>

namespace ui {
namespace {

class QtTimer final : public Timer {
public:
    QtTimer()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { fire(); });
    }
    void start(int interval_ms) override { m_timer.start(interval_ms); }
    void stop() override { m_timer.stop(); }
    bool is_active() const override { return m_timer.isActive(); }
    int interval() const override { return m_timer.interval(); }
    void set_single_shot(bool single) override { m_timer.setSingleShot(single); }
    bool is_single_shot() const override { return m_timer.isSingleShot(); }

private:
    QTimer m_timer;
};

class QtClock final : public Clock {
public:
    QtClock() { m_elapsed.start(); }
    std::unique_ptr<Timer> make_timer() override { return std::make_unique<QtTimer>(); }
    std::int64_t now_ms() const override { return m_elapsed.elapsed(); }
    QDate today() const override { return QDate::currentDate(); }
    void hold(int ms) override { QThread::msleep(static_cast<unsigned long>(ms)); }

private:
    QElapsedTimer m_elapsed;
};

class ClockSeededRandom final : public ::RandomSource {
public:
    void reseed() override
    {
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        m_engine.seed(static_cast<std::uint64_t>(ticks));
    }
    // 53 random bits scaled into [0, 1): never 1, unlike some library distributions.
    double next() override { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 m_engine{std::random_device{}()};
};

QString with_line_breaks(QString prompt)
{
    prompt.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    prompt.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return prompt;
}

// Large enough for a child to read from a chair, and no smaller than the roster's labels.
constexpr double message_points = 18;
// What a window manager puts beside the title: the window's icon and its buttons.
constexpr int title_bar_controls = 160;

// The program's own face at a child's size, and a box at least as wide as its title needs, so that
// a window manager never shortens the title. QMessageBox wraps a prompt wider than a fixed share of
// the display, which a large face reaches soon: each line of the prompt is kept whole instead, as far
// as the display allows.
void dress(QMessageBox& box, const QString& title)
{
    box.setFont(make_font(pgothic, message_points));
    const QFontMetrics metrics(box.font());
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(metrics.horizontalAdvance(title) + title_bar_controls, 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        int widest = 0;
        for (const QString& line : box.text().split(QLatin1Char('\n'))) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        const QScreen* screen = box.screen();
        const int room = screen != nullptr ? screen->availableGeometry().width() - title_bar_controls : widest;
        label->setMinimumWidth(std::min(widest + 2, room));
    }
}

class QtMessageBoxes final : public MessageBoxes {
public:
    void ok(const QString& prompt, const QString& title) override
    {
        QMessageBox box(QMessageBox::NoIcon, title, with_line_breaks(prompt), QMessageBox::Ok,
                        QApplication::activeWindow());
        dress(box, title);
        box.exec();
    }
    bool yes_no(const QString& prompt, const QString& title) override
    {
        QMessageBox box(QMessageBox::NoIcon, title, with_line_breaks(prompt), QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::Yes);
        dress(box, title);
        return box.exec() == QMessageBox::Yes;
    }
};

class SystemBeeper final : public Beeper {
public:
    void beep() override { QApplication::beep(); }
};

class ExecutableFolder final : public ProgramFolder {
public:
    explicit ExecutableFolder(QString records) : m_records(std::move(records)) {}
    QString path() const override { return QCoreApplication::applicationDirPath(); }
    bool enter() override { return QDir::setCurrent(path()); }
    QString records_path() const override { return m_records.isEmpty() ? path() : m_records; }

private:
    QString m_records;
};

} // namespace

bool install_japanese_translations()
{
    // A school machine may run in English or in C.UTF-8: the program speaks Japanese whatever its
    // locale, so the Japanese file is named, never looked up from the system's languages.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QString production_settings_file()
{
    // Where QSettings keeps the user's INI file of an application, learnt without building one:
    // building one reads the file, whatever stands there, before the store could look at it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/hanotera/hanotera.ini");
}

Services make_production_services(const QString& records_folder)
{
    Services services;
    services.clock = std::make_unique<QtClock>();
    services.random = std::make_unique<ClockSeededRandom>();
    services.messages = std::make_unique<QtMessageBoxes>();
    services.beeper = std::make_unique<SystemBeeper>();
    auto folder = std::make_unique<ExecutableFolder>(records_folder);
    services.sound = make_sound_player(folder->path());
    services.folder = std::move(folder);
    services.settings = std::make_unique<SettingsFile>(production_settings_file());
    services.end_process = [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            window->hide();
        }
        QCoreApplication::exit(0);
    };
    return services;
}

} // namespace ui
