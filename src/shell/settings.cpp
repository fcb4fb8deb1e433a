/*
 * Keeps the grade-book switch as a single key in the store's "password" section, written as the
 * text True or False.
 */
#include "settings.h"

#include "ui/services.h"

#include <QDir>

namespace {
const QString section = QStringLiteral("password");
const QString key = QStringLiteral("seiseki_siyou");
} // namespace

bool load_settings(AppState& state, ui::SettingsStore& store)
{
    const auto value = store.read(section, key);
    // Only the exact text "True" reads as true.
    state.seiseki_siyou = to_vb(value.has_value() && *value == QStringLiteral("True"));
    // False only when the key is missing and the store is unreadable.
    return value.has_value() || store.readable();
}

bool save_settings(const AppState& state, ui::SettingsStore& store)
{
    // The store's write result is passed straight back.
    return store.write(section, key, state.seiseki_siyou != 0 ? QStringLiteral("True") : QStringLiteral("False"));
}

QString settings_unreadable_text(const ui::SettingsStore& store)
{
    return QStringLiteral("設定のファイル（%1）を読めません。\r成績表は使わない設定で始めます。").arg(store.location());
}

QString setting_not_kept_text(const ui::SettingsStore& store)
{
    return QStringLiteral("設定のファイル（%1）に保存できませんでした。\r"
                          "成績表を使うかどうかは、今回だけの設定になります。")
        .arg(store.location());
}

QString records_folder_unwritable_text(const QString& folder)
{
    return QStringLiteral("学習者や成績を保存するフォルダー（%1）に書きこめません。\r"
                          "このままでは、学習者も成績も保存されません。先生に知らせてください。")
        .arg(QDir::toNativeSeparators(folder));
}
