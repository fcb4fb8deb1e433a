#pragma once

#include "services.h"

namespace ui {

// The services of the real program: Qt timers, a clock-seeded generator, QMessageBox in the
// program's face at a child's size, the system beep, WAV sounds on the default audio output, a
// settings file in the user's configuration folder, and the folder of the executable.
// `records_folder` is where the roster and the grade files live; empty for the program folder.
Services make_production_services(const QString& records_folder = {});

// The settings file the production store uses.
QString production_settings_file();

// Makes Qt's own texts Japanese (はい and いいえ in a message box, a text box's menu) whatever the
// system's locale; called once at start-up, before any window exists. False when Qt's Japanese
// translations are not installed: those texts then stay in English.
bool install_japanese_translations();

} // namespace ui
