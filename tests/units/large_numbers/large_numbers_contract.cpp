#include "drill_contract.h"
#include "frmookii.h"

std::optional<DrillScreenContract> large_numbers_contract()
{
    return DrillScreenContract{
        .unit = 3,
        .start_pause =
            [](QWidget* window, TestRig&) {
                auto* screen = qobject_cast<frmookii*>(window);
                // Writing: the digit keypad carries the keys the contract clicks by name.
                QTest::mouseClick(screen->lblkaki, Qt::LeftButton);
                QTest::mouseClick(screen->lbl1[1], Qt::LeftButton);
                QTest::mouseClick(screen->lbltasikame, Qt::LeftButton);
            },
    };
}
