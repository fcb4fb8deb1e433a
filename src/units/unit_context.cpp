/*
 * Builds the DrillContext a frame works with from one App: its services, its AppState slots and
 * three hand-overs back to the App.
 */
#include "unit_context.h"

#include "shell/app.h"

DrillContext drill_context(App& app)
{
    AppState& state = app.state();
    // The three lambdas capture the App by reference, so the App must outlive every frame holding
    // this context.
    return DrillContext{
        .clock = app.clock(),
        .random = app.random(),
        .messages = app.messages(),
        .beeper = app.beeper(),
        .sound = app.sound(),
        .state = {state.correct_count, state.input_gate, state.sound_off, state.seiseki_siyou, state.learner_name},
        .show_title = [&app] { app.show_title(); },
        .show_score = [&app] { app.show_score(); },
        .end_program = [&app] { app.end_program(); },
    };
}
