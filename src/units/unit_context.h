#pragma once

#include "drill/drill_context.h"
#include "drill/drill_rules.h"
#include "shell/app.h"

// What a drill screen hands its frame: the App's services, the slots of the shared state a round
// uses, and the App's hand-overs.
DrillContext drill_context(App& app);

// Installs a unit's drill screen for every row of the title screen's list that its rules row names.
template <typename Screen>
void install_drill_screen(App& app, const DrillRules& rules)
{
    for (const int unit : rules.units) {
        app.set_drill_screen(unit, [](App& owner, QWidget* window) -> QWidget* { return new Screen(owner, window); });
    }
}
