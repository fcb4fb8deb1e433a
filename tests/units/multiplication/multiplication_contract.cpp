#include "drill_contract.h"
#include "multiplication_answers.h"

std::optional<DrillScreenContract> multiplication_contract()
{
    return DrillScreenContract{
        .unit = 0,
        .answer = [](QWidget* screen, TestRig&, bool right) { answer(qobject_cast<frm3kake*>(screen), right); },
    };
}
