#pragma once

#include "app_state.h"

#include <QString>

namespace ui {
class SettingsStore;
}

// The one setting that survives between runs: whether the grade record book is in use.
// A value other than "True", a missing key or an unreadable store read as "False"; false when the
// store is there but cannot be read.
bool load_settings(AppState& state, ui::SettingsStore& store);
// False when the store could not be written; the value stays in effect for this run.
bool save_settings(const AppState& state, ui::SettingsStore& store);

// What a teacher is told, under settings_title, when the store could not be read at start-up, and
// when a choice could not be kept for the next start.
inline const QString settings_title = QStringLiteral("成績表について");
QString settings_unreadable_text(const ui::SettingsStore& store);
QString setting_not_kept_text(const ui::SettingsStore& store);
// The records folder cannot be written: nothing of the roster or the grade book can be kept.
QString records_folder_unwritable_text(const QString& folder);
