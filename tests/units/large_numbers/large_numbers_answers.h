#pragma once

#include "frmookii.h"

#include "pupil_input.h"

#include <QTest>

// How the tests answer the large-numbers screen: with the keys of the keypad on show, as a pupil
// does.

inline QString expected_answer(const frmookii* screen)
{
    const LargeNumbersDrill& model = screen->model();
    return QString::fromStdString(model.question_set().answers[static_cast<std::size_t>(model.question_index())]);
}

// Clicks the key of the shown keypad whose caption is the character.
inline void click_key(frmookii* screen, QChar character)
{
    const bool reading = screen->pickanji->isVisible();
    QWidget* pad = reading ? screen->pickanji : screen->picsuji;
    for (auto* key : pad->findChildren<ui::CommandButton*>()) {
        if (key->isVisible() && key->text() == QString(character)) {
            tap(key);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no key %1").arg(character)));
}

// Builds the answer of the question on show with the on-screen keys (or that answer with one key
// more, which is wrong) and checks it with the keypad's たしかめ.
inline void answer(frmookii* screen, bool right)
{
    const bool reading = screen->pickanji->isVisible();
    const QString text =
        expected_answer(screen) + (right ? QString() : (reading ? QStringLiteral("一") : QStringLiteral("１")));
    for (const QChar character : text) {
        click_key(screen, character);
    }
    tap(reading ? screen->lbltasikame2 : screen->lbltasikame);
}
