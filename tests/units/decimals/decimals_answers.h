#pragma once

#include "frmsyos1.h"

#include "pupil_input.h"

#include <QTest>

#include <algorithm>

// How the tests answer the decimals screen: with the keys of its row form, as a pupil does.

inline std::size_t key_index(QChar c)
{
    const auto& keys = frmsyos1::key_characters;
    const auto found = std::find(keys.begin(), keys.end(), c.toLatin1());
    QTEST_ASSERT(found != keys.end());
    return static_cast<std::size_t>(found - keys.begin());
}

inline void click_row_keys(frmsyos1* screen, const QString& keys)
{
    for (const QChar c : keys) {
        tap(screen->lbl1[key_index(c)]);
    }
}

inline QString right_answer(const frmsyos1* screen)
{
    return QString::fromStdString(row_text(screen->model().problem().expected_tenths));
}

// The right answer, or a wrong one: its digits without the point and a 1, 831 for 8.3.
inline QString answer_text(const frmsyos1* screen, bool right)
{
    QString answer = right_answer(screen);
    return right ? answer : answer.remove(QLatin1Char('.')) + QStringLiteral("1");
}

inline void answer(frmsyos1* screen, bool right)
{
    click_row_keys(screen, answer_text(screen, right));
    tap(screen->lbltasikame);
}
