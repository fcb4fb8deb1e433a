#include "settings_file.h"

#include "text_file.h"

#include <QSettings>

namespace ui {

SettingsFile::SettingsFile(QString file_name) : m_file_name(std::move(file_name)) {}

// QSettings reads whatever stands at the path, and waits for ever on a pipe: only a regular file of
// a sane size that may be read (or none yet) is handed to it.
bool SettingsFile::readable()
{
    return probe_file(m_file_name, Links::followed).trouble == FileTrouble::none;
}

std::optional<QString> SettingsFile::read(const QString& section, const QString& key)
{
    if (!readable()) {
        return std::nullopt;
    }
    QSettings settings(m_file_name, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        return std::nullopt;
    }
    const QVariant value = settings.value(section + QLatin1Char('/') + key);
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.toString();
}

bool SettingsFile::write(const QString& section, const QString& key, const QString& value)
{
    // A file that cannot be read is not replaced by one holding this value alone.
    if (!readable()) {
        return false;
    }
    QSettings settings(m_file_name, QSettings::IniFormat);
    settings.setValue(section + QLatin1Char('/') + key, value);
    // Written at once: nothing is left for the end of the program.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace ui
