#include "caption.h"

#include "shell/app_state.h"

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
