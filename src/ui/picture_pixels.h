#pragma once

#include <QIcon>
#include <QImage>

namespace ui {

// Pictures drawn at build time from the art set (the art library holds their pixels), for what
// must show before or without any screen painting a picture.

// The program icon at 16, 32, 64 and 128 pixels, from art/icon.svg.
QIcon window_icon();

// The pointer of clickable elements at 32 × 32 pixels, from art/pointer.svg; its tip is at (2, 2).
QImage pointer_picture();

} // namespace ui
