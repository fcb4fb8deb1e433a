#pragma once

class QWidget;

namespace ui {

// Lets the shortcuts of a window's menu items win over the shortcuts its elements keep for
// themselves: a text box takes Ctrl+X as "cut", so without this the menu item of Ctrl+X never
// sees the key while a text box has the focus. A key that an enabled menu item of the window has as
// its shortcut goes to that item, whichever element of the window has the focus; every other key
// keeps its ordinary effect. Called once per window, for as long as the window lives.
void let_menu_shortcuts_win(QWidget* window);

} // namespace ui
