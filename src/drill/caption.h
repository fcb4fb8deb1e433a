#pragma once

#include <QString>

struct AppState;

// The caption of a drill screen, set once when it loads: its own title while the grade record book
// is not in use, else the caption word followed by who is learning.
QString drill_caption(const AppState& state, const QString& caption_word, const QString& own_title);
