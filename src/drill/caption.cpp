/*
 * Builds the caption: own_title while seiseki_siyou is 0, else caption_word and a full-width gap,
 * then a fixed phrase or the learner's name.
 */
#include "caption.h"

QString drill_caption(const DrillState& state, const DrillRules& rules)
{
    const QString word = QString::fromStdString(rules.caption_word);
    if (state.seiseki_siyou == 0) {
        return QString::fromStdString(rules.own_title);
    }
    if (state.learner_name.isEmpty()) {
        return word + QStringLiteral("　　みんなでがくしゅう");
    }
    return word + QStringLiteral("　　") + state.learner_name + QStringLiteral("さんががくしゅう");
}
