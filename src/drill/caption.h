#pragma once

#include "drill_context.h"
#include "drill_rules.h"

#include <QString>

// The caption of a drill screen, set once when it loads: its own title while the grade record book
// is not in use, else the caption word followed by who is learning.
QString drill_caption(const DrillState& state, const DrillRules& rules);
