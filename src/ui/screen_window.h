#pragma once

#include <QPointer>
#include <QWidget>

namespace ui {

// The program's one full-screen window, which shows one screen at a time. A screen is built as a
// window of its own; handed the display, it is placed inside this one, which keeps its place on
// the display, its native window and the image it is drawn into for the whole session: a screen
// shown here draws into what is already on the display instead of waiting for a new window to be
// made, mapped and given an image of its own. What a window manager is told is the shown screen's:
// its caption, its kind of border (the buttons its frame offers) and, for a screen with a fixed
// border, a least and greatest size that are the window's own. Closing the window (from a window
// manager, say) closes that screen first.
class ScreenWindow final : public QWidget {
    Q_OBJECT
public:
    ScreenWindow();

    // Shows `screen` inside, over whatever shows now, with the keyboard focus where the screen had
    // put it; the screen before stays until its owner closes it. The window itself shows too.
    void present(QWidget* screen);
    // Gives the shown screen the keyboard focus: the element it last chose, else its first element
    // that takes the focus. Called again once the screen before is closed, whose elements had it.
    void focus_screen();
    QWidget* screen() const { return m_screen; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void take_border(const QWidget* screen);

    QPointer<QWidget> m_screen;
    QPointer<QWidget> m_focus;
    QMetaObject::Connection m_caption;
};

// Whether `widget` is `screen` or one of its elements, wherever the screen is shown: in a window
// of its own or inside the program's window. Windows of its own (its dialogs, its menus while they
// pop up) are not its elements.
bool belongs_to(const QWidget* screen, const QWidget* widget);

} // namespace ui
