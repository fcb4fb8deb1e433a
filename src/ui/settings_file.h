#pragma once

#include "services.h"

namespace ui {

// The settings store kept in one INI file. Tests point it at a temporary folder. Anything at the path
// but a regular file that may be read (through a link of the user's too) reads as no value and is
// never written over.
class SettingsFile final : public SettingsStore {
public:
    explicit SettingsFile(QString file_name);
    std::optional<QString> read(const QString& section, const QString& key) override;
    bool write(const QString& section, const QString& key, const QString& value) override;
    bool readable() override;
    QString location() const override { return m_file_name; }

private:
    QString m_file_name;
};

} // namespace ui
