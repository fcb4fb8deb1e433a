#include "column_multiplication_answers.h"
#include "drill_contract.h"

std::optional<DrillScreenContract> column_multiplication_contract()
{
    return DrillScreenContract{
        .unit = 1,
        .start_round = [](QWidget* screen,
                          TestRig&) { QTest::mouseClick(qobject_cast<frm3kakeh*>(screen)->lbl3[0], Qt::LeftButton); },
        .answer = [](QWidget* screen, TestRig& rig,
                     bool right) { answer(qobject_cast<frm3kakeh*>(screen), rig, right); },
    };
}
