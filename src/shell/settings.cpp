#include "settings.h"

#include "ui/services.h"

namespace {
const QString section = QStringLiteral("password");
const QString key = QStringLiteral("seiseki_siyou");
} // namespace

void load_settings(AppState& state, ui::SettingsStore& store)
{
    const auto value = store.read(section, key);
    state.seiseki_siyou = to_vb(value.has_value() && *value == QStringLiteral("True"));
}

bool save_settings(const AppState& state, ui::SettingsStore& store)
{
    return store.write(section, key, state.seiseki_siyou != 0 ? QStringLiteral("True") : QStringLiteral("False"));
}
