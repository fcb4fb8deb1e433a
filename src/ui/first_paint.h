#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace ui {

// Runs `then` once the next widget of the application has painted and its frame has gone out:
// work that the pupil need not wait for (loading a library, taking apart the screen just left)
// goes there, after the frame. `then` never runs when `context` is deleted first.
void after_next_frame(QObject* context, std::function<void()> then);

} // namespace ui
