#include "drill_contract.h"
#include "long_division_answers.h"

std::optional<DrillScreenContract> long_division_contract()
{
    return DrillScreenContract{
        .unit = 4,
        // The pupil's side, one-digit quotients.
        .start_round = [](QWidget* screen, TestRig&) { click(qobject_cast<frm3warh*>(screen)->lblj[0]); },
        .answer = [](QWidget* screen, TestRig&,
                     bool right) { answer_one_digit(qobject_cast<frm3warh*>(screen), right); },
    };
}
