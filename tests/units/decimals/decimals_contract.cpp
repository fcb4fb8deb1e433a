/*
 * Describes the decimals screen of unit 6 to the drill contract: its shown problem is the two
 * operand labels, and answers are keyed into the row form, then checked.
 */
#include "decimals_answers.h"
#include "drill_contract.h"

std::optional<DrillScreenContract> decimals_contract()
{
    return DrillScreenContract{
        .unit = 6,
        .shown_problem =
            [](QWidget* screen) {
                auto* drill = qobject_cast<frmsyos1*>(screen);
                return QStringList{drill->lblmon1->text(), drill->lblmon2->text()};
            },
        .answer = [](QWidget* screen, TestRig&, bool right) { answer(qobject_cast<frmsyos1*>(screen), right); },
    };
}
