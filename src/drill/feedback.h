#pragma once

#include <QString>

class App;
struct AppState;

// Plays the right or wrong sound, only while sounds are on; a new sound replaces the old one.
void play_feedback(App& app, bool correct);

inline const QString correct_sound = QStringLiteral("seikai.wav");
inline const QString wrong_sound = QStringLiteral("matigai.wav");

// The caption of a drill screen: its own title while the grade record book is not in use, else the
// caption word followed by who is learning.
QString drill_caption(const AppState& state, const QString& caption_word, const QString& own_title);
