/*
 * Builds a screen's drill menu in the menu bar and wires its items. The returned struct hands back
 * the menu and its actions, with restart left null when its text is empty.
 */
#include "drill_menu.h"

#include "shell/app.h"
#include "ui/widgets.h"

#include <QMainWindow>
#include <QMenuBar>

DrillMenu add_drill_menu(QMainWindow* screen, App& app, const DrillMenuTexts& texts, std::function<void()> restart,
                         std::function<void()> stop)
{
    DrillMenu result;
    result.menu = screen->menuBar()->addMenu(QStringLiteral("えらぶ"));
    result.menu->setObjectName(QStringLiteral("mnuerabu"));
    if (!texts.restart.isEmpty()) {
        result.restart = ui::add_item(result.menu, texts.restart, texts.restart_name);
        QObject::connect(result.restart, &QAction::triggered, screen, [restart] { restart(); });
    }
    result.leave = ui::add_item(result.menu, texts.leave, texts.leave_name);
    result.end = ui::add_item(result.menu, texts.end, texts.end_name);
    // App is captured by reference, so it must outlive the screen. stop runs before the app
    // switches away, so the screen's work is halted first.
    QObject::connect(result.leave, &QAction::triggered, screen, [&app, stop] {
        stop();
        app.show_title();
    });
    QObject::connect(result.end, &QAction::triggered, screen, [&app, stop] {
        stop();
        app.end_program();
    });
    return result;
}
