#pragma once

#include "app_state.h"

namespace ui {
class SettingsStore;
}

// The one setting that survives between runs: whether the grade record book is in use.
// A value other than "True", a missing key or an unreadable store read as "False".
void load_settings(AppState& state, ui::SettingsStore& store);
// False when the store could not be written; the value stays in effect for this run.
bool save_settings(const AppState& state, ui::SettingsStore& store);
