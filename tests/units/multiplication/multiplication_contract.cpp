/*
 * Builds the unit 0 drill-screen contract: the shown problem is read from lblmon1 and lblmon2 of
 * the cast frm3kake, and answering goes through the shared answer helper.
 */
#include "drill_contract.h"
#include "multiplication_answers.h"

std::optional<DrillScreenContract> multiplication_contract()
{
    return DrillScreenContract{
        .unit = 0,
        .shown_problem =
            [](QWidget* screen) {
                auto* drill = qobject_cast<frm3kake*>(screen);
                return QStringList{drill->lblmon1->text(), drill->lblmon2->text()};
            },
        .answer = [](QWidget* screen, TestRig&, bool right) { answer(qobject_cast<frm3kake*>(screen), right); },
    };
}
