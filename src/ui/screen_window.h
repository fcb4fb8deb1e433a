#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QWidget>

class QStackedLayout;

namespace ui {

// The kind of border a screen asks the program's window to have while it shows. A fixed border
// cannot be resized or maximised; without its minimise and maximise buttons the window's frame
// offers only its close button.
enum class Border { sizable, fixed, fixed_without_min_max };

// What every screen is: a plain widget with a menu bar and an inner area, built inside the program's
// window (without a parent, a window of its own, as tests may use it). It declares what the window
// shows for it: its caption (the widget's window title) and its border.
class Screen : public QMainWindow {
    Q_OBJECT
public:
    explicit Screen(QWidget* parent);

    void declare_border(Border border) { m_border = border; }
    Border border() const { return m_border; }

private:
    Border m_border = Border::sizable;
};

// The border a widget shown as a screen asks for: a screen's own, sizable for any other widget.
Border declared_border(const QWidget* screen);

// The program's one full-screen window, which shows one screen at a time. It keeps its place on the
// display, its native window and the image it is drawn into for the whole session: a screen shown
// here draws into what is already on the display instead of waiting for a new window to be made,
// mapped and given an image of its own. A window manager is told the shown screen's caption and
// border; assistive technology sees a window named by the caption and is told whenever the screen
// or its caption changes. Closing the window (from a window manager, say) closes that screen first.
class ScreenWindow final : public QWidget {
    Q_OBJECT
public:
    ScreenWindow();

    // Shows `screen`, a widget built inside this window, in place of the one shown now, with the
    // keyboard focus where the screen had put it. The screen before stays until its owner closes
    // it. The window itself shows too.
    void present(QWidget* screen);
    // Gives the shown screen the keyboard focus: the element it last chose, else its first element
    // that takes the focus. Called again once the screen before is closed, whose elements had it.
    void focus_screen();
    QWidget* screen() const { return m_screen; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void take_caption(const QString& caption);
    void take_border(Border border);

    QStackedLayout* m_stack = nullptr;
    QPointer<QWidget> m_screen;
    QPointer<QWidget> m_focus;
    QMetaObject::Connection m_caption;
};

// Whether `widget` is `screen` or one of its elements, wherever the screen is shown: in a window
// of its own or inside the program's window. Windows of its own (its dialogs, its menus while they
// pop up) are not its elements.
bool belongs_to(const QWidget* screen, const QWidget* widget);

} // namespace ui
