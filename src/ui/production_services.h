#pragma once

#include "services.h"

namespace ui {

// The services of the real program: Qt timers, a clock-seeded generator, QMessageBox, the system
// beep, WAV sounds on the default audio output, a settings file in the user's configuration folder, and the folder of
// the executable.
Services make_production_services();

// The settings file the production store uses.
QString production_settings_file();

} // namespace ui
