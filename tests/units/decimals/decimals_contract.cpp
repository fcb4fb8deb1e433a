#include "decimals_answers.h"
#include "drill_contract.h"

std::optional<DrillScreenContract> decimals_contract()
{
    return DrillScreenContract{
        .unit = 6,
        .answer = [](QWidget* screen, TestRig&, bool right) { answer(qobject_cast<frmsyos1*>(screen), right); },
    };
}
