#include "settings_file.h"

#include <QSettings>

namespace ui {

SettingsFile::SettingsFile(QString file_name) : m_file_name(std::move(file_name)) {}

std::optional<QString> SettingsFile::read(const QString& section, const QString& key)
{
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
    QSettings settings(m_file_name, QSettings::IniFormat);
    settings.setValue(section + QLatin1Char('/') + key, value);
    // Written at once: nothing is left for the end of the program.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace ui
