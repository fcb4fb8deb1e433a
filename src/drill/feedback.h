#pragma once

#include <QString>

class App;

// Plays the right or wrong sound, only while sounds are on; a new sound replaces the old one.
void play_feedback(App& app, bool correct);

inline const QString correct_sound = QStringLiteral("seikai.wav");
inline const QString wrong_sound = QStringLiteral("matigai.wav");
