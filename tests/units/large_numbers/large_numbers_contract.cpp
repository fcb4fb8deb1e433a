#include "drill_contract.h"
#include "large_numbers_answers.h"

std::optional<DrillScreenContract> large_numbers_contract()
{
    return DrillScreenContract{
        .unit = 3,
        // Writing: the digit keypad carries the keys the contract clicks by name.
        .start_round = [](QWidget* screen, TestRig&) { tap(qobject_cast<frmookii*>(screen)->lblkaki); },
        .shown_problem =
            [](QWidget* screen) { return QStringList{qobject_cast<frmookii*>(screen)->lblmondai->text()}; },
        .answer = [](QWidget* screen, TestRig&, bool right) { answer(qobject_cast<frmookii*>(screen), right); },
    };
}
