#pragma once

#include "services.h"

namespace ui {

// The settings store kept in one INI file. Tests point it at a temporary folder.
class SettingsFile final : public SettingsStore {
public:
    explicit SettingsFile(QString file_name);
    std::optional<QString> read(const QString& section, const QString& key) override;
    bool write(const QString& section, const QString& key, const QString& value) override;

private:
    QString m_file_name;
};

} // namespace ui
