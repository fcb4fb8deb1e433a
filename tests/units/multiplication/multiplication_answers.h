#pragma once

#include "frm3kake.h"
#include "test_services.h"

#include <QTest>

// How the tests answer the multiplication screen: with its keys, as a pupil does.

inline QString answer_of(const frm3kake* screen)
{
    return QString::number(multiplication_answer(screen->model().problem()));
}

// The product, or the product with a digit more, which is wrong, and the check.
inline void answer(frm3kake* screen, bool right)
{
    const QString digits = right ? answer_of(screen) : answer_of(screen) + QStringLiteral("1");
    click_digits(screen, digits);
    tap(screen->lbltasikame);
}
