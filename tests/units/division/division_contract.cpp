/*
 * Describes the division screen to the shared drill-screen contract tests as unit 2. The shown
 * problem is read from the dividend and divisor labels, and answers go through the keypad helpers.
 */
#include "division_answers.h"
#include "drill_contract.h"

std::optional<DrillScreenContract> division_contract()
{
    return DrillScreenContract{
        .unit = 2,
        .shown_problem =
            [](QWidget* screen) {
                auto* drill = qobject_cast<frmkeisan*>(screen);
                return QStringList{drill->lblmon1->text(), drill->lblmon2->text()};
            },
        .answer = [](QWidget* screen, TestRig&, bool right) { answer(qobject_cast<frmkeisan*>(screen), right); },
        // The number hidden in the marks, on the keypad, then OK.
        .close_round =
            [](QWidget* window, TestRig&) {
                auto* screen = qobject_cast<frmkeisan*>(window);
                // hidden_number() is the number the marks spell from left to right, which the
                // number question accepts, so this ends the round in success.
                click_digits(screen, QString::number(screen->model().hidden_number()));
                tap(screen->CMDPASS);
            },
    };
}
