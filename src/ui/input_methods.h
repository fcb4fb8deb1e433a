#pragma once

class QWidget;

namespace ui {

// Turns input methods off for a window and everything in it, now and later, so that digit keys
// arrive as plain keys even when the pupil's keyboard is in full-width mode.
void disable_input_methods(QWidget* window);

} // namespace ui
