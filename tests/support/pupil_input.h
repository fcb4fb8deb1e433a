#pragma once

#include <QWidget>

// How a test presses what a pupil presses on a screen: with the mouse, or, while a KeyboardAlone
// lives, with the keyboard alone: Tab moves the focus to the element, then Space presses it. An
// element the keyboard cannot reach fails the test.
void tap(QWidget* widget);

class KeyboardAlone {
public:
    KeyboardAlone();
    ~KeyboardAlone();
    KeyboardAlone(const KeyboardAlone&) = delete;
    KeyboardAlone& operator=(const KeyboardAlone&) = delete;

    static bool on();
};
