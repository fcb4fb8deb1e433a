#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace ui {

// Runs `then` once the next widget of the application has painted and its frame has gone out:
// work that the pupil need not wait for (loading a library, taking apart the screen just left)
// goes there, after the frame. `then` never runs when `context` is deleted first.
void after_next_frame(QObject* context, std::function<void()> then);

// Gives a hidden window's resources on the display back (its native window and the image it is
// drawn into) while the widgets stay; they come back if it is shown again. This happens once the
// event being handled is over, as deleteLater does, and not for a window shown again by then.
void release_window(QWidget* window);

} // namespace ui
