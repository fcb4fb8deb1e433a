#pragma once

class QWidget;

// Where windows go on the display, with or without a window manager.
namespace ui {

// Centres a dialog on the display.
void centre_on_display(QWidget* window);

// Places a top-level window at the display's top-left corner with the display's full size, as a
// geometry, so that it holds without a window manager.
void place_full_screen(QWidget* window);

// Gives a window a fixed border for as long as it lives, or until released: it cannot be resized or
// maximised, its least and greatest size being the display minus the window manager's frame.
void keep_border_fixed(QWidget* window);
// Lets the window be sized freely again.
void release_fixed_border(QWidget* window);

} // namespace ui
