#pragma once

#include <QIcon>

namespace ui {

// The program icon at the sizes a window manager is handed, drawn at build time from
// art/icon.svg (the art library holds the pixels).
QIcon window_icon();

} // namespace ui
