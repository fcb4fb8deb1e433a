/*
 * Plays the right or wrong file only while sound_off is zero.
 */
#include "feedback.h"

#include "shell/app.h"

void play_feedback(App& app, bool correct)
{
    if (app.state().sound_off == 0) {
        app.sound().play(correct ? correct_sound : wrong_sound);
    }
}
