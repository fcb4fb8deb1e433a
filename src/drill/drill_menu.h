#pragma once

#include <QString>

#include <functional>

class App;
class QAction;
class QMainWindow;
class QMenu;

// The menu "えらぶ" of a drill screen: restart (on the screens that have one), leave, end, in this
// order. Leaving shows the title screen; ending ends the program. Both run `stop` first, so that
// nothing the screen has pending runs once it is gone.
struct DrillMenuTexts {
    QString restart; // empty: the screen has no restart item
    QString restart_name;
    QString leave;
    QString leave_name;
    QString end;
    QString end_name;
};

struct DrillMenu {
    QMenu* menu = nullptr;
    QAction* restart = nullptr;
    QAction* leave = nullptr;
    QAction* end = nullptr;
};

DrillMenu add_drill_menu(QMainWindow* screen, App& app, const DrillMenuTexts& texts, std::function<void()> restart,
                         std::function<void()> stop);
