#include "feedback.h"

#include "shell/app.h"

void play_feedback(App& app, bool correct)
{
    if (app.state().sound_off == 0) {
        app.sound().play(correct ? correct_sound : wrong_sound);
    }
}

QString drill_caption(const AppState& state, const QString& caption_word, const QString& own_title)
{
    if (state.seiseki_siyou == 0) {
        return own_title;
    }
    if (state.learner_name.isEmpty()) {
        return caption_word + QStringLiteral("　　みんなでがくしゅう");
    }
    return caption_word + QStringLiteral("　　") + state.learner_name + QStringLiteral("さんががくしゅう");
}
