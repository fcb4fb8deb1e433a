#pragma once

#include "drill/drill_context.h"

class App;

// What a drill screen hands its frame: the App's services, the slots of the shared state a round
// uses, and the App's hand-overs.
DrillContext drill_context(App& app);
