#pragma once

#include "frm3warh.h"

#include "pupil_input.h"

#include <QTest>

// How the tests write on the long division screen: a click on a cell, then a keypad digit, as a
// pupil does.

inline void click(QWidget* widget)
{
    QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
    tap(widget);
}

// A click on the cell, then the digit, as the pupil corrects or writes a cell.
inline void write(ui::Label* cell, frm3warh* screen, int digit)
{
    click(cell);
    click(screen->lbl1[static_cast<std::size_t>(digit)]);
}

// The quotient written right-aligned into quotient cells first..last, leading zeros in front: "081"
// reads 81.
inline void write_quotient(frm3warh* screen, int quotient, int first, int last)
{
    for (int j = last, rest = quotient; j >= first; --j, rest /= 10) {
        write(screen->lblkotae[static_cast<std::size_t>(j)], screen, rest % 10);
    }
}

// On the pupil's side with one-digit quotients: the quotient (or the next digit, which is wrong) and
// the remainder, and the check.
inline void answer_one_digit(frm3warh* screen, bool right)
{
    const int quotient = screen->model().expected_quotient();
    write_quotient(screen, right ? quotient : quotient + 1, 1, 1);
    write(screen->lbl[4], screen, screen->model().expected_remainder());
    click(screen->lbltasikame);
}
