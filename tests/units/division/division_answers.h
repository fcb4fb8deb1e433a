#pragma once

#include "frmkeisan.h"
#include "test_services.h"

#include <QTest>

// How the tests answer the division screen: with its keys, as a pupil does.

inline QString right_answer(const frmkeisan* screen)
{
    return QString::number(screen->model().problem().quotient);
}

// The quotient, or another one-digit number, which is wrong, and the check.
inline void answer(frmkeisan* screen, bool right)
{
    const int quotient = screen->model().problem().quotient;
    click_digits(screen, right ? right_answer(screen) : QString::number(quotient % 9 + 1));
    tap(screen->lbltasikame);
}
