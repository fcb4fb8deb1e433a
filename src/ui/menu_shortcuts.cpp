#include "menu_shortcuts.h"

#include "screen_window.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace ui {
namespace {

// Before a key press, Qt asks the focus element whether it wants the key for itself (a shortcut
// override); an element that says yes gets the key and no shortcut runs. This filter answers for
// the window's elements whenever a menu item of the window owns the key, so that they never say yes.
class MenuShortcutsFirst final : public QObject {
public:
    explicit MenuShortcutsFirst(QWidget* window) : QObject(window), m_window(window) { qApp->installEventFilter(this); }
    ~MenuShortcutsFirst() override
    {
        if (qApp != nullptr) {
            qApp->removeEventFilter(this);
        }
    }
    MenuShortcutsFirst(const MenuShortcutsFirst&) = delete;
    MenuShortcutsFirst& operator=(const MenuShortcutsFirst&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType() ||
            !belongs_to(m_window, static_cast<QWidget*>(watched))) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (QAction* action : m_window->findChildren<QAction*>()) {
            if (action->isEnabled() && belongs_to(m_window, owner(action)) && action->shortcuts().contains(pressed)) {
                key->ignore();
                return true;
            }
        }
        return false;
    }

private:
    // The element whose menu holds the action (a menu bar, say). A menu is a window of its own
    // while it pops up, so the menus are passed over on the way up; the window's own dialogs are
    // other windows, whose elements are not the window's.
    static QWidget* owner(const QAction* action)
    {
        for (QObject* parent = action->parent(); parent != nullptr; parent = parent->parent()) {
            if (parent->isWidgetType() && qobject_cast<QMenu*>(parent) == nullptr) {
                return static_cast<QWidget*>(parent);
            }
        }
        return nullptr;
    }

    QWidget* m_window;
};

} // namespace

void let_menu_shortcuts_win(QWidget* window)
{
    for (QObject* child : window->children()) {
        if (dynamic_cast<MenuShortcutsFirst*>(child) != nullptr) {
            return;
        }
    }
    new MenuShortcutsFirst(window);
}

} // namespace ui
