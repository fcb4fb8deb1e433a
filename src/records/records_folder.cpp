/*
 * Gathers facts about this machine and account, then picks the records folder from them in a fixed
 * order. production_records_facts fills a RecordsFolderFacts: the program folder and whether it
 * may take records, the command-line folder made absolute, the school folder named by the first
 * system settings file that names one, and the user's data folder. choose_records_folder then
 * takes the first non-empty of the command-line and school folders, else the program folder where
 * writable, else the user's data folder.
 */
#include "records_folder.h"

#include "ui/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <unistd.h>

RecordsFolder choose_records_folder(const RecordsFolderFacts& facts)
{
    if (!facts.command_line.isEmpty()) {
        return {facts.command_line, RecordsPlace::command_line};
    }
    if (!facts.school.isEmpty()) {
        return {facts.school, RecordsPlace::school};
    }
    if (facts.program_folder_writable) {
        return {facts.program_folder, RecordsPlace::program_folder};
    }
    return {facts.user_data, RecordsPlace::user_data};
}

QString school_records_folder(const QStringList& config_dirs)
{
    for (const QString& dir : config_dirs) {
        // An empty entry is skipped, since QDir of an empty string would stand for the current
        // folder.
        if (dir.isEmpty()) {
            continue;
        }
        const QString file = QDir(dir).filePath(QStringLiteral("hanotera/hanotera.ini"));
        // QSettings would wait for ever on a pipe: only a regular file is handed to it.
        const ui::FileProbe probe = ui::probe_file(file, ui::Links::followed);
        // A missing settings file, or any trouble the probe reports, moves on to the next
        // configuration folder instead of ending the search.
        if (!probe.exists || probe.trouble != ui::FileTrouble::none) {
            continue;
        }
        QSettings settings(file, QSettings::IniFormat);
        const QString folder =
            settings.value(records_setting_section + QLatin1Char('/') + records_setting_key).toString().trimmed();
        // A value that is empty or only blanks does not stop the search either: the next
        // configuration folder is asked.
        if (!folder.isEmpty()) {
            return QDir::cleanPath(folder);
        }
    }
    return {};
}

bool program_folder_takes_records(const QString& program_folder)
{
    // Made absolute and cleaned first, so a relative "." run inside /usr/bin, or
    // "/usr/../usr/lib", still counts as under /usr, while "/usrx" does not.
    const QString path = QDir::cleanPath(QFileInfo(program_folder).absoluteFilePath());
    if (path == QStringLiteral("/usr") || path.startsWith(QStringLiteral("/usr/"))) {
        return false;
    }
    // Making files in a folder needs both write and search permission on it, hence W_OK together
    // with X_OK.
    return ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

RecordsFolderFacts production_records_facts(const QString& program_folder, const QString& command_line)
{
    RecordsFolderFacts facts;
    facts.program_folder = program_folder;
    facts.program_folder_writable = program_folder_takes_records(program_folder);
    // A relative folder is resolved against the folder that is current at this call: "rec" given
    // from /home/a becomes /home/a/rec.
    facts.command_line =
        command_line.isEmpty() ? QString() : QDir::cleanPath(QDir::current().absoluteFilePath(command_line));
    // An unset or empty XDG_CONFIG_DIRS falls back to /etc/xdg, as the XDG base directory rules
    // say.
    QStringList config_dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (config_dirs.isEmpty()) {
        config_dirs << QStringLiteral("/etc/xdg");
    }
    facts.school = school_records_folder(config_dirs);
    facts.user_data =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/harokazu3");
    return facts;
}
