#pragma once

#include <QString>
#include <QTest>

#include <array>
#include <cstdint>

// The three cases of a drill screen's caption: the grade record book not in use (the screen's own
// title), in use by everybody, in use by one learner.
struct CaptionCase {
    const char* name;
    std::int16_t in_use; // seiseki_siyou
    QString learner;
    // What follows the caption word while the book is in use.
    QString after_word;

    QString caption(const QString& word, const QString& own_title) const
    {
        return in_use == 0 ? own_title : word + after_word;
    }
};

inline const std::array<CaptionCase, 3>& caption_cases()
{
    static const std::array<CaptionCase, 3> cases{{
        {"book not in use", 0, QStringLiteral("はなこ"), QString()},
        {"everybody", -1, QString(), QStringLiteral("　　みんなでがくしゅう")},
        {"a learner", -1, QStringLiteral("はなこ"), QStringLiteral("　　はなこさんががくしゅう")},
    }};
    return cases;
}

// The rows of a caption test of one screen: columns in_use, learner and caption.
inline void add_caption_rows(const QString& word, const QString& own_title)
{
    QTest::addColumn<int>("in_use");
    QTest::addColumn<QString>("learner");
    QTest::addColumn<QString>("caption");
    for (const CaptionCase& row : caption_cases()) {
        QTest::newRow(row.name) << int(row.in_use) << row.learner << row.caption(word, own_title);
    }
}
